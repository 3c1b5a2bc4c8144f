// Undo of layer lock and visibility toggles.
#include "Undo/QelActionExecution.h"

#include "Graphics/QelViewRequests.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "Project/QelObjectPropertiesMapper.h"
#include "Project/QelProject.h"
#include "Undo/QelAction.h"
#include "Undo/QelActionHistory.h"
#include "Undo/QelLayerProperties.h"

// The record names the layer or sublayer that was toggled and holds no locked or hidden state.
// Undo and redo are therefore both one more toggle, which works only while every toggle in between
// is recorded or undone too.
void QelActionExecution::RecordLayer(QelLayer *layer, QelLayerUndoRedoType type, const bool &dxf, const bool &skp,
                                     const std::string &subLayerName)
{
    if (!layer)
        return;
    QEL_MODEL_SPACE_OPERATOR kind;
    // A type other than lock or visibility leaves here, before anything is allocated.
    if (type == QEL_LAYER_UNDO_REDO_LOCK)
        kind = QEL_MODEL_SPACE_OPERATOR_LAYER_LOCK;
    else if (type == QEL_LAYER_UNDO_REDO_VISIBILITY)
        kind = QEL_MODEL_SPACE_OPERATOR_LAYER_HIDE;
    else
        return;
    auto *record = new QelLayerProperties;
    record->layerGUID = layer->GetGUID();
    record->isDxfSubLayer = dxf;
    record->isSkpSubLayer = skp;
    record->subLayerName = subLayerName;
    auto *action = new QelAction;
    action->SetActionTuple(kind, QelObjectOperands(), QelLayerOperands{record});
    actionHistory->AddToHistory(action);
}

// The flag picks which toggle is run, the lock or the visibility, and not a direction: locking and
// unlocking both come here with true.
QelUndoStep QelActionExecution::AssignLayerLockAndHide(QelLayerOperands &layers, bool lock)
{
    if (!project || !project->layerManager || layers.isEmpty())
        return QelUndoStep::Retry;
    bool anyFound = false;
    bool anyChanged = false;
    // Passed to every visibility toggle and read once after the loop, so the centre lines are
    // updated at most once per step.
    bool throughSurface = false;
    for (QelLayerProperties *record : qAsConst(layers)) {
        if (!record)
            continue;
        QelLayer *layer = project->layerManager->GetLayerWithGUID(record->layerGUID.toStdString());
        if (!layer)
            continue;
        anyFound = true;
        if (lock) {
            // The |= form still calls the toggle when an earlier record has already changed
            // something; a short-circuiting || would skip the remaining layers.
            anyChanged |= layer->ToggleLock(record->isDxfSubLayer, record->isSkpSubLayer, record->subLayerName);
            continue;
        }
        anyChanged |= layer->ToggleVisibility(throughSurface, record->isDxfSubLayer, record->isSkpSubLayer,
                                              record->subLayerName);
        const QString layerName = QString::fromStdString(layer->GetLayerName());
        QelObjectPropertiesMapper::GetSharedInstance()->ToggleObjectsInInventory(layerName);
        QelViewRequests::Views()->ClearHighlights(layerName);
    }
    // A hidden or shown through surface moves where the centre lines end.
    if (throughSurface)
        project->UpdateCenterLinesOnPrimitiveThroughChanges();
    // A layer that is gone takes the step with it for good; one whose toggle
    // was refused (a locked sublayer) may be retried once it is free again.
    if (!anyFound)
        return QelUndoStep::Never;
    // One changed layer is enough: with two records, one refused and one toggled, the step is
    // Done.
    return anyChanged ? QelUndoStep::Done : QelUndoStep::Retry;
}
