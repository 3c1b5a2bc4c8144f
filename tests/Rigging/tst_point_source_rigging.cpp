// The point-source array's weight, current draw and dimensions against hand
// calculations written out beside each case: three cabinets splayed +10 and
// -10 degrees at equal distance on the two sides of the anchor element (front
// and rear hinges), the anchor element at either end, the anchor turned by its
// toe and moved, metres, and the empty list.
//
// The cabinet (millimetres): a box x -400..0 (front at x 0), y -300..300,
// z -100..100; top attachment points front-left (0, -300, 100), front-right
// (0, 300, 100), rear-left (-400, -300, 100), rear-right (-400, 300, 100);
// 40 kg; 1.25 A at 100 V, 1 A at 115 V, 0.5 A at 230 V.
#include "RigCheck.h"
#include "RiggingCalculationFixture.h"

#include "Application/QelUnitManager.h"

#include <QTest>

namespace {

QString cabinetPointSourceRigging;

bool loadClusterCabinet(const QString &model)
{
    if (!LoadBox(model, QVector3D(-400, -300, -100), QVector3D(0, 300, 100)))
        return false;
    LoudSpeakerData *d = Data(model);
    Set(d->lapFlt, 0, -300, 100);
    Set(d->lapFrt, 0, 300, 100);
    Set(d->lapRlt, -400, -300, 100);
    Set(d->lapRrt, -400, 300, 100);
    d->weight = 40;
    d->ecMc100 = 1.25;
    d->ecMc115 = 1.0;
    d->ecMc230 = 0.5;
    return true;
}

struct Cluster
{
    double weight = 5.0, span = -1, depth = -1, width = -1, c100 = -1, c115 = -1, c230 = -1;

    Cluster(const QStringList &splays, int k, const QVector3D &position = QVector3D(), double toe = 0.0)
    {
        QelSystemLoudSpeakerAnchor anchor("Cluster", "Point Source Loudspeaker System", position.x(), position.y(),
                                          position.z(), 0, toe, 0, false, false, QEL_FOS_STANDARD_7_1,
                                          QEL_PICKUP_POINTS_0);
        QList<QelSystemLoudSpeakerElement *> elements;
        for (const QString &splay : splays)
            elements.append(new QelSystemLoudSpeakerElement(cabinetPointSourceRigging, splay, false, "", ""));
        QelRiggingCalculation calc;
        calc.CalculatePSAProperties(&anchor, elements, k, weight, span, depth, width, c100, c115, c230);
        qDeleteAll(elements);
    }
};

const double c10 = std::cos(10 * kRigDeg), s10 = std::sin(10 * kRigDeg);
const double c20 = std::cos(20 * kRigDeg), s20 = std::sin(20 * kRigDeg);

} // namespace

class TstPointSourceRigging : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QelRigConstraintsHash::UpdaterigConstraints();
        cabinetPointSourceRigging = PlainCabinet();
        QVERIFY(!cabinetPointSourceRigging.isEmpty());
        QVERIFY(loadClusterCabinet(cabinetPointSourceRigging));
        SetFlags(cabinetPointSourceRigging);
    }
    void init()
    {
        QelUnitManager::ResetToDefaults();
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, 0); // millimetres
    }
    void cleanupTestCase() { QelUnitManager::ResetToDefaults(); }

    // Anchor element 1 between two cabinets splayed by the same angle to
    // either side: the two outer cabinets are mirror images across the
    // anchor element's x-z plane, so the dimensions are those of one side
    // doubled in y.
    //   Front hinges (left "-10°", right "10°"): the right cabinet turns by
    //   Rz(10) about its front-left point, set on the anchor's front-right
    //   point (0, 300, 100). Its corners relative to the hinge, x in {-400, 0},
    //   y in {0, 600}, map to x' = c x - s y, y' = s x + c y: x' down to
    //   -400c - 600s = -498.112, y' up to 600c = 590.885 (+300). The left one
    //   mirrors it. Width 400c + 600s, depth 2 (300 + 600c), span 200.
    //   Rear hinges (left "10°", right "-10°"): the right cabinet turns by
    //   Rz(-10) about its rear-left point on the anchor's rear-right point
    //   (-400, 300, 100): corners x in {0, 400}, y in {0, 600} map to
    //   x' = c x + s y up to 400c + 600s (-400), y' = -s x + c y up to 600c;
    //   the same width and depth.
    void mirroredSides_data()
    {
        QTest::addColumn<QStringList>("splays");
        QTest::newRow("front hinges") << QStringList{"-10°", "0°", "10°"};
        QTest::newRow("rear hinges") << QStringList{"10°", "0°", "-10°"};
    }
    void mirroredSides()
    {
        QFETCH(QStringList, splays);
        const Cluster c(splays, 1);
        RIG_NEAR(c.width, 400 * c10 + 600 * s10);
        RIG_NEAR(c.depth, 600 + 1200 * c10);
        RIG_NEAR(c.span, 200);
        // Weight added to the 5 passed: 3 * 40.
        RIG_NEAR(c.weight, 125);
        RIG_NEAR(c.c100, 3.75);
        RIG_NEAR(c.c115, 3.0);
        RIG_NEAR(c.c230, 1.5);
    }

    // The anchor element at one end, both others splayed 10 degrees away
    // from it on the one chain, front hinges: the second cabinet turns by
    // Rz(10) about the first's front-right point, the third by Rz(20) about
    // the second's front-right point, which lies at (-600s10, 300 + 600c10).
    // The third's farthest corners: x = -600s10 - 400c20 - 600s20,
    // y = 300 + 600c10 + 600c20. The first cabinet keeps y from -300 and x
    // up to 0. Width 600s10 + 400c20 + 600s20, depth 600 + 600c10 + 600c20.
    // With k at the other end the left chain mirrors the right one.
    void anchorAtAnEnd_data()
    {
        QTest::addColumn<QStringList>("splays");
        QTest::addColumn<int>("k");
        QTest::newRow("k first") << QStringList{"0°", "10°", "10°"} << 0;
        QTest::newRow("k last") << QStringList{"-10°", "-10°", "0°"} << 2;
    }
    void anchorAtAnEnd()
    {
        QFETCH(QStringList, splays);
        QFETCH(int, k);
        const Cluster c(splays, k);
        RIG_NEAR(c.width, 600 * s10 + 400 * c20 + 600 * s20);
        RIG_NEAR(c.depth, 600 + 600 * c10 + 600 * c20);
        RIG_NEAR(c.span, 200);
    }

    // Moving the anchor moves the cluster and leaves its dimensions; a toe
    // of 90 turns it about z, so width and depth change places.
    void anchorPlacement()
    {
        const QStringList splays{"-10°", "0°", "10°"};
        const Cluster moved(splays, 1, QVector3D(1000, -2000, 500));
        RIG_NEAR(moved.width, 400 * c10 + 600 * s10);
        RIG_NEAR(moved.depth, 600 + 1200 * c10);
        const Cluster turned(splays, 1, QVector3D(), 90);
        RIG_NEAR(turned.width, 600 + 1200 * c10);
        RIG_NEAR(turned.depth, 400 * c10 + 600 * s10);
        RIG_NEAR(turned.span, 200);
    }

    // A model without physical data joins at its origin and adds no mesh:
    // straight ("0°" reads as -0, not below 0), the anchor's rear-right
    // point (-400, 300, 100) carries the unknown model's origin, on which the
    // third cabinet hangs by its rear-left point (-400, -300, 100): it lies
    // 600 to the side, y 300..900. Depth 1200, width 400, span 200; the
    // unknown model weighs nothing.
    void unknownModelBetween()
    {
        QelSystemLoudSpeakerAnchor anchor("Cluster", "Point Source Loudspeaker System", 0, 0, 0, 0, 0, 0, false,
                                          false, QEL_FOS_STANDARD_7_1, QEL_PICKUP_POINTS_0);
        QList<QelSystemLoudSpeakerElement *> elements = {
            new QelSystemLoudSpeakerElement(cabinetPointSourceRigging, "0°", false, "", ""),
            new QelSystemLoudSpeakerElement("No Such Model 7", "0°", false, "", ""),
            new QelSystemLoudSpeakerElement(cabinetPointSourceRigging, "0°", false, "", "")};
        double weight = 0, span = 0, depth = 0, width = 0, c100 = 0, c115 = 0, c230 = 0;
        QelRiggingCalculation calc;
        calc.CalculatePSAProperties(&anchor, elements, 0, weight, span, depth, width, c100, c115, c230);
        qDeleteAll(elements);
        RIG_NEAR(depth, 1200);
        RIG_NEAR(width, 400);
        RIG_NEAR(span, 200);
        RIG_NEAR(weight, 80);
        RIG_NEAR(c100, 2.5);
    }

    // A frame joins by its own points: hinged at its bottom attachment point
    // 1 (0, 0, 0) on the cabinet's rear-right point (-400, 300, 100). The
    // frame's box (x -400..0, y -300..300, z 0..50) lands at x -800..-400,
    // y 0..600, z 100..150: width 800, depth 900, span 250.
    void frameBeside()
    {
        const QString frame = QelProductDefinition::BuiltIn().factorOfSafetyFrames.frames.first();
        QVERIFY(LoadFrame(frame));
        SetFlags(frame, false, true, true);
        QVERIFY(QelRigConstraintsHash::getRigConstraints(frame)->isGridModel());
        QelSystemLoudSpeakerAnchor anchor("Cluster", "Point Source Loudspeaker System", 0, 0, 0, 0, 0, 0, false,
                                          false, QEL_FOS_STANDARD_7_1, QEL_PICKUP_POINTS_0);
        QList<QelSystemLoudSpeakerElement *> elements = {new QelSystemLoudSpeakerElement(cabinetPointSourceRigging, "0°", false, "", ""),
                                                         new QelSystemLoudSpeakerElement(frame, "0°", false, "", "")};
        double weight = 0, span = 0, depth = 0, width = 0, c100 = 0, c115 = 0, c230 = 0;
        QelRiggingCalculation calc;
        calc.CalculatePSAProperties(&anchor, elements, 0, weight, span, depth, width, c100, c115, c230);
        qDeleteAll(elements);
        RIG_NEAR(width, 800);
        RIG_NEAR(depth, 900);
        RIG_NEAR(span, 250);
        RIG_NEAR(weight, 60);
    }

    // One straight cabinet in metres: the box itself, 0.4 by 0.6 by 0.2.
    void oneCabinetInMetres()
    {
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, 2);
        const Cluster c({"0°"}, 0);
        RIG_NEAR(c.width, 0.4);
        RIG_NEAR(c.depth, 0.6);
        RIG_NEAR(c.span, 0.2);
    }

    // No elements: weight as passed, everything else 0.
    void emptyList()
    {
        const Cluster c({}, 0);
        QCOMPARE(c.weight, 5.0);
        for (double v : {c.span, c.depth, c.width, c.c100, c.c115, c.c230})
            QCOMPARE(v, 0.0);
    }
};

QTEST_GUILESS_MAIN(TstPointSourceRigging)
#include "tst_point_source_rigging.moc"
