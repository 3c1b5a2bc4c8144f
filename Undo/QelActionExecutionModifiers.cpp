// Recording what a modifier (boolean, trim, extrusion, offset) did: one
// action whose records are the results first and the inputs after them;
// and undoing or redoing it by building one side again and deleting the other.
#include "Undo/QelActionExecution.h"

#include "Application/QelLogWriter.h"
#include "Graphics/QelActor.h"
#include "Graphics/QelObject.h"
#include "Graphics/QelViewRequests.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "Project/QelObjectPropertiesMapper.h"
#include "Project/QelProject.h"
#include "Undo/QelAction.h"
#include "Undo/QelActionHistory.h"
#include "Undo/QelObjectProperties.h"

#include <vtkProp.h>
#include <vtkProp3DCollection.h>

#include <Standard_Failure.hxx>

#include <QPair>
#include <QSet>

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

void LogActionExecutionModifiers(QEL_LOG_LEVELS level, const QString &text)
{
    QelLogWriter::GetWriter()->WriteLog(level, text);
}

// Objects are built from saved records only while this lives, whichever
// way the step ends.
class SavedPropertiesMark
{
public:
    explicit SavedPropertiesMark(QelProject *project)
        : project(project)
    {
        project->setIsObjCreatedFromSavedProp(true);
    }
    ~SavedPropertiesMark() { Clear(); }
    void Clear() { project->setIsObjCreatedFromSavedProp(false); }
    SavedPropertiesMark(const SavedPropertiesMark &) = delete;
    SavedPropertiesMark &operator=(const SavedPropertiesMark &) = delete;

private:
    QelProject *project;
};

// Puts the selection back unless the step did so itself: the ids a step
// picks for deleting never outlive it, however it ends. The step keeps the
// list it refers to up to date with what is gone.
class SelectionGuard
{
public:
    SelectionGuard(QelProject *project, const QList<QString> &selection)
        : project(project)
        , selection(selection)
    {
    }
    ~SelectionGuard() { Restore(); }
    void Restore()
    {
        if (project)
            project->setPickedIdList(selection);
        project = nullptr;
    }
    SelectionGuard(const SelectionGuard &) = delete;
    SelectionGuard &operator=(const SelectionGuard &) = delete;

private:
    QelProject *project;
    const QList<QString> &selection;
};

// The first count records (a modifier's results) and the rest (its inputs).
QelObjectOperands Results(const QelObjectOperands &objects, int count)
{
    return objects.mid(0, qBound(0, count, objects.size()));
}

QelObjectOperands Inputs(const QelObjectOperands &objects, int count)
{
    return objects.mid(qBound(0, count, objects.size()));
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

QelUndoStep QelActionExecution::DeleteModifiedObjectsFromOperandList(QelObjectOperands &objects, int finalModifiedCount)
{
    return ReplaceModifiedObjects(Inputs(objects, finalModifiedCount), Results(objects, finalModifiedCount), true,
                                  objects.isEmpty() ? nullptr : objects.last(),
                                  "DeleteModifiedObjectsFromOperandList");
}

QelUndoStep QelActionExecution::CreateModifiedObjectsFromOperandList(QelObjectOperands &objects, int finalModifiedCount)
{
    LogActionExecutionModifiers(QEL_LOG_DEBUG, QStringLiteral("Create the modified objects... Method "
                                      "QelActionExecution::CreateModifiedObjectsFromOperandList Start"));
    const QelUndoStep step =
        ReplaceModifiedObjects(Results(objects, finalModifiedCount), Inputs(objects, finalModifiedCount), false,
                               objects.isEmpty() ? nullptr : objects.first(), "CreateModifiedObjectsFromOperandList");
    LogActionExecutionModifiers(QEL_LOG_DEBUG, QStringLiteral("Method QelActionExecution::CreateModifiedObjectsFromOperandList End"));
    return step;
}

QelUndoStep QelActionExecution::ReplaceModifiedObjects(const QelObjectOperands &create, const QelObjectOperands &remove,
                                                       bool createIsInputs, QelObjectProperties *highlighted,
                                                       const char *operation)
{
    if (!project || !project->layerManager)
        return QelUndoStep::Retry;
    QelLayerManager *layers = project->layerManager;
    // The line as it is written, trailing blank included; the failure's own
    // words follow on a line of their own.
    const QString failureLine = QStringLiteral("Exception occured in QelActionExecution::%1 ").arg(QLatin1String(operation));

    // An object named on both sides (a subtraction's operand recorded as its
    // own result) ends as its input side says: there after an undo, gone
    // after a redo.
    QSet<QString> createIds, removeIds;
    for (const QelObjectProperties *record : create) {
        if (record)
            createIds.insert(record->objectGUID);
    }
    for (const QelObjectProperties *record : remove) {
        if (record)
            removeIds.insert(record->objectGUID);
    }

    // Every record is checked before anything changes, so that a step either
    // happens whole or leaves the scene as it was. An object is deleted from
    // the layer that really holds it, and only when that layer is open.
    bool layerGone = false;
    QVector<QPair<QelObjectProperties *, QelLayer *>> toRemove;
    for (QelObjectProperties *record : remove) {
        if (!record || (createIsInputs && createIds.contains(record->objectGUID)))
            continue;
        QelLayer *holder = nullptr;
        if (FindRecordedObject(record, &holder)) {
            if (!IsLayerOpen(holder))
                return QelUndoStep::Retry;
            toRemove.append({record, holder});
        } else {
            // A layer that is gone took its objects with it: nothing to delete.
            layerGone |= !layers->GetLayerWithGUID(record->layerGUID.toStdString());
        }
    }
    QelObjectOperands toCreate;
    for (QelObjectProperties *record : create) {
        if (!record || (!createIsInputs && removeIds.contains(record->objectGUID))
            || layers->GetObjectWithId(record->objectGUID))
            continue;
        if (!layers->GetLayerWithGUID(record->layerGUID.toStdString())) {
            LogActionExecutionModifiers(QEL_LOG_ERROR, QStringLiteral("The layer of %1 no longer exists: it cannot be built again")
                                   .arg(record->objectName));
            return QelUndoStep::Never;
        }
        toCreate.append(record);
    }
    // Nothing left to do because what it would change went with its layer.
    if (toRemove.isEmpty() && toCreate.isEmpty() && layerGone)
        return QelUndoStep::Never;

    SavedPropertiesMark mark(project);
    bool centreLines = false;
    QelObjectOperands built;
    // The building reports its own failures (and catches them): a record it
    // cannot build fails the same way each time, so the step is taken back
    // whole and dropped rather than left to block every older one.
    for (QelObjectProperties *record : qAsConst(toCreate)) {
        if (!project->CreateObjectsFromProperties(*record, false, nullptr, {}, {}, {}, {}, {}, {}, {}, {}, false,
                                                  &centreLines)) {
            LogActionExecutionModifiers(QEL_LOG_ERROR, QStringLiteral("%1 could not be built again: the step is not performed")
                                   .arg(record->objectName));
            TakeBackBuilt(built);
            return QelUndoStep::Never;
        }
        built.append(record);
    }
    mark.Clear();

    // From here on the built side stands: a failure while deleting leaves
    // what it could not delete, and the step counts as made.
    QList<QString> selection = project->getPickedIdList();
    SelectionGuard keepSelection(project, selection);
    try {
        project->setPickedIdList({});
        for (const auto &entry : qAsConst(toRemove))
            project->AddToPickedList(entry.first->objectGUID, false);
        QelViewRequests *canvas = QelViewRequests::Views();
        canvas->ClearViews(true, false);
        QelObjectPropertiesMapper *hub = QelObjectPropertiesMapper::GetSharedInstance();
        for (const auto &entry : qAsConst(toRemove)) {
            InvalidatePredictionOf(entry.second->GetObjectWithId(entry.first->objectGUID), centreLines);
            RemoveObjectForGood(entry.first, entry.second);
            // What is gone is no longer selected.
            if (selection.removeAll(entry.first->objectGUID) > 0)
                hub->HidePropertiesWidgetUI();
        }
        keepSelection.Restore();
        canvas->Render(true, false, false);
        if (centreLines)
            project->UpdateCenterLinesOnPrimitiveThroughChanges();
        HighLightCreatedObject(highlighted);
    } catch (const Standard_Failure &failure) {
        LogActionExecutionModifiers(QEL_LOG_ERROR, failureLine);
        LogActionExecutionModifiers(QEL_LOG_ERROR, QString::fromUtf8(failure.GetMessageString()));
    } catch (const std::exception &e) {
        LogActionExecutionModifiers(QEL_LOG_ERROR, failureLine);
        LogActionExecutionModifiers(QEL_LOG_ERROR, QString::fromUtf8(e.what()));
    }
    return QelUndoStep::Done;
}

void QelActionExecution::TakeBackBuilt(const QelObjectOperands &built)
{
    // Newest first: a group goes before the members it was built on.
    for (int i = built.size() - 1; i >= 0; --i) {
        QelLayer *holder = nullptr;
        if (FindRecordedObject(built[i], &holder))
            ReleaseAndRemoveForGood(built[i], holder);
    }
}
