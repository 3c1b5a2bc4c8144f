// How the main window finds an object's row in an inventory table: by the
// whole text of an item, case-sensitive, in any column. The tables keep no
// kind or identity of their own; the first match in the table's own search
// order (columns first, rows top to bottom within a column) is the row.
#pragma once

#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QString>

class QModelIndex;
class QTableWidget;
class QTableWidgetItem;

namespace QelInventoryRows {

// FirstItemNamed for a pass that looks up many names in one table: the first
// item of each text, in the same search order, from one walk of the table.
// What the pass does to the table meanwhile is followed: rows inserted,
// removed or moved, and any item whose text changed, make the next look-up
// walk the table again; other changes (flags, hidden rows, cell widgets)
// keep the answers. GUI thread only; made and used within one pass.
class FirstItems
{
public:
    explicit FirstItems(const QTableWidget *table);
    ~FirstItems();
    FirstItems(const FirstItems &) = delete;
    FirstItems &operator=(const FirstItems &) = delete;

    // As FirstItemNamed(table, name).
    QTableWidgetItem *Named(const QString &name);
    // As RowNamed(table, name).
    int RowNamed(const QString &name);

private:
    void Walk();
    void OnDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight);

    QPointer<const QTableWidget> table;
    QList<QMetaObject::Connection> connections;
    QHash<QString, QTableWidgetItem *> first;
    // The text each item had at the walk.
    QHash<const QTableWidgetItem *, QString> walkedTexts;
    bool stale = true;
};

// Every item whose whole text is name, in the table's search order.
QList<QTableWidgetItem *> ItemsNamed(const QTableWidget *table, const QString &name);
// The first of them, or null.
QTableWidgetItem *FirstItemNamed(const QTableWidget *table, const QString &name);
// The row of the first of them, or -1.
int RowNamed(const QTableWidget *table, const QString &name);
// Selects the row of the first item named so unless that item is selected
// already; false when the table has no such item.
bool SelectRowNamed(QTableWidget *table, const QString &name);

// The selected rows, each once and top to bottom (a row whose type cell is
// disabled gives one selected item, others one per cell).
QList<int> SelectedRows(const QTableWidget *table);
// Another window renamed an object: the one item whose text is oldName takes
// newName, after remembered takes oldName, so that the table's item-changed
// handler sees the rename. False, changing nothing, when no item or several
// are named so.
bool HandRenameToRow(QTableWidget *table, const QString &oldName, const QString &newName, QString &remembered);
// Whether the processor table's row is a column array's built-in processor:
// its type (column 1) is one of the column-array models.
bool IsColumnArrayProcessorRow(const QTableWidget *processors, int row);
// The loudspeaker table's style: its header bold while rows are selected.
QString LoudspeakerTableStyle(bool rowsSelected);
// Gives the table that style; a table that has it already is left alone
// (setting a style sheet, even the same text, repolishes the whole table).
void SetLoudspeakerTableStyle(QTableWidget *table, bool rowsSelected);

// Takes the row out of the table. The view hands each cell widget of a row
// it loses to deleteLater; while a large inventory is emptied and filled
// again those thousands of deferred deletes stand in the event queue, and
// every layout request posted meanwhile walks the whole queue. With
// deleteNow the row's check-box cells are deleted at once instead, unless one
// of them may still be running code of its own further up the stack or be
// about to receive an event (see RemoveRow).
void RemoveRow(QTableWidget *table, int row, bool deleteNow);
// As RemoveRow for each of rows (any order, repeats ignored), each run of
// adjacent rows taken out in one step.
void RemoveRows(QTableWidget *table, QList<int> rows, bool deleteNow);

// Stands while a cell widget of an inventory table handles a signal of its
// own: rows taken out meanwhile leave their cell widgets to deferred
// deletes, as the view would (CellWidgetsMayGoNow is false).
class CellHandlerScope
{
public:
    CellHandlerScope();
    ~CellHandlerScope();
    CellHandlerScope(const CellHandlerScope &) = delete;
    CellHandlerScope &operator=(const CellHandlerScope &) = delete;
};
bool CellWidgetsMayGoNow();

} // namespace QelInventoryRows
