// Capturing scene objects into undo records, recording a transform change
// and swapping transforms back and forth.
#include "Undo/QelActionExecution.h"

#include "Application/QelLogWriter.h"
#include "Graphics/QelActor.h"
#include "Graphics/QelFreeDraw.h"
#include "Graphics/QelObject.h"
#include "Graphics/QelObjectAssembly.h"
#include "Graphics/QelObjectTypes.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Graphics/QelViewRequests.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "Project/QelObjectPropertiesMapper.h"
#include "Project/QelProject.h"
#include "Systems/QelSystemObject.h"
#include "Undo/QelAction.h"
#include "Undo/QelActionHistory.h"
#include "Undo/QelObjectProperties.h"

#include <BRepBuilderAPI_Copy.hxx>
#include <Standard_Failure.hxx>
#include <TopoDS_Shape.hxx>
#include <vtkNew.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkTransform.h>

#include <cmath>
#include <exception>

namespace {

void LogActionExecutionObjects(QEL_LOG_LEVELS level, const QString &text)
{
    QelLogWriter::GetWriter()->WriteLog(level, text);
}

// A copy of a modified object's shape with its geometry and without its
// mesh; null when the copy fails, which the log records.
TopoDS_Shape *CopyShapeForRecord(const QelObject *object)
{
    const TopoDS_Shape *shape = object->GetShape();
    // An object without a shape gives null quietly; only a failed copy is logged.
    if (!shape || shape->IsNull())
        return nullptr;
    try {
        // Plain assignment of a TopoDS_Shape shares the underlying geometry. The deep copy keeps
        // the record's shape apart from whatever later happens to the object's own.
        BRepBuilderAPI_Copy copier(*shape, true, false);
        // Thrown so that an unfinished copy reaches the same log line as a failure raised by the
        // library itself.
        if (!copier.IsDone())
            throw Standard_Failure("copy not done");
        return new TopoDS_Shape(copier.Shape());
    } catch (const Standard_Failure &failure) {
        LogActionExecutionObjects(QEL_LOG_ERROR, QStringLiteral("Shape of %1 not kept for undo: %2")
                               .arg(object->GetName(), QString::fromLatin1(failure.GetMessageString())));
    }
    return nullptr;
}

// A record naming the object: its layer, kind, name and id.
QelObjectProperties *NewRecordOf(QelObject *object)
{
    auto *record = new QelObjectProperties;
    // An object that is in no layer leaves the record's layer id as it was constructed.
    if (QelLayer *layer = object->GetLayer())
        record->layerGUID = layer->GetGUID();
    record->objectType = object->GetPrimitiveType();
    record->objectName = object->GetName();
    record->objectGUID = object->GetObjectGUID();
    return record;
}

} // namespace

// Gives -1 for a null object and for one whose actor is not a QelActor.
long long QelActionExecution::ReferencePointIdOf(QelObject *object)
{
    QelActor *actor = object ? QelActor::SafeDownCast(object->GetActor()) : nullptr;
    return actor ? actor->GetRefPointId() : -1;
}

// Compares nine numbers, three each for scale, position and orientation in degrees, all with one
// absolute tolerance. Positions of 2.0 and 2.00001 count as the same, 2.0 and 2.00002 do not.
bool QelActionExecution::SamePlacement(vtkTransform *a, vtkTransform *b)
{
    // Two missing transforms match; one missing and one present do not.
    if (!a || !b)
        return a == b;
    a->Update();
    b->Update();
    double first[9], second[9];
    a->GetScale(first);
    a->GetPosition(first + 3);
    a->GetOrientation(first + 6);
    b->GetScale(second);
    b->GetPosition(second + 3);
    b->GetOrientation(second + 6);
    for (int i = 0; i < 9; ++i) {
        if (std::abs(first[i] - second[i]) > 1.01e-5)
            return false;
    }
    return true;
}

// Appends one record for the object and, for a group, the records of its members ahead of it. A
// group G of A and B gives A, B, G, so members can be built before the group that needs them. With
// membersListedOnly set, only G is appended, though it still lists the ids of A and B.
void QelActionExecution::UpdateInHistory(QelObject *object, QelObjectOperands &records, const bool &membersListedOnly)
{
    if (!object || !actionHistory)
        return;
    auto *record = NewRecordOf(object);
    if (vtkTransform *transform = object->GetTransform()) {
        // The record gets its own transform with its own reference, because the object's transform
        // goes on changing after the capture.
        record->transform = vtkTransform::New();
        record->transform->DeepCopy(transform);
    }
    record->centerPosition = object->GetCenterPosition();
    if (QelPrimitiveProperties *properties = object->GetPrimitiveProperties()) {
        record->rotX = properties->getRotX();
        record->rotY = properties->getRotY();
        record->rotZ = properties->getRotZ();
    }
    record->isGrouped = object->IsGrouped();
    record->isOffset = object->getIsOffset();

    const bool system = record->objectType == QEL_SYSTEM_OBJECT;
    if (!system) {
        vtkDataSet *data = object->GetData(false);
        // The cast gives null for data of another type. The record then has nothing to hold, so
        // the reference obtained from GetData is released here instead.
        record->polyData = vtkPolyData::SafeDownCast(data);
        if (data && !record->polyData)
            data->Delete();
        record->referencePointId = ReferencePointIdOf(object);
    } else {
        // A system object takes this path in place of the mesh and reference point kept for other
        // kinds.
        RecordSystemObject(object, record);
    }
    if (record->objectType == QEL_FREE_DRAW) {
        if (auto *drawing = dynamic_cast<QelFreeDraw *>(object)) {
            record->isClosed = drawing->IsClosedSurface();
            record->freeDrawComplete = true;
            // Created even when the drawing has no points, so a captured free drawing has a point
            // list, possibly empty, and not a null one.
            record->freeDrawPoints = vtkPoints::New();
            if (vtkPoints *points = drawing->GetVTKPoints())
                record->freeDrawPoints->DeepCopy(points);
        }
    }

    if (QelObjectAssembly *group = QelObjectAssembly::FromObject(object)) {
        record->assemblyList.clear();
        for (QelObject *member : group->GetIndependentObjects()) {
            if (!member)
                continue;
            record->assemblyList.append(member->GetObjectGUID());
            // The flag is not passed on: once members are recorded at all, groups nested inside
            // them are recorded in full too.
            if (!membersListedOnly)
                UpdateInHistory(member, records, false);
        }
    } else if (record->objectType == QEL_MODIFIED_OBJECT) {
        // May be null when the copy fails; the record is still appended with its other values.
        record->shape = CopyShapeForRecord(object);
    }

    RecordFaceSettings(object, record);
    // Appended last, after the recursion above, which is what puts a group behind its members.
    records.append(record);
}

// Fills parallel lists in which entry i of each belongs to face i; six faces give six entries in
// each list. It appends without clearing, so the record must be a fresh one.
void QelActionExecution::RecordFaceSettings(QelObject *object, QelObjectProperties *record)
{
    const int faces = object->GetNumberOfFaces();
    record->numberOfFaces = faces;
    for (int face = 0; face < faces; ++face) {
        record->facePredictionStates.append(object->GetFacePredictionState(face));
        record->faceThroughStates.append(object->GetFaceThroughState(face));
        record->faceReflectiveStates.append(object->GetReflectiveProperty(face));
        record->facePredictionOffsets.append(object->GetLSOffsetForFace(face));
        record->facePredictionPartialValues.append(object->GetPredictionPartialValues(face));
        record->faceThroughPartialValues.append(object->GetThroughPartialValues(face));
        record->faceReflectivePartialValues.append(object->GetReflectivePartialValues(face));
        record->faceSurfaceNames.append(object->GetListeningSurfaceName(face));
    }
}

// Called once the object has already moved: the old placement comes in as an argument and the new
// one is read from the object. The record keeps the old one, which ApplyTransformFromOperandList
// later swaps in.
void QelActionExecution::UpdateTransformInHistory(const QString &objectId, vtkTransform *before,
                                                  const double *typedRotationsBefore)
{
    if (!before || !actionHistory || !project || !project->layerManager)
        return;
    // The move belongs to the update of the system it is part of.
    if (updateBefore && updateBefore->objectGUID == objectId)
        return;
    // The move belongs to the placement held since the update began.
    if (heldPlacement && heldPlacementId == objectId)
        return;
    QelObject *object = project->layerManager->GetObjectWithId(objectId);
    if (!object)
        return;
    vtkTransform *current = object->GetTransform();
    QelPrimitiveProperties *properties = object->GetPrimitiveProperties();
    if (current && SamePlacement(current, before)) {
        // The typed angles are compared as well because different ones can give the same
        // placement. A rotation typed from 0 to 360 leaves the transform alike but is still
        // recorded. Without typed angles or properties to compare, the transform alone decides.
        const bool sameRotations = !typedRotationsBefore || !properties
            || (typedRotationsBefore[0] == properties->getRotX() && typedRotationsBefore[1] == properties->getRotY()
                && typedRotationsBefore[2] == properties->getRotZ());
        if (sameRotations)
            return;
    }
    auto *record = NewRecordOf(object);
    double orientation[3];
    // Typed angles are preferred because a matrix cannot give them back: a typed 360 would be read
    // from it as 0.
    if (typedRotationsBefore) {
        for (int i = 0; i < 3; ++i)
            orientation[i] = typedRotationsBefore[i];
    } else {
        before->GetOrientation(orientation);
    }
    record->rotX = orientation[0];
    record->rotY = orientation[1];
    record->rotZ = orientation[2];
    record->centerPosition = object->GetCenterPosition();
    record->transform = vtkTransform::New();
    // Copied, so the record does not depend on how long the caller keeps its transform.
    record->transform->DeepCopy(before);
    auto *action = new QelAction;
    action->SetActionTuple(QEL_MODEL_SPACE_OPERATOR_OBJECT_TRANSFORM, QelObjectOperands{record}, QelLayerOperands());
    actionHistory->AddToHistory(action);
}

// Clears the shown results that a change to this object makes stale. The centreLines flag is only
// ever raised here, so a caller can pass the same one for many objects and update the lines once
// at the end.
void QelActionExecution::InvalidatePredictionOf(QelObject *object, bool &centreLines) const
{
    if (!object)
        return;
    QelViewRequests *canvas = QelViewRequests::Views();
    QelObjectPropertiesMapper *mapper = QelObjectPropertiesMapper::GetSharedInstance();
    const auto clearAll = [&]() {
        canvas->ClearPressureMap(true);
        mapper->ClearMeasurementViewTrace();
    };
    if (object->GetPrimitiveType() == QEL_SYSTEM_OBJECT) {
        auto *system = dynamic_cast<QelSystemObject *>(object);
        // A loudspeaker affects the results on every surface, so all of them go. A microphone
        // matters only if it is the current one, matched by name, and then only the measurement
        // trace is cleared.
        if (system && system->IsLoudspeaker())
            clearAll();
        else if (project && object->GetName() == project->GetCurrentMicrophoneName())
            mapper->ClearMeasurementViewTrace();
        return;
    }
    // Tested before the group branch, which returns early; otherwise a group containing a through
    // surface would not raise the flag.
    if (object->ContainsThroughSurface())
        centreLines = true;
    if (QelObjectAssembly *group = QelObjectAssembly::FromObject(object)) {
        // One loudspeaker among the members is treated like a loudspeaker of its own: everything
        // is cleared and the per-object clearing is not needed.
        if (group->HasLoudSpeaker()) {
            clearAll();
            return;
        }
        if (group->ContainsPrediction()) {
            QList<QString> ids = group->GetIndependetObjectsID();
            // The group's own id goes in along with those of its members, so a map held under
            // either is cleared.
            ids.append(group->GetObjectGUID());
            canvas->ClearPressureMapForObject(ids);
        }
        return;
    }
    if (object->ContainsPrediction())
        canvas->ClearPressureMapForObject({object->GetObjectGUID()});
}

// Exchanges the placement in each record with the one the object has now. After a step the record
// holds what was just replaced, so the same call serves both undo and redo.
QelUndoStep QelActionExecution::ApplyTransformFromOperandList(QelObjectOperands &objects)
{
    LogActionExecutionObjects(QEL_LOG_DEBUG, QStringLiteral("Apply transform...Method QelActionExecution::ApplyTransformFromOperandList Start"));
    // Stays Never when the list is empty or when no record has a usable layer and none is merely
    // held back.
    QelUndoStep outcome = QelUndoStep::Never;
    try {
        // Every layer first: an alignment swaps all of its objects or none.
        QVector<QelLayer *> layers;
        bool anyUsable = false;
        bool held = false;
        for (QelObjectProperties *record : qAsConst(objects)) {
            QelUndoStep why = QelUndoStep::Never;
            QelLayer *layer = GetUsableLayer(record, &why);
            // Null entries are appended too, so that layers[i] keeps belonging to objects[i] in
            // the second loop.
            layers.append(layer);
            anyUsable |= layer != nullptr;
            if (!layer) {
                LogActionExecutionObjects(QEL_LOG_ERROR, QStringLiteral("Error:The layer in which the object was present does not exist"));
                held |= why == QelUndoStep::Retry;
            }
        }
        // Being held back outranks being usable. With one usable layer and one to retry, nothing
        // moves and the step waits; with one usable and one gone for good, the step is Done and
        // only the usable one is swapped.
        if (held)
            outcome = QelUndoStep::Retry;
        else if (anyUsable)
            outcome = QelUndoStep::Done;

        if (outcome == QelUndoStep::Done) {
            bool centreLines = false;
            QelObjectPropertiesMapper *mapper = QelObjectPropertiesMapper::GetSharedInstance();
            for (int i = 0; i < objects.size(); ++i) {
                QelObjectProperties *record = objects[i];
                // An object whose layer is unusable, or that its layer no longer holds, is skipped
                // without changing the outcome.
                QelObject *object = layers[i] ? layers[i]->GetObjectWithId(record->objectGUID) : nullptr;
                if (!object)
                    continue;
                vtkTransform *current = object->GetTransform();
                if (record->transform && current) {
                    // The current placement is copied aside before SetTransform can overwrite it.
                    // With x at 5 in the scene and 0 in the record, the object goes to 0 and the
                    // record ends with 5, ready for the opposite step.
                    vtkNew<vtkTransform> kept;
                    kept->DeepCopy(current);
                    object->SetTransform(record->transform, true);
                    record->transform->DeepCopy(kept);
                }
                if (QelPrimitiveProperties *properties = object->GetPrimitiveProperties()) {
                    // The typed rotations are exchanged in the same way, apart from the transform,
                    // since they cannot be recovered from it. All three are read before the first
                    // is set.
                    const double keptRotations[3] = {properties->getRotX(), properties->getRotY(),
                                                     properties->getRotZ()};
                    properties->setRotX(static_cast<float>(record->rotX));
                    properties->setRotY(static_cast<float>(record->rotY));
                    properties->setRotZ(static_cast<float>(record->rotZ));
                    record->rotX = keptRotations[0];
                    record->rotY = keptRotations[1];
                    record->rotZ = keptRotations[2];
                }
                // These follow both swaps, so that they work from the restored transform and
                // rotations.
                object->UpdateOCCShape();
                object->UpdateLSTransform(nullptr);
                // Raises the shared flag if this object has a through surface; the update itself
                // waits until all objects are in place.
                InvalidatePredictionOf(object, centreLines);

                if (object->GetPrimitiveType() == QEL_SYSTEM_OBJECT) {
                    // Loudspeakers and microphones each have their own update, and it runs before
                    // the settings panel is refreshed.
                    if (object->IsLoudspeakerObject())
                        object->UpdateSystemArrayWithProperties();
                    else
                        object->UpdateMicWithProperties();
                    mapper->UpdatePropertiesOnObjectSettings(false);
                } else if (auto *drawing = dynamic_cast<QelFreeDraw *>(object); drawing && drawing->GetVTKPoints()) {
                    // A free drawing without points does not come here but is handled as an
                    // ordinary object below.
                    mapper->UpdateFreeDrawPointsInUI(drawing->GetVTKPoints(), false);
                } else {
                    mapper->UpdatePropertiesOnUI(object->GetPrimitiveProperties(), false);
                    // Its old pressure map was cleared by InvalidatePredictionOf above, so the
                    // object is put on the mesh list again only after that.
                    if (object->ContainsPrediction())
                        mapper->AddObjectToMeshList(object);
                }
            }
            // Done once after the loop, however many of the moved objects contain through
            // surfaces.
            if (centreLines && project)
                project->UpdateCenterLinesOnPrimitiveThroughChanges();
        }
    } catch (const std::exception &) {
        LogActionExecutionObjects(QEL_LOG_ERROR, QStringLiteral("Exception occured in QelActionExecution::ApplyTransformFromOperandList"));
        // An exception turns the outcome into Retry, even if it had already been set to Done.
        outcome = QelUndoStep::Retry;
    } catch (const Standard_Failure &) {
        LogActionExecutionObjects(QEL_LOG_ERROR, QStringLiteral("Exception occured in QelActionExecution::ApplyTransformFromOperandList"));
        outcome = QelUndoStep::Retry;
    }
    LogActionExecutionObjects(QEL_LOG_DEBUG, QStringLiteral("Method QelActionExecution::ApplyTransformFromOperandList End"));
    return outcome;
}
