/*
 * Pins the shared constant lists in content and order, reading them by index as well as by value.
 * The slots hold no state and need no set-up, so they can run in any order. Adding a processor
 * type, view or page title changes a count checked here.
 */
#include "Application/QelConstants.h"

#include <QTest>

class TestConstants : public QObject
{
    Q_OBJECT

private slots:
    void processorTypes()
    {
        using namespace QelConst;
        QCOMPARE(PROCESSOR_TYPES.size(), 11);
        QCOMPARE(PROCESSOR_TYPES.at(6), QStringLiteral("CIRROX 816"));
        QCOMPARE(PROCESSOR_TYPES.first(), QStringLiteral("Orbel 408"));
        QCOMPARE(PROCESSOR_TYPES.last(), QStringLiteral("KOL 96"));
        QStringList copy = PROCESSOR_TYPES;
        // removeDuplicates() returns how many entries it took out, so 0 means that no type is
        // listed twice. It changes the list it works on, hence the copy.
        QCOMPARE(copy.removeDuplicates(), 0);
    }

    void columnArraysAreProcessors()
    {
        using namespace QelConst;
        for (const QString &kol : {QStringLiteral("KOL 32"), QStringLiteral("KOL 64"), QStringLiteral("KOL 96")})
            QVERIFY(PROCESSOR_TYPES.contains(kol));
        // mid(8) runs to the end of the list: with 11 types it takes entries 8, 9 and 10, so these
        // three must stay last and in this order.
        QCOMPARE(PROCESSOR_TYPES.mid(8), (QStringList{PROCESSOR_KOL_32, PROCESSOR_KOL_64, PROCESSOR_KOL_96}));
    }

    void orderedLists()
    {
        using namespace QelConst;
        QCOMPARE(VIEW_NAMES.size(), 11);
        QCOMPARE(VIEW_NAMES.at(4), QStringLiteral("Isometric View 1"));
        QCOMPARE(VIEW_NAMES.last(), QStringLiteral("Isometric View 4"));
        QCOMPARE(VIEWPORT_NAMES, (QStringList{"Viewport 1", "Viewport 2", "Viewport 3", "Viewport 4"}));
        QCOMPARE(DELAY_UNITS, (QStringList{"frames (24fps)", "frames (25fps)", "frames (30fps)", "samples (48kHz)",
                                           "samples (96kHz)"}));
        QCOMPARE(PROCESSOR_PAGE_TITLES.size(), 8);
        QCOMPARE(PROCESSOR_PAGE_TITLES.first(), QStringLiteral("Device Overview"));
        QCOMPARE(PROCESSOR_PAGE_TITLES.at(2), QStringLiteral("Varsk"));
        QCOMPARE(CTRL_LINE_END, QStringLiteral("\r\n"));
        QCOMPARE(CTRL_LINE_END.size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestConstants)
#include "tst_constants.moc"
