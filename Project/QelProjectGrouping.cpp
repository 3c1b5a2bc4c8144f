// Grouping the picked objects into an assembly and breaking groups up again,
// the temporary ungrouping used while a group's members are edited in place,
// and the removal of a single object.
#include "Project/QelProject.h"

#include "Application/QelLogWriter.h"
#include "Graphics/QelObject.h"
#include "Graphics/QelObjectAssembly.h"
#include "Graphics/QelObjectFactory.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Graphics/QelViewRequests.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "Project/QelObjectPropertiesMapper.h"
#include "Project/QelProjectSettings.h"
#include "Undo/QelActionExecution.h"
#include "Undo/QelObjectProperties.h"

#include <vtkTransform.h>

namespace {

void Trace(const QString &text)
{
    QelLogWriter::GetWriter()->WriteLog(QEL_LOG_DEBUG, text);
}

// Drawings count neither as venue objects nor as systems.
bool IsVenueObject(const QelObject *object)
{
    const QEL_OBJECT_TYPE kind = object->GetPrimitiveType();
    return kind != QEL_SYSTEM_OBJECT && kind != QEL_DXF_MODEL && kind != QEL_SKP_MODEL;
}

// The undo record of a new group: its own layer and the ids of the members
// it was made of (not the whole selection, which may name objects on locked
// layers that were left out).
QelObjectProperties *GroupRecord(QelObjectAssembly *group, QEL_OBJECT_TYPE kind, const QList<QelObject *> &members)
{
    auto *record = new QelObjectProperties;
    record->layerGUID = group->GetLayer() ? group->GetLayer()->GetGUID() : QString();
    record->objectType = kind;
    record->objectName = group->GetName();
    record->objectGUID = group->GetObjectGUID();
    record->transform = vtkTransform::New();
    record->transform->DeepCopy(group->GetTransform());
    record->centerPosition = group->GetCenterPosition();
    for (QelObject *member : members)
        record->assemblyList.append(member->GetObjectGUID());
    if (const QelPrimitiveProperties *properties = group->GetPrimitiveProperties()) {
        record->rotX = properties->getRotX();
        record->rotY = properties->getRotY();
        record->rotZ = properties->getRotZ();
    }
    record->referencePointId = 0;
    QelActionExecution::RecordFaceSettings(group, record);
    return record;
}

} // namespace

QelObjectAssembly *QelProject::GetObjectsAssembly(const QList<QelObject *> &objects, QEL_OBJECT_TYPE kind)
{
    Trace(QStringLiteral("Get object assembly... Method QelProject::GetObjectsAssembly Start"));
    if (objects.size() < 2)
        return nullptr;
    QelObjectAssembly *group = QelObjectAssembly::FromObject(QelObjectFactory::CreateObject(kind, true));
    if (!group)
        return nullptr;
    group->AddObjects(objects);
    group->CalculateFaces();
    group->ComputeFaceNormals();
    if (QelLayer *layer = objects.first()->GetLayer()) {
        layer->InsertObject(group);
        group->SetLayer(layer);
    }
    Trace(QStringLiteral("Method QelProject::GetObjectsAssembly End"));
    return group;
}

int QelProject::GroupPickedObjects()
{
    // Every check runs before anything is built: a refusal changes nothing.
    QList<QelObject *> gathered;
    for (const QString &id : pickedIdList) {
        QelLayer *layer = nullptr;
        QelObject *object = layerManager ? layerManager->GetObjectWithId(id, &layer) : nullptr;
        if (!object)
            continue;
        if (QelObjectAssembly::IsGroupKind(object->GetPrimitiveType()))
            return 57;
        if (object->GetPrimitiveType() == QEL_FREE_DRAW && !object->IsPlanarSurface() && object->IsClosedSurface())
            return 2;
        if (object->GetPrimitiveType() == QEL_SYSTEM_OBJECT && object->getIsKOL())
            return 58;
        if (layer->IsLocked())
            continue;
        // Everything gathered shares one layer, so the first one speaks for all.
        if (!gathered.isEmpty() && gathered.first()->GetLayer() != object->GetLayer())
            return 38;
        gathered.append(object);
    }
    if (gathered.size() < 2)
        return 59;

    int systems = 0, venue = 0, loudspeakers = 0;
    for (QelObject *object : gathered) {
        if (object->GetPrimitiveType() == QEL_SYSTEM_OBJECT) {
            ++systems;
            loudspeakers += object->IsLoudspeakerObject() ? 1 : 0;
        } else if (IsVenueObject(object)) {
            ++venue;
        }
    }
    if (venue > 0 && venue < gathered.size())
        return 56;
    QEL_OBJECT_TYPE kind = QEL_GROUPED_OBJECT;
    if (systems >= 2) {
        if (loudspeakers > 0 && loudspeakers < gathered.size())
            return 56;
        kind = QEL_GROUPED_SYSTEM_OBJECT;
    }

    QelObjectAssembly *group = GetObjectsAssembly(gathered, kind);
    if (!group)
        return 1;
    const bool holdsSystems = group->HasSystemObject();
    if (projectSettings)
        group->SetRepresentation(holdsSystems ? projectSettings->objectRepresentation
                                              : projectSettings->geometryRepresentation);
    if (!group->IsRendered())
        group->Update(ModelViewInteractors(), false);
    group->UpdateListeningSurfaceForGroupedObject();
    group->SetVisible(true);
    if (QelViewRequests::Exist()) {
        QelViewRequests::Views()->Render(false, false, false);
        QelViewRequests::Views()->Refresh();
    }
    if (projectSettings)
        group->SetLayerColourFlag(projectSettings->showLayerColour);

    if (!holdsSystems && group->ContainsPrediction()) {
        // The group is meshed as one; its members' own meshes are stale.
        QelObjectPropertiesMapper *hub = QelObjectPropertiesMapper::GetSharedInstance();
        hub->AddObjectToMeshList(group);
        for (QelObject *member : gathered) {
            hub->RemoveObjectFromMeshList(member);
            DeleteMeshFiles(member, false);
        }
    }

    if (actionExecution)
        actionExecution->AddToHistory(QEL_MODEL_SPACE_OPERATOR_OBJECT_ADD, {GroupRecord(group, kind, gathered)});

    AddToPickedList(group->GetObjectGUID(), true);
    HighLightActors(true);
    return 0;
}

void QelProject::TempUngroupObject(QelObjectAssembly *assembly)
{
    if (!assembly)
        return;
    tempUngroupedAssembly = assembly;
    assembly->SetVisible(false);
    assembly->BreakAssembly(true);
    assembly->SetIsHidden(true);
    // The group clears the project's slot should it be deleted meanwhile.
    assembly->SetReference(&tempUngroupedAssembly);
    hasTempUngroupedObject = true;
}

void QelProject::GroupTempUngroupedObj(bool select)
{
    QelObjectAssembly *assembly = tempUngroupedAssembly;
    if (assembly) {
        assembly->SetIsHidden(false);
        if (assembly->GetNumberOfActorsGrouped() < 2) {
            DeleteObject(assembly, true);
        } else {
            assembly->MakeAssembly();
            assembly->UpdateListeningSurfaceForGroupedObject();
            assembly->SetVisible(true);
            if (select) {
                AddToPickedList(assembly->GetObjectGUID(), true);
                HighLightActors(true);
            }
        }
    }
    if (tempUngroupedAssembly)
        tempUngroupedAssembly->SetReference(nullptr);
    tempUngroupedAssembly = nullptr;
    hasTempUngroupedObject = false;
}

bool QelProject::DeleteObject(QelObject *object, bool recordUndo)
{
    if (!object || !layerManager)
        return false;
    QelLayer *layer = object->GetLayer();
    if (!layer || layer->IsLocked())
        return false;
    QelObjectOperands records;
    const bool recording = recordUndo && actionExecution;
    bool throughChanged = false;
    const bool deleted = DeleteObjectInto(object, layer, recording ? &records : nullptr,
                                          object->GetPrimitiveType() != QEL_GROUPED_OBJECT, false, throughChanged);
    if (recording)
        actionExecution->AddToHistory(QEL_MODEL_SPACE_OPERATOR_OBJECT_DELETE, records);
    if (throughChanged)
        UpdateCenterLinesOnPrimitiveThroughChanges();
    return deleted;
}

void QelProject::ExplodePickedObjects()
{
    Trace(QStringLiteral("UnGroup the grouped objects... Method QelProject::ExplodePickedObjects Start"));
    QelObjectPropertiesMapper *hub = QelObjectPropertiesMapper::GetSharedInstance();
    QelObjectOperands records;
    for (const QString &id : QList<QString>(pickedIdList)) {
        if (!layerManager)
            break;
        QelLayer *layer = nullptr;
        QelObject *object = layerManager->GetObjectWithId(id, &layer);
        QelObjectAssembly *group = object ? QelObjectAssembly::FromObject(object) : nullptr;
        if (!group || !actionExecution)
            continue;
        const bool holdsSystems = group->HasSystemObject();
        const QList<QelObject *> members = group->GetIndependentObjects();
        if (group->ContainsPrediction())
            StopMeshing(group);
        actionExecution->UpdateInHistory(group, records, true);
        group->BreakAssembly(false);
        if (!holdsSystems) {
            for (QelObject *member : members) {
                if (member && member->ContainsPrediction())
                    hub->AddObjectToMeshList(member);
            }
        }
        if (QelViewRequests::Exist()) {
            QelViewRequests *canvas = QelViewRequests::Views();
            canvas->Render(true, false, false);
            canvas->ClearByPrimitiveIds({group->GetObjectGUID()});
        }
        if (!layer->DeleteObjectWithID(group->GetObjectGUID()))
            delete group;
    }
    HighLightActors(false);
    if (!records.isEmpty())
        actionExecution->AddToHistory(QEL_MODEL_SPACE_OPERATOR_UNGROUP, records);
    hub->HidePropertiesWidgetUI();
    if (QelViewRequests::Exist())
        QelViewRequests::Views()->Refresh();
    Trace(QStringLiteral("Method QelProject::ExplodePickedObjects End"));
}
