/*
 * Holds a FirstItems object against a fresh search of the same table, so a stale answer shows up
 * as a difference and no expected rows are written out by hand. The data function supplies a
 * number; the test builds a fixed six-row table, asks for the listed names, runs the change with
 * that number and asks again. A further rename and a third asking follow unless the table was
 * emptied. The last test deletes the table while the FirstItems object lives on, and expects null
 * and -1.
 */
#include "MainWindow/QelInventoryRows.h"

#include <QTableWidget>
#include <QTest>

#include <functional>

// One walk of a table answers every name as FirstItemNamed does (the first
// match, columns first, rows top to bottom), and keeps answering so while the
// table changes under it: rows in and out anywhere, texts changed, items set
// and taken, flags changed, the table sorted.
class TestInventoryFirstItems : public QObject
{
    Q_OBJECT

    static void add(QTableWidget &table, const QString &name, const QString &type)
    {
        // The count before the insert is the index of the new row. The row has to exist before
        // setItem, which ignores a cell outside the table; the table then owns both items.
        const int row = table.rowCount();
        table.insertRow(row);
        table.setItem(row, 0, new QTableWidgetItem(name));
        table.setItem(row, 1, new QTableWidgetItem(type));
    }

    // The names asked at each step include misses: "Nowhere" is never put into the table, and
    // "Renamed" appears in one change only. The empty name meets the empty text in row 2.
    static const QStringList &names()
    {
        static const QStringList all{QStringLiteral("Cuboid 1"), QStringLiteral("Cuboid 2"), QStringLiteral("Flown 1"),
                                     QStringLiteral("Box"),      QStringLiteral("Renamed"),  QString(),
                                     QStringLiteral("Nowhere")};
        return all;
    }

    // A failed check returns from this helper alone, so the calling test still goes on to its next
    // step.
    static void agree(const QTableWidget &table, QelInventoryRows::FirstItems &items, const char *step)
    {
        for (const QString &name : names()) {
            const QString where = QStringLiteral("%1: '%2'").arg(QLatin1String(step), name);
            // Item pointers are compared, not texts, so with "Cuboid 1" in rows 0 and 3 the wrong
            // one of the two fails.
            QCOMPARE(items.Named(name), QelInventoryRows::FirstItemNamed(&table, name));
            QVERIFY2(items.RowNamed(name) == QelInventoryRows::RowNamed(&table, name), qPrintable(where));
        }
    }

private slots:
    void answersAsTheWalkPerNameThroughChanges_data()
    {
        QTest::addColumn<int>("change");
        QTest::newRow("nothing") << 0;
        QTest::newRow("row inserted above with a listed name") << 1;
        QTest::newRow("first row removed") << 2;
        QTest::newRow("a text changed to a listed name") << 3;
        QTest::newRow("the first of a name renamed away") << 4;
        QTest::newRow("flags and hidden rows only") << 5;
        QTest::newRow("the first of a name taken out") << 6;
        QTest::newRow("an item set into an empty cell") << 7;
        QTest::newRow("sorted") << 8;
        QTest::newRow("emptied") << 9;
        QTest::newRow("text changed with the table's signals blocked") << 10;
    }

    void answersAsTheWalkPerNameThroughChanges()
    {
        QFETCH(int, change);
        QTableWidget table(0, 3);
        // A name in the second column ahead of its row in the first, names
        // twice, an empty text, and a row without a second item.
        add(table, QStringLiteral("Cuboid 1"), QStringLiteral("Box"));
        add(table, QStringLiteral("Box"), QStringLiteral("Flown 1"));
        add(table, QStringLiteral("Cuboid 2"), QString());
        add(table, QStringLiteral("Cuboid 1"), QStringLiteral("Box"));
        add(table, QStringLiteral("Flown 1"), QStringLiteral("Cuboid 2"));
        table.insertRow(table.rowCount());
        table.setItem(table.rowCount() - 1, 0, new QTableWidgetItem(QStringLiteral("Cuboid 2")));

        QelInventoryRows::FirstItems items(&table);
        // Asking before the change puts in place whatever the object keeps from its walk; the
        // asking after the change then shows whether it followed.
        agree(table, items, "before");

        // The change number from the data rows is the index into this array, so both lists must
        // stay in the same order.
        const std::function<void()> changes[] = {
            [] {},
            [&] {
                table.insertRow(0);
                table.setItem(0, 0, new QTableWidgetItem(QStringLiteral("Cuboid 2")));
            },
            [&] { table.removeRow(0); },
            [&] { table.item(2, 0)->setText(QStringLiteral("Box")); },
            [&] { table.item(0, 0)->setText(QStringLiteral("Renamed")); },
            [&] {
                table.item(0, 0)->setFlags(table.item(0, 0)->flags() & ~Qt::ItemIsEditable);
                table.setRowHidden(1, true);
                table.item(3, 1)->setBackground(Qt::red);
            },
            [&] { delete table.takeItem(1, 0); },
            [&] { table.setItem(2, 1, new QTableWidgetItem(QStringLiteral("Cuboid 1"))); },
            [&] { table.sortItems(0, Qt::DescendingOrder); },
            [&] { table.setRowCount(0); },
            [&] {
                // The blocker silences the table's own signals such as itemChanged; its model is a
                // separate object and still emits dataChanged.
                const QSignalBlocker quiet(&table);
                table.item(4, 0)->setText(QStringLiteral("Cuboid 1"));
            },
        };
        changes[change]();
        agree(table, items, "after");
        // And again after a second change of the same kind on top.
        if (change != 9) {
            // Row 0 may have no item, hence the test for null before the text is set.
            table.item(0, 0) ? table.item(0, 0)->setText(QStringLiteral("Flown 1")) : void();
            agree(table, items, "after a rename on top");
        }
    }

    void aTableGoneAnswersNothing()
    {
        // On the heap, so that the table can go before the object that was asked about it.
        auto *table = new QTableWidget(1, 1);
        table->setItem(0, 0, new QTableWidgetItem(QStringLiteral("Cuboid 1")));
        QelInventoryRows::FirstItems items(table);
        QCOMPARE(items.RowNamed(QStringLiteral("Cuboid 1")), 0);
        delete table;
        QCOMPARE(items.Named(QStringLiteral("Cuboid 1")), static_cast<QTableWidgetItem *>(nullptr));
        QCOMPARE(items.RowNamed(QStringLiteral("Cuboid 1")), -1);
    }
};

QTEST_MAIN(TestInventoryFirstItems)
#include "tst_inventory_first_items.moc"
