#include "MainWindow/QelInventoryRows.h"

#include "MainWindow/QelProcessorNameRules.h"

#include <QApplication>
#include <QAbstractItemModel>
#include <QCheckBox>
#include <QTableWidget>
#include <QWidget>

#include <algorithm>

namespace QelInventoryRows {

FirstItems::FirstItems(const QTableWidget *watched) : table(watched)
{
    const QAbstractItemModel *model = watched ? watched->model() : nullptr;
    if (!model)
        return;
    const auto markStale = [this] { stale = true; };
    connections << QObject::connect(model, &QAbstractItemModel::rowsInserted, markStale)
                << QObject::connect(model, &QAbstractItemModel::rowsRemoved, markStale)
                << QObject::connect(model, &QAbstractItemModel::rowsMoved, markStale)
                << QObject::connect(model, &QAbstractItemModel::columnsInserted, markStale)
                << QObject::connect(model, &QAbstractItemModel::columnsRemoved, markStale)
                << QObject::connect(model, &QAbstractItemModel::columnsMoved, markStale)
                << QObject::connect(model, &QAbstractItemModel::layoutChanged, markStale)
                << QObject::connect(model, &QAbstractItemModel::modelReset, markStale)
                << QObject::connect(model, &QAbstractItemModel::dataChanged,
                                    [this](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
                                        OnDataChanged(topLeft, bottomRight);
                                    });
}

FirstItems::~FirstItems()
{
    for (const QMetaObject::Connection &connection : qAsConst(connections))
        QObject::disconnect(connection);
}

void FirstItems::Walk()
{
    stale = false;
    first.clear();
    walkedTexts.clear();
    if (!table)
        return;
    const int rows = table->rowCount();
    for (int column = 0; column < table->columnCount(); ++column) {
        for (int row = 0; row < rows; ++row) {
            QTableWidgetItem *item = table->item(row, column);
            if (!item)
                continue;
            const QString text = item->text();
            walkedTexts.insert(item, text);
            if (!first.contains(text))
                first.insert(text, item);
        }
    }
}

void FirstItems::OnDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight)
{
    if (stale || !table)
        return;
    // Only a changed text changes an answer; a flag or a colour does not.
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
        for (int column = topLeft.column(); column <= bottomRight.column(); ++column) {
            const QTableWidgetItem *item = table->item(row, column);
            // An item taken out may have been the first of its text.
            if (!item) {
                stale = true;
                return;
            }
            const auto walked = walkedTexts.constFind(item);
            if (walked == walkedTexts.cend() || *walked != item->text()) {
                stale = true;
                return;
            }
        }
    }
}

QTableWidgetItem *FirstItems::Named(const QString &name)
{
    if (!table)
        return nullptr;
    if (stale)
        Walk();
    return first.value(name, nullptr);
}

int FirstItems::RowNamed(const QString &name)
{
    const QTableWidgetItem *item = Named(name);
    return item ? item->row() : -1;
}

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

namespace {
int cellHandlersRunning = 0;
} // namespace

CellHandlerScope::CellHandlerScope()
{
    ++cellHandlersRunning;
}

CellHandlerScope::~CellHandlerScope()
{
    --cellHandlersRunning;
}

bool CellWidgetsMayGoNow()
{
    return cellHandlersRunning == 0;
}

namespace {

// The rows' check-box cells that may be deleted at once, and only while
// nothing may still be delivering an event to one of them: no cell handler
// running, no mouse button down (a press moves the focus first, and what
// leaving the old focus commits may remove this very row before the press
// reaches its box), and not the cell that holds the focus. An open editor
// (the name cell's) is left to the view's deferred delete in every case.
QList<QPointer<QWidget>> cellsToDeleteNow(const QTableWidget *table, const QList<int> &rows, bool deleteNow)
{
    QList<QPointer<QWidget>> cells;
    if (!deleteNow || !CellWidgetsMayGoNow() || QApplication::mouseButtons() != Qt::NoButton)
        return cells;
    const QWidget *focus = QApplication::focusWidget();
    for (int row : rows) {
        for (int column = 0; column < table->columnCount(); ++column) {
            QWidget *cell = table->cellWidget(row, column);
            if (cell && cell->findChild<QCheckBox *>() && cell != focus && !cell->isAncestorOf(focus))
                cells << cell;
        }
    }
    return cells;
}

// The cells go before their rows. The view's index widget of a cell deleted
// first is gone from its record (it holds it by a guarded pointer), so the
// removal leaves it alone; a cell still there when its row goes is handed a
// deferred delete, and deleting it then took that event out of the queue by
// a walk of the whole queue: emptying a table of n such rows cost n squared.
void deleteCells(const QList<QPointer<QWidget>> &cells)
{
    for (const QPointer<QWidget> &cell : cells)
        delete cell.data();
}

} // namespace

void RemoveRow(QTableWidget *table, int row, bool deleteNow)
{
    if (!table || row < 0 || row >= table->rowCount())
        return;
    deleteCells(cellsToDeleteNow(table, {row}, deleteNow));
    table->removeRow(row);
}

void RemoveRows(QTableWidget *table, QList<int> rows, bool deleteNow)
{
    if (!table || rows.isEmpty())
        return;
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    const int rowCount = table->rowCount();
    rows.erase(std::remove_if(rows.begin(), rows.end(), [rowCount](int row) { return row < 0 || row >= rowCount; }),
               rows.end());
    if (rows.isEmpty())
        return;
    deleteCells(cellsToDeleteNow(table, rows, deleteNow));
    // From the bottom up, so the rows still to go keep their numbers.
    QAbstractItemModel *model = table->model();
    for (int end = rows.size(); end > 0;) {
        int begin = end - 1;
        while (begin > 0 && rows.at(begin - 1) == rows.at(begin) - 1)
            --begin;
        model->removeRows(rows.at(begin), end - begin);
        end = begin;
    }
}

} // namespace QelInventoryRows
