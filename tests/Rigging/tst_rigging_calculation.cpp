// The flown rigging calculation against hand calculations written out beside
// each case: box-shaped cabinets under a box-shaped frame, straight, splayed,
// under an anchor tilt, a rear-facing cabinet between front-facing ones, a
// transition frame inside the array, a cabinet as element 0, an unknown model,
// the empty list; capacities, currents and the factor of safety; the outline
// script byte for byte.
#include "../SpeakerData/LogTail.h"
#include "Application/QelUnitManager.h"
#include "Graphics/QelFrontRearCenter.h"
#include "Project/QelProjectManager.h"
#include "Systems/QelCabinetChain.h"
#include "Rigging/QelFactorOfSafetyCalc.h"
#include "Rigging/QelFactorOfSafetyReferences.h"
#include "Rigging/QelFoSLib.h"
#include "RiggingCalculationFixture.h"

#include <QTemporaryDir>
#include <QTest>

#include <vtkTransform.h>

#include <cmath>

namespace {

constexpr double kDeg = 0.017453292519943295;
constexpr double kG = 9.807;
constexpr double kLbf = 4.4482216152605;

bool close(double actual, double expected)
{
    return std::fabs(actual - expected) <= 1e-6 * std::max(1.0, std::fabs(expected));
}

#define CHECK_NEAR(actual, expected)                                                                              \
    QVERIFY2(close((actual), (expected)),                                                                          \
             qPrintable(QStringLiteral(#actual " is %1, expected %2")                                       \
                           .arg(QString::number(double(actual), 'g', 12), QString::number(double(expected), 'g', 12))))

#define CHECK_POINT(p, ex, ez)                                                                                     \
    do {                                                                                                           \
        CHECK_NEAR(double((p).x()), (ex));                                                                         \
        CHECK_NEAR(double((p).y()), (ez));                                                                         \
    } while (0)

// The four corners and centre of element i: rear top, front top, front
// bottom, rear bottom, centre of gravity, each (x, z).
void checkOutlineRiggingCalculation(const Flown &f, int i, const QVector<QPointF> &expected)
{
    CHECK_POINT(f.topLeft.at(i), expected[0].x(), expected[0].y());
    CHECK_POINT(f.topRight.at(i), expected[1].x(), expected[1].y());
    CHECK_POINT(f.bottomRight.at(i), expected[2].x(), expected[2].y());
    CHECK_POINT(f.bottomLeft.at(i), expected[3].x(), expected[3].y());
    CHECK_POINT(f.cog.at(i), expected[4].x(), expected[4].y());
}

QString frameModel()
{
    return QelProductDefinition::BuiltIn().factorOfSafetyFrames.frames.first();
}

// A transition frame without a rule of its own.
QString transitionFrame()
{
    for (const QString &m : QelProductDefinition::BuiltIn().ModelsWithRole("transitionFrame"))
        if (!QelFlownRigRoles::InSet(25, m) && !QelFlownRigRoles::InSet(26, m))
            return m;
    return QString();
}

// A rear-facing cabinet that only the facing rules name.
QString rearCabinet()
{
    for (const QString &m : QelProductDefinition::BuiltIn().ModelsWithRole("rearFacingVariant"))
        if (QelFlownRigRoles::IsMirroredPointRearFacing(m))
            return m;
    return QString();
}

void setCapacitiesRiggingCalculation(const QString &model, double tension, double compression, double shear, bool fromTop)
{
    QelFactorOfSafetyReferences *r = QelRigConstraintsHash::getRigConstraints(model)->getFactorOfSafety();
    r->setTFront(tension);
    r->setTRear(tension);
    r->setCfront(compression);
    r->setCRear(compression);
    r->setStot(shear);
    r->setLinksExtendFrom(fromTop ? QEL_LINKS_EXTEND_FROM_1 : QEL_LINKS_EXTEND_FROM_0);
}

QString cabinetRiggingCalculation;
QString frameRiggingCalculation;
QString transitionRiggingCalculation;
QString rearRiggingCalculation;
const QString unknown = QStringLiteral("No Such Model 7");

} // namespace

class TstRiggingCalculation : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QelRigConstraintsHash::UpdaterigConstraints();
        QelFactorOfSafetyCalc::UpdatefactorOfSafetyRules();
        cabinetRiggingCalculation = PlainCabinet();
        frameRiggingCalculation = frameModel();
        transitionRiggingCalculation = transitionFrame();
        rearRiggingCalculation = rearCabinet();
        for (const QString &m : {cabinetRiggingCalculation, frameRiggingCalculation, transitionRiggingCalculation, rearRiggingCalculation})
            QVERIFY2(!m.isEmpty() && QelRigConstraintsHash::getRigConstraints(m), qPrintable(m));
        QVERIFY(!QelRigConstraintsHash::getRigConstraints(unknown));
        QVERIFY(LoadCabinet(cabinetRiggingCalculation));
        QVERIFY(LoadCabinet(rearRiggingCalculation));
        QVERIFY(LoadFrame(frameRiggingCalculation));
        QVERIFY(LoadFrame(transitionRiggingCalculation));
        SetFlags(cabinetRiggingCalculation);
        SetFlags(rearRiggingCalculation);
        SetFlags(frameRiggingCalculation, false, true, true);
        SetFlags(transitionRiggingCalculation, false, true, true);
        // 1000 lbf on every link, shear 2000 lbf; the cabinet's links extend
        // from the element above.
        setCapacitiesRiggingCalculation(frameRiggingCalculation, 1000, 1000, 2000, false);
        setCapacitiesRiggingCalculation(cabinetRiggingCalculation, 1000, 1000, 2000, true);
    }
    void init()
    {
        QelUnitManager::ResetToDefaults();
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, 0); // millimetres
        QelProjectManager::DeleteInstance();
    }
    void cleanupTestCase()
    {
        QelProjectManager::DeleteInstance();
        QelUnitManager::ResetToDefaults();
    }

    void anchorRotation_data()
    {
        QTest::addColumn<double>("roll");
        QTest::addColumn<double>("tilt");
        QTest::addColumn<double>("theta");
        QTest::addColumn<QVector3D>("axis");
        QTest::newRow("none") << 0.0 << 0.0 << 0.0 << QVector3D(0, 0, 0);
        // Theta is never negative: a negative tilt turns about -y.
        QTest::newRow("tilt -5") << 0.0 << -5.0 << 5.0 << QVector3D(0, -1, 0);
        QTest::newRow("tilt 5") << 0.0 << 5.0 << 5.0 << QVector3D(0, 1, 0);
        QTest::newRow("roll 90") << 90.0 << 0.0 << 90.0 << QVector3D(1, 0, 0);
        // Roll 90 then tilt 90: qy*qx = (1/2)(1, 1, 1, -1), theta 120 about
        // (1, 1, -1)/sqrt(3).
        QTest::newRow("roll and tilt") << 90.0 << 90.0 << 120.0 << QVector3D(1, 1, -1) / std::sqrt(3.0f);
    }
    void anchorRotation()
    {
        QFETCH(double, roll);
        QFETCH(double, tilt);
        QFETCH(double, theta);
        QFETCH(QVector3D, axis);
        double t = -1.0, a[3] = {9, 9, 9};
        QelRiggingCalculation::AnchorRotation(roll, tilt, t, a);
        CHECK_NEAR(t, theta);
        for (int k = 0; k < 3; ++k)
            CHECK_NEAR(a[k], double(axis[k]));
    }

    // Frame and two straight cabinets. The frame's outline origin is its front
    // pick-up (0, -300, 50); the side view drops y. Cabinet 1 hangs its front
    // rotation point 1 (its front top corner) on the frame's bottom point 1 at
    // (0, 0, 0), that is at (0, -50) in the side view; cabinet 2 hangs from
    // cabinet 1's front bottom corner, 200 mm lower.
    void straightCabinetsUnderFrame()
    {
        const Flown f({frameRiggingCalculation, cabinetRiggingCalculation, cabinetRiggingCalculation}, {"0°", "0°", "0°"});
        QCOMPARE(f.cog.size(), 3);
        checkOutlineRiggingCalculation(f, 0, {{-400, 0}, {0, 0}, {0, -50}, {-400, -50}, {-200, -25}});
        checkOutlineRiggingCalculation(f, 1, {{-400, -50}, {0, -50}, {0, -250}, {-400, -250}, {-150, -150}});
        checkOutlineRiggingCalculation(f, 2, {{-400, -250}, {0, -250}, {0, -450}, {-400, -450}, {-150, -350}});
        QCOMPARE(f.angles, QList<double>({0.0, 0.0, 0.0}));
        QCOMPARE(f.facing, QList<bool>({true, true, true}));
        for (int size : {f.frontTension.size(), f.frontCompression.size(), f.rearTension.size(),
                         f.rearCompression.size(), f.shear.size(), f.extendFromTop.size(), f.topLeft.size(),
                         f.topRight.size(), f.bottomLeft.size(), f.bottomRight.size(), f.fos.size(),
                         f.fosOverall.size()})
            QCOMPARE(size, 3);
        // Boxes in the model frame: frame z 0..50, cabinets -200..0 and
        // -400..-200; x -400..0; y -300..300.
        CHECK_NEAR(f.span, 450);
        CHECK_NEAR(f.depth, 600);
        CHECK_NEAR(f.width, 400);
        CHECK_NEAR(f.weight, 120);
        QCOMPARE(f.weights, QList<double>({20, 50, 50}));
        // x = (20 * -200 + 50 * -150 + 50 * -150) / 120 = -158.333 mm,
        // z = (20 * -25 + 50 * -150 + 50 * -350) / 120 = -212.5 mm.
        CHECK_NEAR(f.x, -0.19 / 1.2);
        CHECK_NEAR(f.y, 0.0);
        CHECK_NEAR(f.z, -0.2125);
        // Lever rule over the pick-up spacing d = -0.4 m:
        // rear = 120 * x / d = 47.5 kg, front = -(x - d) * 120 / d = 72.5 kg.
        CHECK_NEAR(f.rear, 47.5);
        CHECK_NEAR(f.front, 72.5);
        QCOMPARE(f.relative, QEL_COG_UNDER_RIGGING);
        // Currents: two cabinets, the frame draws none.
        CHECK_NEAR(f.ec100, 2.5);
        CHECK_NEAR(f.ec115, 2.0);
        CHECK_NEAR(f.ec230, 1.0);
    }

    // The factor of safety of the same array (link points in metres: every
    // link's middle at x = -0.2, spacing 0.4, angle 0, so no shear).
    // Hanging loads (g = 9.807): element 2 50g with moment 50g * (-0.2 + 0.15)
    // = -2.5g about its top link; element 1 100g, -5g; element 0 120g, -5g
    // (the frame's centre lies under its link middle).
    // front = load/2 - moment/0.4, rear = load/2 + moment/0.4:
    //   element 0: 72.5g and 47.5g; element 1: 62.5g and 37.5g;
    //   element 2: 31.25g and 18.75g.
    // Each link rated 1000 lbf = 4448.2216152605 N; the front links govern:
    // the smallest factor is 4448.2216152605 / (72.5 * 9.807) = 6.2562.
    void factorOfSafetyOfStraightArray_data()
    {
        QTest::addColumn<int>("standard");
        QTest::addColumn<int>("status");
        QTest::newRow("7:1 exceeded") << int(QEL_FOS_STANDARD_7_1) << int(QEL_FOS_EXCEEDS_CAPACITY);
        QTest::newRow("5:1 within") << int(QEL_FOS_STANDARD_5_1) << int(QEL_FOS_WITHIN_CAPACITY);
    }
    void factorOfSafetyOfStraightArray()
    {
        QFETCH(int, standard);
        QFETCH(int, status);
        const Flown f({frameRiggingCalculation, cabinetRiggingCalculation, cabinetRiggingCalculation}, {"0°", "0°", "0°"}, 0, 0, QelFactorofSafetyStandard(standard));
        for (const QList<double> *list : {&f.frontTension, &f.frontCompression, &f.rearTension, &f.rearCompression})
            for (double v : *list)
                CHECK_NEAR(v, 1000 * kLbf);
        for (double v : f.shear)
            CHECK_NEAR(v, 2000 * kLbf);
        QCOMPARE(f.extendFromTop, QList<bool>({false, true, true}));
        QCOMPARE(f.fos.size(), 3);
        QCOMPARE(f.fosOverall.size(), 3);
        const double n = 1000 * kLbf;
        const double front[3] = {72.5 * kG, 62.5 * kG, 31.25 * kG};
        const double back[3] = {47.5 * kG, 37.5 * kG, 18.75 * kG};
        for (int i = 0; i < 3; ++i) {
            QVERIFY(std::fabs(f.fos.at(i).x() / (n / front[i]) - 1) < 1e-6);
            QVERIFY(std::fabs(f.fos.at(i).y() / (n / back[i]) - 1) < 1e-6);
            QVERIFY(std::fabs(f.fosOverall.at(i).x() / (n / front[i]) - 1) < 1e-6);
        }
        QCOMPARE(int(f.result.getFactorOfSafetyStatus()), status);
        QVERIFY(std::fabs(f.result.getMinimumSafetyFactor() / (n / front[0]) - 1) < 1e-6);
    }

    // Cabinet 2 splayed by the text "5°": the value -5 reaches the geometry
    // and the cabinet turns by +5 degrees about y on its front rotation point,
    // placed on cabinet 1's front bottom corner (0, -250) in the side view.
    // Ry(5): x' = c x + s z, z' = -s x + c z, c = cos 5, s = sin 5, applied
    // to the points relative to that rotation point (100, 0, 50).
    void splayedCabinet()
    {
        const Flown f({frameRiggingCalculation, cabinetRiggingCalculation, cabinetRiggingCalculation}, {"0°", "0°", "5°"});
        const double c = std::cos(5 * kDeg), s = std::sin(5 * kDeg);
        // Relative points: rear top (-400, 0), front top (0, 0), front bottom
        // (0, -200), rear bottom (-400, -200), centre (-150, -100).
        const auto at = [&](double x, double z) { return QPointF(c * x + s * z, -s * x + c * z - 250); };
        checkOutlineRiggingCalculation(f, 2, {at(-400, 0), at(0, 0), at(0, -200), at(-400, -200), at(-150, -100)});
        QCOMPARE(f.angles, QList<double>({0.0, 0.0, -5.0}));
        // Model frame: cabinet 2's box turned about (0, 0, -200): its lowest
        // corner (0, -200 below) at z = -200 - 200c, its rearmost x at
        // -400c - 200s. Span 50 + 200 + 200c, width 400c + 200s.
        CHECK_NEAR(f.span, 250 + 200 * c);
        CHECK_NEAR(f.width, 400 * c + 200 * s);
        CHECK_NEAR(f.depth, 600);
        // Centre of gravity from the hand-placed centres.
        const QPointF c2 = at(-150, -100);
        CHECK_NEAR(f.x, (20 * -200 + 50 * -150 + 50 * c2.x()) / 120 * 0.001);
        CHECK_NEAR(f.z, (20 * -25 + 50 * -150 + 50 * c2.y()) / 120 * 0.001);
        CHECK_NEAR(f.rear, 120 * f.x / -0.4);
        CHECK_NEAR(f.front, -(f.x + 0.4) * 120 / -0.4);
    }

    // Anchor tilt -5 and roll 0 turn the whole array by Ry(-5) about the
    // outline origin: theta 5 about (0, -1, 0). x' = c x - s z, z' = s x + c z.
    void anchorTilt()
    {
        const Flown f({frameRiggingCalculation, cabinetRiggingCalculation}, {"0°", "0°"}, 0, -5);
        const double c = std::cos(5 * kDeg), s = std::sin(5 * kDeg);
        const auto at = [&](double x, double z) { return QPointF(c * x - s * z, s * x + c * z); };
        QCOMPARE(f.angles, QList<double>({5.0, 5.0}));
        // Frame points relative to (0, y, 50): pick-ups (0, 0), (-400, 0);
        // bottom corners (0, -50), (-400, -50); centre (-200, -25).
        checkOutlineRiggingCalculation(f, 0, {at(-400, 0), at(0, 0), at(0, -50), at(-400, -50), at(-200, -25)});
        checkOutlineRiggingCalculation(f, 1, {at(-400, -50), at(0, -50), at(0, -250), at(-400, -250), at(-150, -150)});
        const QPointF c0 = at(-200, -25), c1 = at(-150, -150);
        CHECK_NEAR(f.x, (20 * c0.x() + 50 * c1.x()) / 70 * 0.001);
        CHECK_NEAR(f.z, (20 * c0.y() + 50 * c1.y()) / 70 * 0.001);
        // The boxes turned by Ry(-5) about the model origin: z from
        // s * -400 + c * -200 (cabinet rear bottom) to c * 50 (frame front
        // top); x from -400c - 50s (frame rear top) to 200s (cabinet front bottom).
        CHECK_NEAR(f.span, 50 * c + 400 * s + 200 * c);
        CHECK_NEAR(f.width, 400 * c + 50 * s + 200 * s);
    }

    // A rear-facing cabinet between two front-facing ones, with a project
    // open: both of its joints get a half turn about z, Rz(180): (x, y, z) ->
    // (-x, -y, z). Hung at (0, -250), its rear top corner lands in front at
    // (400, -250) and goes to the front top list; its front top corner to the
    // rear top list. The cabinet below turns back and hangs straight.
    void rearFacingCabinetBetweenFrontFacing()
    {
        QVERIFY(QelProjectManager::GetCurrentInstance()->CreateProject(QString()) > 0);
        const Flown f({frameRiggingCalculation, cabinetRiggingCalculation, rearRiggingCalculation, cabinetRiggingCalculation}, {"0°", "0°", "0°", "0°"});
        checkOutlineRiggingCalculation(f, 1, {{-400, -50}, {0, -50}, {0, -250}, {-400, -250}, {-150, -150}});
        // Rear top list, front top list, front bottom list, rear bottom list.
        checkOutlineRiggingCalculation(f, 2, {{0, -250}, {400, -250}, {400, -450}, {0, -450}, {150, -350}});
        checkOutlineRiggingCalculation(f, 3, {{-400, -450}, {0, -450}, {0, -650}, {-400, -650}, {-150, -550}});
        // Without a project there is no half turn.
        QelProjectManager::DeleteInstance();
        const Flown g({frameRiggingCalculation, cabinetRiggingCalculation, rearRiggingCalculation, cabinetRiggingCalculation}, {"0°", "0°", "0°", "0°"});
        checkOutlineRiggingCalculation(g, 2, {{0, -250}, {-400, -250}, {-400, -450}, {0, -450}, {-150, -350}});
    }

    // A rear-facing cabinet turns the other way: "5°" (value -5) turns it by
    // Ry(-5) after the half turn. Relative points p map to Rz(180) Ry(-5) p:
    // x' = -(c x - s z), z' = s x + c z.
    void rearFacingCabinetSplay()
    {
        QVERIFY(QelProjectManager::GetCurrentInstance()->CreateProject(QString()) > 0);
        const Flown f({frameRiggingCalculation, cabinetRiggingCalculation, rearRiggingCalculation}, {"0°", "0°", "5°"});
        const double c = std::cos(5 * kDeg), s = std::sin(5 * kDeg);
        const auto at = [&](double x, double z) { return QPointF(-(c * x - s * z), s * x + c * z - 250); };
        checkOutlineRiggingCalculation(f, 2, {at(0, 0), at(-400, 0), at(-400, -200), at(0, -200), at(-150, -100)});
    }

    // A transition frame at index 2 hangs its top point 2 (-400, 0, 50) on
    // cabinet 1's front bottom corner and offers its bottom point 1 (both
    // attachment flags set). The cabinet below it, at "7°", hinges on its
    // second front rotation point (beyond 5 degrees below a frame), 20 mm
    // behind the front top corner; without the frame above, 7 degrees would
    // take the first.
    void transitionFrameInArray()
    {
        const Flown f({frameRiggingCalculation, cabinetRiggingCalculation, transitionRiggingCalculation, cabinetRiggingCalculation}, {"0°", "0°", "0°", "7°"});
        // The transition frame: translation (400, 0, -250) in the side view.
        checkOutlineRiggingCalculation(f, 2, {{0, -250}, {400, -250}, {400, -300}, {0, -300}, {200, -275}});
        // Cabinet 3: points relative to rotation point 2 (80, 0, 50) turned by
        // Ry(7), then put at (400, -300).
        const double c = std::cos(7 * kDeg), s = std::sin(7 * kDeg);
        const auto at = [&](double x, double z) { return QPointF(c * x + s * z + 400, -s * x + c * z - 300); };
        checkOutlineRiggingCalculation(f, 3, {at(-380, 0), at(20, 0), at(20, -200), at(-380, -200), at(-130, -100)});
        QCOMPARE(f.angles, QList<double>({0.0, 0.0, 0.0, -7.0}));
    }

    // A cabinet as element 0: no frame attachment point, so cabinet 1's
    // rotation point goes onto cabinet 0's model origin, which lies at
    // (-100, -50) from its outline origin (its front top corner). All entries
    // share that frame.
    void cabinetAsElementZero()
    {
        const Flown f({cabinetRiggingCalculation, cabinetRiggingCalculation}, {"0°", "0°"});
        checkOutlineRiggingCalculation(f, 0, {{-400, 0}, {0, 0}, {0, -200}, {-400, -200}, {-150, -100}});
        checkOutlineRiggingCalculation(f, 1, {{-500, -50}, {-100, -50}, {-100, -250}, {-500, -250}, {-250, -150}});
        // Boxes: x -300..100 and -400..0, z -150..50 and -200..0.
        CHECK_NEAR(f.span, 250);
        CHECK_NEAR(f.width, 500);
        // x = (-150 - 250) / 2 = -200 mm; spacing from the cabinet's top
        // corners: d = (-300 - 100) mm = -0.4 m; both loads 50 kg.
        CHECK_NEAR(f.x, -0.2);
        CHECK_NEAR(f.z, -0.125);
        CHECK_NEAR(f.rear, 50);
        CHECK_NEAR(f.front, 50);
    }

    // An unknown model: no weight, currents or capacities, corners at its
    // transformed origin; the cabinet below hangs from that origin; the
    // capacities of 0 make the factor of safety "not available".
    void unknownModel()
    {
        const Flown f({frameRiggingCalculation, unknown, cabinetRiggingCalculation}, {"0°", "0°", "0°"});
        QCOMPARE(f.weights, QList<double>({20, 0, 50}));
        CHECK_NEAR(f.weight, 70);
        QCOMPARE(f.frontTension.at(1), 0.0);
        QCOMPARE(f.rearCompression.at(1), 0.0);
        QCOMPARE(f.shear.at(1), 0.0);
        QCOMPARE(f.extendFromTop.at(1), false);
        checkOutlineRiggingCalculation(f, 1, {{0, -50}, {0, -50}, {0, -50}, {0, -50}, {0, -50}});
        checkOutlineRiggingCalculation(f, 2, {{-400, -50}, {0, -50}, {0, -250}, {-400, -250}, {-150, -150}});
        CHECK_NEAR(f.ec100, 1.25);
        QCOMPARE(f.result.getFactorOfSafetyStatus(), QEL_FOS_NOT_AVAILABLE);
    }

    void emptyList()
    {
        QelRiggingCalculation calc;
        double weight = 3.0, span = 1, depth = 1, width = 1, x = 1, y = 1, z = 1, rearRiggingCalculation = 1, front = 1;
        double e100 = 1, e115 = 1, e230 = 1;
        QList<double> w, l1, l2, l3, l4, l5, angles;
        QList<QVector2D> c, tl, tr, bl, br, fos, fo;
        QList<bool> facing, top;
        QelRelativeCenterOfGravity rel = QEL_COG_ABOVE_RIGGING;
        QelFactorOfSafetyResult result;
        result.SetFactorOfSafetyResult(QEL_FOS_WITHIN_CAPACITY, 9, 9);
        QelSystemLoudSpeakerAnchor anchor("Rig", "Flown Loudspeaker System", 0, 0, 0, -5, 0, 0, false, false,
                                          QEL_FOS_STANDARD_7_1, QEL_PICKUP_POINTS_0);
        calc.CalculateLoudspeakerProperties(&anchor, {}, weight, span, depth, width, x, y, z, rearRiggingCalculation, front, e100,
                                            e115, e230, w, l1, l2, l3, l4, l5, c, tl, tr, bl, br, facing, angles,
                                            QEL_PICKUP_POINTS_0, QEL_FOS_STANDARD_7_1, rel, result, fos, fo, top);
        QCOMPARE(weight, 3.0);
        QCOMPARE(span, 0.0);
        QCOMPARE(depth, 0.0);
        QCOMPARE(width, 0.0);
        QCOMPARE(e100 + e115 + e230, 0.0);
        QCOMPARE(rearRiggingCalculation, 0.0);
        QCOMPARE(front, 0.0);
        QVERIFY(w.isEmpty() && c.isEmpty() && tl.isEmpty() && angles.isEmpty() && facing.isEmpty() && fos.isEmpty()
                && top.isEmpty());
        QCOMPARE(rel, QEL_COG_ABOVE_RIGGING);
        QCOMPARE(result.getFactorOfSafetyStatus(), QEL_FOS_WITHIN_CAPACITY);
        QCOMPARE(result.getMinimumSafetyFactor(), 9.0);
    }

    // One element: one entry per list; span, depth and width are the frame's
    // box, scaled to the current unit (metres here).
    void oneElementInMetres()
    {
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, 2);
        const Flown f({frameRiggingCalculation}, {"0°"});
        QCOMPARE(f.cog.size(), 1);
        QCOMPARE(f.angles.size(), 1);
        CHECK_NEAR(f.span, 0.05);
        CHECK_NEAR(f.depth, 0.6);
        CHECK_NEAR(f.width, 0.4);
        // The outline stays in millimetres.
        checkOutlineRiggingCalculation(f, 0, {{-400, 0}, {0, 0}, {0, -50}, {-400, -50}, {-200, -25}});
    }

    // Splay texts lose only a trailing degree sign and are negated.
    void splayTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("-5°") << "-5°" << 5.0;
        QTest::newRow("0°") << "0°" << 0.0;
        QTest::newRow("10 without sign") << "10" << -10.0;
        QTest::newRow("2.5°") << "2.5°" << -2.5;
        QTest::newRow("not a number") << "abc°" << 0.0;
    }
    void splayTexts()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        const Flown f({frameRiggingCalculation, cabinetRiggingCalculation}, {"0°", text});
        CHECK_NEAR(f.angles.at(1), value);
    }

    // Capacities: 1000 lbf is handed on as 4448.2216152605 N.
    void capacityConversion()
    {
        const Flown f({frameRiggingCalculation}, {"0°"});
        CHECK_NEAR(f.frontTension.at(0), 4448.2216152605);
        QCOMPARE(f.extendFromTop, QList<bool>({false}));
    }

    // A capacity that cannot be judged (NaN, zero) makes the verdict "not
    // available", never a pass, even where every figure would pass.
    void unavailableCapacity_data()
    {
        QTest::addColumn<double>("shear");
        QTest::addColumn<double>("tension");
        QTest::addColumn<int>("status");
        QTest::newRow("judged") << 2000.0 << 1e6 << int(QEL_FOS_WITHIN_CAPACITY);
        QTest::newRow("shear NaN") << std::nan("") << 1e6 << int(QEL_FOS_NOT_AVAILABLE);
        QTest::newRow("shear 0") << 0.0 << 1e6 << int(QEL_FOS_NOT_AVAILABLE);
        QTest::newRow("tension 0") << 2000.0 << 0.0 << int(QEL_FOS_NOT_AVAILABLE);
    }
    void unavailableCapacity()
    {
        QFETCH(double, shear);
        QFETCH(double, tension);
        QFETCH(int, status);
        setCapacitiesRiggingCalculation(cabinetRiggingCalculation, tension, 1e6, shear, true);
        const Flown f({frameRiggingCalculation, cabinetRiggingCalculation}, {"0°", "0°"});
        setCapacitiesRiggingCalculation(cabinetRiggingCalculation, 1000, 1000, 2000, true);
        QCOMPARE(int(f.result.getFactorOfSafetyStatus()), status);
    }

    // Three cabinets of 1.25, 1.0 and 0.5 A; the unknown model draws
    // nothing. Each total is logged once, then the geometry and the centre
    // of gravity with its loads.
    // Plain cabinets under a frame (and under a cabinet): each element placed
    // by the rigging calculation is where the drawn array puts it. The drawn
    // array's record transform maps model millimetres to system metres with
    // the head's model origin at the system origin; the outline takes the
    // head's outline origin O' = (O.x, 0, O.z) as its origin, so an outline
    // point is record(p) / 0.001 - O' in (x, z).
    void placementMatchesTheDrawnArray_data()
    {
        QTest::addColumn<QStringList>("specs");
        QTest::addColumn<QStringList>("splays");
        QTest::newRow("frame head") << QStringList{"frame", "cab", "cab", "cab", "cab"}
                                    << QStringList{"0°", "0°", "3°", "10.5°", "-2°"};
        QTest::newRow("cabinet head") << QStringList{"cab", "cab", "cab"} << QStringList{"0°", "12°", "-4°"};
    }
    void placementMatchesTheDrawnArray()
    {
        QFETCH(QStringList, specs);
        QFETCH(QStringList, splays);
        QStringList models;
        for (const QString &spec : specs)
            models << (spec == "frame" ? frameRiggingCalculation : cabinetRiggingCalculation);
        const Flown f(models, splays);
        QList<QelSystemLoudSpeakerElement *> elements;
        for (int i = 0; i < models.size(); ++i)
            elements.append(new QelSystemLoudSpeakerElement(models.at(i), splays.at(i), false, "", ""));
        const QelCabinetChainResult drawn = QelCabinetChain(elements, nullptr).BuildFlown();
        qDeleteAll(elements);
        QCOMPARE(drawn.records.size(), models.size());
        const LoudSpeakerData *head = Data(models.at(0));
        const double *o = specs.at(0) == "frame" ? head->grpFlm : head->lrpFct;
        for (int i = 0; i < models.size(); ++i) {
            const LoudSpeakerData *d = Data(models.at(i));
            const bool isFrame = specs.at(i) == "frame";
            // Rear top, front top, front bottom, rear bottom, centre.
            const double *points[5] = {isFrame ? d->grpRlm : d->lrpRct, isFrame ? d->grpFlm : d->lrpFct,
                                       isFrame ? d->grpFrm : d->lrpFcb, isFrame ? d->grpRrm : d->lrpRcb, d->cog};
            const QList<QVector2D> *lists[5] = {&f.topLeft, &f.topRight, &f.bottomRight, &f.bottomLeft, &f.cog};
            for (int k = 0; k < 5; ++k) {
                double out[3];
                drawn.records.at(i)->transform->TransformPoint(points[k], out);
                const QVector2D mine = lists[k]->at(i);
                QVERIFY2(std::fabs(out[0] / 0.001 - o[0] - mine.x()) < 1e-3
                             && std::fabs(out[2] / 0.001 - o[2] - mine.y()) < 1e-3,
                         qPrintable(QStringLiteral("element %1 point %2: drawn (%3, %4), rigging (%5, %6)")
                                        .arg(i).arg(k).arg(out[0] / 0.001 - o[0]).arg(out[2] / 0.001 - o[2])
                                        .arg(mine.x()).arg(mine.y())));
            }
        }
    }

    void electricalTotalsAndLogLines()
    {
        LogTail log;
        log.open();
        QelRiggingCalculation calc;
        QCOMPARE(calc.ElectricalConsumptionCalcAt100V(), 0.0);
        QCOMPARE(log.messages(), QStringList({"Total Electrical Consumption @100v is : 0"}));
        const Flown f({cabinetRiggingCalculation, unknown, cabinetRiggingCalculation, cabinetRiggingCalculation}, {"0°", "0°", "0°", "0°"});
        CHECK_NEAR(f.ec100, 3.75);
        CHECK_NEAR(f.ec115, 3.0);
        CHECK_NEAR(f.ec230, 1.5);
        // Cabinet 0 from its front top corner; the unknown model adds nothing
        // and the next two hang 200 mm apart from cabinet 0's model origin:
        // centres (-150, -100), (-250, -150), (-250, -350) mm: x = -216.667 mm,
        // z = -200 mm; spacing d = -0.4 m, rear = 150 x / d = 81.25 kg, front
        // = -(x - d) 150 / d = 68.75 kg. Boxes: z -150..50, -200..0,
        // -400..-200 (span 450); x -300..100 and -400..0 (width 500).
        QCOMPARE(log.messages(),
                 QStringList({"Total Electrical Consumption @100v is : 3.75",
                              "Total Electrical Consumption @115v is : 3",
                              "Total Electrical Consumption @230v is : 1.5",
                              "Array Span: 450 Array Depth: 600 Array Width: 500",
                              "xCog: -0.216667 yCog: 0 zCog: -0.2 Rear Rigging Load: 81.25 Front Rigging Load: 68.75"}));
    }
};

QTEST_GUILESS_MAIN(TstRiggingCalculation)
#include "tst_rigging_calculation.moc"
