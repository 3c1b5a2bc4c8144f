// Which texts one column of a table widget shows, kept in step with the
// table's model, so that "is this name listed?" costs the same however many
// rows there are. A child of its table, made by the first caller of For.
// GUI thread only.
#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QVector>

class QModelIndex;
class QTableWidget;

class QelTableNameIndex : public QObject
{
    Q_OBJECT

public:
    // The index of the table's column, made on first use.
    static QelTableNameIndex *For(QTableWidget *table, int column);

    // Whether some row's item in the column has exactly this text (an empty
    // text only counts where the row has an item).
    bool Contains(const QString &text) const;

private:
    QelTableNameIndex(QTableWidget *table, int column);

    // The table's model empties itself as the table goes, after the table's
    // own destructor ran: the index then asks the half-destroyed table nothing.
    bool TableGoing() const;
    QString TextAt(int row) const;
    void Count(const QString &text, int change);
    void Rebuild();
    void OnRowsInserted(const QModelIndex &parent, int first, int last);
    void OnRowsAboutToBeRemoved(const QModelIndex &parent, int first, int last);
    void OnDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight);

    QTableWidget *table;
    int column;
    // One entry per row (empty without an item) and the rows per text.
    QVector<QString> texts;
    QVector<bool> hasItem;
    QHash<QString, int> counts;
    bool stale = false;
};
