#include "MainWindow/QelInventoryRows.h"

#include "MainWindow/QelProcessorNameRules.h"

#include <QTableWidget>

#include <algorithm>

namespace QelInventoryRows {

QList<QTableWidgetItem *> ItemsNamed(const QTableWidget *table, const QString &name)
{
    QList<QTableWidgetItem *> items;
    if (!table)
        return items;
    const int rows = table->rowCount();
    for (int column = 0; column < table->columnCount(); ++column) {
        for (int row = 0; row < rows; ++row) {
            QTableWidgetItem *item = table->item(row, column);
            if (item && item->text() == name)
                items << item;
        }
    }
    return items;
}

QTableWidgetItem *FirstItemNamed(const QTableWidget *table, const QString &name)
{
    // A plain scan that stops at the first match: the fill of a large
    // project stays close to linear.
    if (!table)
        return nullptr;
    const int rows = table->rowCount();
    for (int column = 0; column < table->columnCount(); ++column) {
        for (int row = 0; row < rows; ++row) {
            QTableWidgetItem *item = table->item(row, column);
            if (item && item->text() == name)
                return item;
        }
    }
    return nullptr;
}

int RowNamed(const QTableWidget *table, const QString &name)
{
    const QTableWidgetItem *item = FirstItemNamed(table, name);
    return item ? item->row() : -1;
}

bool SelectRowNamed(QTableWidget *table, const QString &name)
{
    const QTableWidgetItem *item = FirstItemNamed(table, name);
    if (!item)
        return false;
    if (!item->isSelected())
        table->selectRow(item->row());
    return true;
}

QList<int> SelectedRows(const QTableWidget *table)
{
    QList<int> rows;
    if (!table)
        return rows;
    for (const QTableWidgetItem *item : table->selectedItems()) {
        if (!rows.contains(item->row()))
            rows << item->row();
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

bool HandRenameToRow(QTableWidget *table, const QString &oldName, const QString &newName, QString &remembered)
{
    const QList<QTableWidgetItem *> matches = ItemsNamed(table, oldName);
    if (matches.size() != 1)
        return false;
    remembered = oldName;
    matches.first()->setText(newName);
    return true;
}

bool IsColumnArrayProcessorRow(const QTableWidget *processors, int row)
{
    const QTableWidgetItem *type = processors ? processors->item(row, 1) : nullptr;
    if (!type)
        return false;
    return QelProcessorNameRules::IsColumnArrayType(type->text());
}

QString LoudspeakerTableStyle(bool rowsSelected)
{
    return QStringLiteral("QTableWidget{text-align:left;border-top:none;} QHeaderView::section {font-weight: ")
           + (rowsSelected ? QStringLiteral("bold") : QStringLiteral("normal")) + QStringLiteral(";}");
}

void SetLoudspeakerTableStyle(QTableWidget *table, bool rowsSelected)
{
    const QString style = LoudspeakerTableStyle(rowsSelected);
    if (table && table->styleSheet() != style)
        table->setStyleSheet(style);
}

} // namespace QelInventoryRows
