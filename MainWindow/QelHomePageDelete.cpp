// The main window's delete commands: the Delete key and Edit > Delete over
// the selection of the views and the inventory tables, K-Microphones leaving
// the inventory (deleted themselves, or left with a single member), and the
// layer tree's Delete button. The project deletes the objects and records the
// undo step; the views then report each removed actor to the inventory, which
// takes the rows and the rest of the registers away. What is done here is
// what the window owns: which registers go before the project deletes, which
// panels and pointers forget their object, and what the pressure map, the
// actions and the selection look like afterwards.
#include "MainWindow/QelHomePage.h"

#include "Viewer/Window/QelMeasurementViewer.h"

#include "Application/QelLogWriter.h"
#include "Graphics/QelObject.h"
#include "Graphics/QelObjectAssembly.h"
#include "Interfaces/QelModelSpaceView.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "Layers/QelTreeWidget.h"
#include "MainWindow/QelCanvasManager.h"
#include "MainWindow/QelDetachableTabWidget.h"
#include "MainWindow/QelHomePageTools.h"
#include "MainWindow/QelInventoryRows.h"
#include "MainWindow/QelMessageBox.h"
#include "Panels/QelFlownLSObjectSettings.h"
#include "Project/QelObjectPropertiesMapper.h"
#include "Systems/QelFlownLoudSpeakerArray.h"
#include "Panels/QelAdvancedProperties.h"
#include "Panels/QelGroupedLSObjectSettings.h"
#include "Panels/QelIndividualLSObjectSettings.h"
#include "Panels/QelGroundStackedLSObjectSettings.h"
#include "Panels/QelGradientLSObjectSettings.h"
#include "Panels/QelPointSourceLSObjectSettings.h"
#include "Systems/QelMicrophone.h"
#include "Systems/QelPointSourceLoudSpeakerArray.h"
#include "Systems/QelGradientLoudSpeakerArray.h"
#include "Panels/QelKOLLSObjectSettings.h"
#include "Panels/QelNPointSourceLSObjectSettings.h"
#include "Systems/QelNPointSourceLoudSpeakerArray.h"
#include "Systems/QelIndividualLoudSpeakerArray.h"
#include "Systems/QelKolLoudSpeakerArray.h"
#include "Panels/QelGroupedMicObjectSettings.h"
#include "Panels/QelMicrophoneObjectSettings.h"
#include "Panels/QelPropertiesTab.h"
#include "Panels/QelToolBar.h"
#include "Processor/QelGradientSteering.h"
#include "Processor/Window/QelExpressSettingsTab.h"
#include "Processor/Window/QelProcessorSettings.h"
#include "Project/QelProject.h"
#include "Systems/QelSystemObject.h"
#include "Undo/QelActionExecution.h"
#include "ui_QelHomePage.h"
#include "ui_QelHomePageSideBarWidget.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QSet>
#include <QSignalBlocker>
#include <QTableWidget>

namespace {

// The mark is looked for anywhere in a name and with its case: "K-Microphone 2" counts as a
// K-Microphone, "Microphone 2" does not.
const char kMicrophoneMark[] = "K-Microphone";
// The layer tree's Delete button turns this name away before it asks the user anything.
const char defaultLayerName[] = "Layer 0";

void logHomePageDelete(QEL_LOG_LEVELS level, const QString &message)
{
    QelLogWriter::GetWriter()->WriteLog(level, message);
}

// Null when no canvas manager exists, so a delete without views does not ask for one with a null
// parent. Callers test the result before they use it.
QelCanvasManager *canvasesHomePageDelete()
{
    return QelCanvasManager::Exists() ? QelCanvasManager::GetCanvasManager(nullptr) : nullptr;
}

bool isKMicrophoneName(const QString &name)
{
    return name.contains(QLatin1String(kMicrophoneMark));
}

void showWarning(const QString &text)
{
    QelMessageBox::ShowMessage(QEL_MESSAGE_WARNING, text, QString());
}

// The names of the selected rows (column 0), top to bottom.
QStringList selectedNames(const QTableWidget *table)
{
    // A row without an item in column 0 still adds an entry, an empty name, so the list stays as
    // long as the selection.
    QStringList names;
    for (int row : QelInventoryRows::SelectedRows(table)) {
        const QTableWidgetItem *item = table->item(row, 0);
        names << (item ? item->text() : QString());
    }
    return names;
}

// The objects of the project's layers, members of groups included: what a
// pointer may still name once a deletion is over.
QSet<const QelObject *> liveObjects(const QelProject *project)
{
    // Only addresses are kept, so a pointer to an object that has gone can be looked up here
    // without being read. That is why callers ask this set before they call anything on a pointer
    // they have held for a while.
    QSet<const QelObject *> live;
    // Without a project or layer manager the set is empty, and a non-null pointer checked against
    // it counts as gone.
    if (!project || !project->layerManager)
        return live;
    QList<QelObject *> pending;
    for (QelLayer *layer : project->layerManager->GetLayerList()) {
        for (QelObject *object : layer->GetObjectList())
            pending << object;
    }
    // Groups are opened with a work list instead of recursion. With a layer listing group G and
    // its member A, A is taken first, then G, which adds A again; the second A is skipped, leaving
    // {G, A}. The same check ends the walk if groups should contain each other.
    while (!pending.isEmpty()) {
        QelObject *object = pending.takeLast();
        if (!object || live.contains(object))
            continue;
        live.insert(object);
        if (QelObjectAssembly *group = QelObjectAssembly::FromObject(object))
            pending << group->GetIndependentObjects();
    }
    return live;
}

// The rows chosen in the microphone table, which lets go of them; the names
// the project's microphone register knows (the others are logged), and what
// is alive before anything goes.
struct ChosenMicrophones
{
    QStringList chosen;
    QStringList known;
    QSet<const QelObject *> live;
};

// A microphone that no longer stands for any K-Microphone says so.
void releaseMembers(QelProject *project, const QList<QelSystemObject *> &members, const QSet<const QelObject *> &live)
{
    // Run this after the K-Microphone has left project->kMicrophones, or it would still count as
    // an owner of its members. The live test comes before GetName(), because a member that has
    // gone must not be read.
    for (QelSystemObject *member : members) {
        if (!member || !live.contains(member))
            continue;
        bool stillMember = false;
        // A member shared by two K-Microphones keeps its flag while one of them remains; the flag
        // falls only when no remaining list holds the pointer.
        for (const QelMicrophone *composite : qAsConst(project->kMicrophones))
            stillMember |= composite && composite->kMicMembers.contains(member);
        if (!stillMember) {
            if (QelMicrophone *record = project->microphones.value(member->GetName(), nullptr))
                record->belongsToKMic = false;
        }
    }
}

// A K-Microphone chosen in the microphone table goes, recorded for undo.
// Choosing its row picked its members: they leave the selection (after
// losing their highlight), so that the deletion that follows does not take
// them along, unless their own rows were chosen too.
void deleteChosenKMicrophone(QelHomePage &window, const QString &name, const QStringList &chosen,
                             const QSet<const QelObject *> &live)
{
    // The order matters: the undo step is recorded and the member list copied while the composite
    // is still filed, since RemoveKmic takes it out of the project. The picked list is trimmed
    // last, from the copy.
    QelProject *project = window.currentProject;
    QList<QelSystemObject *> members;
    if (QelMicrophone *composite = project->kMicrophones.value(name, nullptr)) {
        if (QelActionExecution *undo = project->getActionExe())
            undo->RecordK_MicObject(composite, true);
        members = composite->kMicMembers;
    }
    window.RemoveKmic(name);
    project->HighLightActors(false);
    QList<QString> picked = project->getPickedIdList();
    // If "K-Microphone 1" with members A and B is chosen together with A's own row, B's id leaves
    // the picked list while A's stays, so A goes with the project's deletion and B survives.
    for (QelSystemObject *member : qAsConst(members)) {
        if (member && live.contains(member) && !chosen.contains(member->GetName()))
            picked.removeAll(member->GetObjectGUID());
    }
    project->setPickedIdList(picked);
}

// A loudspeaker system took part in every result; otherwise only the
// objects' own listening surfaces did.
void clearStaleResults(QelCanvasManager *views, bool loudspeakerWent, const QList<QString> &mappedIds)
{
    if (!views)
        return;
    // When no loudspeaker went and no ids were collected, the pressure map stays as it is.
    if (loudspeakerWent)
        views->ClearPressureMap(true);
    else if (!mappedIds.isEmpty())
        views->ClearPressureMapForObject(mappedIds);
}

// The selection is consumed: names are read first, then the table is cleared, so a second call
// finds nothing unless rows were selected again. DeleteMicAndLs relies on this, as it calls
// onActionDeleteTriggered, which takes the selection too. The project must not be null once rows
// are selected.
ChosenMicrophones takeChosenMicrophones(QTableWidget *table, const QelProject *project)
{
    ChosenMicrophones taken;
    taken.chosen = selectedNames(table);
    if (taken.chosen.isEmpty())
        return taken;
    table->clearSelection();
    taken.live = liveObjects(project);
    for (const QString &name : qAsConst(taken.chosen)) {
        if (project->microphones.contains(name))
            taken.known << name;
        else
            logHomePageDelete(QEL_LOG_ERROR, QStringLiteral("ERROR : not found in mic List."));
    }
    return taken;
}

} // namespace

// Call this once, after the ui is set up: Qt keeps duplicate connections, so a second call would
// make each delete command run twice.
void QelHomePage::ConnectDeleteCommands()
{
    connect(ui->actionDelete, &QAction::triggered, this, &QelHomePage::onActionDeleteTriggered);
    connect(sideBarUi->layersDeleteBtn, &QPushButton::clicked, this, &QelHomePage::onLayersDeleteBtnClicked);
    connect(QelObjectPropertiesMapper::GetSharedInstance(), &QelObjectPropertiesMapper::removeKmicFromInventory, this,
            &QelHomePage::RemoveKmic);
    QelCanvasManager *views = QelCanvasManager::GetCanvasManager(this);
    // Only views that exist at this moment are connected; the Delete key in a view created later
    // would not arrive here.
    for (int position = QEL_CANVAS_POSITION_FIRST; position <= QEL_CANVAS_POSITION_FOURTH; ++position) {
        if (QelModelSpaceView *view = views->GetCanvas(QEL_CANVAS_POSITION(position)))
            connect(view, &QelModelSpaceView::deletePress, this, &QelHomePage::OnDeleteKeyPress);
    }
}

// The key's path wraps the menu's: panels let go of their object first, DeleteMicAndLs clears the
// registers behind the selected rows and then runs the menu command, and last the geometry row
// still selected is picked again.
void QelHomePage::OnDeleteKeyPress()
{
    logHomePageDelete(QEL_LOG_DEBUG, QStringLiteral("Begin -> OnDeleteKeyPress"));
    if (propertiesTab)
        propertiesTab->ShowPropertiesWidget(false);
    if (advancedProperties) {
        advancedProperties->AddToModelSpace(nullptr);
        advancedProperties->hide();
    }
    if (currentProject) {
        // Asked before the deletion, while the selection can still tell whether it holds a
        // loudspeaker.
        if (expressSettingsTab && currentProject->SelectedObjectsContainLoudspeaker())
            expressSettingsTab->NullifyCurrentLoudspeaker();
        // OnDeleteObjProcessComplete works only while the geometry table is in single selection.
        // Changing the mode does not drop rows that are already selected in Qt, so several chosen
        // rows are still read by DeleteMicAndLs.
        for (QTableWidget *table :
             {ui->LoudSpeakerTable, ui->microPhonesTableWidget, ui->GeometryTable, ui->SignalProcessorTable})
            table->setSelectionMode(QAbstractItemView::SingleSelection);
        DeleteMicAndLs();
        ToggleToolbarControls();
        OnDeleteObjProcessComplete();
        if (QelCanvasManager *views = canvasesHomePageDelete())
            views->Refresh();
    }
    logHomePageDelete(QEL_LOG_DEBUG, QStringLiteral("End   <- OnDeleteKeyPress"));
}

// Registers are cleared by name from the two tables first, and the objects themselves are deleted
// by onActionDeleteTriggered afterwards. Selected rows whose layer is locked keep their register
// entries.
void QelHomePage::DeleteMicAndLs()
{
    QelProject *project = currentProject;
    if (project) {
        const ChosenMicrophones microphones = takeChosenMicrophones(ui->microPhonesTableWidget, project);
        for (const QString &name : microphones.known) {
            QelObject *object = project->microphoneObjects.value(name, nullptr);
            QelLayer *layer = object ? object->GetLayer() : nullptr;
            // The tests run left to right, so remove() is reached only for an unlocked layer. Its
            // count tells whether the record was still filed; without one the name lists, panel
            // and viewer are left alone.
            if (layer && !layer->IsLocked() && project->microphones.remove(name) > 0) {
                project->microphoneNames.removeAll(name);
                if (microphoneSettings)
                    microphoneSettings->hide();
                if (measurementViewer)
                    measurementViewer->RemoveMicrophone(name);
                // The object register goes last in this block because the layer, and with it the
                // lock, was found through it.
                project->microphoneObjects.remove(name);
            }
            // This test stands outside the layer check above, so a K-Microphone's name takes this
            // step whether or not that block ran.
            if (isKMicrophoneName(name))
                deleteChosenKMicrophone(*this, name, microphones.chosen, microphones.live);
        }

        QTableWidget *loudspeakers = ui->LoudSpeakerTable;
        // Names are copied before the selection is cleared, because afterwards the table could no
        // longer tell them.
        const QStringList chosenSystems = selectedNames(loudspeakers);
        if (!chosenSystems.isEmpty()) {
            loudspeakers->clearSelection();
            // The kinds in the order their maps are asked; the first map
            // holding the name decides.
            struct KindMap
            {
                // The entries point at the project's own maps, so removing through them changes
                // the project, and comparing the pointers later tells which kind was found.
                QMap<QString, QelSystemLoudSpeakerArray *> *records;
                QelSettingsPanel panel;
            };
            const KindMap kinds[] = {{&project->flownArrays, QelSettingsPanel::Flown},
                                     {&project->singleArrays, QelSettingsPanel::Individual},
                                     {&project->kolArrays, QelSettingsPanel::Kol},
                                     {&project->gradientArrays, QelSettingsPanel::Gradient},
                                     {&project->groundStackedArrays, QelSettingsPanel::GroundStacked},
                                     {&project->pointSourceArrays, QelSettingsPanel::PointSource},
                                     {&project->nPointSourceArrays, QelSettingsPanel::NPointSource}};
            for (const QString &name : chosenSystems) {
                if (QWidget *flownPanel = SettingsPanelRowOf(QelSettingsPanel::Flown).panel)
                    flownPanel->hide();
                // For a system filed in singleArrays, the flown map is asked first and misses,
                // then singleArrays matches and the search stops. Its Individual panel is hidden
                // and a singleCount of 3 becomes 2. A name that no map holds is skipped.
                const KindMap *deciding = nullptr;
                for (const KindMap &kind : kinds) {
                    if (kind.records->contains(name)) {
                        deciding = &kind;
                        break;
                    }
                }
                if (!deciding)
                    continue;
                QelObject *object = project->loudspeakerObjects.value(name, nullptr);
                QelLayer *layer = object ? object->GetLayer() : nullptr;
                // As with the microphones, a missing or locked layer ends the work before remove()
                // runs, so the record, the object entry and the count stay in step.
                if (!layer || layer->IsLocked() || deciding->records->remove(name) == 0)
                    continue;
                if (QWidget *panel = SettingsPanelRowOf(deciding->panel).panel)
                    panel->hide();
                const bool flown = deciding->records == &project->flownArrays;
                // The electrical read-out is refreshed only for flown arrays, and only after the
                // record has left its map.
                if (flown)
                    RefreshElectricalReadOut();
                project->loudspeakerObjects.remove(name);
                if (flown) {
                    // The cast gives null when the tool bar part is missing or is not a combo box,
                    // and the values are then not redisplayed.
                    if (auto *voltage =
                            qobject_cast<QComboBox *>(PredictionToolBarPart(QStringLiteral("electricalConsumption"))))
                        predictionToolBar->DisplayEcValues(voltage->currentText());
                }
                // The guard keeps the count from dropping below zero.
                if (deciding->records == &project->singleArrays && project->singleCount > 0)
                    --project->singleCount;
            }
        }
    }

    // Called even without a project, as it tests for one itself. The table selections were cleared
    // above, so the K-Microphones handled there are not taken a second time.
    onActionDeleteTriggered();
    // The fallbacks run in order and stop at the first success: a microphone row, then a
    // loudspeaker row, then the first page of the switch box if it has entries.
    bool reselected = SelectPreviousMicTableItems();
    if (!reselected)
        reselected = SelectPreviousLSTableItems();
    if (!reselected && ui->comboBoxSwitch->count() > 0)
        ui->comboBoxSwitch->setCurrentIndex(0);
    microphoneTableResize();
    loudspeakerTableResize();
}

// Serves Edit > Delete directly and the Delete key through DeleteMicAndLs. What depends on the
// doomed objects is asked before the project deletes them; what compares pointers with the
// surviving objects runs after.
void QelHomePage::onActionDeleteTriggered()
{
    logHomePageDelete(QEL_LOG_DEBUG, QStringLiteral("Begin -> onActionDeleteTriggered"));
    if (QelProject *project = currentProject) {
        if (advancedProperties)
            advancedProperties->AddToModelSpace(nullptr);

        // Other microphones go with the project's deletion below.
        const ChosenMicrophones microphones = takeChosenMicrophones(ui->microPhonesTableWidget, project);
        // K-Microphones must be dealt with before DeleteSelectedObjects, because this step takes
        // their unchosen members off the picked list that the deletion would otherwise include.
        for (const QString &name : microphones.known) {
            if (isKMicrophoneName(name))
                deleteChosenKMicrophone(*this, name, microphones.chosen, microphones.live);
        }

        QelCanvasManager *views = canvasesHomePageDelete();
        if (views) {
            views->RemoveFaceAndVertexActor();
            views->ClearViews(true, false);
        }
        // Both results are filled while the selected objects still exist and are used only after
        // the deletion, when clearStaleResults decides between the whole pressure map and the
        // mapped ids.
        bool clearAll = false;
        QList<QString> mappedIds;
        project->GetDeletedObjectInfo(clearAll, mappedIds);
        bool predictionAffected = false;
        project->DeleteSelectedObjects(predictionAffected, true);
        // The outputs a deleted gradient array drove lose its steering and
        // polarity.
        QelGradientSteering::Apply(project);
        if (processorSettings)
            processorSettings->ShowOutputDelaysAndPolarities();
        // Taking the picked objects out of the views took the saved views'
        // camera markers too; they did not go anywhere.
        if (views)
            views->RestoreViewPoints();

        ClearLoudSpeakerArray();
        ForgetDeletedObjects();
        ToggleToolbarControls();

        clearStaleResults(views, clearAll, mappedIds);
        ClearMVTrace();
        if (views)
            views->Refresh();
        // Only a single remaining highlighted item brings the tabs forward; with none, or with two
        // or more, the object settings are hidden.
        if (project->GetNumberOfHighlightedItems() == 1) {
            if (centralTabs)
                centralTabs->showWidget();
        } else {
            HideObjectSettings();
        }
    }
    logHomePageDelete(QEL_LOG_DEBUG, QStringLiteral("End   <- onActionDeleteTriggered"));
    // These actions are set outside the project test, so they change on each call, even with no
    // project open.
    ui->actionConvert_to_Flown_LoudSpeaker_System->setEnabled(false);
    ui->actionConvert_to_individual_Loudspeakers->setEnabled(false);
    ui->actionLoudSpeaker_Report->setEnabled(false);
    ui->actionUndo->setEnabled(true);
}

// After a deletion the geometry table may still have a selected row. Its object is picked and
// highlighted again so that table and views agree; without such a row, or an object filed under
// its name, nothing changes.
void QelHomePage::OnDeleteObjProcessComplete()
{
    QTableWidget *geometry = ui->GeometryTable;
    if (!currentProject || geometry->selectionMode() != QAbstractItemView::SingleSelection)
        return;
    const QList<QTableWidgetItem *> cells = geometry->selectedItems();
    if (cells.isEmpty())
        return;
    // The name is in column 0, while the first selected cell may be in another column, so the cell
    // is fetched again by row.
    const QTableWidgetItem *nameCell = geometry->item(cells.first()->row(), 0);
    QelObject *object = nameCell ? currentProject->geometryObjects.value(nameCell->text(), nullptr) : nullptr;
    if (!object)
        return;
    currentProject->AddToPickedList(object->GetObjectGUID(), true);
    currentProject->HighLightActors(true);
    if (QelCanvasManager *views = canvasesHomePageDelete())
        views->Render(true, false, false);
}

// Reached from deleteChosenKMicrophone and from the properties mapper's signal. It removes the
// row, the project's record and the entries in the express settings and the measurement viewer,
// then frees the members.
void QelHomePage::RemoveKmic(const QString &name)
{
    QTableWidget *microphones = ui->microPhonesTableWidget;
    // Without a row of this name nothing else is done, so a repeated call after the row went has
    // no effect.
    const int row = QelInventoryRows::RowNamed(microphones, name);
    if (row < 0)
        return;
    {
        // Removing a row can move the table's selection, and the blocker keeps that from being
        // announced as a choice by the user. It ends with the braces, so clearSelection() below is
        // announced as usual.
        const QSignalBlocker blocked(microphones->selectionModel());
        microphones->removeRow(row);
    }
    microphones->clearSelection();
    // While the project is changing its records are left alone; only the row, the express settings
    // and the viewer are updated.
    if (currentProject && !projectChanging) {
        QelMicrophone *composite = currentProject->kMicrophones.value(name, nullptr);
        // The list is copied because the composite must not be used after RemoveKMicrophone.
        // releaseMembers runs after that call, so the K-Microphone that left no longer counts as
        // an owner.
        const QList<QelSystemObject *> members = composite ? composite->kMicMembers : QList<QelSystemObject *>();
        currentProject->RemoveKMicrophone(name);
        // A panel may still show the record that went.
        ForgetDeletedObjects();
        releaseMembers(currentProject, members, liveObjects(currentProject));
    }
    DeleteInventoryInExpressSettings(name, QEL_INVENTORY_TYPE_MICROPHONE);
    if (measurementViewer)
        measurementViewer->RemoveMicrophone(name);
    microphoneTableResize();
}

// Takes the named microphone out of the K-Microphones that hold it, and dissolves those left with
// fewer than two members. Several may be affected by one call.
void QelHomePage::RemoveLinkWithKMicrophone(const QString &name)
{
    QelProject *project = currentProject;
    if (!project || project->kMicrophones.isEmpty())
        return;
    // Members are compared only while they are alive: a list left untouched
    // during a project change may name microphones that have gone.
    const QSet<const QelObject *> live = liveObjects(project);
    QStringList leaving;
    QList<QelSystemObject *> orphans;
    // Names to remove are only collected in this loop: taking entries out of the map while walking
    // it would invalidate the iterator.
    for (auto it = project->kMicrophones.begin(); it != project->kMicrophones.end(); ++it) {
        QelMicrophone *composite = it.value();
        if (!composite)
            continue;
        // The work is done on a copy, so the member count can be judged during a project change
        // without altering the stored list.
        QList<QelSystemObject *> members = composite->kMicMembers;
        bool changed = false;
        // Walking backwards keeps the indexes still to be visited valid after removeAt().
        for (int index = members.size() - 1; index >= 0; --index) {
            QelSystemObject *member = members.at(index);
            // The live test must come first: a member that has gone is dropped by its address
            // alone, and GetName() is called only on one that is alive.
            if (member && !live.contains(member)) {
                members.removeAt(index);
                changed = true;
            } else if (member && member->GetName() == name) {
                members.removeAt(index);
                changed = true;
            }
        }
        if (!changed)
            continue;
        if (!projectChanging)
            composite->kMicMembers = members;
        // With members A and B, removing A leaves one, so the K-Microphone goes and B joins the
        // orphans. With A, B and C, two remain and it stays with the shorter list.
        if (members.size() < 2) {
            QTableWidget *table = ui->microPhonesTableWidget;
            // The row is looked up afresh after each removal, since row numbers shift and the name
            // may stand in more than one row.
            for (int row = QelInventoryRows::RowNamed(table, it.key()); row >= 0;
                 row = QelInventoryRows::RowNamed(table, it.key())) {
                const QSignalBlocker blocked(table->selectionModel());
                table->removeRow(row);
            }
            DeleteInventoryInExpressSettings(it.key(), QEL_INVENTORY_TYPE_MICROPHONE);
            microphoneTableResize();
            if (measurementViewer)
                measurementViewer->RemoveMicrophone(it.key());
            leaving << it.key();
            orphans << members;
        }
    }
    if (projectChanging)
        return;
    for (const QString &composite : qAsConst(leaving))
        project->RemoveKMicrophone(composite);
    // The orphans are released only after their K-Microphones left the register; before that, each
    // would still be found as a member and keep its flag.
    if (!leaving.isEmpty()) {
        ForgetDeletedObjects();
        releaseMembers(project, orphans, live);
    }
}

// After the user agrees, details are gathered from the layer, the tree removes it, and its answer
// decides between cleaning up and a warning. Nothing is changed before the answer Yes.
void QelHomePage::onLayersDeleteBtnClicked()
{
    QelTreeWidget *tree = sideBarUi->treeWidget;
    const QTreeWidgetItem *current = tree->currentItem();
    const QString name = current ? current->text(0) : QString();
    QelProject *project = currentProject;
    if (name == QLatin1String(defaultLayerName) || !project) {
        showWarning(QStringLiteral("Cannot delete '") + name + QStringLiteral("'."));
        return;
    }
    QelLayer *layer = project->layerManager ? project->layerManager->GetLayerWithName(name.toStdString()) : nullptr;
    const QString question =
        layer && layer->GetNumberOfObjects() > 0
            ? QStringLiteral("Object(s) which are lying on the layer will also be deleted.\nDo you really want to "
                             "delete the layer?")
            : QStringLiteral("Do you really want to delete the layer?");
    QelMessageBox::ShowMessage(QEL_MESSAGE_QUESTION, question, QStringLiteral("Delete layer"));
    if (QelMessageBox::reply != QMessageBox::Yes)
        return;
    bool holdsLoudspeaker = false;
    QStringList mappedIds;
    if (layer) {
        // Only a layer that will go lets the drawing's actor list go: a
        // refused deletion leaves the drawing as it was.
        if (layer->HasDXFModel() && !layer->IsLocked())
            project->deleteDXFIndividualActorList();
        // Gathered before RemoveLayer, because the objects that answer these questions go with the
        // layer.
        layer->GetObjectDetailsFromLayer(holdsLoudspeaker, mappedIds);
    }
    const QelReturnValue status = tree->RemoveLayer(name);
    switch (status) {
    case QEL_LAYER_REMOVED: {
        bool allHidden = true;
        // The loop covers the panel kinds listed before AdvancedProperties, so the order of that
        // enum matters here. A panel that was not created counts as hidden.
        for (int kind = 0; kind < int(QelSettingsPanel::AdvancedProperties); ++kind) {
            const QWidget *panel = settingsPanels[kind].panel;
            allHidden &= !panel || panel->isHidden();
        }
        if (allHidden)
            ClearLoudSpeakerArray();
        // The objects went with their layer: nothing may keep them picked,
        // and a panel still shown must not hold one of them.
        QList<QString> picked;
        // Ids that the project can no longer resolve are dropped; picks on other layers are kept.
        for (const QString &id : project->getPickedIdList()) {
            if (project->GetObjectById(id))
                picked << id;
        }
        project->setPickedIdList(picked);
        ForgetDeletedObjects();
        clearStaleResults(canvasesHomePageDelete(), holdsLoudspeaker, mappedIds);
        ClearMVTrace();
        project->isModified = true;
        break;
    }
    case QEL_LAYER_NOT_FOUND:
        showWarning(QStringLiteral("Failed deleting layer '") + name + QStringLiteral("'"));
        break;
    case QEL_LAYER_LOCKED:
        showWarning(QStringLiteral("Cannot delete locked layer '") + name + QStringLiteral("'. Unlock it before deleting"));
        break;
    case QEL_LAYER_DEFAULT:
        showWarning(QStringLiteral("'") + name + QStringLiteral("' cannot be deleted"));
        break;
    default:
        break;
    }
    // Runs for each outcome of RemoveLayer, refusals included, but not after the early returns
    // above.
    ToggleToolbarControls();
}

// Call this after objects or records have left the project: it compares what views, tools, panels
// and express settings hold with what the project still has, and clears only what is no longer
// there. Calling it when nothing went changes nothing.
void QelHomePage::ForgetDeletedObjects()
{
    if (!currentProject)
        return;
    const QSet<const QelObject *> live = liveObjects(currentProject);
    // Null does not count as gone, so a holder that is already empty is not reset or hidden.
    const auto gone = [&live](const QelObject *object) { return object && !live.contains(object); };
    if (QelCanvasManager::Exists()) {
        QelCanvasManager *views = QelCanvasManager::GetCanvasManager(this);
        QList<QelModelSpaceView *> all;
        for (int position = QEL_CANVAS_POSITION_FIRST; position <= QEL_CANVAS_POSITION_FOURTH; ++position)
            all << views->GetCanvas(QEL_CANVAS_POSITION(position));
        all << views->previewForObjectSettings.data() << views->previewForBeamControl.data()
            << views->previewForFlownInsert.data();
        for (QelModelSpaceView *view : qAsConst(all)) {
            if (view && gone(view->getSelectedObject()))
                view->setSelectedObject(nullptr);
        }
    }
    if (toolsController && gone(toolsController->getCurrentObj()))
        toolsController->setCurrentObj(nullptr);
    if (propertiesTab && gone(propertiesTab->getObjSelected()))
        propertiesTab->setObjSelected(nullptr);
    if (groupedLSSettings && gone(groupedLSSettings->GetGroupedObject())) {
        groupedLSSettings->ResetGroupedSystemObject();
        groupedLSSettings->hide();
    }
    // Compares stored pointers instead of looking the record up by its own name, because a record
    // that has gone must not be read.
    const auto filed = [](const QelSystemLoudSpeakerArray *record,
                          const QMap<QString, QelSystemLoudSpeakerArray *> &map) {
        for (const QelSystemLoudSpeakerArray *held : map) {
            if (held == record)
                return true;
        }
        return false;
    };
    // A system panel lets go of a record its project no longer files (its
    // getters already read such a record as none).
    const auto release = [](auto *panel, auto reset) {
        // The panels' reset methods differ in name and class, so each call passes its own as a
        // member pointer. A panel that was not created, or whose record is still filed, is left as
        // it is.
        if (panel && panel->LostBoundRecord()) {
            (panel->*reset)();
            panel->hide();
        }
    };
    release(nPointSourceSettings, &QelNPointSourceLSObjectSettings::ResetNPSArray);
    release(individualSettings, &QelIndividualLSObjectSettings::ResetIndividual);
    release(kolSettings, &QelKOLLSObjectSettings::ResetIndividual);
    release(flownSettings, &QelFlownLSObjectSettings::ResetFlownArray);
    release(groundStackedSettings, &QelGroundStackedLSObjectSettings::ResetGSArray);
    release(pointSourceSettings, &QelPointSourceLSObjectSettings::RestPSArray);
    release(gradientSettings, &QelGradientLSObjectSettings::ResetGradient);
    if (groupedMicSettings && gone(groupedMicSettings->GetGroupedObject())) {
        groupedMicSettings->ResetMicrophone();
        groupedMicSettings->hide();
    }
    if (microphoneSettings) {
        const QelMicrophone *shown = microphoneSettings->GetCurrentMicrophone();
        // Inside this block the flag hides the lambda of the same name. The panel holds a record,
        // not a layer object, so it is checked against the microphone register instead of the live
        // set.
        bool filed = false;
        for (const QelMicrophone *record : qAsConst(currentProject->microphones))
            filed |= record == shown;
        if (shown && !filed) {
            microphoneSettings->ResetMicrophone();
            microphoneSettings->hide();
        }
    }
    // The express settings let go of what left the project: a later edit in
    // their fields must not reach it.
    if (QelExpressSettingsTab *tab = expressSettingsTab) {
        const QelSystemLoudSpeakerArray *system = tab->CurrentSystem();
        bool systemFiled = false;
        for (const auto *map : currentProject->SystemRecordMaps())
            systemFiled |= system && filed(system, *map);
        // A group is a layer object and is checked against the live set, while a system is a
        // record and must be in one of the project's record maps. Losing either one clears the
        // tab's loudspeaker.
        if (gone(tab->CurrentGroup()) || (system && !systemFiled))
            tab->NullifyCurrentLoudspeaker();
        const QelMicrophone *microphone = tab->CurrentMicrophone();
        bool microphoneFiled = false;
        for (const QelMicrophone *record : qAsConst(currentProject->microphones))
            microphoneFiled |= record == microphone;
        // The tab can show a K-Microphone as well, so both registers are searched before its
        // microphone is taken away.
        for (const QelMicrophone *record : qAsConst(currentProject->kMicrophones))
            microphoneFiled |= record == microphone;
        if (microphone && !microphoneFiled)
            tab->on_microphone_updated_externally(nullptr);
        const QelDeviceConfigurationSettings *processor = tab->CurrentProcessor();
        bool processorFiled = false;
        for (const QelDeviceConfigurationSettings *held : qAsConst(currentProject->processors))
            processorFiled |= held == processor;
        // Null tells the tab that no processor is shown; it is sent only when the one it held is
        // no longer in the project's list.
        if (processor && !processorFiled)
            tab->on_processor_updated_externally(nullptr);
    }
}
