#include "Application/QelTableRowBatch.h"

#include <QApplication>
#include <QCheckBox>
#include <QTableWidget>
#include <QTest>

#include <memory>

// Rows with cell widgets put into a shown table inside a batch end up where
// rows put in one by one do, every cell widget on its cell; a batch inside a
// batch holds nothing; after the batch the table answers inserted rows as
// before; rows taken out during a batch and a table gone before its batch
// ends are no trouble.
class TestTableRowBatch : public QObject
{
    Q_OBJECT

    static std::unique_ptr<QTableWidget> shownTable()
    {
        auto table = std::make_unique<QTableWidget>(0, 3);
        table->resize(320, 240);
        table->show();
        return table;
    }

    // A row as the inventory makes it: a name and two boxes, every third hidden.
    static void addRow(QTableWidget &table, int row, const QString &name)
    {
        table.insertRow(row);
        table.setItem(row, 0, new QTableWidgetItem(name));
        table.setCellWidget(row, 1, new QCheckBox);
        table.setCellWidget(row, 2, new QCheckBox);
        table.setRowHidden(row, row % 3 == 2);
    }

    static void fill(QTableWidget &table, int rows)
    {
        for (int row = 0; row < rows; ++row)
            addRow(table, table.rowCount(), QStringLiteral("Object %1").arg(row));
    }

    // The first cell widget away from its cell, or nothing.
    static QString misplaced(const QTableWidget &table)
    {
        for (int row = 0; row < table.rowCount(); ++row) {
            for (int column : {1, 2}) {
                const QWidget *cell = table.cellWidget(row, column);
                if (!cell)
                    return QStringLiteral("row %1 column %2 has no widget").arg(row).arg(column);
                const QRect wanted = table.visualRect(table.model()->index(row, column));
                if (!table.isRowHidden(row) && cell->geometry() != wanted)
                    return QStringLiteral("row %1 column %2 at %3,%4 %5x%6, its cell at %7,%8 %9x%10")
                        .arg(row)
                        .arg(column)
                        .arg(cell->x())
                        .arg(cell->y())
                        .arg(cell->width())
                        .arg(cell->height())
                        .arg(wanted.x())
                        .arg(wanted.y())
                        .arg(wanted.width())
                        .arg(wanted.height());
            }
        }
        return QString();
    }

private slots:
    void batchedRowsLieAsRowsPutInOneByOne()
    {
        auto plain = shownTable();
        auto batched = shownTable();
        QVERIFY(QTest::qWaitForWindowExposed(plain.get()));
        QVERIFY(QTest::qWaitForWindowExposed(batched.get()));
        fill(*plain, 40);
        {
            QelTableRowBatch batch(batched.get());
            QVERIFY(batch.IsHolding());
            fill(*batched, 40);
        }
        // Laid out as the batch ends, before any event.
        QCOMPARE(misplaced(*batched), QString());
        QApplication::processEvents();
        QCOMPARE(misplaced(*plain), QString());
        QCOMPARE(misplaced(*batched), QString());
        QCOMPARE(batched->rowCount(), plain->rowCount());
        for (int row = 0; row < plain->rowCount(); ++row) {
            QCOMPARE(batched->item(row, 0)->text(), plain->item(row, 0)->text());
            QCOMPARE(batched->isRowHidden(row), plain->isRowHidden(row));
            // A hidden row's widgets are hidden; where they lie is not seen.
            for (int column : {1, 2}) {
                const QWidget *cell = batched->cellWidget(row, column);
                QCOMPARE(cell->isVisible(), plain->cellWidget(row, column)->isVisible());
                QCOMPARE(cell->isVisible(), !batched->isRowHidden(row));
                if (cell->isVisible())
                    QCOMPARE(cell->geometry(), plain->cellWidget(row, column)->geometry());
            }
        }
    }

    void batchInsideBatchHoldsNothing()
    {
        auto table = shownTable();
        QelTableRowBatch outer(table.get());
        QVERIFY(outer.IsHolding());
        {
            QelTableRowBatch inner(table.get());
            QVERIFY(!inner.IsHolding());
            fill(*table, 5);
        }
        QelTableRowBatch none(nullptr);
        QVERIFY(!none.IsHolding());
    }

    // Once the batch is over, a row put in at the top moves the cell widgets
    // below it at once, as in a table that never had a batch.
    void tableAnswersRowsAgainAfterTheBatch()
    {
        auto plain = shownTable();
        auto batched = shownTable();
        QVERIFY(QTest::qWaitForWindowExposed(batched.get()));
        fill(*plain, 6);
        {
            QelTableRowBatch batch(batched.get());
            fill(*batched, 6);
        }
        QApplication::processEvents();
        plain->insertRow(0);
        batched->insertRow(0);
        QCOMPARE(misplaced(*batched), misplaced(*plain));
        for (int row = 1; row < plain->rowCount(); ++row) {
            if (!plain->isRowHidden(row))
                QCOMPARE(batched->cellWidget(row, 1)->geometry(), plain->cellWidget(row, 1)->geometry());
        }
        QCOMPARE(batched->cellWidget(1, 1)->geometry(), batched->visualRect(batched->model()->index(1, 1)));
    }

    void rowsTakenOutOrTableGoneDuringTheBatch()
    {
        auto table = shownTable();
        {
            QelTableRowBatch batch(table.get());
            fill(*table, 8);
            table->removeRow(7);
            table->removeRow(6);
            table->removeRow(0);
        }
        QCOMPARE(table->rowCount(), 5);
        QCOMPARE(misplaced(*table), QString());
        {
            QelTableRowBatch batch(table.get());
            fill(*table, 3);
            table.reset();
        }
        {
            auto emptied = shownTable();
            QelTableRowBatch batch(emptied.get());
            fill(*emptied, 3);
            emptied->setRowCount(0);
        }
    }
};

QTEST_MAIN(TestTableRowBatch)
#include "tst_table_row_batch.moc"
