#include "Undo/QelActionExecution.h"

#include "Application/QelLogWriter.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "Processor/QelGradientSteering.h"
#include "Project/QelObjectPropertiesMapper.h"
#include "Project/QelProject.h"
#include "Undo/QelAction.h"
#include "Undo/QelActionHistory.h"
#include "Undo/QelObjectProperties.h"

QelActionExecution::QelActionExecution()
    : actionHistory(new QelActionHistory)
{
    actionHistory->SetExecutor(this);
}

QelActionExecution::~QelActionExecution()
{
    delete updateBefore;
    ForgetHeldPlacement();
    delete actionHistory;
}

void QelActionExecution::SetProject(QelProject *owner)
{
    project = owner;
}

void QelActionExecution::AddToHistory(const QEL_MODEL_SPACE_OPERATOR &kind, const QelObjectOperands &objects)
{
    if (project)
        project->isModified = true;
    auto *action = new QelAction;
    action->SetActionTuple(kind, objects, QelLayerOperands());
    actionHistory->AddToHistory(action);
}

bool QelActionExecution::PerfromLastOperation(const QEL_ACTION_STATE &state)
{
    QelLogWriter *log = QelLogWriter::GetWriter();
    log->WriteLog(QEL_LOG_DEBUG, "Perfom last action...Method QelActionExecution::PerfromLastOperation Start");
    // The count speaks of this step only: a step that is no addition (or an
    // empty history) concerns no visual aid, and a count left from an
    // earlier step would have the caller take back steps nobody asked for.
    numberOfFacesMLVA = 0;
    const bool result = actionHistory->PerfromLastAction(state);
    if (result && project) {
        project->isModified = true;
        // The step took back or brought again the arrays as they were: the
        // outputs they drive follow them.
        QelGradientSteering::Apply(project);
    }
    log->WriteLog(QEL_LOG_DEBUG, "Method QelActionExecution::PerfromLastOperation End");
    return result;
}

void QelActionExecution::ClearActionHistory()
{
    actionHistory->ClearHistory();
}

void QelActionExecution::HighLightCreatedObject(QelObjectProperties *record)
{
    if (!record)
        return;
    QelObjectPropertiesMapper::GetSharedInstance()->onUndoRedoGeometryTableRefresh(record->objectName);
}

QelLayer *QelActionExecution::GetUsableLayer(const QelObjectProperties *record, QelUndoStep *why) const
{
    QelUndoStep outcome = QelUndoStep::Never;
    QelLayer *usable = nullptr;
    if (record && project && project->layerManager) {
        QelLayer *layer = project->layerManager->GetLayerWithGUID(record->layerGUID.toStdString());
        if (layer) {
            const bool open = IsLayerOpen(layer);
            outcome = open ? QelUndoStep::Done : QelUndoStep::Retry;
            if (open)
                usable = layer;
        }
    }
    if (why)
        *why = outcome;
    return usable;
}

bool QelActionExecution::IsLayerOpen(const QelLayer *layer)
{
    return layer && layer->GetLayerVisibility() && !layer->IsLocked();
}

QelObject *QelActionExecution::FindRecordedObject(const QelObjectProperties *record, QelLayer **holder) const
{
    *holder = nullptr;
    if (!record || !project || !project->layerManager)
        return nullptr;
    QelLayerManager *layers = project->layerManager;
    QelLayer *layer = layers->GetLayerWithGUID(record->layerGUID.toStdString());
    if (QelObject *object = layer ? layer->GetObjectWithId(record->objectGUID) : nullptr) {
        *holder = layer;
        return object;
    }
    QelObject *object = layers->GetObjectWithId(record->objectGUID, holder);
    if (!object || !*holder) {
        *holder = nullptr;
        return nullptr;
    }
    return object;
}
