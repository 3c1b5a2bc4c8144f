/*
 * Checks a recorder that keeps an ordered list of text identities, each a name, a bar and the
 * number of a kind, such as "Main L|1". The tests add, remove and rename, by name and kind or by
 * position, and compare the resulting list, so order and duplicates count as much as content.
 * Look-ups lead back from an identity, a name or a position to a kind. Each test makes its own
 * recorder, so none depends on another, and a function with a partner ending in _data runs once
 * per row.
 */
#include "Systems/QelInventoryRecorder.h"

#include <QTest>

Q_DECLARE_METATYPE(QEL_INVENTORY_TYPE)

class TestInventoryRecorder : public QObject
{
    Q_OBJECT

private slots:
    // An identity carries the number of the kind itself, so renumbering the enum would change
    // these strings. Kind 11 still gets an identity, and a bar in the name is kept as it is: "A|B"
    // with kind 2 becomes "A|B|2".
    void identities_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("id");
        QTest::newRow("flown") << "Main L" << 1 << "Main L|1";
        QTest::newRow("venue object") << "Stage" << 8 << "Stage|8";
        QTest::newRow("none") << "X" << 11 << "X|11";
        QTest::newRow("empty name") << "" << 0 << "|0";
        QTest::newRow("bar in name") << "A|B" << 2 << "A|B|2";
    }

    void identities()
    {
        QFETCH(QString, name);
        QFETCH(int, kind);
        QFETCH(QString, id);
        QelInventoryRecorder recorder;
        QCOMPARE(recorder.ConstructIdForInventory(name, QEL_INVENTORY_TYPE(kind)), id);
        QVERIFY(recorder.GetInventoryIds().isEmpty());
    }

    // Equal entries may stand in the list more than once; removal and look-up act on the first
    // match. With "Main|1" at 0 and 2, the removal takes index 0, and the survivor, which moves up
    // from 2 to 1, is the one found next.
    void addRemoveRename()
    {
        QelInventoryRecorder r;
        r.AddAsInventory("Main", QEL_INVENTORY_TYPE_FLOWN);
        r.AddAsInventory("Mic 1", QEL_INVENTORY_TYPE_MICROPHONE);
        r.AddAsInventory("Main", QEL_INVENTORY_TYPE_FLOWN);
        QCOMPARE(r.GetInventoryIds(), QStringList({"Main|1", "Mic 1|0", "Main|1"}));
        QCOMPARE(r.GetComboBoxIndexOfInventory("Main", QEL_INVENTORY_TYPE_FLOWN), 0);

        r.RemoveInventory("Main", QEL_INVENTORY_TYPE_FLOWN);
        QCOMPARE(r.GetInventoryIds(), QStringList({"Mic 1|0", "Main|1"}));
        QCOMPARE(r.GetComboBoxIndexOfInventory("Main", QEL_INVENTORY_TYPE_FLOWN), 1);

        r.RemoveInventory("Main", QEL_INVENTORY_TYPE_GRADIENT); // not recorded
        r.RemoveInventory("main", QEL_INVENTORY_TYPE_FLOWN);    // case matters
        QCOMPARE(r.GetInventoryIds().size(), 2);

        // The new name comes first, then the old name and its kind. The entry changes in place and
        // keeps index 0. The second call finds no "Mic 1" any more and must not add "Nope".
        r.RenameInventory("Mic A", "Mic 1", QEL_INVENTORY_TYPE_MICROPHONE);
        QCOMPARE(r.GetInventoryIds(), QStringList({"Mic A|0", "Main|1"}));
        r.RenameInventory("Nope", "Mic 1", QEL_INVENTORY_TYPE_MICROPHONE);
        QCOMPARE(r.GetInventoryIds(), QStringList({"Mic A|0", "Main|1"}));
        QCOMPARE(r.GetComboBoxIndexOfInventory("Mic 1", QEL_INVENTORY_TYPE_MICROPHONE), -1);

        r.ClearAllInventories();
        QVERIFY(r.GetInventoryIds().isEmpty());
    }

    // Positions outside the list are ignored. With three entries, removal does nothing for -1 and
    // 3, and the kind asked for there is QEL_INVENTORY_TYPE_NONE; with four, rename does nothing
    // for 4 and -1.
    void indexOperations()
    {
        QelInventoryRecorder r;
        r.AddAsInventory("A", QEL_INVENTORY_TYPE_GRADIENT);
        r.AddAsInventory("B", QEL_INVENTORY_TYPE_PROCESSOR);
        r.AddAsInventory("C", QEL_INVENTORY_TYPE_POINT_SOURCE);

        r.RemoveInventoryAt(-1);
        r.RemoveInventoryAt(3);
        QCOMPARE(r.GetInventoryIds().size(), 3);
        QCOMPARE(r.GetInventoryTypeAtIndex(1), QEL_INVENTORY_TYPE_PROCESSOR);
        QCOMPARE(r.GetInventoryTypeAtIndex(3), QEL_INVENTORY_TYPE_NONE);
        QCOMPARE(r.GetInventoryTypeAtIndex(-1), QEL_INVENTORY_TYPE_NONE);

        // Keeps kind and position; a clash leaves two equal entries.
        r.RenameInventoryAt(2, "A");
        QCOMPARE(r.GetInventoryIds(), QStringList({"A|3", "B|7", "A|5"}));
        r.AddAsInventory("D", QEL_INVENTORY_TYPE_GRADIENT);
        r.RenameInventoryAt(3, "A");
        QCOMPARE(r.GetInventoryIds(), QStringList({"A|3", "B|7", "A|5", "A|3"}));
        r.RenameInventoryAt(4, "Z");
        r.RenameInventoryAt(-1, "Z");
        QCOMPARE(r.GetInventoryIds().size(), 4);

        r.RemoveInventoryAt(1);
        QCOMPARE(r.GetInventoryIds(), QStringList({"A|3", "A|5", "A|3"}));
    }

    // Only an identity that is in the list can be split: "Sub Array|4" is well formed but not
    // recorded, so its name comes back empty and its kind as QEL_INVENTORY_TYPE_NONE.
    void splitting()
    {
        QelInventoryRecorder r;
        r.AddAsInventory("Sub Array", QEL_INVENTORY_TYPE_GRADIENT);
        QCOMPARE(r.GetInventoryNameFromId("Sub Array|3"), QStringLiteral("Sub Array"));
        QCOMPARE(r.GetInventoryTypeFromId("Sub Array|3"), QEL_INVENTORY_TYPE_GRADIENT);
        QCOMPARE(r.GetInventoryNameFromId("Sub Array|4"), QString());
        QCOMPARE(r.GetInventoryTypeFromId("Sub Array|4"), QEL_INVENTORY_TYPE_NONE);

        // A "|" inside a name: name-and-kind operations work, splitting does not.
        r.AddAsInventory("L|R", QEL_INVENTORY_TYPE_FLOWN);
        r.AddAsInventory("L|7x", QEL_INVENTORY_TYPE_SINGLE);
        QCOMPARE(r.GetTypeOfLoudspeaker("L|R"), QEL_INVENTORY_TYPE_FLOWN);
        QCOMPARE(r.GetComboBoxIndexOfInventory("L|R", QEL_INVENTORY_TYPE_FLOWN), 1);
        QCOMPARE(r.GetInventoryTypeFromName("L|R"), QList<QEL_INVENTORY_TYPE>({QEL_INVENTORY_TYPE_FLOWN}));
        // The split uses the first two pieces between bars. "L|R|1" gives the name "L" and the
        // piece "R", which is no number and reads as 0; in "L|7x|2" the piece "7x" reads as 0 too.
        QCOMPARE(r.GetInventoryNameFromId("L|R|1"), QStringLiteral("L"));
        QCOMPARE(int(r.GetInventoryTypeFromId("L|R|1")), 0);
        QCOMPARE(int(r.GetInventoryTypeAtIndex(1)), 0);
        QCOMPARE(int(r.GetInventoryTypeAtIndex(2)), 0);
        // Rename by position reads the kind back from the stored text, so entry 1 becomes "M|0"
        // although it was added as flown. Rename by name and kind gets the kind from the caller,
        // so "N|N" keeps its 2.
        r.RenameInventoryAt(1, "M");
        QCOMPARE(r.GetInventoryIds().at(1), QStringLiteral("M|0"));
        r.RenameInventory("N|N", "L|7x", QEL_INVENTORY_TYPE_SINGLE);
        QCOMPARE(r.GetInventoryIds().at(2), QStringLiteral("N|N|2"));
        r.RemoveInventory("N|N", QEL_INVENTORY_TYPE_SINGLE);
        QCOMPARE(r.GetInventoryIds().size(), 2);
    }

    // The order of recording does not matter: {10, 9, 3} gives 3, the lowest number that
    // qualifies. Kinds 0, 7 and 8 do not qualify, so {0, 6} gives 6, and a name with only such
    // kinds gives 11, which is QEL_INVENTORY_TYPE_NONE.
    void typeOfLoudspeaker_data()
    {
        QTest::addColumn<QList<int>>("recorded");
        QTest::addColumn<int>("expected");
        QTest::newRow("flown and grouped") << QList<int>{9, 1} << 1;
        QTest::newRow("microphone only") << QList<int>{0} << 11;
        QTest::newRow("processor and venue object") << QList<int>{7, 8} << 11;
        QTest::newRow("grouped microphones only") << QList<int>{10} << 10;
        QTest::newRow("gradient before grouped") << QList<int>{10, 9, 3} << 3;
        QTest::newRow("nothing") << QList<int>{} << 11;
        QTest::newRow("n-point source") << QList<int>{0, 6} << 6;
    }

    void typeOfLoudspeaker()
    {
        QFETCH(QList<int>, recorded);
        QFETCH(int, expected);
        QelInventoryRecorder r;
        // With this entry under another name, a look-up that ignored the name would give 1 where
        // 10 or 11 is expected.
        r.AddAsInventory("Other", QEL_INVENTORY_TYPE_FLOWN);
        for (int kind : recorded)
            r.AddAsInventory("Name", QEL_INVENTORY_TYPE(kind));
        QCOMPARE(int(r.GetTypeOfLoudspeaker("Name")), expected);
    }

    // The entries of each name and the look-ups of each identity are kept
    // by count, beside the list: after every change they must say what a
    // walk over the list says.
    void countsFollowEveryChange()
    {
        QelInventoryRecorder r;
        const QStringList names{"Main", "Mic 1", "L|R", "", "Gone"};
        const QList<QEL_INVENTORY_TYPE> kinds{QEL_INVENTORY_TYPE_MICROPHONE, QEL_INVENTORY_TYPE_FLOWN,
                                              QEL_INVENTORY_TYPE_PROCESSOR, QEL_INVENTORY_TYPE_GROUPED_MICROPHONES};
        int step = 0;
        // Recounts from the list and compares with the recorder's answers. A failing QVERIFY2
        // leaves only the lambda, so the test goes on, and the step number tells which call of
        // agree failed.
        const auto agree = [&] {
            ++step;
            const QStringList ids = r.GetInventoryIds();
            for (const QString &name : names) {
                int named = 0;
                // The last bar is the separator, since a kind number holds none: "L|R|10" gives
                // "L|R", and "|0" gives the empty name.
                for (const QString &id : ids)
                    named += id.left(id.lastIndexOf(QLatin1Char('|'))) == name ? 1 : 0;
                QVERIFY2(r.EntriesNamed(name) == named, qPrintable(QStringLiteral("step %1, name \"%2\"").arg(step).arg(name)));
                for (QEL_INVENTORY_TYPE kind : kinds) {
                    const QString id = r.ConstructIdForInventory(name, kind);
                    QVERIFY2(r.GetComboBoxIndexOfInventory(name, kind) == ids.indexOf(id),
                             qPrintable(QStringLiteral("step %1, %2").arg(step).arg(id)));
                    QVERIFY2((r.GetInventoryTypeFromId(id) == QEL_INVENTORY_TYPE_NONE) == !ids.contains(id),
                             qPrintable(QStringLiteral("step %1, kind of %2").arg(step).arg(id)));
                }
            }
        };
        r.AddAsInventory("Main", QEL_INVENTORY_TYPE_FLOWN);
        r.AddAsInventory("Main", QEL_INVENTORY_TYPE_PROCESSOR);
        r.AddAsInventory("Mic 1", QEL_INVENTORY_TYPE_MICROPHONE);
        r.AddAsInventory("Main", QEL_INVENTORY_TYPE_FLOWN);
        r.AddAsInventory("L|R", QEL_INVENTORY_TYPE_GROUPED_MICROPHONES);
        r.AddAsInventory("", QEL_INVENTORY_TYPE_MICROPHONE);
        agree();
        QCOMPARE(r.EntriesNamed("Main"), 3);
        r.RemoveInventory("Main", QEL_INVENTORY_TYPE_FLOWN);
        agree();
        QCOMPARE(r.EntriesNamed("Main"), 2);
        r.RemoveInventory("Gone", QEL_INVENTORY_TYPE_FLOWN);
        r.RemoveInventoryAt(-1);
        r.RemoveInventoryAt(99);
        agree();
        r.RenameInventory("Gone", "Mic 1", QEL_INVENTORY_TYPE_MICROPHONE);
        agree();
        QCOMPARE(r.EntriesNamed("Mic 1"), 0);
        QCOMPARE(r.EntriesNamed("Gone"), 1);
        r.RenameInventory("Mic 1", "Nope", QEL_INVENTORY_TYPE_MICROPHONE);
        r.RenameInventoryAt(0, "Mic 1");
        agree();
        // Entry 2 is already "Main|1", so this renames it to itself, and the counts have to come
        // out unchanged.
        r.RenameInventoryAt(2, "Main");
        agree();
        r.RemoveInventoryAt(0);
        r.RemoveInventory("L|R", QEL_INVENTORY_TYPE_GROUPED_MICROPHONES);
        agree();
        QCOMPARE(r.EntriesNamed("L|R"), 0);
        r.ClearAllInventories();
        agree();
        QCOMPARE(r.EntriesNamed("Main"), 0);
        QCOMPARE(r.GetComboBoxIndexOfInventory("Main", QEL_INVENTORY_TYPE_FLOWN), -1);
        r.AddAsInventory("Main", QEL_INVENTORY_TYPE_FLOWN);
        agree();
        QCOMPARE(r.GetComboBoxIndexOfInventory("Main", QEL_INVENTORY_TYPE_FLOWN), 0);
    }

    // The kinds come back by rising number, not in the order recorded: the processor (7) is added
    // before the microphone (0) but listed after it.
    void kindsOfName()
    {
        QelInventoryRecorder r;
        r.AddAsInventory("X", QEL_INVENTORY_TYPE_PROCESSOR);
        r.AddAsInventory("X", QEL_INVENTORY_TYPE_MICROPHONE);
        r.AddAsInventory("X", QEL_INVENTORY_TYPE_NONE); // never listed: 11 is not tried
        r.AddAsInventory("Y", QEL_INVENTORY_TYPE_FLOWN);
        QCOMPARE(r.GetInventoryTypeFromName("X"),
                 QList<QEL_INVENTORY_TYPE>({QEL_INVENTORY_TYPE_MICROPHONE, QEL_INVENTORY_TYPE_PROCESSOR}));
        QVERIFY(r.GetInventoryTypeFromName("Z").isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestInventoryRecorder)
#include "tst_inventory_recorder.moc"
