// The bracket around one move, turn or scale of an object (the transform
// before the change kept, the change taken into the object's properties, the
// panels and prediction refreshed and one undoable action recorded), the
// movability of flown arrays and the project's undo and redo.
#include "Project/QelProject.h"

#include "Application/QelUnitManager.h"
#include "Graphics/QelFreeDraw.h"
#include "Graphics/QelObject.h"
#include "Graphics/QelObjectAssembly.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Graphics/QelViewRequests.h"
#include "Layers/QelLayerManager.h"
#include "Project/QelObjectPropertiesMapper.h"
#include "Project/QelProcessorLinks.h"
#include "Systems/QelSystemLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerElement.h"
#include "Systems/QelSystemObject.h"
#include "Undo/QelActionExecution.h"

#include <vtkTransform.h>

#include <memory>

namespace {

constexpr int kMetresProjectTransforms = 2;

QelViewRequests *Canvas()
{
    return QelViewRequests::Exist() ? QelViewRequests::Views() : nullptr;
}

} // namespace

void QelProject::RecordObjectTransformBegin(const QString &objectId, const bool &hideSurfaces)
{
    // A new change starts: whatever bracket was open is over.
    transformBracketId.clear();
    QelObject *object = layerManager ? layerManager->GetObjectWithId(objectId) : nullptr;
    if (!object || !object->GetTransform())
        return;
    transform->DeepCopy(object->GetTransform());
    const QelPrimitiveProperties *properties = object->GetPrimitiveProperties();
    transformBracketRotations[0] = properties ? properties->getRotX() : 0.0;
    transformBracketRotations[1] = properties ? properties->getRotY() : 0.0;
    transformBracketRotations[2] = properties ? properties->getRotZ() : 0.0;
    transformBracketId = objectId;
    if (hideSurfaces && object->GetPrimitiveType() != QEL_SYSTEM_OBJECT
        && (object->ContainsPrediction() || object->ContainsThroughSurface()))
        object->ToggleListeningAndThroughSurfaceVisibility(false);
}

bool QelProject::RecordObjectTransformEnd(const QString &objectId, bool refresh, bool final, const bool &changed,
                                          const bool &shape, const bool &surfaces)
{
    if (!changed)
        return true;
    // Objects built from saved properties (a project being read, an undo
    // re-creating them) take their reference point from the record: their
    // handles' steps then move nothing, and there is no move to take into
    // the properties, show in the panels or clear the map for.
    if (isObjCreatedFromSavedProp)
        return true;
    QelObject *object = layerManager ? layerManager->GetObjectWithId(objectId) : nullptr;
    QelPrimitiveProperties *properties = object ? object->GetPrimitiveProperties() : nullptr;
    if (!properties)
        return true;

    QelPrimitiveProperties kept;
    kept.SetType(properties->GetType());
    kept.DeepCopy(properties);
    object->UpdatePropertiesWithTransform();
    if (!object->ArePropertiesValid()) {
        properties->DeepCopy(&kept);
        object->ApplyPrimitiveProperties(true, false);
        return false;
    }

    QelObjectPropertiesMapper *hub = QelObjectPropertiesMapper::GetSharedInstance();
    QelViewRequests *canvas = Canvas();
    const QEL_OBJECT_TYPE kind = object->GetPrimitiveType();
    if (kind == QEL_FREE_DRAW) {
        if (auto *drawing = dynamic_cast<QelFreeDraw *>(object))
            hub->UpdateFreeDrawPointsInUI(drawing->GetVTKPoints(), false);
    }
    if (shape)
        object->TransformOCCShape(properties);
    object->ApplyPrimitiveProperties(true, false);

    auto *system = kind == QEL_SYSTEM_OBJECT ? dynamic_cast<QelSystemObject *>(object) : nullptr;
    const bool loudspeaker = system && system->IsLoudspeaker();
    const auto resetPrediction = [&]() {
        if (canvas)
            canvas->ClearPressureMap(true);
        hub->ClearMeasurementViewTrace();
        isPressureMapCleared = true;
    };
    if (refresh) {
        if (kind == QEL_GROUPED_SYSTEM_OBJECT) {
            hub->UpdatePropertiesOnObjectSettings(false);
            resetPrediction();
        } else if (system) {
            if (loudspeaker)
                system->UpdateSystemArrayWithProperties();
            else
                system->UpdateMicWithProperties();
            hub->UpdatePropertiesOnObjectSettings(false);
            if (loudspeaker)
                resetPrediction();
            else if (object->GetName() == currentMicrophoneName)
                hub->ClearMeasurementViewTrace();
        } else {
            auto shown = std::make_unique<QelPrimitiveProperties>();
            shown->SetType(properties->GetType());
            shown->DeepCopy(properties);
            shown->ApplyFactor(QelUnitManager::GetUnitFactor(
                kMetresProjectTransforms, QelUnitManager::GetCurrentUnit(QEL_UNIT_DISTANCE), QEL_UNIT_DISTANCE));
            hub->UpdatePropertiesOnUI(shown.get(), !final && object->ContainsPrediction());
            QelObjectAssembly *group = QelObjectAssembly::FromObject(object);
            if (group && group->HasLoudSpeaker()) {
                resetPrediction();
            } else if (group && !group->HasSystemObject()) {
                group->ClearIndependetObjectsID();
                if (group->ContainsPrediction() && canvas) {
                    QList<QString> ids = group->GetIndependetObjectsID();
                    ids.append(group->GetObjectGUID());
                    canvas->ClearPressureMapForObject(ids);
                }
            } else if (!group && object->ContainsPrediction() && canvas) {
                canvas->ClearPressureMapForObject({object->GetObjectGUID()});
            }
        }
    }

    object->UpdateLSTransform(object->GetTransform());
    object->UpdateNameActors(object->GetTransform());
    if (loudspeaker) {
        object->UpdateCenteralLines();
        UpdateSpeakerMarkers();
        object->UpdateSpeakerPositions(nullptr);
    }

    if (final) {
        if (object->ContainsPrediction())
            object->setIsObjPropChanged(true);
        if (surfaces)
            object->ToggleListeningAndThroughSurfaceVisibility(object->IsVisible());
        if (object->ContainsThroughSurface())
            UpdateCenterLinesOnPrimitiveThroughChanges();
        // Only the change this bracket opened is recorded: an End without its
        // Begin would record a move from whatever some earlier change left.
        if (transformBracketId == objectId && actionExecution
            && !QelActionExecution::SamePlacement(transform, object->GetTransform()))
            actionExecution->UpdateTransformInHistory(objectId, transform, transformBracketRotations);
        transformBracketId.clear();
        if (canvas)
            canvas->Refresh();
    }
    return true;
}

bool QelProject::IsSpeakerMovable(const QString &arrayName) const
{
    // Movable once a cabinet feeds a processor output; the rigging frame the
    // array may hang from is no cabinet of that kind (the rule every link
    // question shares).
    const QelSystemLoudSpeakerArray *array = flownArrays.value(arrayName, nullptr);
    for (const QelSystemLoudSpeakerElement *cabinet : QelProcessorLinks::LinkCabinets(array, QelProcessorLinks::FLOWN)) {
        if (cabinet->IsLinked())
            return true;
    }
    return false;
}

bool QelProject::Undo()
{
    return actionExecution && actionExecution->PerfromLastOperation(QEL_ACTION_STATE_UNDO);
}

bool QelProject::Redo()
{
    return actionExecution && actionExecution->PerfromLastOperation(QEL_ACTION_STATE_REDO);
}
