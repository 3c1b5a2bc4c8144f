// The point-source variants: two cabinets, a row per horn orientation, and
// their flown-only siblings. Lists and angles are written out by hand beside
// each row and read back through the tables the array editors use.
#include "RigMemberText.h"
#include "RigTableReader.h"
#include "Rigging/QelRigConstraints.h"
#include "Rigging/QelRigConstraintsHash.h"
#include "SpeakerData/QelProductDefinition.h"

#include <QtTest>

using namespace RigTableReader;
using namespace RigMemberText;

namespace {

const QString kHorns = QStringLiteral("cabinets in horn orientations and their accessories");

const QList<double> kPointSourceAngles = {-20, -25, -30, -35, -40, -45, -50, -55, -60, -65, -70, -75, -80};
const QList<double> kFlownAngles = {0, -15, -20, -25, -30};

} // namespace

class TestRigVariants : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QelRigConstraintsHash::ResetForTests();
        QelRigConstraintsHash::UpdaterigConstraints();
        QVERIFY(Definition().IsLoaded());
    }
    void cleanupTestCase() { QelRigConstraintsHash::ResetForTests(); }

    void pointSourceVariants_data()
    {
        QTest::addColumn<int>("place");
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("other");
        QTest::addColumn<QStringList>("flownNext");

        const QStringList kn9 = {"KN9 (60x90)", "KN9 (90x60)"};
        const QStringList kh4 = {"KH4 (90x40)", "KH4 (40x90)"};
        QTest::newRow("KN9 wide") << 1 << "KN9 (90x60)" << "KN9 (60x90)" << kn9;
        QTest::newRow("KN9 tall") << 2 << "KN9 (60x90)" << "KN9 (90x60)" << kn9;
        QTest::newRow("KH4 wide") << 3 << "KH4 (90x40)" << "KH4 (40x90)" << kh4;
        QTest::newRow("KH4 tall") << 4 << "KH4 (40x90)" << "KH4 (90x40)" << kh4;
    }
    void pointSourceVariants()
    {
        QFETCH(int, place);
        QFETCH(QString, model);
        QFETCH(QString, other);
        QFETCH(QStringList, flownNext);

        QCOMPARE(Definition().RigMember(kHorns, place), model);

        // Own orientation first, then the other one.
        QCOMPARE(OfferedAfter(Kind::PointSource, model), QStringList({model, other}));
        // Both orientations keyed to the one thirteen-angle list.
        QCOMPARE(AnglesOffered(Kind::PointSource, model, model), kPointSourceAngles);
        QCOMPARE(AnglesOffered(Kind::PointSource, other, model), kPointSourceAngles);
        // Any other model before it offers nothing.
        QVERIFY(AnglesOffered(Kind::PointSource, QStringLiteral("KP15"), model).isEmpty());

        // Flown: one next order for the pair, the short list under both.
        QCOMPARE(OfferedAfter(Kind::Flown, model), flownNext);
        QCOMPARE(AnglesOffered(Kind::Flown, model, model), kFlownAngles);
        QCOMPARE(AnglesOffered(Kind::Flown, other, model), kFlownAngles);

        // A point-source variant is no N-point-source model.
        QVERIFY(OfferedAfter(Kind::NPointSource, model).isEmpty());
    }

    // The flown-only siblings carry no point-source table.
    void flownOnlySiblings_data()
    {
        QTest::addColumn<int>("place");
        QTest::addColumn<QString>("model");
        QTest::newRow("KT15") << 5 << "KT15";
        QTest::newRow("KD8") << 6 << "KD8";
    }
    void flownOnlySiblings()
    {
        QFETCH(int, place);
        QFETCH(QString, model);
        QCOMPARE(Definition().RigMember(kHorns, place), model);
        QVERIFY(!OfferedAfter(Kind::Flown, model).isEmpty());
        QVERIFY(OfferedAfter(Kind::PointSource, model).isEmpty());
        QVERIFY(!Definition().List(QStringLiteral("pointSource")).contains(model));
    }

    // The catalogue's point-source list holds the four variants at entries 7
    // to 10, and every model on it can be arrayed as a point source.
    void pointSourceList()
    {
        const QStringList list = Definition().List(QStringLiteral("pointSource"));
        QCOMPARE(list.size(), 12);
        QCOMPARE(list.mid(6, 4),
                 QStringList({"KH4 (90x40)", "KH4 (40x90)", "KN9 (90x60)", "KN9 (60x90)"}));
        for (const QString &model : list)
            QVERIFY2(!OfferedAfter(Kind::PointSource, model).isEmpty(), qPrintable(model));
    }
};

QTEST_GUILESS_MAIN(TestRigVariants)
#include "tst_rig_variants.moc"
