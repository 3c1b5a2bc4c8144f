// The one copying routine of the project (GetObjectDuplicate) and the copy of
// a group member by member. Every command that makes copies (Duplicate,
// paste, array placement, mirror copies, the offset modifier) builds on it;
// placing, highlighting and recording the copies is theirs.
#include "Project/QelProject.h"
#include "Project/QelSystemMapEntries.h"

#include "Application/QelLogWriter.h"
#include "Graphics/QelActor.h"
#include "Graphics/QelFreeDraw.h"
#include "Graphics/QelModifiedObject.h"
#include "Graphics/QelObject.h"
#include "Graphics/QelObjectAssembly.h"
#include "Graphics/QelObjectFactory.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Graphics/QelViewRequests.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "Project/QelCopySteps.h"
#include "Project/QelProjectSettings.h"
#include "Project/QelSystemDuplicate.h"
#include "Systems/QelSystemObject.h"

#include <Standard_Failure.hxx>
#include <TopoDS_Shape.hxx>
#include <vtkDataSet.h>
#include <vtkNew.h>
#include <vtkPoints.h>

#include <vector>

namespace {

void LogProjectDuplicate(QEL_LOG_LEVELS level, const QString &text)
{
    QelLogWriter::GetWriter()->WriteLog(level, text);
}

void RenderViewsProjectDuplicate()
{
    if (QelViewRequests::Exist())
        QelViewRequests::Views()->Render(false, false, false);
}

bool HasShapeProjectDuplicate(const QelObject *object)
{
    return object->GetShape() && !object->GetShape()->IsNull();
}

// A venue object of the source's kind with the source's geometry and shape.
QelObject *CopyVenueObject(QelObject *source)
{
    QelObject *copy = QelObjectFactory::CreateObject(source->GetPrimitiveType(), false);
    if (!copy)
        return nullptr;
    if (vtkDataSet *data = source->GetCloneData()) {
        copy->SetInput(data);
        data->Delete();
    }
    copy->SetShape(source->GetShape());
    copy->UpdateMappers();
    if (source->GetPrimitiveType() == QEL_MODIFIED_OBJECT) {
        auto *modified = dynamic_cast<QelModifiedObject *>(copy);
        auto *original = dynamic_cast<QelModifiedObject *>(source);
        if (modified && original)
            modified->SetRefShape(original->GetRefShape());
        copy->UpdateOCCShape();
    }
    return copy;
}

// A drawing with the source's outline in its own coordinates.
QelObject *CopyFreeDraw(QelObject *source)
{
    auto *original = dynamic_cast<QelFreeDraw *>(source);
    auto *copy = dynamic_cast<QelFreeDraw *>(QelObjectFactory::CreateObject(QEL_FREE_DRAW, false));
    if (!original || !copy) {
        delete copy;
        return nullptr;
    }
    vtkNew<vtkPoints> points;
    original->GetOriginalPoints(points);
    std::vector<float> xyz;
    xyz.reserve(size_t(points->GetNumberOfPoints()) * 3);
    for (vtkIdType i = 0; i < points->GetNumberOfPoints(); ++i) {
        const double *p = points->GetPoint(i);
        xyz.insert(xyz.end(), {float(p[0]), float(p[1]), float(p[2])});
    }
    copy->AddPoints(xyz, original->IsClosedSurface());
    copy->UpdateOCCShape();
    copy->UpdateMappers();
    if (HasShapeProjectDuplicate(copy))
        copy->UpdateLSTransform(nullptr);
    return copy;
}

// The source's per-face states onto the copy's faces of the same index.
void CopyFaceStates(QelObject *copy, QelObject *source, bool updateFaces)
{
    copy->SetMainPredictionSwitch(source->GetMainPredictionSwitch());
    copy->SetMainThroughSwitch(source->GetMainThroughSwitch());
    copy->CalculateFaces();
    copy->ComputeFaceNormals();
    for (int face = 0; face < copy->GetNumberOfFaces(); ++face) {
        copy->SetReflectiveProperty(face, source->GetReflectiveProperty(face));
        copy->SetAsThrough(face, source->GetFaceThroughState(face), updateFaces, true);
        const double offset = source->GetLSOffsetForFace(face);
        copy->SetOffsetForListeningSurface(face, offset);
        copy->SetFaceAsListeningSurface(face, source->GetFacePredictionState(face), offset, updateFaces, true);
        copy->SetPredictionPartialValues(face, source->GetPredictionPartialValues(face));
        copy->SetThroughPartialValues(face, source->GetThroughPartialValues(face));
        copy->SetReflectivePartialValues(face, source->GetReflectivePartialValues(face));
        copy->SetFaceListeningSurfaceOpacityValue(face, source->GetFaceListeningSurfaceOpacityValue(face));
    }
}

} // namespace

QelObject *QelProject::GetObjectDuplicate(QelObject *source, bool updateFaces, bool useTemporaryName,
                                          bool toCurrentLayer)
{
    if (!source || !layerManager)
        return nullptr;
    QelLayer *target = toCurrentLayer ? layerManager->GetCurrentLayer() : source->GetLayer();
    if (!target) {
        LogProjectDuplicate(QEL_LOG_ERROR, QStringLiteral("No copy of ") + source->GetName() + QStringLiteral(": no layer to put it on"));
        return nullptr;
    }
    const QEL_OBJECT_TYPE kind = source->GetPrimitiveType();
    QelObject *copy = nullptr;
    try {
        if (QelObjectAssembly::IsGroupKind(kind)) {
            copy = GetGroupedObjectDuplicate(QelObjectAssembly::FromObject(source), toCurrentLayer);
        } else if (kind == QEL_FREE_DRAW) {
            copy = CopyFreeDraw(source);
        } else if (kind == QEL_SYSTEM_OBJECT) {
            auto *system = dynamic_cast<QelSystemObject *>(source);
            if (system && system->IsLoudspeaker())
                copy = DuplicateLoudspeakerSystem(*this, system, target, useTemporaryName, toCurrentLayer);
            else if (system)
                copy = DuplicateMicrophone(*this, system, target, useTemporaryName, toCurrentLayer);
        } else {
            copy = CopyVenueObject(source);
            // A venue copy keeps the source's name until its caller names it.
            if (copy)
                copy->SetName(source->GetName());
        }
        if (!copy)
            return nullptr;

        target->InsertObject(copy);
        copy->SetIsBeingDuplicated(true);
        copy->SetLayer(target);
        copy->SetCenterPosition(source->GetCenterPosition());
        if (QelPrimitiveProperties *properties = copy->GetPrimitiveProperties()) {
            if (QelPrimitiveProperties *original = source->GetPrimitiveProperties()) {
                properties->SetType(original->GetType());
                properties->DeepCopy(original);
            }
        }
        if (projectSettings) {
            copy->SetLayerColourFlag(projectSettings->showLayerColour);
            copy->SetShowNames(projectSettings->showAnnotations);
        }
        if (QelActor *actor = QelActor::SafeDownCast(copy->GetActor())) {
            const long long id = ReferencePointIdOf(source);
            if (id >= 0)
                actor->SetRefPointId(id);
        }
        if (kind == QEL_SYSTEM_OBJECT && source->IsLoudspeakerObject())
            RenderViewsProjectDuplicate();
        if (kind != QEL_SYSTEM_OBJECT && kind != QEL_GROUPED_SYSTEM_OBJECT)
            CopyFaceStates(copy, source, updateFaces);
    } catch (const Standard_Failure &failure) {
        LogProjectDuplicate(QEL_LOG_ERROR, QStringLiteral("Exception occured in QelProject::GetObjectDuplicate: ")
                               + QString::fromLatin1(failure.GetMessageString()));
        DiscardDuplicate(copy);
        return nullptr;
    } catch (...) {
        LogProjectDuplicate(QEL_LOG_ERROR, QStringLiteral("Exception occured in QelProject::GetObjectDuplicate"));
        DiscardDuplicate(copy);
        return nullptr;
    }
    return copy;
}

QelObjectAssembly *QelProject::GetGroupedObjectDuplicate(QelObjectAssembly *group, bool toCurrentLayer)
{
    LogProjectDuplicate(QEL_LOG_DEBUG, QStringLiteral("Duplicate grouped objects... Method QelProject::GetGroupedObjectDuplicate Start"));
    if (!group)
        return nullptr;
    QList<QelObject *> copies;
    bool complete = true;
    const int systemCountBefore = systemObjectCount;
    for (QelObject *member : group->GetIndependentObjects()) {
        if (!member)
            continue;
        QelObject *copy = GetObjectDuplicate(member, true, false, toCurrentLayer);
        if (!copy) {
            complete = false;
            break;
        }
        copies << copy;
    }
    QelObjectAssembly *made = nullptr;
    if (complete) {
        // Names are handed out only once every member has its copy: a name
        // given to a copy that goes again would stay taken.
        for (QelObject *copy : qAsConst(copies)) {
            if (copy->GetPrimitiveType() != QEL_SYSTEM_OBJECT)
                copy->SetName(GetNameForObjectType(copy->GetPrimitiveType()));
            if (projectSettings)
                copy->SetRepresentation(copy->GetPrimitiveType() == QEL_SYSTEM_OBJECT
                                            ? projectSettings->objectRepresentation
                                            : projectSettings->geometryRepresentation);
            copy->SetIsGrouped(true);
        }
        QEL_OBJECT_TYPE kind = group->GetPrimitiveType();
        if (const QelPrimitiveProperties *properties = group->GetPrimitiveProperties()) {
            if (QelObjectAssembly::IsGroupKind(properties->GetType()))
                kind = properties->GetType();
        }
        made = QelObjectAssembly::FromObject(QelObjectFactory::CreateObject(kind, false));
        if (made)
            made->AddObjects(copies);
    }
    if (!made) {
        // Copies of a group that cannot be made are no one's: they go again,
        // with their registrations and names.
        LogProjectDuplicate(QEL_LOG_ERROR, QStringLiteral("No copy of the group ") + group->GetName()
                               + QStringLiteral(": a member could not be copied"));
        for (int i = copies.size() - 1; i >= 0; --i)
            DiscardDuplicate(copies[i]);
        systemObjectCount = systemCountBefore;
    }
    LogProjectDuplicate(QEL_LOG_DEBUG, QStringLiteral("Method QelProject::GetGroupedObjectDuplicate End"));
    return made;
}

void QelProject::DiscardDuplicate(QelObject *copy)
{
    if (!copy)
        return;
    if (QelObjectAssembly *group = QelObjectAssembly::FromObject(copy)) {
        const QList<QelObject *> members = group->GetIndependentObjects();
        // The group lets go of its members first, so that nothing it does on
        // its way out reaches a member already destroyed.
        group->AssignObjects({});
        for (int i = members.size() - 1; i >= 0; --i)
            DiscardDuplicate(members[i]);
    }
    const QString id = copy->GetObjectGUID();
    if (layerManager) {
        for (QelLayer *layer : layerManager->GetLayerList()) {
            if (layer && layer->GetObjectWithId(id) == copy)
                layer->RemoveObjectWithID(id);
        }
    }
    if (copy == curFreeDrawObject)
        curFreeDrawObject = nullptr;
    // A group copy was entered under its own name when it was filed.
    if (copy->GetPrimitiveType() == QEL_GROUPED_SYSTEM_OBJECT)
        ForgetSystemMapEntriesOf(*this, copy);
    if (auto *system = dynamic_cast<QelSystemObject *>(copy)) {
        const QEL_SPEAKER_TYPE type = system->IsLoudspeaker() ? system->getSpeakerType() : QEL_SPEAKER_MICROPHONE;
        // Only entries that name this copy's records go: a registration of
        // the same name that is another object's stays.
        const bool filed = system->IsLoudspeaker()
                               ? [&] {
                                     auto *map = SystemRecordMap(type, system->getIsKOL());
                                     return map && map->value(system->GetName(), nullptr) == system->GetLsArray();
                                 }()
                               : microphones.value(system->GetName(), nullptr) == system->getMicrophone();
        if (filed) {
            ClearSystemObjectData(system->GetName(), type, system->getIsKOL());
            // The registration lowers the kind's naming counter; a copy
            // whose name never raised it must not take it below nothing.
            int *counter = &microphoneCount;
            if (type != QEL_SPEAKER_MICROPHONE)
                SystemRecordMap(type, system->getIsKOL(), &counter);
            if (counter && *counter < 0)
                *counter = 0;
        }
    }
    delete copy;
}
