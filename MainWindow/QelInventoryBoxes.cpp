#include "MainWindow/QelInventoryBoxes.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTableWidget>

#include <functional>

namespace QelInventoryBoxes {

namespace {

// Enabled for the look only: a disabled box keeps its cell enabled, so that
// a click on it reaches the table as a click on a disabled box widget did.
constexpr int EnabledRole = Qt::UserRole + 3;

// The table's signals blocked while a box changes, where it has a table.
void quietly(QTableWidgetItem *box, const std::function<void()> &change)
{
    QTableWidget *table = box->tableWidget();
    const QSignalBlocker blocked(table);
    change();
}

} // namespace

QTableWidgetItem *Make(const QString &objectId, int state)
{
    auto *box = new QTableWidgetItem;
    // Not selectable: the table's selected items stay the rows' names.
    box->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsUserTristate);
    box->setData(Qt::CheckStateRole, state);
    box->setData(ObjectIdRole, objectId);
    box->setData(PreviousStateRole, state);
    box->setData(ShownRole, true);
    box->setData(EnabledRole, true);
    return box;
}

QTableWidgetItem *At(const QTableWidget *table, int row, int column)
{
    QTableWidgetItem *item = table ? table->item(row, column) : nullptr;
    return item && item->data(Qt::CheckStateRole).isValid() ? item : nullptr;
}

QString ObjectId(const QTableWidgetItem *box)
{
    return box ? box->data(ObjectIdRole).toString() : QString();
}

int PreviousState(const QTableWidgetItem *box)
{
    return box ? box->data(PreviousStateRole).toInt() : int(Qt::Unchecked);
}

void SetState(QTableWidgetItem *box, Qt::CheckState state)
{
    if (box && box->checkState() != state)
        quietly(box, [&] { box->setCheckState(state); });
}

void SetPreviousState(QTableWidgetItem *box, int state)
{
    if (box && PreviousState(box) != state)
        quietly(box, [&] { box->setData(PreviousStateRole, state); });
}

bool IsShown(const QTableWidgetItem *box)
{
    return box && box->data(ShownRole).toBool();
}

void SetShown(QTableWidgetItem *box, bool shown)
{
    if (box && IsShown(box) != shown)
        quietly(box, [&] { box->setData(ShownRole, shown); });
}

bool IsEnabled(const QTableWidgetItem *box)
{
    return box && box->data(EnabledRole).toBool();
}

void SetEnabled(QTableWidgetItem *box, bool enabled)
{
    if (box && IsEnabled(box) != enabled)
        quietly(box, [&] { box->setData(EnabledRole, enabled); });
}

QRect Rect(const QTableWidget *table, int row, int column)
{
    const auto *delegate = table ? qobject_cast<QelInventoryBoxDelegate *>(table->itemDelegateForColumn(column)) : nullptr;
    if (!delegate)
        return {};
    return delegate->BoxRect(table->visualRect(table->model()->index(row, column)));
}

} // namespace QelInventoryBoxes

namespace {

// A box a click or a key may change: shown and enabled.
bool takesInput(const QModelIndex &index)
{
    return index.isValid() && index.data(Qt::CheckStateRole).isValid()
           && index.data(QelInventoryBoxes::ShownRole).toBool() && index.data(QelInventoryBoxes::EnabledRole).toBool();
}

// The next state, as a tristate check box takes it.
Qt::CheckState nextState(const QModelIndex &index)
{
    return Qt::CheckState((index.data(Qt::CheckStateRole).toInt() + 1) % 3);
}

} // namespace

QelInventoryBoxDelegate::QelInventoryBoxDelegate(QTableWidget *boxTable, const QList<int> &columns)
    : QStyledItemDelegate(boxTable), table(boxTable), boxColumns(columns)
{
    for (int column : columns)
        table->setItemDelegateForColumn(column, this);
    table->viewport()->installEventFilter(this);
}

QCheckBox *QelInventoryBoxDelegate::Probe() const
{
    if (!probe) {
        probe = new QCheckBox(table->viewport());
        probe->setObjectName(QStringLiteral("inventoryBoxLook"));
        probe->setTristate(true);
        probe->hide();
        probe->ensurePolished();
    }
    return probe;
}

QRect QelInventoryBoxDelegate::BoxRect(const QRect &cell) const
{
    // The box widget sat at its size hint in the middle of the cell, its
    // indicator where the style puts it within the widget.
    QCheckBox *box = Probe();
    const QSize hint = box->sizeHint();
    QStyleOptionButton option;
    option.initFrom(box);
    option.rect = QRect(QPoint(0, 0), hint);
    const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
    const QPoint corner(cell.x() + (cell.width() - hint.width()) / 2, cell.y() + (cell.height() - hint.height()) / 2);
    return indicator.translated(corner);
}

void QelInventoryBoxDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    // The cell as the table draws an empty one: selected with its row.
    QStyleOptionViewItem cell(option);
    initStyleOption(&cell, index);
    cell.features &= ~QStyleOptionViewItem::HasCheckIndicator;
    cell.text.clear();
    if (table->selectionModel() && table->selectionModel()->isSelected(index.sibling(index.row(), 0)))
        cell.state |= QStyle::State_Selected;
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
    if (!index.data(Qt::CheckStateRole).isValid() || !index.data(QelInventoryBoxes::ShownRole).toBool())
        return;

    // The box as a check box draws its indicator.
    QCheckBox *look = Probe();
    QStyleOptionButton box;
    box.initFrom(look);
    box.rect = BoxRect(option.rect);
    box.state &= ~(QStyle::State_MouseOver | QStyle::State_HasFocus);
    if (!index.data(QelInventoryBoxes::EnabledRole).toBool()) {
        box.state &= ~QStyle::State_Enabled;
        box.palette.setCurrentColorGroup(QPalette::Disabled);
    }
    switch (Qt::CheckState(index.data(Qt::CheckStateRole).toInt())) {
    case Qt::Checked:
        box.state |= QStyle::State_On;
        break;
    case Qt::PartiallyChecked:
        box.state |= QStyle::State_NoChange;
        break;
    default:
        box.state |= QStyle::State_Off;
        break;
    }
    look->style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, look);
}

bool QelInventoryBoxDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                          const QStyleOptionViewItem &, const QModelIndex &index)
{
    // The clicks on a box are taken before the table sees them (below).
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    if ((key != Qt::Key_Space && key != Qt::Key_Select) || !takesInput(index))
        return false;
    return model->setData(index, nextState(index), Qt::CheckStateRole);
}

bool QelInventoryBoxDelegate::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != table->viewport())
        return false;
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::MouseButtonRelease
        && type != QEvent::MouseMove)
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    if (type == QEvent::MouseMove)
        return boxPressed;
    const QModelIndex index = table->indexAt(mouse->pos());
    const bool inBoxColumn = boxColumns.contains(index.column());
    const bool onBox = inBoxColumn && takesInput(index) && BoxRect(table->visualRect(index)).contains(mouse->pos());
    if (type == QEvent::MouseButtonRelease && boxPressed) {
        if (mouse->button() != Qt::LeftButton)
            return true;
        boxPressed = false;
        const QPersistentModelIndex pressed = pressedBox;
        pressedBox = QPersistentModelIndex();
        if (onBox && pressed.isValid() && index == pressed) {
            table->model()->setData(index, nextState(index), Qt::CheckStateRole);
            // What the click set off may have moved the current cell; the
            // focus stays on the box, as on a box widget.
            if (table->selectionModel())
                table->selectionModel()->setCurrentIndex(pressed, QItemSelectionModel::NoUpdate);
        }
        return true;
    }
    if (!inBoxColumn)
        return false;
    if (!onBox || mouse->button() != Qt::LeftButton) {
        // Beside a box, or on one hidden or disabled, a click is one on the
        // row: the box cells themselves are no selectable items, so the
        // click goes to the row's name cell; it selects there and opens no
        // name editor (a double click is a second click).
        const QPoint onName(table->columnViewportPosition(0) + table->columnWidth(0) / 2, mouse->pos().y());
        const QEvent::Type sent = type == QEvent::MouseButtonDblClick ? QEvent::MouseButtonPress : type;
        QMouseEvent moved(sent, onName, table->viewport()->mapToGlobal(onName), mouse->button(), mouse->buttons(),
                          mouse->modifiers());
        const QAbstractItemView::EditTriggers triggers = table->editTriggers();
        table->setEditTriggers(triggers & ~QAbstractItemView::SelectedClicked);
        QCoreApplication::sendEvent(table->viewport(), &moved);
        table->setEditTriggers(triggers);
        return true;
    }
    if (type == QEvent::MouseButtonRelease)
        return true;
    // The press takes the focus to the box's cell, so that Space then works
    // the same box. What leaving the old focus commits may take the box's
    // row out: the release then finds no box.
    pressedBox = index;
    boxPressed = true;
    table->setFocus(Qt::MouseFocusReason);
    if (pressedBox.isValid() && table->selectionModel())
        table->selectionModel()->setCurrentIndex(pressedBox, QItemSelectionModel::NoUpdate);
    return true;
}
