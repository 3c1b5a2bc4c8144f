// Undo and redo of composite microphones: the record names the composite,
// its layer and its members' identities, so that members deleted and
// re-created by other steps are found again.
#include "Undo/QelActionExecution.h"

#include "Application/QelLogWriter.h"
#include "Graphics/QelObjectTypes.h"
#include "Graphics/QelViewRequests.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "Project/QelObjectPropertiesMapper.h"
#include "Project/QelProject.h"
#include "Systems/QelMicrophone.h"
#include "Systems/QelSystemObject.h"
#include "Undo/QelAction.h"
#include "Undo/QelActionHistory.h"
#include "Undo/QelObjectProperties.h"

#include <Standard_Failure.hxx>

#include <exception>

namespace {

void RenderViews()
{
    QelViewRequests::Views()->Render(false, false, false);
}

// The operand of a composite-microphone step, or null; the level-0 line
// tells why a step without one is dropped.
QelObjectProperties *FirstRecord(const QelObjectOperands &objects)
{
    QelObjectProperties *record = objects.isEmpty() ? nullptr : objects.first();
    if (!record)
        QelLogWriter::GetWriter()->WriteLog(QEL_LOG_ERROR,
                                            QStringLiteral("K-Microphone undo step without its record"));
    return record;
}

} // namespace

void QelActionExecution::RecordK_MicObject(QelMicrophone *kMicrophone, bool isDelete)
{
    if (!kMicrophone || !actionHistory)
        return;
    auto *record = new QelObjectProperties;
    record->objectName = kMicrophone->name;
    record->layerGUID = kMicrophone->layerGuid;
    for (QelSystemObject *member : qAsConst(kMicrophone->kMicMembers)) {
        if (member)
            record->microphoneObjectGUIDs.append(member->GetObjectGUID());
    }
    auto *action = new QelAction;
    action->SetActionTuple(isDelete ? QEL_MODEL_SPACE_OPERATOR_K_MIC_DELETE : QEL_MODEL_SPACE_OPERATOR_K_MIC_ADD,
                           QelObjectOperands{record}, QelLayerOperands());
    actionHistory->AddToHistory(action);
}

QelObject *QelActionExecution::FindKMicMember(const QString &id) const
{
    if (!project || !project->layerManager)
        return nullptr;
    // A locked or hidden layer is passed over, not the end of the search:
    // the member may lie on a later layer that is free.
    for (QelLayer *layer : project->layerManager->GetLayerList()) {
        if (!IsLayerOpen(layer))
            continue;
        if (QelObject *object = layer->GetObjectWithId(id))
            return object;
    }
    return nullptr;
}

QelUndoStep QelActionExecution::CreateK_MicFromOperandList(QelObjectOperands &objects)
{
    try {
        QelObjectProperties *record = FirstRecord(objects);
        if (!record || !project)
            return QelUndoStep::Never;
        QelUndoStep why = QelUndoStep::Never;
        QelLayer *layer = GetUsableLayer(record, &why);
        if (!layer)
            return why;
        QList<QelSystemObject *> members;
        for (const QString &id : qAsConst(record->microphoneObjectGUIDs)) {
            QelObject *object = FindKMicMember(id);
            if (object && object->GetPrimitiveType() == QEL_SYSTEM_OBJECT)
                if (auto *member = dynamic_cast<QelSystemObject *>(object))
                    members.append(member);
        }
        // Without a member there is nothing to stand for: the step waits
        // until the members can be found again.
        if (members.isEmpty()) {
            RenderViews();
            return QelUndoStep::Retry;
        }
        project->CreatekMicrophoneFromProperties(record->objectName, layer->GetGUID(), members);
        QelObjectPropertiesMapper::GetSharedInstance()->MicInserted(record->objectName, true,
                                                                    QEL_INVENTORY_TYPE_MICROPHONE);
        RenderViews();
        return QelUndoStep::Done;
    } catch (const Standard_Failure &) {
    } catch (const std::exception &) {
    }
    QelLogWriter::GetWriter()->WriteLog(QEL_LOG_ERROR,
                                        QStringLiteral("Exception occured in QelActionExecution::CreateK_MicFromOperandList"));
    return QelUndoStep::Retry;
}

QelUndoStep QelActionExecution::DeleteK_MicFromOperandList(QelObjectOperands &objects)
{
    try {
        QelObjectProperties *record = FirstRecord(objects);
        if (!record || !project)
            return QelUndoStep::Never;
        QelUndoStep why = QelUndoStep::Never;
        if (!GetUsableLayer(record, &why)) {
            // Nothing is removed while the layer is locked or hidden; the
            // step stays for a later try.
            RenderViews();
            return why;
        }
        for (const QString &id : qAsConst(record->microphoneObjectGUIDs)) {
            QelObject *object = FindKMicMember(id);
            auto *member = object && object->GetPrimitiveType() == QEL_SYSTEM_OBJECT
                               ? dynamic_cast<QelSystemObject *>(object)
                               : nullptr;
            if (QelMicrophone *microphone = member ? member->getMicrophone() : nullptr)
                microphone->belongsToKMic = false;
        }
        // The record goes here, so that a step taken without the main
        // window leaves nothing filed twice; the window clears its views.
        project->RemoveKMicrophone(record->objectName);
        QelObjectPropertiesMapper::GetSharedInstance()->RemoveKmicrophone(record->objectName);
        RenderViews();
        return QelUndoStep::Done;
    } catch (const Standard_Failure &) {
    } catch (const std::exception &) {
    }
    QelLogWriter::GetWriter()->WriteLog(QEL_LOG_ERROR,
                                        QStringLiteral("Exception occured in QelActionExecution::DeleteK_MicFromOperandList "));
    return QelUndoStep::Retry;
}
