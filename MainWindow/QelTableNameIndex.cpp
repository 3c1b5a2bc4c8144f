/*
 * Answers whether a table column holds a text by looking up a count per text instead of scanning
 * the rows. It mirrors the column row by row, since after a change the table no longer has the old
 * text whose count must fall. Model signals for inserted, removed and changed rows adjust mirror
 * and counts; wider changes rebuild both.
 */
#include "MainWindow/QelTableNameIndex.h"

#include <QTableWidget>

// The index is a child of the table, named after its column, so a second call for the same column
// finds the first one's index and the table deletes it.
QelTableNameIndex *QelTableNameIndex::For(QTableWidget *table, int column)
{
    const QString name = QStringLiteral("nameIndex%1").arg(column);
    if (auto *index = table->findChild<QelTableNameIndex *>(name, Qt::FindDirectChildrenOnly))
        return index;
    auto *index = new QelTableNameIndex(table, column);
    index->setObjectName(name);
    return index;
}

QelTableNameIndex::QelTableNameIndex(QTableWidget *table, int column)
    : QObject(table), table(table), column(column)
{
    QAbstractItemModel *model = table->model();
    connect(model, &QAbstractItemModel::rowsInserted, this, &QelTableNameIndex::OnRowsInserted);
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, &QelTableNameIndex::OnRowsAboutToBeRemoved);
    // Acts only when OnRowsAboutToBeRemoved could not adjust the mirror and left it stale.
    connect(model, &QAbstractItemModel::rowsRemoved, this, [this] {
        if (stale)
            Rebuild();
    });
    connect(model, &QAbstractItemModel::dataChanged, this, &QelTableNameIndex::OnDataChanged);
    // Whatever moves rows as a whole (sorting, a reset, new columns).
    connect(model, &QAbstractItemModel::modelReset, this, &QelTableNameIndex::Rebuild);
    connect(model, &QAbstractItemModel::columnsInserted, this, &QelTableNameIndex::Rebuild);
    connect(model, &QAbstractItemModel::columnsRemoved, this, &QelTableNameIndex::Rebuild);
    connect(model, &QAbstractItemModel::rowsMoved, this, &QelTableNameIndex::Rebuild);
    connect(model, &QAbstractItemModel::layoutChanged, this, &QelTableNameIndex::Rebuild);
    Rebuild();
}

bool QelTableNameIndex::Contains(const QString &text) const
{
    // A change the model did not announce row by row.
    if (stale || texts.size() != table->rowCount())
        const_cast<QelTableNameIndex *>(this)->Rebuild();
    if (!text.isEmpty())
        return counts.value(text) > 0;
    // Empty texts are not counted, so they are looked up row by row. A cell without an item does
    // not count as an empty text.
    for (int row = 0; row < texts.size(); ++row) {
        if (hasItem[row] && texts[row].isEmpty())
            return true;
    }
    return false;
}

// Once the QTableWidget destructor has run, the parent no longer casts to that type. Handlers
// called by late model signals then return before touching the table.
bool QelTableNameIndex::TableGoing() const
{
    return !qobject_cast<const QTableWidget *>(parent());
}

QString QelTableNameIndex::TextAt(int row) const
{
    const QTableWidgetItem *item = table->item(row, column);
    return item ? item->text() : QString();
}

// Duplicates are why this counts: with "A" in two rows, removing one takes the count from 2 to 1
// and "A" is still found. Entries that reach 0 are dropped, so old texts do not pile up.
void QelTableNameIndex::Count(const QString &text, int change)
{
    if (text.isEmpty())
        return;
    int &count = counts[text];
    count += change;
    if (count <= 0)
        counts.remove(text);
}

void QelTableNameIndex::Rebuild()
{
    if (TableGoing())
        return;
    stale = false;
    texts.clear();
    hasItem.clear();
    counts.clear();
    for (int row = 0; row < table->rowCount(); ++row) {
        texts << TextAt(row);
        hasItem << (table->item(row, column) != nullptr);
        Count(texts.last(), 1);
    }
}

void QelTableNameIndex::OnRowsInserted(const QModelIndex &parent, int first, int last)
{
    if (TableGoing())
        return;
    // first may equal the mirror's size, which is an append. Beyond that the mirror has missed
    // rows and is read anew.
    if (parent.isValid() || first < 0 || first > texts.size()) {
        Rebuild();
        return;
    }
    // Ascending order puts each entry at its final index, as the table already holds the new rows.
    for (int row = first; row <= last; ++row) {
        texts.insert(row, TextAt(row));
        hasItem.insert(row, table->item(row, column) != nullptr);
        Count(texts[row], 1);
    }
}

void QelTableNameIndex::OnRowsAboutToBeRemoved(const QModelIndex &parent, int first, int last)
{
    if (parent.isValid() || first < 0 || last >= texts.size()) {
        // Rebuilt once the rows are gone.
        stale = true;
        return;
    }
    // The counts are lowered first because they need the texts that the next step removes. For
    // first 2 and last 4, three entries go.
    for (int row = first; row <= last; ++row)
        Count(texts[row], -1);
    texts.remove(first, last - first + 1);
    hasItem.remove(first, last - first + 1);
}

void QelTableNameIndex::OnDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight)
{
    if (TableGoing())
        return;
    // The changed block lies wholly to the right or left of the watched column.
    if (topLeft.column() > column || bottomRight.column() < column)
        return;
    if (bottomRight.row() >= texts.size()) {
        Rebuild();
        return;
    }
    for (int row = qMax(0, topLeft.row()); row <= bottomRight.row(); ++row) {
        const QString now = TextAt(row);
        // The old text is uncounted before it is overwritten. An unchanged text is taken off and
        // added again, which leaves its count as it was.
        Count(texts[row], -1);
        texts[row] = now;
        hasItem[row] = table->item(row, column) != nullptr;
        Count(now, 1);
    }
}
