// Undo and redo of additions, deletions, ungroupings and pastes: objects
// built again from their records, taken back with their groups broken apart
// and their records refreshed, or deleted whole; and the face count of the
// multilevel visual aid that the main window repeats a step for.
#include "Undo/QelActionExecution.h"

#include "Application/QelLogWriter.h"
#include "Graphics/QelFreeDraw.h"
#include "Graphics/QelObject.h"
#include "Graphics/QelObjectAssembly.h"
#include "Graphics/QelObjectTypes.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Graphics/QelViewRequests.h"
#include "Graphics/QelViewTypes.h"
#include "Layers/QelLayer.h"
#include "Project/QelObjectPropertiesMapper.h"
#include "Project/QelProject.h"
#include "Undo/QelObjectProperties.h"
#include "Undo/QelUndoStepTally.h"

#include <Standard_Failure.hxx>
#include <vtkNew.h>
#include <vtkPoints.h>

#include <exception>

namespace {

void Log(QEL_LOG_LEVELS level, const QString &text)
{
    QelLogWriter::GetWriter()->WriteLog(level, text);
}

QelViewRequests *Canvas()
{
    return QelViewRequests::Views();
}

QelObjectPropertiesMapper *Hub()
{
    return QelObjectPropertiesMapper::GetSharedInstance();
}

void RenderViews(bool refreshDrawn)
{
    Canvas()->Render(refreshDrawn, false, false);
}

// The vertices the user placed: a drawing in progress also holds the one
// that follows the cursor.
vtkIdType PlacedPoints(QelFreeDraw *drawing)
{
    vtkPoints *points = drawing->GetVTKPoints();
    const vtkIdType held = points ? points->GetNumberOfPoints() : 0;
    const bool floating = drawing->IsDrawingInProgress() && !drawing->IsClosedSurface() && held > 0;
    return floating ? held - 1 : held;
}

// A step record of one point added to a drawing that has more than that
// point: undoing it takes the point back instead of the drawing.
bool IsPointStep(QelFreeDraw *drawing, const QelObjectProperties *record)
{
    return drawing && !record->freeDrawComplete && PlacedPoints(drawing) > 2;
}

} // namespace

void QelActionExecution::CaptureMultiLevelAid(QelObject *object, QelObjectProperties *record, bool withName)
{
    if (!object || !record || !object->getIsMultiLevelVA())
        return;
    record->mlvaPoints = object->getMLVAidPoints();
    record->hasMlvaData = true;
    if (withName)
        record->objectName = object->GetName();
    if (const double *reference = object->GetReferencePoint(false)) {
        for (int i = 0; i < 3; ++i)
            record->mlvaReferencePoint[i] = reference[i];
    }
    record->mlvaFaceCount = object->getMlvaFaceCount();
    if (const QelPrimitiveProperties *properties = object->GetPrimitiveProperties())
        record->mlvaRotZ = properties->getRotZ();
}

void QelActionExecution::TakeBackDrawingPoint(QelFreeDraw *drawing, QelObjectProperties *record)
{
    const QVector3D cursor = project->getMousePos();
    if (record->previousPoints) {
        drawing->RevertToPoints(record->previousPoints, record->isClosed, false, cursor);
    } else {
        vtkNew<vtkPoints> kept;
        if (vtkPoints *recorded = record->freeDrawPoints) {
            const vtkIdType count = recorded->GetNumberOfPoints();
            const vtkIdType keep = record->isClosed ? count : count - 1;
            for (vtkIdType i = 0; i < keep; ++i)
                kept->InsertNextPoint(recorded->GetPoint(i));
        }
        drawing->RevertToPoints(kept, record->isClosed, true, cursor);
        Hub()->UpdateFreeDrawPointsInUI(kept, drawing->IsDrawingInProgress());
    }
    RenderViews(true);
}

bool QelActionExecution::ReleaseDrawing(QelObject *object, QelObjectProperties *record, bool switchTool)
{
    auto *drawing = dynamic_cast<QelFreeDraw *>(object);
    if (!drawing)
        return false;
    if (IsPointStep(drawing, record)) {
        TakeBackDrawingPoint(drawing, record);
        return true;
    }
    Hub()->UpdateFreeDrawPointsInUI(nullptr, drawing->IsDrawingInProgress());
    project->setCurFreeDrawObject(nullptr);
    if (switchTool)
        Canvas()->SwitchCanvasTool(QEL_CANVAS_POSITION_FIRST, QEL_TOOLS_FREE_DRAW_ACTIVE, QEL_TOOLS_FREE_DRAW);
    return false;
}

bool QelActionExecution::RemoveObjectForGood(QelObjectProperties *record, QelLayer *layer)
{
    QelObject *object = layer->GetObjectWithId(record->objectGUID);
    const bool system = object && object->GetPrimitiveType() == QEL_SYSTEM_OBJECT;
    if (object && !system && object->ContainsPrediction())
        project->StopMeshing(object);
    const QEL_SPEAKER_TYPE speakerType = system ? object->getSpeakerType() : QEL_SPEAKER_FLOWN;
    const bool kol = system && object->getIsKOL();
    // The project must not keep drawing into an object that is gone.
    if (object && object == project->getCurFreeDrawObject())
        project->setCurFreeDrawObject(nullptr);
    const bool deleted = layer->DeleteObjectWithID(record->objectGUID);
    if (system)
        project->ClearSystemObjectData(record->objectName, speakerType, kol);
    return deleted;
}

bool QelActionExecution::ReleaseAndRemoveForGood(QelObjectProperties *record, QelLayer *layer)
{
    if (QelObjectAssembly *group = QelObjectAssembly::FromObject(layer->GetObjectWithId(record->objectGUID)))
        group->AssignObjects({});
    return RemoveObjectForGood(record, layer);
}

QelUndoStep QelActionExecution::CreateObjectsFromOperandList(QelObjectOperands &objects)
{
    Log(QEL_LOG_DEBUG,
        QStringLiteral("Create objects from the properties...Method QelActionExecution::CreateObjectsFromOperandList Start"));
    QelUndoStepTally tally;
    bool centreLines = false;
    bool failed = false;
    if (project)
        project->setIsObjCreatedFromSavedProp(true);
    try {
        for (QelObjectProperties *record : qAsConst(objects)) {
            if (!record || !project)
                continue;
            if (project->CreateObjectsFromProperties(*record, false, nullptr, {}, {}, {}, {}, {}, {}, {}, {}, false,
                                                     &centreLines)) {
                tally.Add(QelUndoStep::Done);
                continue;
            }
            // Why it failed decides whether the step may work later.
            QelUndoStep why = QelUndoStep::Never;
            GetUsableLayer(record, &why);
            tally.Add(why == QelUndoStep::Never ? QelUndoStep::Never : QelUndoStep::Retry);
        }
        if (project)
            project->setIsObjCreatedFromSavedProp(false);
        RenderViews(false);
        HighLightCreatedObject(objects.isEmpty() ? nullptr : objects.last());
        if (centreLines && project)
            project->UpdateCenterLinesOnPrimitiveThroughChanges();
    } catch (const Standard_Failure &) {
        failed = true;
    } catch (const std::exception &) {
        failed = true;
    }
    if (project)
        project->setIsObjCreatedFromSavedProp(false);
    if (failed) {
        Log(QEL_LOG_ERROR, QStringLiteral("Exception occured in QelActionExecution::CreateObjectsFromOperandList "));
        return QelUndoStep::Retry;
    }
    Log(QEL_LOG_DEBUG, QStringLiteral("Method QelActionExecution::CreateObjectsFromOperandList End"));
    return tally.Outcome();
}

QelUndoStep QelActionExecution::DeleteObjectsFromOperandList(QelObjectOperands &objects)
{
    if (!project)
        return QelUndoStep::Retry;
    QelUndoStepTally tally;
    try {
        QList<QString> selection = project->getPickedIdList();
        project->setPickedIdList({});
        bool centreLines = false;
        for (QelObjectProperties *record : qAsConst(objects)) {
            QelUndoStep why = QelUndoStep::Never;
            QelLayer *layer = GetUsableLayer(record, &why);
            tally.Add(why);
            if (!layer)
                continue;
            QelObject *object = layer->GetObjectWithId(record->objectGUID);
            if (!object)
                continue;
            InvalidatePredictionOf(object, centreLines);
            if (QelObjectAssembly *group = QelObjectAssembly::FromObject(object)) {
                const bool holdsSystems = group->HasSystemObject();
                const QList<QelObject *> members = group->GetIndependentObjects();
                group->BreakAssembly(false);
                if (!holdsSystems) {
                    for (QelObject *member : members) {
                        if (member && member->ContainsPrediction())
                            Hub()->AddObjectToMeshList(member);
                    }
                }
                record->referencePointId = ReferencePointIdOf(group);
                CaptureMultiLevelAid(group, record, true);
            }
            if (object->GetPrimitiveType() == QEL_SYSTEM_OBJECT) {
                RecordSystemObject(object, record);
                Hub()->ClearLoudSpeakerArray();
            }
            if (object->GetPrimitiveType() == QEL_FREE_DRAW) {
                if (ReleaseDrawing(object, record, true))
                    return QelUndoStep::Done;
                CaptureMultiLevelAid(object, record, false);
            }
            project->AddToPickedList(record->objectGUID, false);
        }
        Canvas()->ClearViews(true, false);
        for (QelObjectProperties *record : qAsConst(objects)) {
            QelLayer *layer = GetUsableLayer(record);
            if (!layer)
                continue;
            const bool deleted = RemoveObjectForGood(record, layer);
            if (selection.contains(record->objectGUID)) {
                Hub()->HidePropertiesWidgetUI();
                if (deleted)
                    selection.removeAll(record->objectGUID);
            }
        }
        RenderViews(true);
        if (centreLines)
            project->UpdateCenterLinesOnPrimitiveThroughChanges();
        project->setPickedIdList(selection);
        Hub()->ShowAdvancedProperites();
    } catch (const Standard_Failure &) {
        Log(QEL_LOG_ERROR, QStringLiteral("Exception occured in QelActionExecution::DeleteObjectsFromOperandList"));
        return QelUndoStep::Retry;
    } catch (const std::exception &) {
        Log(QEL_LOG_ERROR, QStringLiteral("Exception occured in QelActionExecution::DeleteObjectsFromOperandList"));
        return QelUndoStep::Retry;
    }
    return tally.Outcome();
}

QelUndoStep QelActionExecution::UndoPastedObjectsFromList(QelObjectOperands &objects)
{
    Log(QEL_LOG_DEBUG, QStringLiteral("Undo pasted objects...Method QelActionExecution::UndoPastedObjectsFromList Start"));
    if (!project)
        return QelUndoStep::Retry;
    QelUndoStepTally tally;
    try {
        const QList<QString> selection = project->getPickedIdList();
        project->setPickedIdList({});
        bool centreLines = false;
        for (QelObjectProperties *record : qAsConst(objects)) {
            QelUndoStep why = QelUndoStep::Never;
            QelLayer *layer = GetUsableLayer(record, &why);
            tally.Add(why);
            QelObject *object = layer ? layer->GetObjectWithId(record->objectGUID) : nullptr;
            if (!object)
                continue;
            InvalidatePredictionOf(object, centreLines);
            if (object->GetPrimitiveType() == QEL_SYSTEM_OBJECT)
                Hub()->ClearLoudSpeakerArray();
            if (object->GetPrimitiveType() == QEL_FREE_DRAW && ReleaseDrawing(object, record, false))
                return QelUndoStep::Done;
            project->AddToPickedList(record->objectGUID, false);
        }
        Canvas()->ClearViews(true, false);
        for (QelObjectProperties *record : qAsConst(objects)) {
            // A pasted group's members have records of their own and go
            // before it.
            if (QelLayer *layer = GetUsableLayer(record))
                ReleaseAndRemoveForGood(record, layer);
            if (record && selection.contains(record->objectGUID))
                Hub()->HidePropertiesWidgetUI();
        }
        RenderViews(true);
        if (centreLines)
            project->UpdateCenterLinesOnPrimitiveThroughChanges();
        project->setPickedIdList(selection);
    } catch (const Standard_Failure &) {
        Log(QEL_LOG_ERROR, QStringLiteral("Exception occured in QelActionExecution::UndoPastedObjectsFromList"));
        return QelUndoStep::Retry;
    } catch (const std::exception &) {
        Log(QEL_LOG_ERROR, QStringLiteral("Exception occured in QelActionExecution::UndoPastedObjectsFromList"));
        return QelUndoStep::Retry;
    }
    Log(QEL_LOG_DEBUG, QStringLiteral("Method QelActionExecution::UndoPastedObjectsFromList End"));
    return tally.Outcome();
}

void QelActionExecution::ValidateMultiLevelVisualUndo(QelObjectOperands &objects)
{
    numberOfFacesMLVA = 0;
    for (QelObjectProperties *record : qAsConst(objects)) {
        QelLayer *layer = GetUsableLayer(record);
        QelObject *object = layer ? layer->GetObjectWithId(record->objectGUID) : nullptr;
        if (object && object->getIsMultiLevelVA())
            numberOfFacesMLVA = object->GetNumberOfFaces();
    }
}

void QelActionExecution::ValidateMultiLevelVisualRedo(QelObjectOperands &objects)
{
    numberOfFacesMLVA = 0;
    for (const QelObjectProperties *record : qAsConst(objects)) {
        if (record && record->hasMlvaData)
            numberOfFacesMLVA = record->mlvaFaceCount;
    }
}
