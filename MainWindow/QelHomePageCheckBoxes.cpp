// The geometry rows' Prediction and Through boxes and the prediction
// toolbar's Predict and Clear buttons. A box summarises the per-face states
// its object keeps; a click is carried out by the advanced properties window
// (which applies the state to every face and records it for undo), so the
// clicked object is first brought into that window by selecting its row, and
// the three tables' selections are put back afterwards.
#include "MainWindow/QelHomePage.h"

#include "Graphics/QelObject.h"
#include "Graphics/QelObjectAssembly.h"
#include "Interfaces/QelModelSpaceView.h"
#include "MainWindow/QelCanvasManager.h"
#include "MainWindow/QelInventoryBoxes.h"
#include "MainWindow/QelInventoryRows.h"
#include "Panels/QelAdvancedProperties.h"
#include "Prediction/QelPrediction.h"
#include "Project/QelProject.h"
#include "Viewer/Window/QelMeasurementViewer.h"
#include "ui_QelHomePage.h"

#include <QColor>
#include <QHeaderView>
#include <QPersistentModelIndex>
#include <QPushButton>
#include <QTableWidget>

namespace {

const char notSelectedRowStyle[] = "QTableWidget::item:selected { background-color:#555555 }";
const char selectedRowStyle[] = "QTableWidget::item:selected { background-color:#5a85d6 }";
const char predictableStyle[] = "QPushButton{background-color: #5984D6;font-size: 13px;color: #dedede;border:1px "
                                "solid #404040;border-radius: 3px;}QPushButton:pressed{background-color: "
                                "rgba(0,0,0,25);}";
const char plainPredictStyle[] = "QPushButton{background-color: #5984D6;font-size: 13px;color: #dedede;border: 1px "
                                 "solid #222222;border-radius: 3px;}";

void paintNameCells(QTableWidget *table, const QList<int> &rows, const char *colour)
{
    for (int row : rows) {
        if (QTableWidgetItem *item = table->item(row, 0))
            item->setBackground(QColor(QLatin1String(colour)));
    }
}

// The rows selected again in multi-selection with the table's signals
// blocked; the table keeps its own mode.
void reselectQuietly(QTableWidget *table, const QList<int> &rows)
{
    const QAbstractItemView::SelectionMode mode = table->selectionMode();
    table->setSelectionMode(QAbstractItemView::MultiSelection);
    const QSignalBlocker blocker(table);
    table->clearSelection();
    for (int row : rows)
        table->selectRow(row);
    table->setSelectionMode(mode);
}

QelCanvasManager *canvasesHomePageCheckBoxes()
{
    return QelCanvasManager::Exists() ? QelCanvasManager::GetCanvasManager(nullptr) : nullptr;
}

// The results a changed listening surface leaves stale.
void clearStaleResults(QelProject *project, QelObject *object)
{
    QelCanvasManager *views = canvasesHomePageCheckBoxes();
    if (!views)
        return;
    QelObjectAssembly *group =
        object->GetPrimitiveType() == QEL_GROUPED_OBJECT ? QelObjectAssembly::FromObject(object) : nullptr;
    if (!group) {
        views->ClearPressureMapForObject({object->GetObjectGUID()});
    } else if (group->HasSystemObject()) {
        // A loudspeaker moved with the group changes the whole map.
        if (group->HasLoudSpeaker() && project->prediction && project->prediction->isPressureMapCalculated)
            views->ClearPressureMap(true);
    } else {
        group->ClearIndependetObjectsID();
        QList<QString> ids = group->GetIndependetObjectsID();
        ids.append(group->GetObjectGUID());
        views->ClearPressureMapForObject(ids);
    }
}

} // namespace

void QelHomePage::OnInventoryBoxStateChanged(QTableWidgetItem *changed)
{
    if (!changed || !ui)
        return;
    // The steps below may make the table anew around the box: it is found
    // again by its place.
    const QPersistentModelIndex place = ui->GeometryTable->model()->index(changed->row(), changed->column());
    const auto box = [this, &place] {
        return place.isValid() ? QelInventoryBoxes::At(ui->GeometryTable, place.row(), place.column()) : nullptr;
    };
    const int column = place.column();
    const int state = changed->checkState();
    const bool prediction = column == 1;
    QTableWidget *geometry = ui->GeometryTable;
    QTableWidget *loudspeakers = ui->LoudSpeakerTable;
    QTableWidget *microphones = ui->microPhonesTableWidget;
    const QList<int> geometryRows = QelInventoryRows::SelectedRows(geometry);
    // The re-selection below may switch the table to single selection; the
    // mode the user left it in comes back with the rows.
    const QAbstractItemView::SelectionMode geometryMode = geometry->selectionMode();
    const QList<int> loudspeakerRows = QelInventoryRows::SelectedRows(loudspeakers);
    const QList<int> microphoneRows = QelInventoryRows::SelectedRows(microphones);

    const QString objectId = QelInventoryBoxes::ObjectId(changed);
    QelObject *object = currentProject ? currentProject->GetObjectById(objectId) : nullptr;
    bool reselected = false;
    QelObject *previousFocus = nullptr;
    if (object && advancedProperties && !advancedProperties->IsValidObject(objectId)) {
        previousFocus = advancedProperties->GetCurFocusObject();
        const QString name = object->GetName();
        bool rowWasSelected = false;
        for (int row : geometryRows) {
            const QTableWidgetItem *item = geometry->item(row, 0);
            rowWasSelected = rowWasSelected || (item && item->text() == name);
        }
        if (geometryRows.size() >= 2 && (previousFocus || !rowWasSelected))
            advancedProperties->setCurFocusObject(object);
        const int objectRow = QelInventoryRows::RowNamed(geometry, name);
        if (objectRow >= 0) {
            if (advancedProperties->GetCurFocusObject() && geometryRows.size() >= 2)
                geometry->setSelectionMode(QAbstractItemView::SingleSelection);
            if (!rowWasSelected)
                geometry->setStyleSheet(QLatin1String(notSelectedRowStyle));
            if (geometryRows.isEmpty())
                geometry->horizontalHeader()->setHighlightSections(false);
            // With the table in single selection, the selection handler puts
            // the object into the advanced properties window.
            geometryTableGuard = true;
            paintNameCells(geometry, geometryRows, "#5a85d6");
            geometry->selectRow(objectRow);
            paintNameCells(geometry, geometryRows, "#555555");
            geometryTableGuard = false;
            reselected = true;
            if (!rowWasSelected)
                geometry->setStyleSheet(QLatin1String(selectedRowStyle));
            if (geometryRows.isEmpty())
                geometry->horizontalHeader()->setHighlightSections(true);
        }
    }

    if (object && advancedProperties) {
        // A partial click keeps the remembered per-face pattern only where
        // there is one; over uniform faces it means all of them.
        int newState = state;
        if (state != Qt::Checked && state != Qt::Unchecked)
            newState = advancedProperties->IsPartiallyChecked(column) ? Qt::PartiallyChecked : Qt::Checked;
        if (!prediction && canvasesHomePageCheckBoxes())
            canvasesHomePageCheckBoxes()->Refresh();
        if (advancedProperties->IsValidObject(objectId)) {
            QelInventoryBoxes::SetState(box(), Qt::CheckState(newState));
            advancedProperties->ToggleCheckbox(column, Qt::CheckState(newState));
            if (QelModelSpaceView *preview = advancedProperties->GetPreviewView()) {
                if (preview->isVisible())
                    advancedProperties->RenderPreview();
            }
            if (prediction) {
                if (newState != Qt::Unchecked) {
                    object->SetIsMeshed(false);
                } else {
                    if (meshWorker)
                        RemoveObjectFromMeshList(object);
                    // Unchecked faces are no listening surfaces: their meshes go.
                    currentProject->DeleteMeshFiles(object, false);
                }
            }
        } else {
            // The window shows another object: the click is not taken.
            QelInventoryBoxes::SetState(box(), Qt::CheckState(QelInventoryBoxes::PreviousState(box())));
        }
    }
    if (QTableWidgetItem *shown = box())
        QelInventoryBoxes::SetPreviousState(shown, shown->checkState());
    if (prediction)
        ToggleToolbarControls();
    if (prediction && object && advancedProperties)
        clearStaleResults(currentProject, object);

    if (reselected && geometryRows.size() == 1)
        advancedProperties->setCurFocusObject(previousFocus);
    if (geometryRows.size() >= 2) {
        geometry->setSelectionMode(geometryMode);
        reselectQuietly(geometry, geometryRows);
    } else if (geometryRows.size() == 1) {
        geometry->setSelectionMode(QAbstractItemView::SingleSelection);
        geometry->selectRow(geometryRows.first());
    }
    if (!loudspeakerRows.isEmpty())
        reselectQuietly(loudspeakers, loudspeakerRows);
    if (!microphoneRows.isEmpty())
        reselectQuietly(microphones, microphoneRows);
}

void QelHomePage::EnablePredictButton(bool enable)
{
    // The readiness is evaluated for the response viewer's channel choice,
    // even when enable is false: the predict command reads the status it
    // leaves. The choice counts as changed until this refresh has seen it.
    bool ready = false;
    if (currentProject) {
        ready = currentProject->IsConfigurationPredictable(
            measurementViewer ? measurementViewer->getSelectChannelCurrentChName() : QString(),
            measurementViewer && measurementViewer->getIsSelectChannelCurrentIndexChanged());
        if (measurementViewer)
            measurementViewer->setIsSelectChannelCurrentIndexChanged(false);
    }
    const bool predictable = enable && ready && !predictionRunning;
    if (auto *predict = qobject_cast<QPushButton *>(PredictionToolBarPart(QStringLiteral("predict")))) {
        // Setting a style sheet parses it and polishes the button again even
        // when it is the one it has: a step over many objects asks this for
        // each of them.
        const QString style = QLatin1String(predictable ? predictableStyle : plainPredictStyle);
        if (predict->styleSheet() != style)
            predict->setStyleSheet(style);
        // A microphone added while nothing could be predicted left the button
        // disabled; once the design can be predicted the user can press it again.
        if (enable && ready)
            predict->setEnabled(true);
    }
    if (QWidget *clear = PredictionToolBarPart(QStringLiteral("clear")))
        clear->setEnabled(enable);
    if (currentProject && currentProject->isPressureMapCleared)
        ShowToolBarClearButton(false);
}

void QelHomePage::RefreshInventoryTables()
{
    ui->SignalProcessorTable->viewport()->update();
    ui->LoudSpeakerTable->viewport()->update();
    EnablePredictButton(true);
}
