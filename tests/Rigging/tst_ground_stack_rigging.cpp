// The ground-stacked rigging calculation against hand calculations written
// out beside each case: box-shaped cabinets stacked two and three high,
// straight, splayed, on a frame, on a subwoofer, with a rear-facing cabinet,
// with an unknown model, one element and none; support loads by the lever
// rule, capacities, currents and the factor-of-safety verdict.
//
// The cabinet (RiggingCalculationFixture.h, in millimetres): front top
// (100, 0, 50), rear top (-300, 0, 50), front bottom (100, 0, -150), rear
// bottom (-300, 0, -150), centre (-50, 0, -50), 50 kg, box x -300..100,
// y -300..300, z -150..50; it stands on its front centre bottom point
// (100, 0, -150). The frame: corners front-upper (0, -300, 50), rear-upper
// (-400, -300, 50), front-lower (0, 300, 0), rear-lower (-400, 300, 0), top
// point 1 (0, 0, 50), centre (-200, 0, 25), 20 kg, box x -400..0, z 0..50,
// front height 50.
#include "../SpeakerData/LogTail.h"
#include "GroundStackFixture.h"
#include "RigCheck.h"

#include "Application/QelUnitManager.h"
#include "Project/QelProjectManager.h"
#include "Rigging/QelFactorOfSafetyCalc.h"
#include "Rigging/QelFactorOfSafetyReferences.h"
#include "Graphics/QelFrontRearCenter.h"
#include "Systems/QelCabinetChain.h"

#include <QTest>

#include <vtkTransform.h>

namespace {

// Rear-upper, front-upper, front-lower, rear-lower, centre of element i, (x, z).
void checkOutlineGroundStackRigging(const Stack &s, int i, const QVector<QPointF> &expected)
{
    RIG_POINT(s.rearUpper.at(i), expected[0].x(), expected[0].y());
    RIG_POINT(s.frontUpper.at(i), expected[1].x(), expected[1].y());
    RIG_POINT(s.frontLower.at(i), expected[2].x(), expected[2].y());
    RIG_POINT(s.rearLower.at(i), expected[3].x(), expected[3].y());
    RIG_POINT(s.cog.at(i), expected[4].x(), expected[4].y());
}

void setCapacitiesGroundStackRigging(const QString &model, double tension, double compression, double shear)
{
    QelFactorOfSafetyReferences *r = QelRigConstraintsHash::getRigConstraints(model)->getFactorOfSafety();
    r->setTFront(tension);
    r->setTRear(tension);
    r->setCfront(compression);
    r->setCRear(compression);
    r->setStot(shear);
}

QString cabinetGroundStackRigging, frameGroundStackRigging, rearGroundStackRigging, subwooferGroundStackRigging, cabinetC;
const QString unknownGroundStackRigging = QStringLiteral("No Such Model 7");

} // namespace

class TstGroundStackRigging : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QelRigConstraintsHash::UpdaterigConstraints();
        QelFactorOfSafetyCalc::UpdatefactorOfSafetyRules();
        cabinetGroundStackRigging = PlainCabinet();
        frameGroundStackRigging = PlainStackFrame();
        rearGroundStackRigging = PlainRearFacing();
        subwooferGroundStackRigging = RoleModel("groundStackSubwoofer", "plain");
        cabinetC = RoleModel("flownCabinetGroup8");
        for (const QString &m : {cabinetGroundStackRigging, frameGroundStackRigging, rearGroundStackRigging, subwooferGroundStackRigging, cabinetC})
            QVERIFY2(!m.isEmpty() && QelRigConstraintsHash::getRigConstraints(m), qPrintable(m));
        QVERIFY(QelStackRigRoles::IsSubwooferD(subwooferGroundStackRigging));
        QVERIFY(QelStackRigRoles::IsCabinetC(cabinetC));
        QVERIFY(QelStackRigRoles::IsRearFacing(rearGroundStackRigging));
        QVERIFY(!QelRigConstraintsHash::getRigConstraints(unknownGroundStackRigging));
        // A variant last: loading its base model reloads the variants' meshes.
        for (const QString &m : {cabinetGroundStackRigging, subwooferGroundStackRigging, cabinetC, rearGroundStackRigging})
            QVERIFY(LoadStackCabinet(m));
        QVERIFY(LoadStackFrame(frameGroundStackRigging));
        for (const QString &m : {cabinetGroundStackRigging, rearGroundStackRigging, subwooferGroundStackRigging, cabinetC, frameGroundStackRigging})
            SetFlags(m);
        // The family-C cabinet stands on its first data-defined point, put at
        // its front bottom corner like the plain cabinet's.
        Set(Data(cabinetC)->lrpDdfRp1, 100, 0, -150);
        // Every link 1000000 lbf, shear 2000000 lbf.
        setCapacitiesGroundStackRigging(frameGroundStackRigging, 1e6, 1e6, 2e6);
        setCapacitiesGroundStackRigging(cabinetGroundStackRigging, 1e6, 1e6, 2e6);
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

    void anchorRotationWithToe_data()
    {
        QTest::addColumn<double>("roll");
        QTest::addColumn<double>("tilt");
        QTest::addColumn<double>("toe");
        QTest::addColumn<double>("theta");
        QTest::addColumn<QVector3D>("axis");
        QTest::newRow("none") << 0.0 << 0.0 << 0.0 << 0.0 << QVector3D(0, 0, 0);
        QTest::newRow("toe 90") << 0.0 << 0.0 << 90.0 << 90.0 << QVector3D(0, 0, 1);
        QTest::newRow("toe -30") << 0.0 << 0.0 << -30.0 << 30.0 << QVector3D(0, 0, -1);
        // qz(90) * qx(90) = (1/2)(1, 1, 1, 1): 120 degrees about (1, 1, 1)/sqrt(3).
        QTest::newRow("roll and toe") << 90.0 << 0.0 << 90.0 << 120.0 << QVector3D(1, 1, 1) / std::sqrt(3.0f);
        // qz(90) * qy(90) = (1/2)(1, -1, 1, 1): 120 degrees about (-1, 1, 1)/sqrt(3).
        QTest::newRow("tilt and toe") << 0.0 << 90.0 << 90.0 << 120.0 << QVector3D(-1, 1, 1) / std::sqrt(3.0f);
    }
    void anchorRotationWithToe()
    {
        QFETCH(double, roll);
        QFETCH(double, tilt);
        QFETCH(double, toe);
        QFETCH(double, theta);
        QFETCH(QVector3D, axis);
        double t = -1.0, a[3] = {9, 9, 9};
        QelRiggingCalculation::AnchorRotation(roll, tilt, toe, t, a);
        RIG_NEAR(t, theta);
        for (int k = 0; k < 3; ++k)
            RIG_NEAR(a[k], double(axis[k]));
    }

    // Two straight cabinets. The bottom one's reference is its front top
    // corner (100, 0, 50), so its outline relative to it is rear top
    // (-400, 0), front top (0, 0), front bottom (0, -200), rear bottom
    // (-400, -200), centre (-150, -100). The upper one stands with its front
    // bottom corner on that front top corner: everything 200 higher.
    void twoStraightCabinets()
    {
        const Stack s({cabinetGroundStackRigging, cabinetGroundStackRigging}, {"0°", "0°"});
        QCOMPARE(s.cog.size(), 2);
        checkOutlineGroundStackRigging(s, 0, {{-400, 0}, {0, 0}, {0, -200}, {-400, -200}, {-150, -100}});
        checkOutlineGroundStackRigging(s, 1, {{-400, 200}, {0, 200}, {0, 0}, {-400, 0}, {-150, 100}});
        QCOMPARE(s.angles, QList<double>({0.0, 0.0}));
        QCOMPARE(s.facing, QList<bool>({true, true}));
        // The meshes: the stack shifted by -0.001 * (100, 0, -150) (the front
        // centre bottom point read as metres), z -149.85..50.15 and
        // 50.15..250.15, x -300.1..99.9 for both: span 400, width 400.
        RIG_NEAR(s.span, 400);
        RIG_NEAR(s.depth, 600);
        RIG_NEAR(s.width, 400);
        RIG_NEAR(s.weight, 100);
        QCOMPARE(s.weights, QList<double>({50, 50}));
        // Centre: x = (50 * -150 + 50 * -150) / 100 = -150 mm, z = (50 * -100
        // + 50 * 100) / 100 = 0. Lever rule over the cabinet's spacing (rear
        // top x - front top x) = -0.4 m: rear = 100 * -0.15 / -0.4 = 37.5 kg,
        // front = -(-0.15 + 0.4) * 100 / -0.4 = 62.5 kg.
        RIG_NEAR(s.x, -0.15);
        RIG_NEAR(s.y, 0.0);
        RIG_NEAR(s.z, 0.0);
        RIG_NEAR(s.rear, 37.5);
        RIG_NEAR(s.front, 62.5);
        QCOMPARE(s.relative, QEL_COG_UNDER_RIGGING);
        RIG_NEAR(s.ec100, 2.5);
        RIG_NEAR(s.ec115, 2.0);
        RIG_NEAR(s.ec230, 1.0);
        // A cabinet at the bottom is no frame the factor of safety knows.
        QCOMPARE(s.result.getFactorOfSafetyStatus(), QEL_FOS_NOT_AVAILABLE);
    }

    // Two cabinets on the frame, the anchor away from the origin. The
    // frame's reference is its front-upper corner (0, -300, 50): relative
    // corners rear-upper (-400, 0), front-upper (0, 0), front-lower (0, -50),
    // rear-lower (-400, -50), centre (-200, -25). Cabinet 1 stands with its
    // front bottom corner on the frame's top point 1 (0, 0, 50), the relative
    // (0, 0); cabinet 2 on cabinet 1's front top corner, 200 higher.
    void threeHighOnFrame()
    {
        const Stack s({frameGroundStackRigging, cabinetGroundStackRigging, cabinetGroundStackRigging}, {"0°", "0°", "0°"}, QVector3D(1000, 2000, 3000));
        checkOutlineGroundStackRigging(s, 0, {{-400, 0}, {0, 0}, {0, -50}, {-400, -50}, {-200, -25}});
        checkOutlineGroundStackRigging(s, 1, {{-400, 200}, {0, 200}, {0, 0}, {-400, 0}, {-150, 100}});
        checkOutlineGroundStackRigging(s, 2, {{-400, 400}, {0, 400}, {0, 200}, {-400, 200}, {-150, 300}});
        QCOMPARE(s.angles, QList<double>({0.0, 0.0, 0.0}));
        // The position moves every mesh alike; the frame rises by 0.025
        // (half its front height read as metres): z 0.025..450.025, x -400..0.
        RIG_NEAR(s.span, 450);
        RIG_NEAR(s.depth, 600);
        RIG_NEAR(s.width, 400);
        RIG_NEAR(s.weight, 120);
        // x = (20 * -200 + 50 * -150 + 50 * -150) / 120 = -158.333 mm,
        // z = (20 * -25 + 50 * 100 + 50 * 300) / 120 = 162.5 mm.
        RIG_NEAR(s.x, -0.019 / 0.12);
        RIG_NEAR(s.z, 0.1625);
        // The frame's spacing (rear-upper x - front-upper x) = -0.4 m:
        // rear = 120 * x / -0.4 = 47.5 kg, front = -(x + 0.4) * 120 / -0.4 = 72.5 kg.
        RIG_NEAR(s.rear, 47.5);
        RIG_NEAR(s.front, 72.5);
        QCOMPARE(s.relative, QEL_COG_UNDER_RIGGING);
        // 1000000 lbf links against at most 120 kg: far within any standard.
        QCOMPARE(s.result.getFactorOfSafetyStatus(), QEL_FOS_WITHIN_CAPACITY);
        for (double v : s.frontTension.mid(0, 2))
            RIG_NEAR(v, 1e6 * kRigLbf);
        RIG_NEAR(s.shear.at(1), 2e6 * kRigLbf);
    }

    // Cabinet 2 splayed by the text "-10°": sigma 10, turned by Ry(-10)
    // about its front bottom corner, which stands on cabinet 1's front top
    // corner, the relative (0, 0). Ry(-10): x' = c x - s z, z' = s x + c z,
    // applied to the points relative to the front bottom corner: rear top
    // (-400, 200), front top (0, 200), front bottom (0, 0), rear bottom
    // (-400, 0), centre (-150, 100).
    void splayedCabinet()
    {
        const Stack s({cabinetGroundStackRigging, cabinetGroundStackRigging}, {"0°", "-10°"});
        const double c = std::cos(10 * kRigDeg), sn = std::sin(10 * kRigDeg);
        const auto at = [&](double x, double z) { return QPointF(c * x - sn * z, sn * x + c * z); };
        checkOutlineGroundStackRigging(s, 1, {at(-400, 200), at(0, 200), at(0, 0), at(-400, 0), at(-150, 100)});
        QCOMPARE(s.angles, QList<double>({0.0, 10.0}));
        // Cabinet 2's box corners relative to the pivot: z' from -400s to
        // 200c, x' from -400c - 200s to 0; the pivot sits 200 above cabinet
        // 1's bottom. Span 200 + 200c, width 400c + 200s.
        RIG_NEAR(s.span, 200 + 200 * c);
        RIG_NEAR(s.width, 400 * c + 200 * sn);
        RIG_NEAR(s.depth, 600);
        const QPointF c1 = at(-150, 100);
        RIG_NEAR(s.x, (50 * -150 + 50 * c1.x()) / 100 * 0.001);
        RIG_NEAR(s.z, (50 * -100 + 50 * c1.y()) / 100 * 0.001);
        RIG_NEAR(s.rear, 100 * s.x / -0.4);
        RIG_NEAR(s.front, -(s.x + 0.4) * 100 / -0.4);
    }

    // A rear-facing cabinet on a front-facing one, a project open: its step
    // gets a half turn Rz(180): (x, y, z) -> (-x, -y, z) of the points
    // relative to its front bottom corner, and its front and rear points
    // change lists. Rear top (-400, 200) -> (400, 200) to the front-upper
    // list, front top (0, 200) to the rear-upper list, front bottom (0, 0) to
    // the rear-lower list, rear bottom (-400, 0) -> (400, 0) to the
    // front-lower list; centre (-150, 100) -> (150, 100).
    void rearFacingCabinet()
    {
        QVERIFY(QelProjectManager::GetCurrentInstance()->CreateProject(QString()) > 0);
        // The new project adopts the user's unit; the case reads millimetres.
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, 0);
        const Stack s({cabinetGroundStackRigging, rearGroundStackRigging}, {"0°", "0°"});
        checkOutlineGroundStackRigging(s, 1, {{0, 200}, {400, 200}, {400, 0}, {0, 0}, {150, 100}});
        // The box turned about the pivot: x 0..400 from the front top corner
        // (99.9 in the model frame): width 99.9 + 400 - (-300.1) = 800.
        RIG_NEAR(s.width, 800);
        // Without a project there is no half turn, but the lists still swap.
        QelProjectManager::DeleteInstance();
        const Stack t({cabinetGroundStackRigging, rearGroundStackRigging}, {"0°", "0°"});
        checkOutlineGroundStackRigging(t, 1, {{0, 200}, {-400, 200}, {-400, 0}, {0, 0}, {-150, 100}});
        RIG_NEAR(t.width, 400);
    }

    // A cabinet on the stacked subwoofer D: a plain cabinet stands on the
    // subwoofer's rear top corner (-300, 0, 50), a family-C cabinet on its
    // front top corner. On the rear: the relative points of the straight
    // stack moved by (-400, 0): rear top (-800, 200), front top (-400, 200),
    // front bottom (-400, 0), rear bottom (-800, 0), centre (-550, 100).
    void onSubwoofer()
    {
        const Stack s({subwooferGroundStackRigging, cabinetGroundStackRigging}, {"0°", "0°"});
        checkOutlineGroundStackRigging(s, 1, {{-800, 200}, {-400, 200}, {-400, 0}, {-800, 0}, {-550, 100}});
        // x from -700.1 (cabinet rear) to 99.9 (subwoofer front): width 800.
        RIG_NEAR(s.width, 800);
        RIG_NEAR(s.span, 400);
        // x = (50 * -150 + 50 * -550) / 100 = -350 mm: rear = 100 * -0.35 /
        // -0.4 = 87.5 kg, front = -(-0.35 + 0.4) * 100 / -0.4 = 12.5 kg.
        RIG_NEAR(s.x, -0.35);
        RIG_NEAR(s.rear, 87.5);
        RIG_NEAR(s.front, 12.5);
        const Stack t({subwooferGroundStackRigging, cabinetC}, {"0°", "0°"});
        checkOutlineGroundStackRigging(t, 1, {{-400, 200}, {0, 200}, {0, 0}, {-400, 0}, {-150, 100}});
        RIG_NEAR(t.width, 400);
    }

    // Cabinet A on the family-A ground frame at the splay text "-8°" (sigma
    // 8): it stands with its rear bottom corner (-300, 0, -150) on the
    // frame's second top point (-400, 0, 50), turned by Ry(-8) about that
    // corner. Relative to the frame's front-upper corner (0, y, 50): the
    // corner at (-400, 0); the other points p - (rear bottom) turned,
    // x' = c x - s z, z' = s x + c z: rear top (0, 200), front top (400, 200),
    // front bottom (400, 0), centre (250, 100).
    void cabinetAOnGroundFrameA()
    {
        const QString frameA = RoleModel("groundStackLoweredBaseTopSwitch");
        const QString cabinetA = RoleModel("flownCabinetGroup4");
        QVERIFY(LoadStackFrame(frameA));
        QVERIFY(LoadStackCabinet(cabinetA));
        SetFlags(frameA);
        SetFlags(cabinetA);
        const Stack s({frameA, cabinetA}, {"0°", "-8°"});
        const double c = std::cos(8 * kRigDeg), sn = std::sin(8 * kRigDeg);
        const auto at = [&](double x, double z) { return QPointF(-400 + c * x - sn * z, sn * x + c * z); };
        checkOutlineGroundStackRigging(s, 0, {{-400, 0}, {0, 0}, {0, -50}, {-400, -50}, {-200, -25}});
        checkOutlineGroundStackRigging(s, 1, {at(0, 200), at(400, 200), at(400, 0), at(0, 0), at(250, 100)});
        QCOMPARE(s.angles, QList<double>({0.0, 8.0}));
        RIG_NEAR(s.weight, 70);
        const QPointF c1 = at(250, 100);
        RIG_NEAR(s.x, (20 * -200 + 50 * c1.x()) / 70 * 0.001);
        RIG_NEAR(s.z, (20 * -25 + 50 * c1.y()) / 70 * 0.001);
        RIG_NEAR(s.rear, 70 * s.x / -0.4);
        RIG_NEAR(s.front, -(s.x + 0.4) * 70 / -0.4);
        // At "8°" (sigma -8) the cabinet stands on the first top point
        // (0, 0, 50) by its front bottom corner and turns by Ry(8).
        const Stack t({frameA, cabinetA}, {"0°", "8°"});
        RIG_POINT(t.frontLower.at(1), 0, 0);
        RIG_POINT(t.frontUpper.at(1), 200 * std::sin(8 * kRigDeg), 200 * c);
    }

    // An element without physical data or constraints keeps the chain
    // going: it adds no weight, its outline is its placed origin (the
    // relative (0, 0): the front top corner of the cabinet below), and the
    // cabinet above turns about and stands on that origin with its front
    // bottom corner: the straight stack's second cabinet again.
    void unknownModelInTheMiddle()
    {
        const Stack s({cabinetGroundStackRigging, unknownGroundStackRigging, cabinetGroundStackRigging}, {"0°", "0°", "0°"});
        QCOMPARE(s.cog.size(), 3);
        checkOutlineGroundStackRigging(s, 1, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}});
        checkOutlineGroundStackRigging(s, 2, {{-400, 200}, {0, 200}, {0, 0}, {-400, 0}, {-150, 100}});
        QCOMPARE(s.weights, QList<double>({50, 0, 50}));
        RIG_NEAR(s.weight, 100);
        for (const QList<double> *list : {&s.frontTension, &s.frontCompression, &s.rearTension, &s.rearCompression,
                                          &s.shear})
            QCOMPARE(list->at(1), 0.0);
        RIG_NEAR(s.x, -0.15);
        RIG_NEAR(s.rear, 37.5);
        // It has no mesh either: the two boxes of the straight stack remain.
        RIG_NEAR(s.span, 400);
        RIG_NEAR(s.width, 400);
    }

    // One element: one entry everywhere, the extents of the one box.
    void oneElement()
    {
        const Stack s({cabinetGroundStackRigging}, {"-5°"});
        QCOMPARE(s.angles, QList<double>({5.0}));
        QCOMPARE(s.facing, QList<bool>({true}));
        for (int size : {s.cog.size(), s.rearUpper.size(), s.frontUpper.size(), s.rearLower.size(),
                         s.frontLower.size(), s.weights.size(), s.shear.size()})
            QCOMPARE(size, 1);
        // The bottom element's splay turns only the meshes and the centre:
        // Ry(-5) of the centre (-50, 0, -50) is (-50c + 50s, -50s - 50c); its
        // outline corners keep their relative places, shifted as the centre.
        const double c = std::cos(5 * kRigDeg), sn = std::sin(5 * kRigDeg);
        const double dx = -50 * c + 50 * sn + 50, dz = -50 * sn - 50 * c + 50;
        checkOutlineGroundStackRigging(s, 0, {{-400 + dx, dz}, {dx, dz}, {dx, -200 + dz}, {-400 + dx, -200 + dz},
                            {-150 + dx, -100 + dz}});
        // Box x -300..100, z -150..50 turned by Ry(-5): z from -300s - 150c
        // to 100s + 50c, x from -300c - 50s to 100c + 150s.
        RIG_NEAR(s.span, 400 * sn + 200 * c);
        RIG_NEAR(s.width, 400 * c + 200 * sn);
    }

    // Nothing to stack: the weight stays as passed, the extents and
    // currents are 0, no list grows and the verdict is left alone.
    void emptyList()
    {
        double weight = 3.0, span = 1, depth = 1, width = 1, x = 1, y = 1, z = 1, rearLoad = 1, frontLoad = 1;
        double e100 = 1, e115 = 1, e230 = 1;
        QList<double> weights, ft, fc, rt, rc, sh, angles;
        QList<QVector2D> cog, ru, fu, rl, fl;
        QList<bool> facing;
        QelRelativeCenterOfGravity relative = QEL_COG_IN_FRONT_OF_RIGGING;
        QelFactorOfSafetyResult result;
        result.setFactorOfSafetyStatus(QEL_FOS_EXCEEDS_CAPACITY);
        QelSystemLoudSpeakerAnchor anchor("Stack", "Ground Stacked Loudspeaker System", 0, 0, 0, 0, 0, 0, false,
                                          false, QEL_FOS_STANDARD_7_1, QEL_PICKUP_POINTS_0);
        QelRiggingCalculation calc;
        calc.CalculateLSPropertiesGroundStacked(&anchor, {}, weight, span, depth, width, x, y, z, rearLoad,
                                                frontLoad, e100, e115, e230, weights, ft, fc, rt, rc, sh, cog, ru,
                                                fu, rl, fl, facing, angles, QEL_PICKUP_POINTS_0,
                                                QEL_FOS_STANDARD_7_1, relative, result);
        QCOMPARE(weight, 3.0);
        for (double v : {span, depth, width, x, y, z, rearLoad, frontLoad, e100, e115, e230})
            QCOMPARE(v, 0.0);
        QVERIFY(cog.isEmpty() && ru.isEmpty() && fu.isEmpty() && rl.isEmpty() && fl.isEmpty() && facing.isEmpty()
                && angles.isEmpty() && weights.isEmpty());
        QCOMPARE(relative, QEL_COG_IN_FRONT_OF_RIGGING);
        QCOMPARE(result.getFactorOfSafetyStatus(), QEL_FOS_EXCEEDS_CAPACITY);
    }

    // Splay texts lose only a trailing degree sign: "10" is 10, so sigma -10.
    void splayTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("angle");
        QTest::newRow("degrees") << QStringLiteral("-8°") << 8.0;
        QTest::newRow("no degree sign") << QStringLiteral("10") << -10.0;
        QTest::newRow("not a number") << QStringLiteral("abc°") << 0.0;
    }
    void splayTexts()
    {
        QFETCH(QString, text);
        QFETCH(double, angle);
        const Stack s({cabinetGroundStackRigging, cabinetGroundStackRigging}, {"0°", text});
        QCOMPARE(s.angles.at(1), angle);
    }

    // A missing or zero rating leaves the verdict "not available", never a
    // pass; with every link rated 1000000 lbf the stack is within capacity.
    void capacities_data()
    {
        QTest::addColumn<double>("compression");
        QTest::addColumn<int>("status");
        QTest::newRow("rated") << 1e6 << int(QEL_FOS_WITHIN_CAPACITY);
        QTest::newRow("compression not rated") << 0.0 << int(QEL_FOS_NOT_AVAILABLE);
    }
    void capacities()
    {
        QFETCH(double, compression);
        QFETCH(int, status);
        setCapacitiesGroundStackRigging(cabinetGroundStackRigging, 1e6, compression, 2e6);
        const Stack s({frameGroundStackRigging, cabinetGroundStackRigging, cabinetGroundStackRigging}, {"0°", "0°", "0°"});
        setCapacitiesGroundStackRigging(cabinetGroundStackRigging, 1e6, 1e6, 2e6);
        RIG_NEAR(s.frontCompression.at(1), compression * kRigLbf);
        QCOMPARE(int(s.result.getFactorOfSafetyStatus()), status);
    }

    // 100 lbf of front tension is 444.82216152605 N.
    void poundForce()
    {
        QelRigConstraintsHash::getRigConstraints(frameGroundStackRigging)->getFactorOfSafety()->setTFront(100);
        const Stack s({frameGroundStackRigging, cabinetGroundStackRigging}, {"0°", "0°"});
        QelRigConstraintsHash::getRigConstraints(frameGroundStackRigging)->getFactorOfSafety()->setTFront(1e6);
        RIG_NEAR(s.frontTension.at(0), 444.82216152605);
    }

    // The rigging check and the drawn stack (the cabinet chain) place plain
    // cabinets alike: a drawn record maps a model point into the system frame
    // in metres from the bottom model's origin; the outline takes the bottom
    // element's front top corner as its origin, so an outline point is
    // record(p) / 0.001 - (100, 0, 50) in (x, z).
    void placementMatchesTheDrawnStack_data()
    {
        QTest::addColumn<QStringList>("splays");
        QTest::newRow("straight") << QStringList{"0°", "0°", "0°"};
        QTest::newRow("splayed") << QStringList{"0°", "3°", "-10.5°", "2°"};
    }
    void placementMatchesTheDrawnStack()
    {
        QFETCH(QStringList, splays);
        QStringList models;
        for (int i = 0; i < splays.size(); ++i)
            models << cabinetGroundStackRigging;
        const Stack s(models, splays);
        QList<QelSystemLoudSpeakerElement *> elements;
        for (int i = 0; i < models.size(); ++i)
            elements.append(new QelSystemLoudSpeakerElement(models.at(i), splays.at(i), false, "", ""));
        const QelCabinetChainResult drawn = QelCabinetChain(elements, nullptr).BuildGroundStack();
        qDeleteAll(elements);
        QCOMPARE(drawn.records.size(), models.size());
        const LoudSpeakerData *d = Data(cabinetGroundStackRigging);
        const double *points[5] = {d->lrpRct, d->lrpFct, d->lrpFcb, d->lrpRcb, d->cog};
        const QList<QVector2D> *lists[5] = {&s.rearUpper, &s.frontUpper, &s.frontLower, &s.rearLower, &s.cog};
        for (int i = 0; i < models.size(); ++i) {
            for (int k = 0; k < 5; ++k) {
                double out[3];
                drawn.records.at(i)->transform->TransformPoint(points[k], out);
                const QVector2D mine = lists[k]->at(i);
                QVERIFY2(std::fabs(out[0] / 0.001 - 100 - mine.x()) < 1e-3
                             && std::fabs(out[2] / 0.001 - 50 - mine.y()) < 1e-3,
                         qPrintable(QStringLiteral("element %1 point %2: drawn (%3, %4), rigging (%5, %6)")
                                        .arg(i).arg(k).arg(out[0] / 0.001 - 100).arg(out[2] / 0.001 - 50)
                                        .arg(mine.x()).arg(mine.y())));
            }
        }
    }

    // The trace: the three current totals, the extents, the centre and loads.
    void logLines()
    {
        LogTail log;
        log.open();
        const Stack s({cabinetGroundStackRigging, cabinetGroundStackRigging}, {"0°", "0°"});
        QCOMPARE(log.messages(),
                 QStringList({"Total Electrical Consumption @100v is : 2.5",
                              "Total Electrical Consumption @115v is : 2",
                              "Total Electrical Consumption @230v is : 1",
                              "Array Span: 400 Array Depth: 600 Array Width: 400",
                              "xCog: -0.15 yCog: 0 zCog: 0 Rear Rigging Load: 37.5 Front Rigging Load: 62.5"}));
    }

    // In metres the meshes scale and the outlines stay in millimetres.
    void inMetres()
    {
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, 2);
        const Stack s({cabinetGroundStackRigging, cabinetGroundStackRigging}, {"0°", "0°"});
        RIG_NEAR(s.span, 0.4);
        RIG_NEAR(s.width, 0.4);
        RIG_NEAR(s.depth, 0.6);
        checkOutlineGroundStackRigging(s, 1, {{-400, 200}, {0, 200}, {0, 0}, {-400, 0}, {-150, 100}});
        RIG_NEAR(s.x, -0.15);
    }
};

QTEST_GUILESS_MAIN(TstGroundStackRigging)
#include "tst_ground_stack_rigging.moc"
