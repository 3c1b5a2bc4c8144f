#include "Layers/QelTreeWidget.h"

#include "Application/QelLogWriter.h"
#include "Application/QelNotice.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "Layers/QelEditorDelegate.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Project/QelProjectSettings.h"

#include <QMouseEvent>

namespace {

void Trace(const QString &text)
{
    QelLogWriter::GetWriter()->WriteLog(QEL_LOG_DEBUG, text);
}

} // namespace

QelTreeWidget::QelTreeWidget(QWidget *parent)
    : QTreeWidget(parent)
{
    setColumnCount(4);
    setHeaderLabels({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    setHeaderHidden(true);
    auto *delegate = new QelEditorDelegate(this);
    setItemDelegate(delegate);
    connect(delegate, &QAbstractItemDelegate::closeEditor, this, &QelTreeWidget::TreeEditorClosed);
    connect(delegate, &QelEditorDelegate::activateLayer, this, &QelTreeWidget::activateLayer);
}

QelTreeWidget::~QelTreeWidget()
{
    // The rows belong to the layers, which outlive the tree at shut-down.
    if (layerManager) {
        layerManager->ClearTreeContents();
        if (layerManager->GetTreeWidget() == this)
            layerManager->SetTreeWidget(nullptr);
    }
}

void QelTreeWidget::SetLayerManager(QelLayerManager *manager)
{
    if (layerManager)
        layerManager->ClearTreeContents();
    layerManager = manager;
    if (layerManager)
        layerManager->UpdateTreeContents();
}

void QelTreeWidget::SetCurrentLayer(const QString &name, bool showLayerColours)
{
    if (layerManager)
        layerManager->SetCurrentLayer(name.toStdString(), showLayerColours);
}

bool QelTreeWidget::IsSublayerRow(const QTreeWidgetItem *row)
{
    return row && row->data(0, Qt::UserRole).toBool();
}

void QelTreeWidget::activateLayer()
{
    QTreeWidgetItem *row = currentItem();
    // A sublayer may carry a layer's name; it still names no layer.
    if (!row || !layerManager || IsSublayerRow(row))
        return;
    QelProject *project = QelProjectManager::GetCurrentInstance()->GetActiveProject();
    if (!project)
        return;
    const bool showLayerColours = project->projectSettings ? project->projectSettings->showLayerColour : true;
    SetCurrentLayer(row->text(0), showLayerColours);
}

// ---------------------------------------------------------------- adding and removing

QelReturnValue QelTreeWidget::AddNewLayer()
{
    Trace(QStringLiteral("Add new layer...Method QelTreeWidget::AddNewLayer Start"));
    QelReturnValue result = QEL_LAYER_CREATION_FAILED;
    if (layerManager) {
        QelLayer *layer = layerManager->CreateNewLayer(result, false, false, std::string(), std::string(), false);
        if (layer)
            emit LayerManagerNotification(QString::fromStdString(layer->GetLayerName()), QString(), 1);
    }
    Trace(QStringLiteral("Method QelTreeWidget::AddNewLayer End"));
    return result;
}

QelReturnValue QelTreeWidget::RemoveLayer(const QString &name)
{
    Trace(QStringLiteral("Remove the layer... Method QelTreeWidget::RemoveLayer Start"));
    const std::string layerName = name.toStdString();
    QelLayer *layer = layerManager ? layerManager->GetLayerWithName(layerName) : nullptr;
    QTreeWidgetItem *row = layer ? layer->GetTreeWidgetItem() : nullptr;
    const int at = row ? indexOfTopLevelItem(row) : -1;
    if (at < 0) {
        Trace(QStringLiteral("Method QelTreeWidget::RemoveLayer End"));
        return QEL_LAYER_NOT_FOUND;
    }
    // Other layers' rows decide whether one remains; the layer's own
    // sublayer rows go with it.
    const bool layerBelow = at + 1 < topLevelItemCount();
    const bool layerAbove = at > 0;
    const QModelIndex current = currentIndex();
    QModelIndex chosen;
    if (layerBelow) {
        chosen = indexBelow(current);
        // A first sublayer row below is the removed drawing layer's own.
        if (chosen.isValid() && chosen.row() == 0)
            chosen = indexAbove(current);
    } else if (layerAbove) {
        chosen = indexAbove(current);
    } else {
        return QEL_LAYER_DEFAULT;
    }
    // Kept across the removal: a plain index would point at whatever row
    // moved into its place.
    const QPersistentModelIndex next(chosen);

    if (layerManager->IsLayerDeletable(layerName))
        emit LayerManagerNotification(name, QString(), 0);
    const QelReturnValue result = layerManager->RemoveLayer(layerName);
    if (result == QEL_LAYER_REMOVED) {
        QTreeWidgetItem *nextRow = next.isValid() ? itemFromIndex(next) : nullptr;
        if (nextRow && IsSublayerRow(nextRow)) {
            if (QTreeWidgetItem *drawingRow = nextRow->parent())
                SetCurrentLayer(drawingRow->text(0), true);
        } else if (nextRow) {
            setCurrentItem(nextRow);
        }
        activateLayer();
    }
    return result;
}

// ---------------------------------------------------------------- toggles

QelReturnValue QelTreeWidget::ToggleBoolItem(const QString &layerName, int column, bool dxf, bool skp,
                                             const QString &sublayer)
{
    if (!layerManager)
        return QEL_LAYER_TREE_REFUSED;
    if (column == 2)
        return layerManager->ToggleDisplay(layerName.toStdString(), dxf, skp, sublayer.toStdString());
    if (column == 1)
        return layerManager->ToggleLock(layerName.toStdString(), dxf, skp, sublayer.toStdString());
    return QEL_LAYER_TREE_REFUSED;
}

void QelTreeWidget::NotifyInternalChange()
{
    emit toggleColumnTriggered(currentItem(), 0);
}

// ---------------------------------------------------------------- renaming in place

bool QelTreeWidget::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    const bool wasEditing = state() == QAbstractItemView::EditingState;
    const bool handled = QTreeWidget::edit(index, trigger, event);
    // An editor opened with the edit key comes without a double-click: the
    // name to fall back on is the edited row's, never an older row's.
    if (handled && !wasEditing && state() == QAbstractItemView::EditingState && index.column() == 0)
        previousName = index.data(Qt::DisplayRole).toString();
    return handled;
}

void QelTreeWidget::TreeEditorClosed(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    Q_UNUSED(hint);
    TreeEditorCreated(editor);
}

void QelTreeWidget::TreeEditorCreated(QWidget *editor)
{
    Q_UNUSED(editor);
    Trace(QStringLiteral("Creation of tree editor... Method QelTreeWidget::TreeEditorCreated Start"));
    QTreeWidgetItem *row = currentItem();
    QelLayer *layer = layerManager ? layerManager->GetLayerWithName(previousName.toStdString()) : nullptr;
    if (row && layer) {
        const QString newName = row->text(0).trimmed();
        if (newName.isEmpty()) {
            row->setText(0, previousName);
            return;
        }
        if (newName.toStdString() == layer->GetLayerName()) {
            row->setText(0, newName);
        } else {
            const QelReturnValue result = layerManager->ChangeLayerName(layer->GetLayerName(), newName.toStdString());
            if (result == QEL_LAYER_DONE) {
                row->setText(0, newName);
                emit LayerManagerNotification(previousName.trimmed(), newName, 2);
            } else {
                row->setText(0, previousName);
                if (result == QEL_LAYER_NOT_REGISTERED)
                    QelNotice::Show(QEL_MESSAGE_ERROR, QStringLiteral("Failed to fetch layer"), QString());
                else if (result == QEL_LAYER_NAME_EXISTS)
                    QelNotice::Show(QEL_MESSAGE_WARNING,
                                               QStringLiteral("Layer with the new name already exists"), QString());
            }
        }
    }
    Trace(QStringLiteral("Method QelTreeWidget::TreeEditorCreated End"));
}

// ---------------------------------------------------------------- mouse

int QelTreeWidget::ColumnUnder(const QMouseEvent *event) const
{
    return columnAt(qRound(event->localPos().x()));
}

void QelTreeWidget::mousePressEvent(QMouseEvent *event)
{
    const int column = ColumnUnder(event);
    if (column == 1 || column == 2) {
        // Lock and visibility are the main window's to decide; the current
        // row stays where it is.
        emit toggleColumnTriggered(itemAt(event->pos()), column);
    } else if (column == 0 && event->modifiers() == Qt::NoModifier) {
        QTreeWidgetItem *row = itemAt(event->pos());
        if (editing && row && row == currentItem()) {
            activateLayer();
            editing = false;
        }
        QTreeWidget::mousePressEvent(event);
    }
    if (event->button() == Qt::RightButton)
        emit layerHelpClicked(event);
}

void QelTreeWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (ColumnUnder(event) == 0 && event->modifiers() == Qt::NoModifier)
        QTreeWidget::mouseReleaseEvent(event);
}

void QelTreeWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (ColumnUnder(event) == 0)
        QTreeWidget::mouseMoveEvent(event);
}

void QelTreeWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTreeWidgetItem *row = itemAt(event->pos());
    if (ColumnUnder(event) != 0 || !row)
        return;
    previousName = row->text(0);
    editing = true;
    QTreeWidget::mouseDoubleClickEvent(event);
}
