#include "MainWindow/QelTableNameIndex.h"

#include <QTableWidget>
#include <QTest>

// The index answers as a search of the column's whole texts would, whatever
// changed the table: rows added and removed anywhere, texts set with the
// table's signals blocked, items taken, the table emptied or sorted.
class TestTableNameIndex : public QObject
{
    Q_OBJECT

    static void add(QTableWidget &table, const QString &text)
    {
        const int row = table.rowCount();
        table.insertRow(row);
        table.setItem(row, 0, new QTableWidgetItem(text));
        table.setItem(row, 1, new QTableWidgetItem(QStringLiteral("Type")));
    }

    // The plain search the index stands for.
    static bool listed(const QTableWidget &table, const QString &text)
    {
        for (int row = 0; row < table.rowCount(); ++row) {
            if (table.item(row, 0) && table.item(row, 0)->text() == text)
                return true;
        }
        return false;
    }

    static void agree(const QTableWidget &table, QelTableNameIndex *index, const QStringList &texts)
    {
        for (const QString &text : texts)
            QVERIFY2(index->Contains(text) == listed(table, text), qPrintable(text));
    }

private slots:
    void followsEveryChange()
    {
        QTableWidget table(0, 2);
        add(table, QStringLiteral("Stage"));
        // Made after the first row: it reads what is there.
        QelTableNameIndex *index = QelTableNameIndex::For(&table, 0);
        QCOMPARE(QelTableNameIndex::For(&table, 0), index);
        const QStringList probes{"Stage", "Riser", "Pit", "Type", "stage", "", "Riser "};
        agree(table, index, probes);
        QVERIFY(index->Contains(QStringLiteral("Stage")));
        QVERIFY(!index->Contains(QStringLiteral("Type")));
        add(table, QStringLiteral("Riser"));
        add(table, QStringLiteral("Riser"));
        table.insertRow(0);
        agree(table, index, probes);
        // An empty row without an item is no empty name; an empty item is.
        QVERIFY(!index->Contains(QString()));
        table.setItem(0, 0, new QTableWidgetItem(QString()));
        QVERIFY(index->Contains(QString()));
        table.blockSignals(true);
        table.item(1, 0)->setText(QStringLiteral("Pit"));
        table.blockSignals(false);
        agree(table, index, probes);
        QVERIFY(!index->Contains(QStringLiteral("Stage")));
        // One of two rows of a text goes: the other still counts.
        table.removeRow(2);
        QVERIFY(index->Contains(QStringLiteral("Riser")));
        delete table.takeItem(2, 0);
        agree(table, index, probes);
        QVERIFY(!index->Contains(QStringLiteral("Riser")));
        table.setSortingEnabled(true);
        table.sortItems(0);
        table.setSortingEnabled(false);
        agree(table, index, probes);
        table.setRowCount(0);
        agree(table, index, probes);
        QVERIFY(!index->Contains(QStringLiteral("Pit")));
        add(table, QStringLiteral("Pit"));
        QVERIFY(index->Contains(QStringLiteral("Pit")));
        table.clear();
        agree(table, index, probes);
    }
};

QTEST_MAIN(TestTableNameIndex)
#include "tst_table_name_index.moc"
