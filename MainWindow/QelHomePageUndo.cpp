// The Edit menu's Undo and Redo, and what the window refreshes after the
// model took a step back or forth: the views, the geometry rows' boxes, the
// advanced properties window and the settings panels shown, the Predict
// button and the electrical read-out. The history and its executor belong to
// the project; the window only brackets a step with its own refreshes.
#include "MainWindow/QelHomePage.h"

#include "Application/QelLogWriter.h"
#include "Graphics/QelObject.h"
#include "Interfaces/QelModelSpaceView.h"
#include "MainWindow/QelCanvasManager.h"
#include "MainWindow/QelInventoryBoxes.h"
#include "MainWindow/QelMessageBox.h"
#include "MainWindow/QelWindowUndoKeys.h"
#include "Panels/QelFlownLSObjectSettings.h"
#include "Panels/QelAdvancedProperties.h"
#include "Panels/QelGroupedLSObjectSettings.h"
#include "Panels/QelIndividualLSObjectSettings.h"
#include "Panels/QelGroundStackedLSObjectSettings.h"
#include "Panels/QelGradientLSObjectSettings.h"
#include "Panels/QelKOLLSObjectSettings.h"
#include "Panels/QelNPointSourceLSObjectSettings.h"
#include "Panels/QelPointSourceLSObjectSettings.h"
#include "Panels/QelGroupedMicObjectSettings.h"
#include "Panels/QelMicrophoneObjectSettings.h"
#include "Processor/Window/QelProcessorSettings.h"
#include "Project/QelObjectPropertiesMapper.h"
#include "Project/QelProject.h"
#include "Systems/QelInventoryRecorder.h"
#include "Undo/QelActionExecution.h"
#include "Undo/QelActionHistory.h"
#include "ui_QelHomePage.h"

#include <QAction>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QSignalBlocker>
#include <QTableWidget>

#include <algorithm>

namespace {

void logHomePageUndo(const QString &message)
{
    QelLogWriter::GetWriter()->WriteLog(QEL_LOG_DEBUG, message);
}

QelCanvasManager *canvasesHomePageUndo()
{
    return QelCanvasManager::Exists() ? QelCanvasManager::GetCanvasManager(nullptr) : nullptr;
}

// The identity of each loudspeaker row's system or group, empty where the
// project lists none of that name.
QStringList loudspeakerRowIds(const QTableWidget *table, const QelProject *project)
{
    QStringList ids;
    for (int row = 0; row < table->rowCount(); ++row) {
        const QTableWidgetItem *name = table->item(row, 0);
        const QelObject *object = name ? project->loudspeakerObjects.value(name->text(), nullptr) : nullptr;
        ids << (object ? object->GetObjectGUID() : QString());
    }
    return ids;
}

// The identity of each express-selector entry: its system's where the
// project lists a system or group of the entry's name, else the entry's own.
QStringList selectorEntryIds(const QelInventoryRecorder *recorder, const QelProject *project)
{
    QStringList ids;
    for (const QString &id : recorder->GetInventoryIds()) {
        const QelObject *object = project->loudspeakerObjects.value(recorder->GetInventoryNameFromId(id), nullptr);
        ids << (object ? object->GetObjectGUID() : id);
    }
    return ids;
}

// A step rebuilds a changed system, which then comes last in the lists: the
// entries listed before the step (identities in before) take the order they
// had then, in the places those entries hold now (places); order names the
// entry each of those places takes. Entries the step brought keep theirs.
// False when nothing moves.
bool keptOrder(const QStringList &now, const QStringList &before, QList<int> &places, QList<int> &order)
{
    places.clear();
    for (int at = 0; at < now.size(); ++at) {
        if (!now[at].isEmpty() && before.contains(now[at]))
            places << at;
    }
    order = places;
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return before.indexOf(now[a]) < before.indexOf(now[b]); });
    return order != places;
}

// The express selector's entries and the recorder's in the order before
// the step, the shown entry kept.
void keepSelectorOrder(QComboBox *selector, QelInventoryRecorder *recorder, const QelProject *project,
                       const QStringList &before)
{
    const QStringList ids = recorder->GetInventoryIds();
    QList<int> places;
    QList<int> order;
    if (ids.size() != selector->count() || !keptOrder(selectorEntryIds(recorder, project), before, places, order))
        return;
    QStringList reordered = ids;
    for (int i = 0; i < places.size(); ++i)
        reordered[places[i]] = ids[order[i]];
    if (!recorder->SetInventoryOrder(reordered))
        return;
    const int shown = reordered.indexOf(ids.value(selector->currentIndex()));
    const QSignalBlocker blocked(selector);
    selector->clear();
    for (const QString &id : qAsConst(reordered))
        selector->addItem(recorder->GetInventoryNameFromId(id));
    selector->setCurrentIndex(shown);
}

// The loudspeaker rows as keptOrder says, each with its items, height,
// visibility and selection.
void keepLoudspeakerRowOrder(QTableWidget *table, const QelProject *project, const QStringList &before)
{
    QList<int> places;
    QList<int> order;
    if (!keptOrder(loudspeakerRowIds(table, project), before, places, order))
        return;
    struct Row {
        QList<QTableWidgetItem *> items;
        int height;
        bool hidden;
        bool selected;
    };
    QItemSelectionModel *selection = table->selectionModel();
    const QSignalBlocker tableBlocked(table);
    const QSignalBlocker selectionBlocked(selection);
    QList<Row> taken;
    for (int row : order) {
        Row kept{{}, table->rowHeight(row), table->isRowHidden(row), selection->isRowSelected(row, QModelIndex())};
        for (int column = 0; column < table->columnCount(); ++column)
            kept.items << table->takeItem(row, column);
        taken << kept;
    }
    for (int i = 0; i < places.size(); ++i) {
        const int row = places[i];
        const Row &kept = taken[i];
        for (int column = 0; column < kept.items.size(); ++column)
            table->setItem(row, column, kept.items[column]);
        table->setRowHeight(row, kept.height);
        table->setRowHidden(row, kept.hidden);
        const QModelIndex first = table->model()->index(row, 0);
        selection->select(first, (kept.selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect)
                                     | QItemSelectionModel::Rows);
    }
    table->viewport()->update();
}

// The newest action of the list a step moves its action onto (the redo list
// for an undo): a step that acted put a new one there.
const QelAction *newestTarget(const QelProject *project, bool redo)
{
    const QelActionExecution *executor = project ? project->getActionExe() : nullptr;
    const QelActionHistory *history = executor ? executor->GetActionHistory() : nullptr;
    const QList<QelAction *> *target = history ? (redo ? &history->UndoList() : &history->RedoList()) : nullptr;
    return target && !target->isEmpty() ? target->first() : nullptr;
}

bool hasStepToTake(const QelProject *project, bool redo)
{
    const QelActionExecution *executor = project ? project->getActionExe() : nullptr;
    const QelActionHistory *history = executor ? executor->GetActionHistory() : nullptr;
    return history && !(redo ? history->RedoList() : history->UndoList()).isEmpty();
}

} // namespace

void QelHomePage::ConnectUndoCommands()
{
    connect(ui->actionUndo, &QAction::triggered, this, &QelHomePage::onActionUndoTriggered);
    connect(ui->actionRedo, &QAction::triggered, this, &QelHomePage::onActionRedoTriggered);
    // Their keys reach them from the window's text fields too (owned by the window).
    new QelWindowUndoKeys(this);
    connect(QelObjectPropertiesMapper::GetSharedInstance(),
            &QelObjectPropertiesMapper::updatePredictionAndThroughCheckBoxesInUI, this,
            &QelHomePage::UpdatePredictionAndThroughCheckBoxesInUI);
    QelCanvasManager *views = QelCanvasManager::GetCanvasManager(this);
    for (int position = QEL_CANVAS_POSITION_FIRST; position <= QEL_CANVAS_POSITION_FOURTH; ++position) {
        if (QelModelSpaceView *view = views->GetCanvas(QEL_CANVAS_POSITION(position)))
            connect(view, &QelModelSpaceView::RefreshAdvancedProperties, this,
                    &QelHomePage::RefreshAdvancedProperties);
    }
}

void QelHomePage::StepHistory(QelProject *project, bool redo)
{
    if (!project)
        return;
    const auto step = [project, redo] { return redo ? project->Redo() : project->Undo(); };
    step();
    // A multilevel visual aid is recorded as one step per level and one for
    // the aid itself; the executor tells how many of its steps follow.
    const QelActionExecution *executor = project->getActionExe();
    const int further = executor ? executor->getNumberOfFacesMLVA() : 0;
    if (further < 2)
        return;
    for (int i = 0; i < further; ++i)
        step();
}

void QelHomePage::onActionUndoTriggered()
{
    logHomePageUndo(QStringLiteral("On performing undo...Method QelHomePage::onActionUndoTriggered Start"));
    if (currentProject)
        StepWithRefreshes(false);
    logHomePageUndo(QStringLiteral("Method QelHomePage::onActionUndoTriggered End"));
}

void QelHomePage::onActionRedoTriggered()
{
    logHomePageUndo(QStringLiteral("On performing redo...Method QelHomePage::onActionRedoTriggered Start"));
    if (currentProject)
        StepWithRefreshes(true);
    logHomePageUndo(QStringLiteral("Method QelHomePage::onActionRedoTriggered End"));
}

void QelHomePage::StepWithRefreshes(bool redo)
{
    panelsShownAtStep = ShownSettingsPanels();
    OnEscapeKeyPressed();
    QelCanvasManager *views = canvasesHomePageUndo();
    if (views && !redo)
        views->RemoveFaceAndVertexActor();
    if (advancedProperties)
        advancedProperties->RemoveAllListeningSurface(false);
    const QStringList rowsBefore = loudspeakerRowIds(ui->LoudSpeakerTable, currentProject);
    QelInventoryRecorder *recorder = currentProject->getInventoryRecorder();
    const QStringList entriesBefore = recorder ? selectorEntryIds(recorder, currentProject) : QStringList();
    const bool stepDue = hasStepToTake(currentProject, redo);
    const QelAction *targetBefore = newestTarget(currentProject, redo);
    StepHistory(currentProject, redo);
    // The step settled the outputs the gradient arrays drive: the processor
    // window shows them.
    if (processorSettings)
        processorSettings->ShowOutputDelaysAndPolarities();
    const bool acted = newestTarget(currentProject, redo) != targetBefore;
    keepLoudspeakerRowOrder(ui->LoudSpeakerTable, currentProject, rowsBefore);
    if (recorder && recorder == currentProject->getInventoryRecorder())
        keepSelectorOrder(ui->comboBoxSwitch, recorder, currentProject, entriesBefore);
    // A step can take away what a panel, a view or a tool shows (a group
    // broken up again, a system or microphone removed): nothing keeps it.
    ForgetDeletedObjects();
    UpdatePredictionAndThroughCheckboxForFreeDraw();
    if (views)
        views->Render(false, false, false);
    EnablePredictButton(true);
    UndoRedoSyncForObjectSettings();
    if (advancedProperties)
        advancedProperties->AddAllListeningSurface();
    RefreshElectricalReadOut();
    // Also after an undo that found nothing to take back; Redo leaves Undo as it is.
    if (!redo)
        ui->actionRedo->setEnabled(true);
    panelsShownAtStep.clear();
    // A step that was there but could not be taken (what it needs is locked,
    // hidden, gone or cannot be built again) is told, never passed over in silence.
    if (stepDue && !acted)
        QelMessageBox::ShowMessage(QEL_MESSAGE_WARNING,
                                   redo ? QStringLiteral("The last undone change could not be redone.")
                                        : QStringLiteral("The last change could not be undone."),
                                   redo ? QStringLiteral("Redo") : QStringLiteral("Undo"));
}

void QelHomePage::RefreshAdvancedProperties(bool add)
{
    if (!advancedProperties)
        return;
    if (add)
        advancedProperties->AddAllListeningSurface();
    else
        advancedProperties->RemoveAllListeningSurface(false);
}

void QelHomePage::UpdatePredictionAndThroughCheckboxForFreeDraw()
{
    if (!currentProject || !ui)
        return;
    // Every drawing's row, not only a selected one: leaving the tools at the
    // start of an undo or redo lets go of the selection, and a step may
    // open or close any drawing.
    QTableWidget *geometry = ui->GeometryTable;
    for (int row = 0; row < geometry->rowCount(); ++row) {
        const QTableWidgetItem *nameItem = geometry->item(row, 0);
        QelObject *object = nameItem ? currentProject->geometryObjects.value(nameItem->text(), nullptr) : nullptr;
        if (!object || object->GetPrimitiveType() != QEL_FREE_DRAW)
            continue;
        // An open outline has no face to predict on or to let sound through.
        const bool closed = object->IsClosedSurface();
        for (int column : {1, 2}) {
            QelInventoryBoxes::SetEnabled(QelInventoryBoxes::At(geometry, row, column), closed);
        }
    }
}

QList<QWidget *> QelHomePage::ShownSettingsPanels() const
{
    QList<QWidget *> shown;
    for (QWidget *panel : {static_cast<QWidget *>(pointSourceSettings), static_cast<QWidget *>(nPointSourceSettings),
                           static_cast<QWidget *>(individualSettings),
                           static_cast<QWidget *>(kolSettings), static_cast<QWidget *>(flownSettings),
                           static_cast<QWidget *>(groundStackedSettings), static_cast<QWidget *>(gradientSettings),
                           static_cast<QWidget *>(advancedProperties), static_cast<QWidget *>(groupedLSSettings),
                           static_cast<QWidget *>(microphoneSettings), static_cast<QWidget *>(groupedMicSettings)}) {
        if (panel && panel->isVisible())
            shown << panel;
    }
    return shown;
}

void QelHomePage::UndoRedoSyncForObjectSettings()
{
    const auto sync = [this](auto *panel) {
        if (panel && (panel->isVisible() || panelsShownAtStep.contains(panel)))
            panel->UndoRedoSync();
    };
    // In the panels' own order.
    sync(advancedProperties);
    sync(flownSettings);
    sync(individualSettings);
    sync(kolSettings);
    sync(gradientSettings);
    sync(pointSourceSettings);
    sync(nPointSourceSettings);
    sync(groundStackedSettings);
    sync(groupedLSSettings);
    sync(microphoneSettings);
    sync(groupedMicSettings);
}

void QelHomePage::UpdatePredictionAndThroughCheckBoxesInUI(QelObject *object, bool clearResults)
{
    // The window's surfaces are shown while it re-reads its object, and
    // taken away again: the command around this call brings them back.
    if (advancedProperties) {
        advancedProperties->AddAllListeningSurface();
        if (!advancedProperties->isHidden())
            advancedProperties->UndoRedoSync();
    }
    UpdateCheckBoxesStateInInventory(object, clearResults);
    if (advancedProperties)
        advancedProperties->RemoveAllListeningSurface(false);
}

Qt::CheckState QelHomePage::FaceCheckState(const QList<int> &states)
{
    if (states.isEmpty())
        return Qt::Unchecked;
    for (int face = 1; face < states.size(); ++face) {
        if (states[face] != states[face - 1])
            return Qt::PartiallyChecked;
    }
    return states.first() == 1 ? Qt::Checked : Qt::Unchecked;
}

void QelHomePage::UpdateCheckBoxesStateInInventory(QelObject *object, bool clearResults)
{
    if (!object)
        return;
    QList<int> prediction, through;
    for (int face = 0; face < object->GetNumberOfFaces(); ++face) {
        prediction << object->GetFacePredictionState(face);
        through << object->GetFaceThroughState(face);
    }
    const QString id = object->GetObjectGUID();
    UpdateGeometryStateInInventory(id, 1, FaceCheckState(prediction), false, clearResults);
    UpdateGeometryStateInInventory(id, 2, FaceCheckState(through), false, true);
}
