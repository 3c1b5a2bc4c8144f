/*
 * Fixes the size hint, ignoring the style option and the index.
 */
#include "MainWindow/QelComboBoxDelegate.h"

QSize QelComboBoxDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return QSize(10, 25);
}
