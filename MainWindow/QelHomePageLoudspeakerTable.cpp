// Clicks and selection in the loudspeaker table: the tables' selection
// modes, the clicked system highlighted and picked in the views, the
// express-settings selector kept in step and the commands that fit the
// selected kinds enabled. Also selecting a processor by name everywhere
// processors are shown, and picking again what the table still selects
// after deletions and layer toggles.
#include "MainWindow/QelHomePage.h"

#include "Graphics/QelObject.h"
#include "Interfaces/QelArrayRectangle.h"
#include "Interfaces/QelModelSpaceView.h"
#include "Layers/QelLayer.h"
#include "MainWindow/QelCanvasManager.h"
#include "MainWindow/QelDetachableTabWidget.h"
#include "MainWindow/QelInventoryRows.h"
#include "Panels/QelPropertiesTab.h"
#include "Project/QelProject.h"
#include "Systems/QelInventoryRecorder.h"
#include "Systems/QelSystemObject.h"
#include "ui_QelHomePage.h"

#include <QAction>
#include <QComboBox>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QThread>


namespace {

bool onLockedLayer(const QelObject *object)
{
    return object->GetLayer() && object->GetLayer()->IsLocked();
}

QelModelSpaceView *firstView()
{
    return QelCanvasManager::Exists()
               ? QelCanvasManager::GetCanvasManager(nullptr)->GetCanvas(QEL_CANVAS_POSITION_FIRST)
               : nullptr;
}

void renderViews()
{
    if (QelCanvasManager::Exists())
        QelCanvasManager::GetCanvasManager(nullptr)->Render(false, false, false);
}

QString nameInRow(const QTableWidget *table, int row)
{
    const QTableWidgetItem *item = table->item(row, 0);
    return item ? item->text() : QString();
}

} // namespace

void QelHomePage::onLoudSpeakerTableClicked(const QModelIndex &index)
{
    if (!ui)
        return;
    EscapeTrimOperation();
    if (!currentProject)
        return;
    QTableWidget *loudspeakers = ui->LoudSpeakerTable;
    SetClickSelectionModes(loudspeakers);
    QelInventoryRows::SetLoudspeakerTableStyle(loudspeakers, true);
    const int row = index.row();
    selectedLoudspeakerName = currentSystemName = nameInRow(loudspeakers, row);
    const bool multi = loudspeakers->selectionMode() == QAbstractItemView::MultiSelection;

    QelObject *object = currentProject->loudspeakerObjects.value(currentSystemName, nullptr);
    if (object && onLockedLayer(object))
        HideObjectSettings();
    if (object && !onLockedLayer(object)) {
        SelectTools(QEL_TOOLS_SELECT);
        // The type cell is disabled: a click on it chooses the whole row.
        if (index.column() == 1) {
            const QSignalBlocker blocked(multi ? loudspeakers : nullptr);
            loudspeakers->selectRow(row);
        }
        const QTableWidgetItem *nameItem = loudspeakers->item(row, 0);
        if (nameItem && nameItem->isSelected()) {
            HighlightSystemObject(currentSystemName, true, false, multi, true, false);
        } else {
            if (DropFromClickedSelection(loudspeakers, object).isEmpty())
                HideObjectSettings();
        }
        if (currentProject->GetNumberOfHighlightedItems() < 2) {
            OnLoudspeakerTableItemActivated();
            if (centralTabs)
                centralTabs->showWidget();
        } else {
            HideObjectSettings();
        }
    }
    RefreshInventoryTables();
}

void QelHomePage::OnLoudspeakerTableItemActivated()
{
    if ((progressThread && progressThread->isRunning()) || (arrayToolDialog && arrayToolDialog->isVisible())
        || !currentProject || !ui)
        return;
    QTableWidget *loudspeakers = ui->LoudSpeakerTable;
    const QList<int> rows = QelInventoryRows::SelectedRows(loudspeakers);
    if (loudspeakers->selectionMode() == QAbstractItemView::SingleSelection && rows.size() == 1) {
        if (!controlKeyDown) {
            for (QTableWidget *table : {ui->microPhonesTableWidget, ui->GeometryTable}) {
                table->clearSelection();
                table->setSelectionMode(QAbstractItemView::SingleSelection);
            }
        }
        for (QAction *action : {ui->actionUndo, ui->actionDelete, ui->actionDuplicate, ui->actionGroup,
                                ui->actionExplode, ui->action_Copy, ui->action_Cut})
            action->setEnabled(true);
    }
    ShowSettingsOfOneHighlighted();

    QAction *toIndividual = ui->actionConvert_to_individual_Loudspeakers;
    QAction *toFlown = ui->actionConvert_to_Flown_LoudSpeaker_System;
    EnablePredictButton(true);
    toIndividual->setEnabled(false);
    toFlown->setEnabled(false);
    ui->actionLoudSpeaker_Report->setEnabled(false);
    bool columnArraySelected = false;
    QelInventoryRecorder *recorder = currentProject->getInventoryRecorder();
    for (int row : rows) {
        selectedLoudspeakerName = nameInRow(loudspeakers, row).trimmed();
        const QEL_INVENTORY_TYPE kind =
            recorder ? recorder->GetTypeOfLoudspeaker(selectedLoudspeakerName) : QEL_INVENTORY_TYPE_NONE;
        switch (kind) {
        case QEL_INVENTORY_TYPE_GRADIENT:
            toFlown->setEnabled(true);
            toIndividual->setEnabled(true);
            break;
        case QEL_INVENTORY_TYPE_FLOWN:
        case QEL_INVENTORY_TYPE_GROUND_STACKED:
        case QEL_INVENTORY_TYPE_POINT_SOURCE:
        case QEL_INVENTORY_TYPE_N_POINT_SOURCE:
            toIndividual->setEnabled(true);
            break;
        case QEL_INVENTORY_TYPE_SINGLE:
            if (QelObject *object = currentProject->loudspeakerObjects.value(selectedLoudspeakerName, nullptr))
                columnArraySelected = columnArraySelected || object->getIsKOL();
            break;
        default:
            break;
        }
        if (rows.size() == 1) {
            const QelObject *object = currentProject->loudspeakerObjects.value(selectedLoudspeakerName, nullptr);
            // A group's panel only for a group the project still holds.
            if (kind != QEL_INVENTORY_TYPE_GROUPED_LOUDSPEAKERS || object)
                ShowSettingsPanel(LoudspeakerPanelOf(kind, object), kind == QEL_INVENTORY_TYPE_GROUND_STACKED,
                                  selectedLoudspeakerName);
        }
    }
    if (rows.size() == 1 && !columnArraySelected)
        ui->actionLoudSpeaker_Report->setEnabled(true);
    QelInventoryRows::SetLoudspeakerTableStyle(loudspeakers, !rows.isEmpty());
    loudspeakerTableResize();
    if (QelModelSpaceView *view = firstView()) {
        if (view->GetCurrentTool() == QEL_TOOLS_ROTATE)
            propertiesTab->UpdateRotateSliderFromUI();
        else if (view->GetCurrentTool() == QEL_TOOLS_MOVE)
            propertiesTab->UpdateScaleSliderFromUI();
    }
}

void QelHomePage::ChangeSelectedProcessor(const QString &name, int /*index*/)
{
    if (!ui)
        return;
    const QList<QTableWidgetItem *> processors = QelInventoryRows::ItemsNamed(ui->SignalProcessorTable, name);
    if (processors.size() == 1) {
        const int processorRow = processors.first()->row();
        ui->SignalProcessorTable->selectRow(processorRow);
        const QList<QTableWidgetItem *> systems = QelInventoryRows::ItemsNamed(ui->LoudSpeakerTable, name);
        if (systems.size() == 1) {
            // A column array's own row, under its processor's name.
            ui->LoudSpeakerTable->selectRow(systems.first()->row());
            if (QelCanvasManager::Exists())
                QelCanvasManager::GetCanvasManager(nullptr)->UpdateAxisIndicatorSize();
            if (currentProject && currentProject->GetSelectedObjects().size() == 1
                && QelInventoryRows::IsColumnArrayProcessorRow(ui->SignalProcessorTable, processorRow))
                HighlightSystemObject(name, true, false, false, true, false);
        }
    }
    ui->comboBoxSwitch->setCurrentText(name);
}

void QelHomePage::SetClickSelectionModes(QTableWidget *clicked)
{
    QTableWidget *const pickTables[3] = {ui->GeometryTable, ui->microPhonesTableWidget, ui->LoudSpeakerTable};
    if (controlKeyDown) {
        for (QTableWidget *table : pickTables)
            table->setSelectionMode(QAbstractItemView::MultiSelection);
        ui->SignalProcessorTable->setSelectionMode(QAbstractItemView::SingleSelection);
        return;
    }
    for (QTableWidget *table : pickTables) {
        if (table != clicked)
            table->clearSelection();
        table->setSelectionMode(QAbstractItemView::SingleSelection);
    }
}

bool QelHomePage::SelectPreviousLSTableItems()
{
    return ui ? PickSelectedRowsAgain(ui->LoudSpeakerTable, true) : false;
}

bool QelHomePage::SelectPreviousMicTableItems()
{
    return ui ? PickSelectedRowsAgain(ui->microPhonesTableWidget, false) : false;
}

bool QelHomePage::PickSelectedRowsAgain(QTableWidget *table, bool loudspeakers)
{
    bool pickedAlone = false;
    if (!currentProject || !table)
        return pickedAlone;
    // Every selected row, not every second one: the type cells are never
    // selected, so each row gives one selected item.
    const QList<int> rows = QelInventoryRows::SelectedRows(table);
    const bool single = table->selectionMode() == QAbstractItemView::SingleSelection;
    const auto &objects = loudspeakers ? currentProject->loudspeakerObjects : currentProject->microphoneObjects;
    for (int row : rows) {
        const QString name = nameInRow(table, row);
        QelObject *object = objects.value(name, nullptr);
        if (!object)
            continue;
        currentProject->AddToPickedList(object->GetObjectGUID(), single || rows.size() <= 1);
        currentProject->HighLightActors(true);
        if (single) {
            ui->comboBoxSwitch->setCurrentText(name);
            pickedAlone = true;
        }
        renderViews();
        EnablePredictButton(true);
    }
    return pickedAlone;
}

void QelHomePage::ShowSettingsOfOneHighlighted()
{
    // Raising the settings page with nothing highlighted would put the model
    // views behind it whenever a selection is let go (Escape, a click on
    // empty space, a placed object).
    if (currentProject && currentProject->GetNumberOfHighlightedItems() == 1) {
        if (centralTabs)
            centralTabs->showWidget();
    } else {
        HideObjectSettings();
    }
}
