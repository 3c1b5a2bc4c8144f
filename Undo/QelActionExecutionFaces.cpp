// Undo and redo of an object's per-face listening-surface and through
// states: the states before and after a change, and putting either back on
// the faces whose state differs.
#include "Undo/QelActionExecution.h"

#include "Application/QelLogWriter.h"
#include "Graphics/QelObject.h"
#include "Graphics/QelObjectTypes.h"
#include "Graphics/QelViewRequests.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "Project/QelObjectPropertiesMapper.h"
#include "Project/QelProject.h"
#include "Undo/QelAction.h"
#include "Undo/QelActionHistory.h"
#include "Undo/QelObjectProperties.h"

#include <Standard_Failure.hxx>

#include <algorithm>
#include <cmath>
#include <exception>

namespace {

void LogActionExecutionFaces(QEL_LOG_LEVELS level, const QString &text)
{
    QelLogWriter::GetWriter()->WriteLog(level, text);
}

// What one face is to become, and whether that differs from what it is.
struct FaceTarget
{
    int prediction;
    int through;
    double offset;
};

// A listening surface that stays one but moves by its offset changes too.
bool PredictionDiffers(const FaceTarget &from, const FaceTarget &to)
{
    if (from.prediction != to.prediction)
        return true;
    return to.prediction == QEL_LISTENING_SURFACE && std::abs(from.offset - to.offset) > 1e-9;
}

// How many faces a record can be read for: never past any of its lists.
int ReadableFaces(const QelObjectProperties *record)
{
    return std::min({record->numberOfFaces, int(record->facePredictionStates.size()),
                     int(record->faceThroughStates.size()), int(record->facePredictionOffsets.size()),
                     int(record->previousFacePredictionStates.size()), int(record->previousFaceThroughStates.size()),
                     int(record->previousFacePredictionOffsets.size())});
}

// A step that stopped in the middle still leaves the object it had
// stopped meshing with a mesh to come: the faces it holds now are meshed.
void RequeueForMeshing(QelObject *object)
{
    if (!object || !object->ContainsPrediction())
        return;
    try {
        object->setIsDeleted(false);
        QelObjectPropertiesMapper::GetSharedInstance()->AddObjectToMeshList(object);
    } catch (const std::exception &e) {
        LogActionExecutionFaces(QEL_LOG_ERROR, QStringLiteral("Exception occured in QelActionExecution::AssignObjectFaceState ")
                               + QString::fromUtf8(e.what()));
    }
}

} // namespace

void QelActionExecution::RecordObjectFaceStateChange(QelObject *object, const QList<int> &previousPrediction,
                                                     const QList<int> &previousThrough, const QList<int> &,
                                                     const QList<double> &previousOffsets)
{
    if (!object || !actionHistory)
        return;
    const int faces = object->GetNumberOfFaces();
    if (previousPrediction.size() < faces || previousThrough.size() < faces || previousOffsets.size() < faces) {
        LogActionExecutionFaces(QEL_LOG_ERROR, QStringLiteral("Face states of %1 not recorded for undo: it has %2 faces, the states "
                                          "before the change name %3")
                               .arg(object->GetName())
                               .arg(faces)
                               .arg(std::min({previousPrediction.size(), previousThrough.size(),
                                              previousOffsets.size()})));
        return;
    }
    bool changed = false;
    for (int face = 0; face < faces && !changed; ++face) {
        const FaceTarget before{previousPrediction[face], previousThrough[face], previousOffsets[face]};
        const FaceTarget now{object->GetFacePredictionState(face), object->GetFaceThroughState(face),
                             object->GetLSOffsetForFace(face)};
        changed = PredictionDiffers(before, now) || before.through != now.through;
    }
    if (!changed)
        return;

    QelObjectOperands records;
    UpdateInHistory(object, records, true);
    if (records.isEmpty())
        return;
    QelObjectProperties *record = records.last();
    for (int face = 0; face < faces; ++face) {
        record->previousFacePredictionStates.append(previousPrediction[face]);
        record->previousFaceThroughStates.append(previousThrough[face]);
        record->previousFacePredictionOffsets.append(previousOffsets[face]);
    }
    auto *action = new QelAction;
    action->SetActionTuple(QEL_MODEL_SPACE_OPERATOR_OBJECT_LS_MODIFIED, records, QelLayerOperands());
    actionHistory->AddToHistory(action);
}

QelUndoStep QelActionExecution::AssignObjectFaceState(QelObjectOperands &objects, bool undo)
{
    if (!project || !project->layerManager || objects.isEmpty())
        return QelUndoStep::Retry;
    bool applied = false;
    bool centreLines = false;
    // An object whose meshing was stopped and not yet queued again.
    QelObject *stopped = nullptr;
    try {
        QelViewRequests *canvas = QelViewRequests::Views();
        QelObjectPropertiesMapper *hub = QelObjectPropertiesMapper::GetSharedInstance();
        for (QelObjectProperties *record : qAsConst(objects)) {
            if (!record)
                continue;
            // Wherever the object now is: a face's state is no change to
            // what its layer shows or guards.
            QelLayer *holder = nullptr;
            QelObject *object = FindRecordedObject(record, &holder);
            if (!object)
                continue;
            const int faces = std::min(ReadableFaces(record), object->GetNumberOfFaces());
            if (faces < record->numberOfFaces)
                LogActionExecutionFaces(QEL_LOG_ERROR, QStringLiteral("Face states of %1 are kept for %2 of its %3 faces only")
                                       .arg(record->objectName)
                                       .arg(faces)
                                       .arg(record->numberOfFaces));
            if (object->ContainsPrediction()) {
                stopped = object;
                project->StopMeshing(object);
            }
            applied = true;
            for (int face = 0; face < faces; ++face) {
                const FaceTarget recorded{record->facePredictionStates[face], record->faceThroughStates[face],
                                          record->facePredictionOffsets[face]};
                const FaceTarget previous{record->previousFacePredictionStates[face],
                                          record->previousFaceThroughStates[face],
                                          record->previousFacePredictionOffsets[face]};
                const FaceTarget &from = undo ? recorded : previous;
                const FaceTarget &to = undo ? previous : recorded;
                if (PredictionDiffers(from, to)) {
                    if (from.prediction != to.prediction)
                        object->SetFaceAsListeningSurface(face, to.prediction, to.offset, true, true);
                    // A face that already holds its surface keeps it and only
                    // moves it; one that is none keeps its offset as it was.
                    object->SetOffsetForListeningSurface(face, to.offset);
                }
                if (from.through != to.through) {
                    object->SetAsThrough(face, to.through, true, true);
                    centreLines = true;
                }
            }
            stopped = nullptr;
            if (object->ContainsPrediction()) {
                object->setIsDeleted(false);
                hub->AddObjectToMeshList(object);
            }
            canvas->ClearPressureMapForObject({object->GetObjectGUID()});
            hub->UpdatePredictionAndThroughCheckBoxesInUI(object, false);
        }
        if (centreLines)
            project->UpdateCenterLinesOnPrimitiveThroughChanges();
    } catch (const Standard_Failure &failure) {
        LogActionExecutionFaces(QEL_LOG_ERROR, QStringLiteral("Exception occured in QelActionExecution::AssignObjectFaceState ")
                               + QString::fromUtf8(failure.GetMessageString()));
        RequeueForMeshing(stopped);
        return QelUndoStep::Retry;
    } catch (const std::exception &e) {
        LogActionExecutionFaces(QEL_LOG_ERROR,
            QStringLiteral("Exception occured in QelActionExecution::AssignObjectFaceState ") + QString::fromUtf8(e.what()));
        RequeueForMeshing(stopped);
        return QelUndoStep::Retry;
    }
    // An object that is gone, or whose layer is, never comes back to this step.
    return applied ? QelUndoStep::Done : QelUndoStep::Never;
}
