// Undo and redo of a loudspeaker system changed in place by an insert page's
// update: the system as it stood before and as it became are two records of
// one step, and either replaces the system there, which keeps its identity.
// An update of a microphone or a group is one move from where it began.
#include "Undo/QelActionExecution.h"

#include "Application/QelLogWriter.h"
#include "Graphics/QelObject.h"
#include "Graphics/QelObjectTypes.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Graphics/QelViewRequests.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "Project/QelLoudspeakerXMLParser.h"
#include "Project/QelObjectPropertiesMapper.h"
#include "Project/QelProject.h"
#include "Systems/QelSystemObject.h"
#include "Undo/QelObjectProperties.h"

#include <Standard_Failure.hxx>
#include <vtkTransform.h>

#include <exception>

namespace {

void LogSystemUpdates(QEL_LOG_LEVELS level, const QString &text)
{
    QelLogWriter::GetWriter()->WriteLog(level, text);
}

QelSystemObject *LoudspeakerOf(QelObject *object)
{
    auto *system = dynamic_cast<QelSystemObject *>(object);
    return system && object->GetPrimitiveType() == QEL_SYSTEM_OBJECT && system->IsLoudspeaker() ? system : nullptr;
}

// Marks the building as one from saved records while it lasts.
class BuildingFromRecords
{
public:
    explicit BuildingFromRecords(QelProject *project)
        : project(project)
    {
        project->setIsObjCreatedFromSavedProp(true);
    }
    ~BuildingFromRecords() { project->setIsObjCreatedFromSavedProp(false); }
    BuildingFromRecords(const BuildingFromRecords &) = delete;
    BuildingFromRecords &operator=(const BuildingFromRecords &) = delete;

private:
    QelProject *project;
};

} // namespace

void QelActionExecution::ForgetHeldPlacement()
{
    if (heldPlacement)
        heldPlacement->Delete();
    heldPlacement = nullptr;
    heldPlacementId.clear();
}

void QelActionExecution::BeginSystemUpdate(QelObject *object)
{
    delete updateBefore;
    updateBefore = nullptr;
    updateBeforeText.clear();
    ForgetHeldPlacement();
    QelSystemObject *system = LoudspeakerOf(object);
    // A microphone or a group: its placement as it stands.
    if (!system && object && object->GetTransform() && project && actionHistory) {
        heldPlacement = vtkTransform::New();
        heldPlacement->DeepCopy(object->GetTransform());
        const QelPrimitiveProperties *properties = object->GetPrimitiveProperties();
        heldRotations[0] = properties ? properties->getRotX() : 0.0;
        heldRotations[1] = properties ? properties->getRotY() : 0.0;
        heldRotations[2] = properties ? properties->getRotZ() : 0.0;
        heldPlacementId = object->GetObjectGUID();
        return;
    }
    if (!system || !project || !actionHistory)
        return;
    QelObjectOperands records;
    UpdateInHistory(object, records, false);
    // A system is no group: one record, and it is the system's.
    updateBefore = records.isEmpty() ? nullptr : records.takeLast();
    qDeleteAll(records);
    updateBeforeText = QelLoudspeakerXMLParser::SystemText(*project, system);
}

void QelActionExecution::EndSystemUpdate(QelObject *object)
{
    if (heldPlacement) {
        vtkTransform *before = heldPlacement;
        const QString id = heldPlacementId;
        const double rotations[3] = {heldRotations[0], heldRotations[1], heldRotations[2]};
        heldPlacement = nullptr;
        heldPlacementId.clear();
        // The whole of the moves since Begin, as one (nothing when it did not move).
        if (object && object->GetObjectGUID() == id)
            UpdateTransformInHistory(id, before, rotations);
        before->Delete();
        return;
    }
    QelObjectProperties *before = updateBefore;
    const QString beforeText = updateBeforeText;
    updateBefore = nullptr;
    updateBeforeText.clear();
    QelSystemObject *system = LoudspeakerOf(object);
    if (!before || !system || !project || before->objectGUID != object->GetObjectGUID()) {
        delete before;
        return;
    }
    // An update that changed nothing the project stores is no step.
    if (QelLoudspeakerXMLParser::SystemText(*project, system) == beforeText) {
        delete before;
        return;
    }
    QelObjectOperands records;
    UpdateInHistory(object, records, false);
    if (records.size() != 1) {
        qDeleteAll(records);
        delete before;
        return;
    }
    AddToHistory(QEL_MODEL_SPACE_OPERATOR_OBJECT_LS_UPDATED, {before, records.first()});
}

QelUndoStep QelActionExecution::ReplaceSystemObject(QelObjectOperands &objects, bool undo)
{
    // No visual aid's levels follow this step (the main window repeats a
    // step by that count).
    numberOfFacesMLVA = 0;
    if (!project || !project->layerManager || objects.size() != 2 || !objects[0] || !objects[1])
        return QelUndoStep::Never;
    const int wantedAt = undo ? 0 : 1;
    const int thereAt = undo ? 1 : 0;
    QelObjectProperties *wanted = objects[wantedAt];

    // Everything is checked before anything changes: the step happens whole
    // or not at all.
    QelLayer *holder = nullptr;
    QelObject *object = FindRecordedObject(objects[thereAt], &holder);
    if (!object || !holder || !LoudspeakerOf(object)) {
        LogSystemUpdates(QEL_LOG_ERROR, QStringLiteral("The loudspeaker system %1 is gone: its update cannot be undone or redone")
                                            .arg(objects[thereAt]->objectName));
        return QelUndoStep::Never;
    }
    if (!IsLayerOpen(holder))
        return QelUndoStep::Retry;
    QelUndoStep why = QelUndoStep::Never;
    if (!GetUsableLayer(wanted, &why)) {
        if (why == QelUndoStep::Never)
            LogSystemUpdates(QEL_LOG_ERROR, QStringLiteral("The layer of %1 no longer exists: it cannot be built again")
                                                .arg(wanted->objectName));
        return why == QelUndoStep::Never ? QelUndoStep::Never : QelUndoStep::Retry;
    }

    // The system as it is now, so that the step the other way brings it back.
    QelObjectOperands fresh;
    UpdateInHistory(object, fresh, false);
    if (fresh.size() != 1) {
        qDeleteAll(fresh);
        return QelUndoStep::Never;
    }
    delete objects[thereAt];
    objects[thereAt] = fresh.first();
    QelObjectProperties *there = objects[thereAt];

    // One system takes the place of another of its kind: the kind's count,
    // from which default names are numbered, stays as it is, though the
    // removal below counts one system less.
    int *kindCount = nullptr;
    project->SystemRecordMap(object->getSpeakerType(), object->getIsKOL(), &kindCount);
    const int kindCountBefore = kindCount ? *kindCount : 0;

    // The system keeps its place in the project's order (the saved file's).
    const int insertedAt = project->layerManager->GetInsertionList().indexOf(object);
    const QList<QString> selection = project->getPickedIdList();
    QelObjectPropertiesMapper *hub = QelObjectPropertiesMapper::GetSharedInstance();
    QelViewRequests *canvas = QelViewRequests::Views();
    bool built = false;
    try {
        bool centreLines = false;
        InvalidatePredictionOf(object, centreLines);
        if (selection.contains(there->objectGUID))
            hub->HidePropertiesWidgetUI();
        hub->ClearLoudSpeakerArray();
        // The system's actors leave the views before it goes, as a deletion
        // takes them: the views hold nothing of it, and the inventory lets
        // its row go, so the system built next is listed once.
        project->setPickedIdList({there->objectGUID});
        canvas->ClearViews(true, false);
        project->setPickedIdList({});
        RemoveObjectForGood(there, holder);
        {
            BuildingFromRecords mark(project);
            built = project->CreateObjectsFromProperties(*wanted, false, nullptr, {}, {}, {}, {}, {}, {}, {}, {},
                                                         false, &centreLines);
            // What cannot be built is never left missing: the system as it
            // was comes back, and the step is dropped.
            if (!built) {
                LogSystemUpdates(QEL_LOG_ERROR, QStringLiteral("%1 could not be built again: the step is not performed")
                                                    .arg(wanted->objectName));
                project->CreateObjectsFromProperties(*there, false, nullptr, {}, {}, {}, {}, {}, {}, {}, {}, false,
                                                     &centreLines);
            }
        }
        if (kindCount)
            *kindCount = kindCountBefore;
        QelObject *rebuilt = insertedAt < 0 ? nullptr
                                            : project->layerManager->GetObjectWithId(built ? wanted->objectGUID
                                                                                         : there->objectGUID);
        if (rebuilt)
            project->layerManager->MoveInInsertionList(rebuilt, insertedAt);
        project->setPickedIdList(selection);
        canvas->Render(true, false, false);
        if (centreLines)
            project->UpdateCenterLinesOnPrimitiveThroughChanges();
        if (built)
            HighLightCreatedObject(wanted);
    } catch (const Standard_Failure &failure) {
        LogSystemUpdates(QEL_LOG_ERROR, QStringLiteral("Exception occured in QelActionExecution::ReplaceSystemObject "));
        LogSystemUpdates(QEL_LOG_ERROR, QString::fromUtf8(failure.GetMessageString()));
        project->setPickedIdList(selection);
        return QelUndoStep::Never;
    } catch (const std::exception &e) {
        LogSystemUpdates(QEL_LOG_ERROR, QStringLiteral("Exception occured in QelActionExecution::ReplaceSystemObject "));
        LogSystemUpdates(QEL_LOG_ERROR, QString::fromUtf8(e.what()));
        project->setPickedIdList(selection);
        return QelUndoStep::Never;
    }
    return built ? QelUndoStep::Done : QelUndoStep::Never;
}
