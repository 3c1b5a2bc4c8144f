#include "MainWindow/QelInventoryRows.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPointer>
#include <QTableWidget>
#include <QTest>

#include <algorithm>
#include <functional>

// Rows taken out together (RemoveRows) leave the table as the same rows taken
// out one at a time (RemoveRow) leave it: the same names in the same order,
// the same cell widgets left, the check-box cells of the rows gone at once.
class TestInventoryRowsRemoval : public QObject
{
    Q_OBJECT

    static void fill(QTableWidget &table, int rows)
    {
        table.setColumnCount(3);
        for (int row = 0; row < rows; ++row) {
            table.insertRow(row);
            table.setItem(row, 0, new QTableWidgetItem(QStringLiteral("Object %1").arg(row)));
            for (int column = 1; column < 3; ++column) {
                auto *cell = new QWidget;
                auto *layout = new QHBoxLayout(cell);
                layout->addWidget(new QCheckBox(cell));
                table.setCellWidget(row, column, cell);
            }
        }
    }

    static QStringList names(const QTableWidget &table)
    {
        QStringList all;
        for (int row = 0; row < table.rowCount(); ++row) {
            const QTableWidgetItem *item = table.item(row, 0);
            const QWidget *cell = table.cellWidget(row, 1);
            all << (item ? item->text() : QString()) + (cell ? QStringLiteral("+") : QString());
        }
        return all;
    }

private slots:
    void removesAsOneAtATime_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QList<int>>("removed");
        QTest::newRow("none") << 5 << QList<int>{};
        QTest::newRow("all") << 6 << QList<int>{0, 1, 2, 3, 4, 5};
        QTest::newRow("first") << 4 << QList<int>{0};
        QTest::newRow("last") << 4 << QList<int>{3};
        QTest::newRow("runs and gaps") << 12 << QList<int>{1, 2, 3, 6, 9, 10};
        QTest::newRow("unordered with repeats") << 9 << QList<int>{7, 2, 7, 0, 3, 2};
        QTest::newRow("out of range ignored") << 5 << QList<int>{-1, 4, 5, 40, 1};
    }

    void removesAsOneAtATime()
    {
        QFETCH(int, rows);
        QFETCH(QList<int>, removed);
        QTableWidget together;
        QTableWidget oneByOne;
        fill(together, rows);
        fill(oneByOne, rows);

        QList<QPointer<QWidget>> goneCells;
        QList<int> descending;
        for (int row : removed) {
            if (row >= 0 && row < rows && !descending.contains(row))
                descending << row;
        }
        std::sort(descending.begin(), descending.end(), std::greater<int>());
        for (int row : qAsConst(descending)) {
            goneCells << together.cellWidget(row, 1) << together.cellWidget(row, 2);
            QelInventoryRows::RemoveRow(&oneByOne, row, true);
        }
        QelInventoryRows::RemoveRows(&together, removed, true);

        QCOMPARE(together.rowCount(), rows - descending.size());
        QCOMPARE(names(together), names(oneByOne));
        for (const QPointer<QWidget> &cell : qAsConst(goneCells))
            QVERIFY(cell.isNull());
        for (int row = 0; row < together.rowCount(); ++row)
            QVERIFY(together.cellWidget(row, 1) && together.cellWidget(row, 2)->findChild<QCheckBox *>());
        // The cells went before their rows: whatever the views posted meanwhile
        // takes none of the cells of the rows left, in either table.
        QList<QPointer<QWidget>> leftCells;
        for (const QTableWidget *table : {&together, &oneByOne}) {
            for (int row = 0; row < table->rowCount(); ++row)
                leftCells << table->cellWidget(row, 1) << table->cellWidget(row, 2);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const QPointer<QWidget> &cell : qAsConst(leftCells))
            QVERIFY(!cell.isNull());
        QCOMPARE(names(together), names(oneByOne));
        // A row whose cells are already gone is taken out as any other.
        if (together.rowCount() > 0) {
            delete together.cellWidget(0, 1);
            QelInventoryRows::RemoveRows(&together, {0}, true);
            QCOMPARE(together.rowCount(), rows - descending.size() - 1);
        }
    }
};

QTEST_MAIN(TestInventoryRowsRemoval)
#include "tst_inventory_rows_removal.moc"
