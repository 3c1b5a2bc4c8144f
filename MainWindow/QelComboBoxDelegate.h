// The item delegate of the program's combo boxes: every entry of the list is
// 25 pixels high, whatever its text. Created without a parent by the code
// that sets up a combo box; owned by that code (or the combo box's parent).
#pragma once

#include <QItemDelegate>

class QelComboBoxDelegate : public QItemDelegate
{
    Q_OBJECT
public:
    using QItemDelegate::QItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
