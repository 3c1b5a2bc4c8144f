// The main window's side of systems entering the inventory: the loudspeaker
// table's row and the selector entry of an inserted, loaded, copied or
// converted system, the processor a new column array brings, the batch of
// single loudspeakers an insert page replaces; the geometry table's boxes as
// the advanced properties set them; and the lock of the side bar's editing
// tools while an object's settings are edited.
#include "MainWindow/QelHomePage.h"

#include "Graphics/QelObject.h"
#include "Interfaces/QelModelSpaceView.h"
#include "Layers/QelLayerManager.h"
#include "MainWindow/QelCanvasManager.h"
#include "MainWindow/QelHomePageModifiers.h"
#include "MainWindow/QelHomePageTools.h"
#include "MainWindow/QelInventoryBoxes.h"
#include "MainWindow/QelInventoryRows.h"
#include "Panels/QelAdvancedProperties.h"
#include "Panels/QelMicrophoneObjectSettings.h"
#include "Panels/QelToolBar.h"
#include "Prediction/QelPrediction.h"
#include "Prediction/QelPredictionWorkerThread.h"
#include "Project/QelObjectPropertiesMapper.h"
#include "Project/QelProject.h"
#include "Project/QelProjectSettings.h"
#include "ui_QelHomePage.h"
#include "ui_QelHomePageSideBarWidget.h"

#include <QAction>
#include <QBrush>
#include <QColor>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>

#include <algorithm>
#include <functional>

namespace {

const char rowTextColour[] = "#dedede";
const int loudspeakerRowHeight = 55;

QTableWidgetItem *rowItem(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setForeground(QBrush(QColor(QLatin1String(rowTextColour))));
    return item;
}

void refreshViewsHomePageLoudspeakerInventory()
{
    if (QelCanvasManager::Exists())
        QelCanvasManager::GetCanvasManager(nullptr)->Refresh();
}

// The scene-object kinds whose settings show the properties page without
// its scale and rotate groups while the tools are locked.
bool showsPlainProperties(QEL_OBJECT_TYPE kind)
{
    switch (kind) {
    case QEL_CUBOID:
    case QEL_CYLINDER:
    case QEL_TRAPEZOID:
    case QEL_HALF_OCTAGON:
    case QEL_RECTANGLE:
    case QEL_ELLIPSE:
    case QEL_GROUPED_OBJECT:
    case QEL_MODIFIED_OBJECT:
        return true;
    default:
        return false;
    }
}

} // namespace

// ---------------------------------------------------------------- systems

void QelHomePage::UpdateLoudspeaker(const QString &name, const QString &typeText, bool layerVisible,
                                    QEL_INVENTORY_TYPE kind)
{
    if (!currentProject || !ui)
        return;
    QTableWidget *table = ui->LoudSpeakerTable;
    // Names are unique over the systems and groups: a system listed already
    // (its actor reached the views before its insertion was announced, as a
    // copy's does) keeps its one row.
    if (QelInventoryRows::RowNamed(table, name) >= 0)
        return;
    ++loudspeakerCount;
    const int row = table->rowCount();
    {
        const bool wasBlocked = table->blockSignals(true);
        table->insertRow(row);
        table->setRowHeight(row, loudspeakerRowHeight);
        table->setItem(row, 0, rowItem(name));
        QTableWidgetItem *typeItem = rowItem(typeText);
        typeItem->setFlags(typeItem->flags() & ~(Qt::ItemIsEnabled | Qt::ItemIsEditable | Qt::ItemIsSelectable));
        table->setItem(row, 1, typeItem);
        table->blockSignals(wasBlocked);
    }
    if (layerVisible) {
        AddInventorytoExpressSettings(name, kind);
        if (loudspeakerActivationHeld) {
            const QSignalBlocker held(table);
            table->selectRow(row);
            loudspeakerActivationDue = true;
        } else {
            table->selectRow(row);
        }
    }
    // A point-source array hung from one of its cabinets (anchor points 15
    // and 16) refreshes the point-source panel.
    if (kind == QEL_INVENTORY_TYPE_POINT_SOURCE)
        RefreshPointSourcePanelAfterInsert(name);

    // The new system shows the markers as the View menu says: each switch
    // walks every object of the project, so a refill makes them once.
    if (loudspeakerActivationHeld)
        systemMarkersDue = true;
    else
        ShowSystemMarkersAsViewMenu();

    if (layerVisible) {
        table->showRow(row);
    } else {
        // The recorder and the selector change together, so neither keeps
        // an entry of a system on a hidden layer.
        DeleteInventoryInExpressSettings(name, kind);
        ActivateHeldLoudspeakerRow();
        HideObjectSettings();
        table->hideRow(row);
    }
    // The toolbar and the results, after the last row while rows are held.
    if (systemRowFollowUpsHeld)
        systemRowFollowUpsDue = true;
    else
        SystemRowFollowUps();
    loudspeakerTableResize();
}

bool QelHomePage::holdSystemRowFollowUps = true;

void QelHomePage::ShowSystemMarkersAsViewMenu()
{
    systemMarkersDue = false;
    if (!currentProject || !ui)
        return;
    currentProject->SetCenterLineVisibility(ui->actionCenter_Lines_On_Off->isChecked());
    currentProject->SetFrontRPMarkerVisibility(ui->actionFront_Rig_Point_Marker_On_Off->isChecked());
    currentProject->SetRearRPMarkerVisibility(ui->actionRear_Rig_Point_Marker_On_Off->isChecked());
    currentProject->SetBaseRPMarkerVisibility(ui->actionBase_Marker_On_Off->isChecked());
    currentProject->SetCogLineVisibility(ui->actionCOG_On_Off->isChecked());
}

void QelHomePage::ActivateHeldLoudspeakerRow()
{
    if (!loudspeakerActivationDue || !ui)
        return;
    loudspeakerActivationDue = false;
    // The selection as the rows selected one by one left it, announced once.
    emit ui->LoudSpeakerTable->itemSelectionChanged();
}

void QelHomePage::SystemRowFollowUps()
{
    systemRowFollowUpsDue = false;
    if (!currentProject || !ui)
        return;
    if (predictionToolBar && currentProject->projectSettings)
        predictionToolBar->ECValuesInHomePg(currentProject->projectSettings->electricalVoltage);
    ToggleToolbarControls();
    ClearMVTrace();
    if (currentProject->prediction && currentProject->prediction->isPressureMapCalculated
        && QelCanvasManager::Exists())
        QelCanvasManager::GetCanvasManager(this)->ClearPressureMap(true);
}

void QelHomePage::onInsertKOLSignalProcessor(const QString &processorModel, const QString &processorName)
{
    if (!currentProject)
        return;
    // The project refuses (and says why) a name that is taken or a model it
    // does not know; nothing is listed then.
    if (!currentProject->CreateProcessor(processorModel, processorName))
        return;
    InsertProcessorInInventory(processorModel, processorName);
}

QStringList QelHomePage::IndividualLoudspeakersToReplace(const QStringList &singleNames, const QString &firstName,
                                                         const QString &stopName, const QStringList &listedOnce)
{
    QStringList descending = singleNames;
    std::sort(descending.begin(), descending.end(), std::greater<QString>());
    QStringList taken;
    bool collecting = true;
    for (const QString &name : descending) {
        if (name == stopName)
            break;
        if (collecting && listedOnce.contains(name))
            taken << name;
        if (name == firstName)
            collecting = false;
    }
    return taken;
}

void QelHomePage::UpdateIndividualLoudspeaker(const QString &firstName, const QString &stopName)
{
    if (!currentProject || !ui)
        return;
    QTableWidget *table = ui->LoudSpeakerTable;
    const QStringList singles = currentProject->singleArrays.keys();
    QStringList listedOnce;
    for (const QString &name : singles) {
        if (QelInventoryRows::ItemsNamed(table, name).size() == 1)
            listedOnce << name;
    }
    for (const QString &name : IndividualLoudspeakersToReplace(singles, firstName, stopName, listedOnce)) {
        table->clearSelection();
        const QList<QTableWidgetItem *> rows = QelInventoryRows::ItemsNamed(table, name);
        if (rows.size() != 1)
            continue;
        table->selectRow(rows.first()->row());
        if (QelCanvasManager::Exists())
            QelCanvasManager::GetCanvasManager(this)->UpdateAxisIndicatorSize();
        HighlightSystemObject(name, true, false, false, true, false);
        OnDeleteKeyPress();
    }
}

// ---------------------------------------------------------------- geometry rows

void QelHomePage::UpdateGeometryStateInInventory(const QString &objectId, const int &column, Qt::CheckState state,
                                                 bool meshChange, bool clearResults)
{
    if (!ui)
        return;
    QTableWidget *geometry = ui->GeometryTable;
    const auto boxOfObject = [&](int row) {
        QTableWidgetItem *box = QelInventoryBoxes::At(geometry, row, column);
        return box && QelInventoryBoxes::ObjectId(box) == objectId ? box : nullptr;
    };
    // The object's own row is the one of its name (a row's text is cheap to
    // compare, its box is not): opening a project updates every object's
    // row as it is made, and looking at every box of the table for each
    // cost the table's size squared. A row whose box carries the object
    // under another name is still found, by looking at every box.
    int start = 0;
    if (const QelObject *named = currentProject && currentProject->layerManager
                                     ? currentProject->layerManager->GetObjectWithId(objectId)
                                     : nullptr) {
        const QString name = named->GetName().isEmpty() ? QStringLiteral("Unidentified object") : named->GetName();
        const auto isOwnRow = [&](int row) {
            const QTableWidgetItem *item = geometry->item(row, 0);
            return item && item->text() == name && boxOfObject(row);
        };
        // The row it stood at last, while it still is the object's; the first
        // of its name and box otherwise.
        const int hint = geometryRowHints.value(objectId, -1);
        if (hint >= 0 && hint < geometry->rowCount() && isOwnRow(hint)) {
            start = hint;
        } else {
            for (int row = 0; row < geometry->rowCount(); ++row) {
                if (isOwnRow(row)) {
                    start = row;
                    break;
                }
            }
        }
    }
    // A row noted while a project is read stands after the table's rows;
    // its box would take the state, and the steps below follow as for a row.
    for (int row = start; row <= geometry->rowCount(); ++row) {
        QTableWidgetItem *box = row < geometry->rowCount() ? boxOfObject(row) : nullptr;
        if (row == geometry->rowCount() && !notedGeometryIds.contains(objectId))
            break;
        if (!box && row < geometry->rowCount())
            continue;
        if (box) {
            QelInventoryBoxes::SetState(box, state);
            QelInventoryBoxes::SetPreviousState(box, box->checkState());
        }
        if (!currentProject)
            return;
        QelObject *object =
            currentProject->layerManager ? currentProject->layerManager->GetObjectWithId(objectId) : nullptr;
        if (state == Qt::Checked) {
            if (object)
                object->SetIsMeshed(false);
            ToggleToolbarControls();
        } else if (meshChange) {
            if (object && meshWorker) {
                object->SetIsMeshed(false);
                meshWorker->RemoveFromMeshObjectList(object);
            }
            currentProject->DeleteMeshFiles(object, state == Qt::PartiallyChecked);
        }
        if (column == 1 && clearResults) {
            if (pressureMapPrediction) {
                QelCanvasManager::GetCanvasManager(this)->ClearPressureMap(true);
                currentProject->isPressureMapCleared = true;
            }
            ClearMVTrace();
        }
        return;
    }
}

void QelHomePage::UpdateLoudpeakerCenterLine()
{
    if (!currentProject)
        return;
    currentProject->UpdateCenterLinesOnPrimitiveThroughChanges();
    refreshViewsHomePageLoudspeakerInventory();
}

// ---------------------------------------------------------------- tool lock

void QelHomePage::EnableToolsforObjectSettings(bool lock)
{
    if (!sideBarUi || !toolsController)
        return;
    QPushButton *const lockedButtons[] = {sideBarUi->arrowBtn, sideBarUi->distanceBtn, sideBarUi->moveBtn,
                                          sideBarUi->rotateBtn, sideBarUi->alignBtn, sideBarUi->mirrorBtn,
                                          sideBarUi->arrayBtn};
    if (lock) {
        QPushButton *active = toolsController->activeButton;
        // Measuring and drawing go on while the settings are edited, and so
        // does a subtraction waiting for its cutter: a click on the cutter's
        // geometry row brings the settings forward before the row hands the
        // cutter to the views.
        if (toolsLocked || active == sideBarUi->distanceBtn || active == sideBarUi->freeDraw
            || QelHomePageModifiers::FirstViewTool() == QEL_TOOLS_SUBTRACT)
            return;
        toolsLocked = true;
        toolsController->onOrbitBtnClicked();
        for (QPushButton *button : lockedButtons)
            button->setEnabled(false);
        if (!currentProject || !ui)
            return;
        const QList<QModelIndex> rows = ui->GeometryTable->selectionModel()->selectedRows();
        if (rows.size() != 1)
            return;
        const QTableWidgetItem *nameItem = ui->GeometryTable->item(rows.first().row(), 0);
        QelObject *object = nameItem ? currentProject->geometryObjects.value(nameItem->text(), nullptr) : nullptr;
        if (!object)
            return;
        const auto page = [this](const char *name) {
            return QelHomePageModifiers::TabWidget(propertiesTab, sideBarUi, name);
        };
        const auto setShown = [&page](const char *name, bool shown) {
            if (QWidget *widget = page(name))
                widget->setVisible(shown);
        };
        if (object->GetPrimitiveType() == QEL_FREE_DRAW) {
            setShown("propertiesWidget", false);
            setShown("ScaleWidget", false);
            setShown("RotateWidget", false);
            setShown("freeDrawWidget", true);
            if (object->IsClosedSurface())
                setShown("propertiesWidget", true);
        } else if (showsPlainProperties(object->GetPrimitiveType())) {
            setShown("ScaleWidget", false);
            setShown("RotateWidget", false);
            setShown("propertiesWidget", true);
        }
    } else if (toolsLocked) {
        toolsLocked = false;
        // Back in the views the user selects again; SelectTools refuses while locked.
        SelectTools(QEL_TOOLS_SELECT);
        for (QPushButton *button : lockedButtons)
            button->setEnabled(true);
        sideBarUi->moveBtn->setEnabled(scaleButtonEnabled);
        sideBarUi->rotateBtn->setEnabled(rotateButtonEnabled);
    }
}

// ---------------------------------------------------------------- wiring

void QelHomePage::ConnectLoudspeakerInventory()
{
    QelObjectPropertiesMapper *hub = QelObjectPropertiesMapper::GetSharedInstance();
    connect(hub, &QelObjectPropertiesMapper::LSInserted, this, &QelHomePage::UpdateLoudspeaker);
    connect(hub, &QelObjectPropertiesMapper::insertKOLProcessor, this, &QelHomePage::onInsertKOLSignalProcessor);
    if (advancedProperties) {
        connect(advancedProperties, &QelAdvancedProperties::UpdateGeometryStateInInventory, this,
                &QelHomePage::UpdateGeometryStateInInventory);
        connect(advancedProperties, &QelAdvancedProperties::ThroughStateChanged, this,
                &QelHomePage::UpdateLoudpeakerCenterLine);
        connect(advancedProperties, &QelAdvancedProperties::enableToolsForOS, this,
                &QelHomePage::EnableToolsforObjectSettings);
    }
    // The microphone panel is the one settings panel whose entering locks the
    // tools; the grouped panels' requests reach nobody.
    if (microphoneSettings)
        connect(microphoneSettings, &QelMicrophoneObjectSettings::enableToolsForOS, this,
                &QelHomePage::EnableToolsforObjectSettings);
    // The mouse entering a model view ends the lock.
    QelCanvasManager *canvases = QelCanvasManager::GetCanvasManager(this);
    for (int position = QEL_CANVAS_POSITION_FIRST; position <= QEL_CANVAS_POSITION_FOURTH; ++position) {
        if (QelModelSpaceView *view = canvases->GetCanvas(QEL_CANVAS_POSITION(position)))
            connect(view, &QelModelSpaceView::enableToolsForOS, this, &QelHomePage::EnableToolsforObjectSettings);
    }
}
