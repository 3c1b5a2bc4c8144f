// Test helper: an active project with two layers, records of every system
// kind made and filed under a name, and loudspeaker and microphone scene
// objects registered the way the project files them. Records a scene object
// has resolved belong to it; the fixture deletes only those it still owns.
#pragma once

#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "Layers/QelReturnValue.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Systems/QelFlownLoudSpeakerAnchor.h"
#include "Systems/QelFlownLoudSpeakerArray.h"
#include "Systems/QelGradientLoudSpeakerAnchor.h"
#include "Systems/QelGradientLoudSpeakerArray.h"
#include "Systems/QelGroundLoudSpeakerAnchor.h"
#include "Systems/QelGroundLoudSpeakerArray.h"
#include "Systems/QelIndividualLoudSpeakerAnchor.h"
#include "Systems/QelIndividualLoudSpeakerArray.h"
#include "Systems/QelInventoryRecorder.h"
#include "Systems/QelKolLoudSpeakerAnchor.h"
#include "Systems/QelKolLoudSpeakerArray.h"
#include "Systems/QelMicrophone.h"
#include "Systems/QelNPointSourceLoudSpeakerAnchor.h"
#include "Systems/QelNPointSourceLoudSpeakerArray.h"
#include "Systems/QelPointSourceLoudSpeakerAnchor.h"
#include "Systems/QelPointSourceLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerElement.h"
#include "Systems/QelSystemObject.h"

#include <QList>
#include <QString>

#include <vtkCubeSource.h>
#include <vtkNew.h>
#include <vtkPolyData.h>

// The kinds of system a scene object can show, with the column as its own row.
enum class SystemKind { Flown, GroundStacked, PointSource, NPointSource, Single, Column, Gradient };

// Maps Single and Column to the same speaker type, so this value alone cannot tell a column from a
// single cabinet; AddSystem sets the KOL flag on the object for that.
inline QEL_SPEAKER_TYPE SpeakerTypeOf(SystemKind kind)
{
    switch (kind) {
    case SystemKind::Flown: return QEL_SPEAKER_FLOWN;
    case SystemKind::GroundStacked: return QEL_SPEAKER_GROUND_STACKED;
    case SystemKind::PointSource: return QEL_SPEAKER_POINT_SOURCE;
    case SystemKind::NPointSource: return QEL_SPEAKER_N_POINT_SOURCE;
    case SystemKind::Single:
    case SystemKind::Column: return QEL_SPEAKER_SINGLE;
    case SystemKind::Gradient: return QEL_SPEAKER_GRADIENT;
    }
    // Reached just for a value outside the enumerators, since each of the seven kinds returns
    // above. A kind added to the enum without a case here would end up as flown.
    return QEL_SPEAKER_FLOWN;
}

// A column is filed in the inventory as a single system, although MapOf keeps its record in a map
// of its own. Unlike in SpeakerTypeOf, the value after the switch is a neutral NONE.
inline QEL_INVENTORY_TYPE InventoryTypeOf(SystemKind kind)
{
    switch (kind) {
    case SystemKind::Flown: return QEL_INVENTORY_TYPE_FLOWN;
    case SystemKind::GroundStacked: return QEL_INVENTORY_TYPE_GROUND_STACKED;
    case SystemKind::PointSource: return QEL_INVENTORY_TYPE_POINT_SOURCE;
    case SystemKind::NPointSource: return QEL_INVENTORY_TYPE_N_POINT_SOURCE;
    case SystemKind::Single:
    case SystemKind::Column: return QEL_INVENTORY_TYPE_SINGLE;
    case SystemKind::Gradient: return QEL_INVENTORY_TYPE_GRADIENT;
    }
    return QEL_INVENTORY_TYPE_NONE;
}

// Makes a new anchor on each call, because NewRecord passes it straight to the record's
// constructor and keeps no pointer to it, so no two records share one.
inline QelSystemLoudSpeakerAnchor *NewAnchor(const QString &name)
{
    return new QelSystemLoudSpeakerAnchor(name, QStringLiteral("System"), 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, true, false,
                                          QEL_FOS_STANDARD_5_1, QEL_PICKUP_POINTS_2);
}

// A record of the kind with the given splay texts, one cabinet each.
inline QelSystemLoudSpeakerArray *NewRecord(SystemKind kind, const QString &name,
                                            const QStringList &splays = {QStringLiteral("0\u00B0")})
{
    QList<QelSystemLoudSpeakerElement *> cabinets;
    for (const QString &splay : splays)
        cabinets << new QelSystemLoudSpeakerElement(QStringLiteral("Model"), splay, true, QString(), QString());
    // The count matches the list built above: two splay texts give two cabinets and the entry
    // Model = 2, and an empty list gives no cabinets and Model = 0.
    const QMap<QString, int> count{{QStringLiteral("Model"), cabinets.size()}};
    // This text is not taken from a fixture layer. AddSystem puts the object on the first layer
    // but does not replace the text handed to the record's anchor here.
    const QString guid = QStringLiteral("{old-layer}");
    switch (kind) {
    case SystemKind::Flown:
        return new QelFlownLoudSpeakerArray(NewAnchor(name), new QelFlownLoudSpeakerAnchor(true, 0.0, guid), cabinets,
                                            count);
    case SystemKind::GroundStacked:
        return new QelGroundLoudSpeakerArray(NewAnchor(name), new QelGroundLoudSpeakerAnchor(true, 0.0, guid),
                                             cabinets, count);
    case SystemKind::PointSource:
        return new QelPointSourceLoudSpeakerArray(
            NewAnchor(name), new QelPointSourceLoudSpeakerAnchor(true, 0.0, guid, QString()), cabinets, count);
    case SystemKind::NPointSource:
        return new QelNPointSourceLoudSpeakerArray(
            NewAnchor(name), new QelNPointSourceLoudSpeakerAnchor(true, 0.0, guid, QString()), cabinets, count);
    case SystemKind::Single:
        return new QelIndividualLoudSpeakerArray(NewAnchor(name), new QelIndividualLoudSpeakerAnchor(false, guid),
                                                 cabinets, count);
    case SystemKind::Column:
        return new QelKolLoudSpeakerArray(NewAnchor(name), new QelKolLoudSpeakerAnchor(false, guid), cabinets, count);
    case SystemKind::Gradient:
        return new QelGradientLoudSpeakerArray(NewAnchor(name), new QelGradientLoudSpeakerAnchor(true, true, guid),
                                               cabinets, count);
    }
    return nullptr;
}

// The layer identity a typed anchor keeps.
inline QString RecordLayerGUID(QelSystemLoudSpeakerArray *record)
{
    // The typed anchors are reached through differently named getters, so the record's class has
    // to be found first. A null record fails every cast and gives an empty string, as does a class
    // not tried here.
    if (auto *r = dynamic_cast<QelFlownLoudSpeakerArray *>(record))
        return r->getFlownAnchor()->getCurrLayerGUID();
    if (auto *r = dynamic_cast<QelGroundLoudSpeakerArray *>(record))
        return r->getGroundAnchor()->getCurrLayerGUID();
    if (auto *r = dynamic_cast<QelPointSourceLoudSpeakerArray *>(record))
        return r->getPointSourceAnchor()->getCurrLayerGUID();
    if (auto *r = dynamic_cast<QelNPointSourceLoudSpeakerArray *>(record))
        return r->getNPointSourceAnchor()->getCurrLayerGUID();
    if (auto *r = dynamic_cast<QelIndividualLoudSpeakerArray *>(record))
        return r->getIndividualAnchor()->getCurrLayerGUID();
    if (auto *r = dynamic_cast<QelKolLoudSpeakerArray *>(record))
        return r->getKolAnchor()->getCurrLayerGUID();
    if (auto *r = dynamic_cast<QelGradientLoudSpeakerArray *>(record))
        return r->getGradientAnchor()->getCurrLayerGUID();
    return QString();
}

// Returns a reference to the project's own map, so an insert through it changes the project. The
// cases must stay in step with the classes NewRecord makes, or a record would be filed among those
// of another kind.
inline QMap<QString, QelSystemLoudSpeakerArray *> &MapOf(QelProject *project, SystemKind kind)
{
    switch (kind) {
    case SystemKind::Flown: return project->flownArrays;
    case SystemKind::GroundStacked: return project->groundStackedArrays;
    case SystemKind::PointSource: return project->pointSourceArrays;
    case SystemKind::NPointSource: return project->nPointSourceArrays;
    case SystemKind::Single: return project->singleArrays;
    case SystemKind::Column: return project->kolArrays;
    case SystemKind::Gradient: return project->gradientArrays;
    }
    return project->flownArrays;
}

// A box of the given bounds as poly data (the caller's reference).
inline vtkSmartPointer<vtkPolyData> Box(double x0, double x1, double y0, double y1, double z0, double z1)
{
    vtkNew<vtkCubeSource> cube;
    cube->SetBounds(x0, x1, y0, y1, z0, z1);
    cube->Update();
    auto box = vtkSmartPointer<vtkPolyData>::New();
    // A deep copy leaves the returned box independent of the source, which goes away at the end of
    // the function.
    box->DeepCopy(cube->GetOutput());
    return box;
}

// Works on the process-wide project manager: the constructor replaces its instance and the
// destructor drops it. Two fixtures alive at once would therefore pull the project from under each
// other, so a test should keep one at a time.
struct SystemObjectFixture
{
    QelProject *project = nullptr;
    QelLayer *first = nullptr;
    QelLayer *second = nullptr;

    SystemObjectFixture()
    {
        // Drops whatever project an earlier test left, so that the active project fetched below is
        // the one created here.
        QelProjectManager::DeleteInstance();
        QelProjectManager::GetCurrentInstance()->CreateProject(QString());
        project = QelProjectManager::GetCurrentInstance()->GetActiveProject();
        QelReturnValue result;
        first = project->layerManager->CreateNewLayer(result, false, false, std::string(), std::string(), false);
        second = project->layerManager->CreateNewLayer(result, false, false, std::string(), std::string(), false);
    }

    // Frees records first, then empties the maps, and drops the project manager last, because the
    // maps are members of the project and are reached through it.
    ~SystemObjectFixture()
    {
        // Records still in the maps that no object took over.
        for (auto *map : {&project->flownArrays, &project->groundStackedArrays, &project->pointSourceArrays,
                          &project->nPointSourceArrays, &project->singleArrays, &project->kolArrays,
                          &project->gradientArrays}) {
            for (QelSystemLoudSpeakerArray *record : *map) {
                // A record with a model object belongs to that scene object; deleting it here as
                // well would free it twice.
                if (!record->GetModelObject())
                    delete record;
            }
            map->clear();
        }
        for (QelMicrophone *record : project->microphones) {
            if (!record->systemObject)
                delete record;
        }
        project->microphones.clear();
        // Just the entries go: the scene objects themselves were put into the first layer and are
        // not deleted here.
        project->loudspeakerObjects.clear();
        project->microphoneObjects.clear();
        QelProjectManager::DeleteInstance();
    }

    // A loudspeaker object of the kind named name, on the first layer, with
    // its record filed and the name recorded as the kind's inventory.
    QelSystemObject *AddSystem(SystemKind kind, const QString &name, QelSystemLoudSpeakerArray **record = nullptr,
                               const QStringList &splays = {QStringLiteral("0\u00B0")})
    {
        auto *object = new QelSystemObject();
        object->SetName(name);
        object->setSpeakerType(SpeakerTypeOf(kind));
        object->setIsKOL(kind == SystemKind::Column);
        object->SetLayer(first);
        first->InsertObject(object);
        QelSystemLoudSpeakerArray *made = NewRecord(kind, name, splays);
        // Names must be distinct: a second insert under the same name replaces the pointer, and
        // the destructor would no longer find the first record. The object map below is shared by
        // all kinds, so this holds across kinds too.
        MapOf(project, kind).insert(name, made);
        project->loudspeakerObjects.insert(name, object);
        project->getInventoryRecorder()->AddAsInventory(name, InventoryTypeOf(kind));
        // The caller gets a second pointer to the filed record, not ownership of it.
        if (record)
            *record = made;
        return object;
    }

    // Differs from AddSystem in that the record is given the first layer's real GUID, the name
    // also goes into a list, and no inventory entry is made. The record argument has no default
    // but may be null.
    QelSystemObject *AddMicrophone(const QString &name, QelMicrophone **record, float x, float y, float z)
    {
        auto *object = new QelSystemObject();
        object->SetName(name);
        object->SetIsLoudspeaker(false);
        object->setSpeakerType(QEL_SPEAKER_MICROPHONE);
        object->SetLayer(first);
        first->InsertObject(object);
        auto *made = new QelMicrophone(name, 2, first->GetGUID(), x, y, z);
        project->microphones.insert(name, made);
        project->microphoneNames << name;
        project->microphoneObjects.insert(name, object);
        if (record)
            *record = made;
        return object;
    }
};
