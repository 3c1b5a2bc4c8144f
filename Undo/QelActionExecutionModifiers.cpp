// Recording what a modifier (boolean, trim, extrusion, offset) did: one
// action whose records are the results first and the inputs after them.
#include "Undo/QelActionExecution.h"

#include "Application/QelLogWriter.h"
#include "Graphics/QelActor.h"
#include "Graphics/QelObject.h"
#include "Layers/QelLayerManager.h"
#include "Project/QelProject.h"
#include "Undo/QelAction.h"
#include "Undo/QelActionHistory.h"
#include "Undo/QelObjectProperties.h"

#include <vtkProp.h>
#include <vtkProp3DCollection.h>

#include <Standard_Failure.hxx>

#include <exception>

namespace {

bool IsImportedDrawing(const QelObject *object)
{
    const QEL_OBJECT_TYPE kind = object->GetPrimitiveType();
    return kind == QEL_DXF_MODEL || kind == QEL_SKP_MODEL;
}

QelObject *OwnerOf(vtkProp *prop)
{
    QelActor *actor = QelActor::SafeDownCast(prop);
    return actor ? actor->GetOwner() : nullptr;
}

} // namespace

void QelActionExecution::RecordObjectModifier(QelObject *result, const QList<QelObject *> &results,
                                              const bool &severalResults, const std::vector<vtkActor *> &inputActors,
                                              vtkProp3DCollection *collection, QelActor *trimmingActor)
{
    QelLogWriter *log = QelLogWriter::GetWriter();
    log->WriteLog(QEL_LOG_DEBUG, QStringLiteral("Adding the modified object into project struture "));
    if (!actionHistory)
        return;
    QelObjectOperands records;
    try {
        if (severalResults) {
            for (QelObject *made : results)
                UpdateInHistory(made, records, false);
        } else {
            UpdateInHistory(result, records, false);
        }
        // Counted from what was captured, so that no input is ever taken
        // for a result.
        const int resultCount = records.size();
        if (resultCount == 0)
            return;

        if (!severalResults) {
            if (!result->getIsOffset() && project && project->layerManager) {
                for (const QString &id : project->getPickedIdList())
                    UpdateInHistory(project->layerManager->GetObjectWithId(id), records, false);
            }
        } else if (collection) {
            QelObject *trimming = trimmingActor ? trimmingActor->GetOwner() : nullptr;
            QelLayer *trimLayer = trimming ? trimming->GetLayer() : nullptr;
            collection->InitTraversal();
            while (vtkProp3D *prop = collection->GetNextProp3D()) {
                if (prop == trimmingActor)
                    continue;
                QelObject *owner = OwnerOf(prop);
                if (owner && !IsImportedDrawing(owner) && owner->getIs2D() && owner->GetLayer() == trimLayer)
                    UpdateInHistory(owner, records, false);
            }
        } else {
            for (vtkActor *actor : inputActors) {
                QelObject *owner = OwnerOf(actor);
                if (owner && !IsImportedDrawing(owner))
                    UpdateInHistory(owner, records, false);
            }
        }

        auto *action = new QelAction;
        action->SetActionTuple(QEL_MODEL_SPACE_OPERATOR_OBJECT_MODIFIER, records, QelLayerOperands());
        action->setNoOfFinalModifiedObj(resultCount);
        records.clear();
        actionHistory->AddToHistory(action);
    } catch (const std::exception &e) {
        log->WriteLog(QEL_LOG_ERROR, QStringLiteral("Exception in Record Modifier method ...") + QString::fromUtf8(e.what()));
    } catch (const Standard_Failure &failure) {
        log->WriteLog(QEL_LOG_ERROR, QStringLiteral("Exception in Record Modifier method ...")
                                         + QString::fromUtf8(failure.GetMessageString()));
    }
    // Records of an action that was not recorded are this call's to free.
    qDeleteAll(records);
}
