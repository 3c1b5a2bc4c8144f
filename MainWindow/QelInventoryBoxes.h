// The geometry table's Prediction and Through boxes: check-state items drawn
// and clicked by a delegate, not a check-box widget per cell (thousands of
// rows made thousands of widgets, each polished under the window's style
// sheets as it was made and shown). The box is centred in its cell and drawn
// as the style draws a check box; a click on it, or Space on the table's
// current cell, moves it to the next of its three states as a tristate check
// box does, and the table reports the change as an item change. A press on
// the box neither selects the row nor reaches the table's click handlers, as
// a press on a box widget did not; a click beside the box, on a hidden box or
// on a disabled one, reaches the table as before. GUI thread only.
#pragma once

#include <QPersistentModelIndex>
#include <QPointer>
#include <QRect>
#include <QStyledItemDelegate>

class QCheckBox;
class QTableWidget;
class QTableWidgetItem;

namespace QelInventoryBoxes {

// The object a box stands for and the state it showed before its last change.
constexpr int ObjectIdRole = Qt::UserRole;
constexpr int PreviousStateRole = Qt::UserRole + 1;
// False for a box kept out of sight (a group without systems has none).
constexpr int ShownRole = Qt::UserRole + 2;

// A new box item for the object's row, in state (a Qt::CheckState).
QTableWidgetItem *Make(const QString &objectId, int state);

// The box of cell (row, column), or null where the cell holds none.
QTableWidgetItem *At(const QTableWidget *table, int row, int column);

QString ObjectId(const QTableWidgetItem *box);
int PreviousState(const QTableWidgetItem *box);

// The box's state, or its remembered previous state, changed with the
// table's signals blocked.
void SetState(QTableWidgetItem *box, Qt::CheckState state);
void SetPreviousState(QTableWidgetItem *box, int state);

bool IsShown(const QTableWidgetItem *box);
void SetShown(QTableWidgetItem *box, bool shown);
bool IsEnabled(const QTableWidgetItem *box);
void SetEnabled(QTableWidgetItem *box, bool enabled);

// Where the box of cell (row, column) is drawn, in the table's viewport.
QRect Rect(const QTableWidget *table, int row, int column);

} // namespace QelInventoryBoxes

// Draws the boxes of its table's box columns and takes their clicks and keys.
class QelInventoryBoxDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    // Becomes the delegate of the given columns of table, its Qt child.
    QelInventoryBoxDelegate(QTableWidget *table, const QList<int> &columns);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // The box's place in a cell: where a check box centred in the cell
    // draws its indicator.
    QRect BoxRect(const QRect &cell) const;

protected:
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A check box never shown, polished as a cell's box widget was: the
    // boxes take its size, place and look from it.
    QCheckBox *Probe() const;

    QTableWidget *table;
    mutable QPointer<QCheckBox> probe;
    QList<int> boxColumns;
    // The box a press went to, kept until its release (invalid once its
    // row is gone), and whether a press on a box is held.
    QPersistentModelIndex pressedBox;
    bool boxPressed = false;
};
