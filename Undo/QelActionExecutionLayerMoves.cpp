// Undo and redo of an object's move from one layer to another.
#include "Undo/QelActionExecution.h"

#include "Application/QelLogWriter.h"
#include "Graphics/QelObject.h"
#include "Graphics/QelObjectTypes.h"
#include "Graphics/QelViewRequests.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "Project/QelProject.h"
#include "Systems/QelSystemObject.h"
#include "Undo/QelAction.h"
#include "Undo/QelActionHistory.h"
#include "Undo/QelObjectProperties.h"
#include "Undo/QelUndoStepTally.h"

#include <exception>

void QelActionExecution::RecordObjectLayerChange(QelObject *object, const QString &fromLayerGUID,
                                                 const QString &toLayerGUID)
{
    if (!object || !actionHistory || fromLayerGUID == toLayerGUID)
        return;
    // The move belongs to the update of the system it is part of.
    if (updateBefore && updateBefore->objectGUID == object->GetObjectGUID())
        return;
    auto *record = new QelObjectProperties;
    record->objectType = object->GetPrimitiveType();
    record->objectName = object->GetName();
    record->objectGUID = object->GetObjectGUID();
    record->fromLayerGUID = fromLayerGUID;
    record->toLayerGUID = toLayerGUID;
    if (QelLayer *layer = object->GetLayer())
        record->layerGUID = layer->GetGUID();
    auto *action = new QelAction;
    action->SetActionTuple(QEL_MODEL_SPACE_OPERATOR_OBJECT_LAYER_CHANGED, QelObjectOperands{record},
                           QelLayerOperands());
    actionHistory->AddToHistory(action);
}

QelUndoStep QelActionExecution::AssignObjectLayerChange(QelObjectOperands &objects, bool undo)
{
    if (!project || !project->layerManager || objects.isEmpty())
        return QelUndoStep::Retry;
    QelLayerManager *layers = project->layerManager;
    QelUndoStepTally tally;
    try {
        for (QelObjectProperties *record : qAsConst(objects)) {
            if (!record)
                continue;
            // Where the record says the object is; where it is, should a
            // move the history never saw have taken it elsewhere.
            QelLayer *holder = nullptr;
            QelObject *object = FindRecordedObject(record, &holder);
            QelLayer *target =
                layers->GetLayerWithGUID((undo ? record->fromLayerGUID : record->toLayerGUID).toStdString());
            // An object that is gone, or a layer it can no longer go to,
            // never comes back: layers are not restored.
            if (!object || !holder || !target) {
                tally.Add(QelUndoStep::Never);
                continue;
            }
            QelLayer *other = layers->GetLayerWithGUID((undo ? record->toLayerGUID : record->fromLayerGUID).toStdString());
            if (!IsLayerOpen(holder) || !IsLayerOpen(target) || (other && !IsLayerOpen(other))) {
                tally.Add(QelUndoStep::Retry);
                continue;
            }
            if (holder != target)
                layers->MoveObjectBetweenLayers(object, holder, target);
            if (object->GetPrimitiveType() == QEL_SYSTEM_OBJECT)
                project->UpdateSystemObjectLayerGUID(dynamic_cast<QelSystemObject *>(object));
            // The record follows its object, so the next step finds it.
            record->layerGUID = object->GetLayer() ? object->GetLayer()->GetGUID() : target->GetGUID();
            QelViewRequests::Views()->Refresh();
            tally.Add(QelUndoStep::Done);
        }
    } catch (const std::exception &e) {
        QelLogWriter::GetWriter()->WriteLog(
            QEL_LOG_ERROR,
            QStringLiteral("Exception occured in QelActionExecution::AssignObjectLayerChange ") + QString::fromUtf8(e.what()));
        return QelUndoStep::Retry;
    }
    return tally.Outcome();
}
