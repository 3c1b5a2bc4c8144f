// The layer manager's side of the layer tree: rows, the current layer, colour
// swatches and the lock and visibility toggles.
#include "Layers/QelLayerManager.h"

#include "Layers/QelLayer.h"
#include "Layers/QelTreeWidget.h"
#include "Project/QelProject.h"
#include "Undo/QelActionExecution.h"

#include <QColor>
#include <QItemSelectionModel>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTimer>
#include <QTreeWidgetItem>

namespace {

QString SwatchStyle(const QColor &colour)
{
    return QStringLiteral("background-color: ") + colour.name() + QStringLiteral("; border-radius: 0px;");
}

bool IsDrawingLayer(const QelLayer *layer)
{
    return layer->HasDXFModel() || layer->HasSKPModel();
}

// A layer row may be renamed in place unless it is "Layer 0" or a drawing layer.
bool ListRowEditable(const QelLayer *layer, bool drawing)
{
    return layer->GetLayerName() != "Layer 0" && !drawing;
}

// A layer row in the tree's layout, mirroring the layer's flags.
QTreeWidgetItem *NewLayerRow(QelLayer *layer, bool editable)
{
    auto *row = new QTreeWidgetItem;
    row->setText(0, QString::fromStdString(layer->GetLayerName()));
    row->setSizeHint(1, QSize(20, 20));
    row->setSizeHint(2, QSize(20, 20));
    if (editable)
        row->setFlags(row->flags() | Qt::ItemIsEditable);
    layer->SetTreeWidgetItem(row);
    layer->ShowFlagsOnRow();
    return row;
}

// The tree scrolls to its last row once the rows of a read are in: a scroll
// lays the whole tree out, and one per layer made an older project of 3,000
// layers take minutes. Scrolls asked for before the event loop runs again
// are one.
void ScrollTreeToBottomSoon(QTreeWidget *tree)
{
    static const char pending[] = "keldScrollToBottomPending";
    if (!tree || tree->property(pending).toBool())
        return;
    tree->setProperty(pending, true);
    QPointer<QTreeWidget> held(tree);
    QTimer::singleShot(0, tree, [held] {
        if (!held)
            return;
        held->setProperty(pending, false);
        held->scrollToBottom();
    });
}

} // namespace

void QelLayerManager::BuildNewLayerRow(QelLayer *layer, bool drawing, bool makeCurrent, bool belowCurrentRow)
{
    QTreeWidgetItem *row = NewLayerRow(layer, ListRowEditable(layer, drawing));
    // Right below the current row (at the top without one) when the layer was
    // placed after that row's layer; otherwise it went to the end of the order.
    const int at = belowCurrentRow ? treeWidget->currentIndex().row() + 1 : treeWidget->topLevelItemCount();
    treeWidget->insertTopLevelItem(at, row);
    if (makeCurrent) {
        treeWidget->setCurrentItem(row);
        row->setSelected(true);
    }
    if (drawing) {
        auto *blank = new QWidget;
        blank->setStyleSheet(QStringLiteral("background:transparent;"));
        treeWidget->setItemWidget(row, 3, blank);
    } else {
        auto *swatch = new QPushButton;
        swatch->setFixedSize(30, 20);
        swatch->setStyleSheet(SwatchStyle(QelLayer::EightBitColour(layer->GetLayerColor())));
        treeWidget->setItemWidget(row, 3, swatch);
    }
    ScrollTreeToBottomSoon(treeWidget);
}

void QelLayerManager::BuildAddedLayerRow(QelLayer *layer, const std::string &previousName)
{
    // Found before the new row is given to the layer, in case the previous
    // name is the layer's own.
    QelLayer *previous = GetLayerWithName(previousName);
    const int previousRow =
        previous && previous->GetTreeWidgetItem() ? treeWidget->indexOfTopLevelItem(previous->GetTreeWidgetItem()) : -1;
    // The row is complete before it goes in: nothing listens to the tree's item signals.
    QTreeWidgetItem *row = NewLayerRow(layer, true);
    row->setData(3, Qt::BackgroundRole, QelLayer::EightBitColour(layer->GetLayerColor()));
    if (previousRow >= 0)
        treeWidget->insertTopLevelItem(previousRow + 1, row);
    else
        treeWidget->addTopLevelItem(row);
    treeWidget->setCurrentItem(row);
}

void QelLayerManager::SelectRow(QelLayer *layer)
{
    QTreeWidgetItem *row = layer->GetTreeWidgetItem();
    if (!treeWidget || !row || row->treeWidget() != treeWidget)
        return;
    treeWidget->setCurrentItem(row);
    row->setSelected(true);
}

// ---------------------------------------------------------------- current layer

void QelLayerManager::SetCurrentLayer(QelLayer *layer)
{
    if (!layer)
        return;
    if (currentLayer) {
        if (treeWidget)
            treeWidget->clearSelection();
        currentLayer->SetDefaultColorToObjects();
    }
    currentLayer = layer;
    if (!IsDrawingLayer(layer))
        activeLayer = layer;
    SelectRow(layer);
}

void QelLayerManager::SetCurrentLayer(const std::string &name, const bool &showLayerColours)
{
    QelLayer *layer = GetLayerWithName(name);
    if (!layer)
        return;
    if (currentLayer) {
        if (treeWidget)
            treeWidget->clearSelection();
        if (showLayerColours)
            currentLayer->SetLayerColorToObjects();
        else
            currentLayer->SetDefaultColorToObjects();
    }
    currentLayer = layer;
    if (!IsDrawingLayer(layer)) {
        activeLayer = layer;
        if (showLayerColours)
            layer->SetLayerColorToObjects();
        else
            layer->SetDefaultColorToObjects();
    }
    SelectRow(layer);
}

// ---------------------------------------------------------------- colour

void QelLayerManager::SetLayerColor(QelLayer *layer, const QColor &colour)
{
    if (!layer || !treeWidget || !layer->GetTreeWidgetItem() || IsDrawingLayer(layer))
        return;
    auto *swatch = new QPushButton;
    swatch->setStyleSheet(SwatchStyle(colour));
    treeWidget->setItemWidget(layer->GetTreeWidgetItem(), 3, swatch);
}

void QelLayerManager::UpdateLayerColor(const std::string &name)
{
    if (QelLayer *layer = GetLayerWithName(name))
        layer->SetLayerColorToObjects();
}

// ---------------------------------------------------------------- toggles

QelReturnValue QelLayerManager::ToggleLock(const std::string &name, const bool &dxf, const bool &skp,
                                           const std::string &sublayer)
{
    QelLayer *layer = GetLayerWithName(name);
    if (!layer)
        return QEL_LAYER_NOT_FOUND;
    if (layer->ToggleLock(dxf, skp, sublayer))
        RecordToggle(layer, QEL_LAYER_UNDO_REDO_LOCK, dxf, skp, sublayer);
    return QEL_LAYER_DONE;
}

QelReturnValue QelLayerManager::ToggleDisplay(const std::string &name, const bool &dxf, const bool &skp,
                                              const std::string &sublayer)
{
    QelLayer *layer = GetLayerWithName(name);
    if (!layer)
        return QEL_LAYER_NOT_FOUND;
    bool throughSurface = false;
    if (layer->ToggleVisibility(throughSurface, dxf, skp, sublayer))
        RecordToggle(layer, QEL_LAYER_UNDO_REDO_VISIBILITY, dxf, skp, sublayer);
    return QEL_LAYER_DONE;
}

void QelLayerManager::RecordToggle(QelLayer *layer, QelLayerUndoRedoType type, const bool &dxf, const bool &skp,
                                   const std::string &sublayer)
{
    // The toggle is undone in the project that owns the layer, whichever
    // project is active; states restored while a project is built from its
    // saved properties are not edits.
    if (!project || project->getIsObjCreatedFromSavedProp())
        return;
    project->getActionExe()->RecordLayer(layer, type, dxf, skp, sublayer);
}

// ---------------------------------------------------------------- the tree

void QelLayerManager::UpdateTreeContents()
{
    if (!treeWidget)
        return;
    // The rows missing from the tree go in with one insertion: the view lays
    // all its rows out again after each insertion, so a row at a time costs
    // the square of the number of layers.
    const std::vector<QelLayer *> layers = GetLayerList();
    QList<QTreeWidgetItem *> missing;
    for (QelLayer *layer : layers) {
        QTreeWidgetItem *row = layer->GetTreeWidgetItem();
        // A layer made while no tree was attached gets its row now.
        if (!row)
            row = NewLayerRow(layer, ListRowEditable(layer, IsDrawingLayer(layer)));
        if (!row->treeWidget())
            missing << row;
    }
    treeWidget->addTopLevelItems(missing);
    for (QelLayer *layer : layers) {
        QTreeWidgetItem *row = layer->GetTreeWidgetItem();
        treeWidget->expandItem(row);
        const QColor colour = QelLayer::EightBitColour(layer->GetLayerColor());
        SetLayerColor(layer, colour);
        layer->SetLayerColor(colour.red() / 255.0, colour.green() / 255.0, colour.blue() / 255.0,
                             colour.alpha() / 255.0);
    }
}

void QelLayerManager::BuildMissingTreeRows()
{
    if (!treeWidget)
        return;
    // One insertion for all: the view lays all its rows out again after each.
    QList<QTreeWidgetItem *> missing;
    std::vector<QelLayer *> added;
    for (QelLayer *layer : GetLayerList()) {
        QTreeWidgetItem *row = layer->GetTreeWidgetItem();
        if (row && row->treeWidget())
            continue;
        if (!row)
            row = NewLayerRow(layer, ListRowEditable(layer, IsDrawingLayer(layer)));
        missing << row;
        added.push_back(layer);
    }
    treeWidget->addTopLevelItems(missing);
    for (QelLayer *layer : added) {
        if (IsDrawingLayer(layer)) {
            auto *blank = new QWidget;
            blank->setStyleSheet(QStringLiteral("background:transparent;"));
            treeWidget->setItemWidget(layer->GetTreeWidgetItem(), 3, blank);
        } else {
            SetLayerColor(layer, QelLayer::EightBitColour(layer->GetLayerColor()));
        }
    }
}

void QelLayerManager::ClearTreeContents()
{
    if (!treeWidget)
        return;
    // The rows are taken from the last up: finding each row and taking it
    // from the front cost a pass over the tree per layer, minutes for 3,000.
    QSet<const QTreeWidgetItem *> rows;
    for (QelLayer *layer : GetLayerList()) {
        const QTreeWidgetItem *row = layer->GetTreeWidgetItem();
        if (row && row->treeWidget() == treeWidget)
            rows.insert(row);
    }
    // Nor does the current row follow each row taken out, laying the tree
    // out each time: the rows go without one.
    if (!rows.isEmpty() && treeWidget->selectionModel()) {
        treeWidget->selectionModel()->clearSelection();
        treeWidget->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
    for (int index = treeWidget->topLevelItemCount() - 1; index >= 0 && !rows.isEmpty(); --index) {
        if (rows.remove(treeWidget->topLevelItem(index)))
            treeWidget->takeTopLevelItem(index);
    }
}
