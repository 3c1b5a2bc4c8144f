// Factor-of-safety solver and its kernels against hand calculations: every
// expected value is worked out beside its test (lever rule, moment balance
// about the joint, link force against its rating). Geometry: x horizontal
// (front at the smaller x), z vertical upwards, metres and newtons.
#include "Rigging/FoSLibrary/fosKernels.h"
#include "Rigging/FoSLibrary/fosLibInterface.h"

#include <QTest>

#include <cfloat>
#include <cmath>
#include <initializer_list>
#include <limits>

using fos::RealArray;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kDeg10 = 0.17453292519943295;

RealArray real(std::initializer_list<double> values)
{
    RealArray a;
    a.set_size(static_cast<int>(values.size()));
    int i = 0;
    for (double v : values)
        a[i++] = v;
    return a;
}

RealArray filled(int n, double value)
{
    RealArray a;
    a.set_size(n);
    for (int i = 0; i < n; ++i)
        a[i] = value;
    return a;
}

fos::BoolArray flags(std::initializer_list<bool> values)
{
    fos::BoolArray a;
    a.set_size(static_cast<int>(values.size()));
    int i = 0;
    for (bool v : values)
        a[i++] = v;
    return a;
}

bool near(double actual, double expected)
{
    if (std::isinf(expected) || expected == 0.0)
        return actual == expected;
    return std::fabs(actual - expected) <= 1e-9 * std::fabs(expected);
}

#define QNEAR(actual, expected)                                                                                   \
    do {                                                                                                          \
        const double a_ = (actual);                                                                               \
        const double e_ = (expected);                                                                             \
        if (!near(a_, e_))                                                                                        \
            QFAIL(qPrintable(QStringLiteral("%1 is %2, expected %3").arg(#actual).arg(a_, 0, 'g', 17).arg(e_, 0, 'g', 17))); \
    } while (false)

// Kernel inputs for n elements with level links, no pull-back and the given
// capacities (the same for every element).
struct KernelCase
{
    int n;
    RealArray weight, cogX, tf, cf, tr, cr, st, pbX, pbZ, jointX, jointZ, jointAngle, jointSpacing, pbFX, pbFZ;
    KernelCase(int count, double t, double c, double shear) : n(count)
    {
        tf = filled(n, t), cf = filled(n, c), tr = filled(n, t), cr = filled(n, c), st = filled(n, shear);
        pbX = filled(n, 0.0), pbZ = filled(n, 0.0), pbFX = filled(n, 0.0), pbFZ = filled(n, 0.0);
        jointAngle = filled(n, 0.0);
    }
    bool run(double *minimum, fos::e_struct_T *out) const
    {
        return fos::arrayFOScalculator(n, weight, cogX, tf, cf, tr, cr, st, pbX, pbZ, jointX, jointZ, jointAngle,
                                       jointSpacing, pbFX, pbFZ, minimum, out);
    }
};

// One element hung from its own top links: top front (0, 0), top rear
// (0.4, 0), bottom front (0, -0.5), bottom rear (0.4, -0.5); weight 1000 N.
// Its joint is the midpoint (0.2, 0) with spacing 0.4 and angle 0.
fos::struct1_T oneElement(double cogX, double cogZ)
{
    fos::struct1_T a;
    a.elementNumber = real({1});
    a.elementModel.set_size(1, 1);
    a.elementModel.at(0, 0) = 'G';
    a.elementWeight = real({1000});
    a.linksExtendFromTop = flags({false});
    a.elementAngle = real({0});
    a.cogX = real({cogX});
    a.cogZ = real({cogZ});
    a.topFrontX = real({0}), a.topFrontZ = real({0});
    a.topRearX = real({0.4}), a.topRearZ = real({0});
    a.bottomFrontX = real({0}), a.bottomFrontZ = real({-0.5});
    a.bottomRearX = real({0.4}), a.bottomRearZ = real({-0.5});
    a.frontTensionCapacity = real({10000});
    a.frontCompressionCapacity = real({20000});
    a.rearTensionCapacity = real({6000});
    a.rearCompressionCapacity = real({16000});
    a.totalShearCapacity = real({5000});
    a.pullbackOnElement = flags({false});
    a.pullbackX = real({0}), a.pullbackZ = real({0});
    a.pullbackCapacityUp = real({2000});
    a.pullbackCapacityRear = real({1000});
    a.pullbackCapacityDown = real({3000});
    a.pullbackCapacityForward = real({1500});
    return a;
}

// A frame (element 1) and a cabinet (element 2) whose joint is the frame's
// lower link when `fromTop` is set, else the cabinet's own (wider) top link.
//   frame:   top (0, 0)-(0.4, 0), bottom (0.05, -0.1)-(0.35, -0.1), 200 N at (0.2, -0.05)
//   cabinet: top (0, -0.1)-(0.6, -0.1), bottom (0.05, -0.8)-(0.35, -0.8), 800 N at (0.25, -0.45)
// Capacities: frame 12000 N in tension both links; cabinet front 8000 N,
// rear 4000 N; compression 1e11 N ("no limit"); shear 5000 N.
fos::struct1_T frameAndCabinet(bool fromTop)
{
    fos::struct1_T a;
    a.elementNumber = real({1, 2});
    a.elementModel.set_size(2, 0);
    a.elementWeight = real({200, 800});
    a.linksExtendFromTop = flags({false, fromTop});
    a.elementAngle = real({0, 0});
    a.cogX = real({0.2, 0.25});
    a.cogZ = real({-0.05, -0.45});
    a.topFrontX = real({0, 0}), a.topFrontZ = real({0, -0.1});
    a.topRearX = real({0.4, 0.6}), a.topRearZ = real({0, -0.1});
    a.bottomFrontX = real({0.05, 0.05}), a.bottomFrontZ = real({-0.1, -0.8});
    a.bottomRearX = real({0.35, 0.35}), a.bottomRearZ = real({-0.1, -0.8});
    a.frontTensionCapacity = real({12000, 8000});
    a.frontCompressionCapacity = real({1e11, 1e11});
    a.rearTensionCapacity = real({12000, 4000});
    a.rearCompressionCapacity = real({1e11, 1e11});
    a.totalShearCapacity = real({5000, 5000});
    a.pullbackOnElement = flags({false, false});
    a.pullbackX = real({0, 0}), a.pullbackZ = real({0, 0});
    a.pullbackCapacityUp = real({0, 0});
    a.pullbackCapacityRear = real({0, 0});
    a.pullbackCapacityDown = real({0, 0});
    a.pullbackCapacityForward = real({0, 0});
    return a;
}

// The configuration the wrapper passes: case A only, computeOverall set.
fos::struct0_T wrapperSettings()
{
    fos::struct0_T s;
    s.computeOverall = true;
    s.caseEnabled[0] = true;
    for (int k = 0; k < 3; ++k) {
        s.frontPivotPullbackAngles[k] = (k - 1) * kDeg10;
        s.rearPivotPullbackAngles[k] = (k - 1) * kDeg10;
    }
    s.spare1 = 5.0;
    s.spare2 = 10.0;
    s.caseCount = 3.0;
    return s;
}

// Capacity of a pull-back point at angle t from the element axis, by the
// ellipse with half-axes `along` and `across`.
double ellipse(double t, double along, double across)
{
    return 1.0 / std::sqrt(std::cos(t) * std::cos(t) / (along * along) + std::sin(t) * std::sin(t) / (across * across));
}

} // namespace

Q_DECLARE_METATYPE(RealArray)

class TstFosSolver : public QObject
{
    Q_OBJECT
private slots:
    void kernelOneElement_data()
    {
        QTest::addColumn<double>("cogX");
        QTest::addColumn<double>("frontForce");
        QTest::addColumn<double>("rearForce");
        QTest::addColumn<double>("frontFos");
        QTest::addColumn<double>("rearFos");
        // W = 1000 N below joint x = 0.2, spacing 0.4, level link: moment
        // M = (c - 0.2) * 1000; front = 500 - M / 0.4, rear = 500 + M / 0.4.
        // Tension 10000 N, compression 20000 N on both links.
        // Midway: M = 0, both links 500 N, 10000 / 500 = 20.
        QTest::newRow("midway") << 0.2 << 500.0 << 500.0 << 20.0 << 20.0;
        // c = 0.3: M = 100, front 500 - 250 = 250, rear 750;
        // 10000 / 250 = 40, 10000 / 750 = 13.333...
        QTest::newRow("towards rear") << 0.3 << 250.0 << 750.0 << 40.0 << 10000.0 / 750.0;
        // c = 0.5 (outside the link points): M = 300, front 500 - 750 =
        // -250 in compression: 20000 / 250 = 80; rear 1250: 10000 / 1250 = 8.
        QTest::newRow("outside, front pushed") << 0.5 << -250.0 << 1250.0 << 80.0 << 8.0;
    }
    void kernelOneElement()
    {
        QFETCH(double, cogX);
        QFETCH(double, frontForce);
        QFETCH(double, rearForce);
        QFETCH(double, frontFos);
        QFETCH(double, rearFos);
        KernelCase k(1, 10000, 20000, 5000);
        k.weight = real({1000}), k.cogX = real({cogX});
        k.jointX = real({0.2, 0.2}), k.jointZ = real({0, -0.5}), k.jointSpacing = real({0.4});
        double minimum = 0.0;
        fos::e_struct_T e;
        QVERIFY(k.run(&minimum, &e));
        QCOMPARE(e.forceZ.numel(), 2);
        QCOMPARE(e.forceZ[0], 1000.0);
        QCOMPARE(e.forceX[0], 0.0);
        QCOMPARE(e.forceZ[1], 0.0);
        QCOMPARE(e.moment[1], 0.0);
        QNEAR(e.moment[0], (cogX - 0.2) * 1000.0);
        QNEAR(e.axialForce[0], 1000.0);
        QCOMPARE(e.shearForce[0], 0.0);
        QNEAR(e.frontLinkForce[0], frontForce);
        QNEAR(e.rearLinkForce[0], rearForce);
        QNEAR(e.frontFos[0], frontFos);
        QNEAR(e.rearFos[0], rearFos);
        // No shear at a level link: 5000 / 0 is infinite and the links govern.
        QCOMPARE(e.shearFos[0], kInf);
        QNEAR(e.linkFos[0], std::min(frontFos, rearFos));
        QNEAR(e.overallFos[0], std::min(frontFos, rearFos));
        QNEAR(minimum, std::min(frontFos, rearFos));
    }

    void kernelThreeElementsCarryMomentUp()
    {
        // Weights 200, 800, 600 N at x 0.1, 0.25, 0.0; joints at x 0, 0.2,
        // 0.1 (and the free end 0.1), z 0, -0.3, -1.0, -1.6; spacings 0.5,
        // 0.4, 0.4; tension 12000 N, compression 24000 N.
        // Moments about each joint, by balance of what hangs below it:
        //   joint 3 (x 0.1): 600 * (0.0 - 0.1) = -60
        //   joint 2 (x 0.2): 800 * 0.05 + 600 * (0.0 - 0.2) = 40 - 120 = -80
        //   joint 1 (x 0):   200 * 0.1 + 800 * 0.25 + 600 * 0 = 220
        // Vertical forces 1600, 1400, 600. Link forces N/2 -+ M/s:
        //   joint 1: 800 - 440 = 360, 800 + 440 = 1240
        //   joint 2: 700 + 200 = 900, 700 - 200 = 500
        //   joint 3: 300 + 150 = 450, 300 - 150 = 150
        // Factors: 12000/360, 12000/1240; 12000/900, 12000/500;
        // 12000/450, 12000/150. Smallest: 12000 / 1240.
        KernelCase k(3, 12000, 24000, 5000);
        k.weight = real({200, 800, 600}), k.cogX = real({0.1, 0.25, 0.0});
        k.jointX = real({0, 0.2, 0.1, 0.1}), k.jointZ = real({0, -0.3, -1.0, -1.6});
        k.jointSpacing = real({0.5, 0.4, 0.4});
        double minimum = 0.0;
        fos::e_struct_T e;
        QVERIFY(k.run(&minimum, &e));
        QNEAR(e.moment[2], -60.0);
        QNEAR(e.moment[1], -80.0);
        QNEAR(e.moment[0], 220.0);
        QNEAR(e.forceZ[0], 1600.0);
        QNEAR(e.forceZ[1], 1400.0);
        QNEAR(e.forceZ[2], 600.0);
        const double front[] = {360, 900, 450};
        const double rear[] = {1240, 500, 150};
        for (int i = 0; i < 3; ++i) {
            QNEAR(e.frontLinkForce[i], front[i]);
            QNEAR(e.rearLinkForce[i], rear[i]);
            QNEAR(e.frontFos[i], 12000.0 / front[i]);
            QNEAR(e.rearFos[i], 12000.0 / rear[i]);
            QNEAR(e.jointMoment[i], e.moment[i]);
        }
        QNEAR(e.overallFos[0], 12000.0 / 1240.0);
        QNEAR(e.overallFos[1], 12000.0 / 900.0);
        QNEAR(e.overallFos[2], 12000.0 / 450.0);
        QNEAR(minimum, 12000.0 / 1240.0);
    }

    void kernelInclinedLinkShear_data()
    {
        QTest::addColumn<double>("shearCapacity");
        QTest::addColumn<double>("shearFos");
        QTest::addColumn<double>("overallFos");
        // Link at angle a with sin a = 0.6, cos a = 0.8, weight 1000 N under
        // the joint (moment 0): axial 1000 * 0.8 = 800, shear 1000 * 0.6 =
        // 600; each link 400 N, 8000 / 400 = 20.
        // Shear 9000 N: 9000 / 600 = 15; combined 1 / sqrt(1/400 + 1/225)
        // = 1 / sqrt(625 / 90000) = 300 / 25 = 12.
        QTest::newRow("shear 9000") << 9000.0 << 15.0 << 12.0;
        // Shear capacity 0: factor 0 against shear, combined 1/sqrt(x + inf) = 0.
        QTest::newRow("shear capacity 0") << 0.0 << 0.0 << 0.0;
    }
    void kernelInclinedLinkShear()
    {
        QFETCH(double, shearCapacity);
        QFETCH(double, shearFos);
        QFETCH(double, overallFos);
        KernelCase k(1, 8000, 8000, shearCapacity);
        k.weight = real({1000}), k.cogX = real({0.0});
        k.jointX = real({0, 0}), k.jointZ = real({0, -1}), k.jointSpacing = real({0.5});
        k.jointAngle = real({std::atan2(0.6, 0.8)});
        double minimum = 0.0;
        fos::e_struct_T e;
        QVERIFY(k.run(&minimum, &e));
        QNEAR(e.axialForce[0], 800.0);
        QNEAR(e.shearForce[0], 600.0);
        QNEAR(e.frontFos[0], 20.0);
        QNEAR(e.rearFos[0], 20.0);
        QNEAR(e.shearFos[0], shearFos);
        QNEAR(e.overallFos[0], overallFos);
        QNEAR(minimum, overallFos);
    }

    void kernelDegenerateLinks()
    {
        // Element 2: weight 0 under its joint: both link forces exactly 0;
        // front tension capacity 0 gives 0/0 = NaN, so the rear link's
        // 5000 / 0 = infinity is its link factor.
        // Element 1: 1000 N at x 0.1 under a joint at x 0 with spacing 0:
        // moment 100, link forces 500 -+ infinity, factors 0.
        // Overall: element 1 0, element 2 infinity (no shear); minimum 0.
        KernelCase k(2, 5000, 5000, 5000);
        k.tf[1] = 0.0;
        k.weight = real({1000, 0}), k.cogX = real({0.1, 0});
        k.jointX = real({0, 0, 0}), k.jointZ = real({0, -0.5, -1}), k.jointSpacing = real({0.0, 0.4});
        double minimum = 0.0;
        fos::e_struct_T e;
        QVERIFY(k.run(&minimum, &e));
        QCOMPARE(e.frontLinkForce[1], 0.0);
        QVERIFY(std::isnan(e.frontFos[1]));
        QCOMPARE(e.rearFos[1], kInf);
        QCOMPARE(e.linkFos[1], kInf);
        QCOMPARE(e.overallFos[1], kInf);
        QCOMPARE(e.frontLinkForce[0], -kInf);
        QCOMPARE(e.rearLinkForce[0], kInf);
        QCOMPARE(e.frontFos[0], 0.0);
        QCOMPARE(e.rearFos[0], 0.0);
        QCOMPARE(e.overallFos[0], 0.0);
        QCOMPARE(minimum, 0.0);
    }

    void kernelMinimumSkipsLaterNaN()
    {
        // Capacities NaN on element 2 only: its factors are NaN; element 1
        // as in the midway case (1000 N, links 500 N each, 10000 / 500 = 20)
        // sets the minimum. With element 1 NaN instead, the minimum is NaN.
        for (int nanAt : {1, 0}) {
            KernelCase k(2, 10000, 10000, 5000);
            for (RealArray *a : {&k.tf, &k.cf, &k.tr, &k.cr})
                (*a)[nanAt] = kNaN;
            k.weight = real({1000, 0}), k.cogX = real({0.2, 0.2});
            k.jointX = real({0.2, 0.2, 0.2}), k.jointZ = real({0, -0.5, -1}), k.jointSpacing = real({0.4, 0.4});
            double minimum = 0.0;
            fos::e_struct_T e;
            QVERIFY(k.run(&minimum, &e));
            QVERIFY(std::isnan(e.overallFos[nanAt]));
            if (nanAt == 1)
                QNEAR(minimum, 20.0);
            else
                QVERIFY(std::isnan(minimum));
        }
    }

    void kernelRefusesShortInput()
    {
        KernelCase k(2, 10000, 10000, 5000);
        k.weight = real({1000, 500}), k.cogX = real({0.2, 0.2});
        k.jointX = real({0.2, 0.2}), k.jointZ = real({0, -0.5, -1}), k.jointSpacing = real({0.4, 0.4});
        double minimum = 0.0;
        fos::e_struct_T e;
        // jointX holds 2 entries, 3 are needed.
        QVERIFY(!k.run(&minimum, &e));
        QVERIFY(std::isnan(minimum));
        QCOMPARE(e.overallFos.numel(), 0);
        // A count of 0 is refused even with full arrays.
        k.jointX = real({0.2, 0.2, 0.2});
        QVERIFY(k.run(&minimum, &e));
        QVERIFY(!fos::arrayFOScalculator(0.0, k.weight, k.cogX, k.tf, k.cf, k.tr, k.cr, k.st, k.pbX, k.pbZ, k.jointX,
                                         k.jointZ, k.jointAngle, k.jointSpacing, k.pbFX, k.pbFZ, &minimum, &e));
        QVERIFY(!fos::arrayFOScalculator(kNaN, k.weight, k.cogX, k.tf, k.cf, k.tr, k.cr, k.st, k.pbX, k.pbZ,
                                         k.jointX, k.jointZ, k.jointAngle, k.jointSpacing, k.pbFX, k.pbFZ, &minimum,
                                         &e));
        QCOMPARE(e.forceZ.numel(), 0);
    }

    void pullbackCapacity_data()
    {
        QTest::addColumn<double>("angle");
        QTest::addColumn<double>("elementAngle");
        QTest::addColumn<double>("expected");
        // Up 2000, rear 1000, down 3000, forward 1500 N.
        QTest::newRow("along, up") << 0.0 << 0.0 << 2000.0;
        QTest::newRow("across, forward") << 1.5707963267948966 << 0.0 << 1500.0;
        QTest::newRow("across, rear") << -1.5707963267948966 << 0.0 << 1000.0;
        QTest::newRow("along, down") << 3.141592653589793 << 0.0 << 3000.0;
        QTest::newRow("2 pi above the element") << 0.3 + 6.283185307179586 << 0.3 << 2000.0;
        // 10 degrees forward of the axis: ellipse of up 2000 and forward 1500.
        QTest::newRow("10 degrees forward") << kDeg10 << 0.0 << ellipse(kDeg10, 2000, 1500);
        // 100 degrees rearward, that is -100: down 3000 and rear 1000 at 80
        // degrees from the downward axis.
        QTest::newRow("100 degrees rearward") << -10 * kDeg10 << 0.0 << ellipse(8 * kDeg10, 3000, 1000);
        QTest::newRow("not a number") << kNaN << 0.0 << 0.0;
        QTest::newRow("infinite") << kInf << 0.0 << 0.0;
    }
    void pullbackCapacity()
    {
        QFETCH(double, angle);
        QFETCH(double, elementAngle);
        QFETCH(double, expected);
        const RealArray angles = real({9.0, elementAngle});
        const RealArray up = real({1, 2000}), rear = real({1, 1000}), down = real({1, 3000}),
                        forward = real({1, 1500});
        QNEAR(fos::calculatepullbackcapacity(angle, angles, up, rear, down, forward, 2.0), expected);
        // An index outside the arrays has no capacity.
        QCOMPARE(fos::calculatepullbackcapacity(angle, angles, up, rear, down, forward, 3.0), 0.0);
        QCOMPARE(fos::calculatepullbackcapacity(angle, angles, up, rear, down, forward, 0.0), 0.0);
    }

    void minimum_data()
    {
        QTest::addColumn<RealArray>("values");
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("index");
        QTest::newRow("first of equals") << real({3, 1, 1}) << 1.0 << 2;
        QTest::newRow("NaN skipped") << real({2, kNaN, 1}) << 1.0 << 3;
        QTest::newRow("NaN first kept") << real({kNaN, 1}) << kNaN << 1;
        QTest::newRow("empty") << RealArray() << kNaN << 0;
    }
    void minimum()
    {
        QFETCH(RealArray, values);
        QFETCH(double, value);
        QFETCH(int, index);
        double v = 0.0;
        int i = -1;
        fos::coder::internal::minimum(values, &v, &i);
        if (std::isnan(value))
            QVERIFY(std::isnan(v));
        else
            QCOMPARE(v, value);
        QCOMPARE(i, index);
    }

    void caseAOneElement_data()
    {
        QTest::addColumn<double>("cogX");
        QTest::addColumn<double>("expected");
        // Joint (0.2, 0), spacing 0.4; tension 10000 front, 6000 rear.
        // Midway (0.2): lever rule gives 500 N on each top point; links 500 N:
        // 10000/500 = 20, 6000/500 = 12; governing 12.
        QTest::newRow("midway") << 0.2 << 12.0;
        // Off-centre (0.3): rear 0.3 * 1000 / 0.4 = 750, front 250; links
        // 500 -+ 100/0.4 = 250 and 750: 10000/250 = 40, 6000/750 = 8.
        QTest::newRow("off-centre") << 0.3 << 8.0;
        // Exactly below the top front point: rear load 0, front 1000, valid;
        // links 500 -+ (-200)/0.4: front 1000 (10000/1000 = 10), rear 0
        // (6000 / 0 = infinity); governing 10.
        QTest::newRow("below front point") << 0.0 << 10.0;
        // Outside the span (0.5): front load 1000 - 1250 < 0, invalid: 0.
        QTest::newRow("outside the pick-ups") << 0.5 << 0.0;
    }
    void caseAOneElement()
    {
        QFETCH(double, cogX);
        QFETCH(double, expected);
        const fos::struct0_T settings = wrapperSettings();
        const fos::struct1_T array = oneElement(cogX, -0.25);
        double governing = -1.0;
        fos::struct3_T result;
        QVERIFY(fos::fosLibInterface().getFactorOfSafety(&settings, &array, &governing, &result));
        QNEAR(governing, expected);
        for (const fos::evaluationResult_T &entry : result.evaluations) {
            QCOMPARE(entry.overallFos.numel(), 1);
            QNEAR(entry.governingFos, expected);
            QCOMPARE(entry.pullbackAngle, 0.0);
            QCOMPARE(entry.overallFos[0], result.evaluations[0].overallFos[0]);
            QCOMPARE(entry.frontFos[0], result.evaluations[0].frontFos[0]);
        }
        if (expected > 0.0)
            QNEAR(result.evaluations[0].overallFos[0], expected);
        else // computeOverall: the invalid evaluation still carries its factors
            QVERIFY(result.evaluations[0].overallFos[0] > 0.0);
        // The caller's settings are its own.
        QCOMPARE(settings.evaluationCount, 0.0);
    }

    void caseAFrameAndCabinet()
    {
        // Whole array: 1000 N at Xg = (200 * 0.2 + 800 * 0.25) / 1000 = 0.24,
        // Zg = (-10 - 360) / 1000 = -0.37, below the top line z = 0.
        // Joint 1 (0.2, 0), spacing 0.4; moment about it
        // 200 * 0 + 800 * 0.05 = 40: frame links 500 -+ 100 = 400 and 600
        // (the lever rule's 1000 * 0.24 / 0.4 = 600 on the rear point):
        // 12000/400 = 30, 12000/600 = 20.
        // Links from the frame's lower link: joint 2 (0.2, -0.1), spacing
        // 0.3, moment 800 * 0.05 = 40: 400 -+ 133.33: 266.67 and 533.33;
        // 8000 / (800/3) = 30, 4000 / (1600/3) = 7.5. Governing 7.5.
        // From the cabinet's own top link: joint 2 (0.3, -0.1), spacing 0.6,
        // moment 800 * (-0.05) = -40: 400 +- 66.67: 466.67 and 333.33;
        // 8000 / (1400/3) = 17.142857..., 4000 / (1000/3) = 12. Governing 12.
        for (bool fromTop : {true, false}) {
            const fos::struct0_T settings = wrapperSettings();
            const fos::struct1_T array = frameAndCabinet(fromTop);
            double governing = 0.0;
            fos::struct3_T result;
            QVERIFY(fos::fosLibInterface().getFactorOfSafety(&settings, &array, &governing, &result));
            const fos::evaluationResult_T &entry = result.evaluations[2];
            QNEAR(entry.frontFos[0], 30.0);
            QNEAR(entry.rearFos[0], 20.0);
            QNEAR(entry.overallFos[0], 20.0);
            QNEAR(entry.frontFos[1], fromTop ? 30.0 : 24000.0 / 1400.0);
            QNEAR(entry.rearFos[1], fromTop ? 7.5 : 12.0);
            QNEAR(governing, fromTop ? 7.5 : 12.0);
        }
    }

    void firstElementFromTopIsTakenAsClear()
    {
        // Element 1 has nothing above it: the flag is read as clear, so the
        // result is the off-centre case (governing 6000 / 750 = 8).
        const fos::struct0_T settings = wrapperSettings();
        fos::struct1_T array = oneElement(0.3, -0.25);
        array.linksExtendFromTop[0] = true;
        double governing = 0.0;
        fos::struct3_T result;
        QVERIFY(fos::fosLibInterface().getFactorOfSafety(&settings, &array, &governing, &result));
        QNEAR(governing, 8.0);
    }

    void caseAComputeOverallClear()
    {
        // Valid hang (off-centre, element factor 8) but computeOverall clear:
        // the entries carry the arrays, every factor handed back is 0.
        fos::struct0_T settings = wrapperSettings();
        settings.computeOverall = false;
        const fos::struct1_T array = oneElement(0.3, -0.25);
        double governing = -1.0;
        fos::struct3_T result;
        QVERIFY(fos::fosLibInterface().getFactorOfSafety(&settings, &array, &governing, &result));
        QCOMPARE(governing, 0.0);
        for (const fos::evaluationResult_T &entry : result.evaluations) {
            QCOMPARE(entry.governingFos, 0.0);
            QNEAR(entry.overallFos[0], 8.0);
        }
        // Invalid (outside the pick-ups) and computeOverall clear: zeros.
        const fos::struct1_T outside = oneElement(0.5, -0.25);
        QVERIFY(fos::fosLibInterface().getFactorOfSafety(&settings, &outside, &governing, &result));
        QCOMPARE(result.evaluations[1].overallFos[0], 0.0);
        QCOMPARE(governing, 0.0);
    }

    void noCaseEnabled_data()
    {
        QTest::addColumn<bool>("flagA");
        QTest::addColumn<double>("caseCount");
        QTest::newRow("all flags clear") << false << 3.0;
        QTest::newRow("count below 1") << true << 0.9;
        QTest::newRow("count not a number") << true << kNaN;
    }
    void noCaseEnabled()
    {
        QFETCH(bool, flagA);
        QFETCH(double, caseCount);
        fos::struct0_T settings = wrapperSettings();
        settings.caseEnabled[0] = flagA;
        settings.caseCount = caseCount;
        const fos::struct1_T array = frameAndCabinet(true);
        double governing = -1.0;
        fos::struct3_T result;
        QVERIFY(fos::fosLibInterface().getFactorOfSafety(&settings, &array, &governing, &result));
        QCOMPARE(governing, 0.0);
        for (const fos::evaluationResult_T &entry : result.evaluations) {
            QCOMPARE(entry.overallFos.numel(), 2);
            QCOMPARE(entry.frontFos[1], 0.0);
            QCOMPARE(entry.overallFos[0], 0.0);
            QCOMPARE(entry.governingFos, 0.0);
            QCOMPARE(entry.pullbackAngle, 0.0);
        }
    }

    void cogAboveSupportLineIsInvalid()
    {
        // Centre of gravity 0.1 above the line z = 0 through the top points.
        const fos::struct0_T settings = wrapperSettings();
        const fos::struct1_T array = oneElement(0.2, 0.1);
        double governing = -1.0;
        fos::struct3_T result;
        QVERIFY(fos::fosLibInterface().getFactorOfSafety(&settings, &array, &governing, &result));
        QCOMPARE(governing, 0.0);
    }

    void frontPivotWithPullback()
    {
        // One element, 1000 N at (0.3, -0.25), pivot on the top front point
        // (0, 0), pull-back at (0.4, 0) on element 1 (the default pull-back
        // element: none is marked). Moment about the pivot:
        // 0.3 * 1000 = 300 = magnitude * 0.4 * cos t, magnitude = 750 / cos t,
        // acting along (-sin t, cos t): vertical part 750, horizontal
        // -750 tan t. Pivot load 1000 - 750 = 250, all on the front.
        // Pull-back capacities (element angle 0): t = -10 deg: up 2000 and
        // rear 1000; t = 0: 2000; t = +10 deg: up 2000 and forward 1500.
        // pullbackFos = capacity / magnitude = capacity * cos t / 750.
        // Element: joint (0.2, 0), vertical force 1000 - 750 = 250, moment
        // 0.1 * 1000 - (0.4 - 0.2) * 750 = -50; front link 125 + 125 = 250:
        // 10000 / 250 = 40; rear link 0 (infinite factor); shear
        // 750 |tan t|: 5000 / (750 tan 10 deg) = 37.8... at +-10 deg.
        // Every pull-back factor (about 2.5 to 2.7) is below the element's.
        fos::struct0_T settings = wrapperSettings();
        settings.caseEnabled[1] = true;
        fos::struct1_T array = oneElement(0.3, -0.25);
        array.pullbackX = real({0.4});
        array.pullbackZ = real({0.0});
        double governing = 0.0;
        fos::struct3_T result;
        QVERIFY(fos::fosLibInterface().getFactorOfSafety(&settings, &array, &governing, &result));
        const double t[] = {-kDeg10, 0.0, kDeg10};
        const double capacity[] = {ellipse(kDeg10, 2000, 1000), 2000.0, ellipse(kDeg10, 2000, 1500)};
        for (int k = 0; k < 3; ++k) {
            const fos::evaluationResult_T &entry = result.evaluations[k];
            QNEAR(entry.pullbackAngle, t[k]);
            QNEAR(entry.governingFos, capacity[k] * std::cos(t[k]) / 750.0);
            QNEAR(entry.frontFos[0], 40.0);
            const double shear = k == 1 ? kInf : 5000.0 / (750.0 * std::tan(kDeg10));
            QNEAR(entry.shearFos[0], shear);
        }
        // Returned: the smallest, at -10 degrees (the weaker rear capacity).
        QNEAR(governing, capacity[0] * std::cos(kDeg10) / 750.0);
        QVERIFY(governing < result.evaluations[1].governingFos);
    }

    void rearPivotReplacesFrontPivot()
    {
        // Pivot on the top rear point (0.4, 0), pull-back at the top front
        // point (0, 0); at t = 0: 300 - 400 = moment of the weight about the
        // pivot -100 = magnitude * (0 - 0.4), magnitude 250 (the lever
        // rule's front load), pivot load 750. pullbackFos = 2000 / 250 = 8.
        // Element: vertical 750, moment 0.1 * 1000 - (0 - 0.2) * 250 = 150;
        // rear link 375 + 375 = 750: 6000 / 750 = 8; front link 0.
        // Both cases on: the entries and the factor come from this case.
        fos::struct0_T settings = wrapperSettings();
        settings.caseEnabled[1] = true;
        settings.caseEnabled[2] = true;
        fos::struct1_T array = oneElement(0.3, -0.25);
        array.pullbackOnElement[0] = true;
        double governing = 0.0;
        fos::struct3_T result;
        QVERIFY(fos::fosLibInterface().getFactorOfSafety(&settings, &array, &governing, &result));
        const fos::evaluationResult_T &middle = result.evaluations[1];
        QCOMPARE(middle.pullbackAngle, 0.0);
        QNEAR(middle.rearFos[0], 8.0);
        QNEAR(middle.governingFos, 8.0);
        // +-10 degrees: magnitude 250 / cos t; capacity (up 2000, rear 1000
        // at -10, forward 1500 at +10) times cos t over 250.
        QNEAR(result.evaluations[0].governingFos, ellipse(kDeg10, 2000, 1000) * std::cos(kDeg10) / 250.0);
        QNEAR(result.evaluations[2].governingFos, ellipse(kDeg10, 2000, 1500) * std::cos(kDeg10) / 250.0);
        QNEAR(governing, ellipse(kDeg10, 2000, 1000) * std::cos(kDeg10) / 250.0);
    }

    void pullbackForceZeroLetsElementsGovern()
    {
        // Centre of gravity straight below the pivot (x 0): no pull-back force
        // is needed (magnitude 0 * 1000 / 0.4 = 0), capacity / 0 is infinite,
        // so the element governs: 1000 N all through the front link, front
        // link 500 + 200/0.4 = 1000: 10000 / 1000 = 10.
        fos::struct0_T settings = wrapperSettings();
        settings.caseEnabled[1] = true;
        fos::struct1_T array = oneElement(0.0, -0.25);
        array.pullbackX = real({0.4});
        double governing = 0.0;
        fos::struct3_T result;
        QVERIFY(fos::fosLibInterface().getFactorOfSafety(&settings, &array, &governing, &result));
        for (const fos::evaluationResult_T &entry : result.evaluations)
            QNEAR(entry.governingFos, 10.0);
        QNEAR(governing, 10.0);
    }

    void pullbackCaseAllNaNLeavesLargestDouble()
    {
        // A valid front-pivot hang (as above) whose capacities, of the links
        // and of the pull-back, are all NaN: every element factor and every
        // pull-back factor is NaN, so each evaluation's factor is NaN, none
        // is smaller than the start value, and the largest finite double
        // stays the returned factor.
        fos::struct0_T settings = wrapperSettings();
        settings.caseEnabled[1] = true;
        fos::struct1_T array = oneElement(0.3, -0.25);
        array.pullbackX = real({0.4});
        for (RealArray *a : {&array.frontTensionCapacity, &array.frontCompressionCapacity, &array.rearTensionCapacity,
                             &array.rearCompressionCapacity, &array.totalShearCapacity, &array.pullbackCapacityUp,
                             &array.pullbackCapacityRear, &array.pullbackCapacityDown,
                             &array.pullbackCapacityForward})
            (*a)[0] = kNaN;
        double governing = 0.0;
        fos::struct3_T result;
        QVERIFY(fos::fosLibInterface().getFactorOfSafety(&settings, &array, &governing, &result));
        for (const fos::evaluationResult_T &entry : result.evaluations)
            QVERIFY(std::isnan(entry.governingFos));
        QCOMPARE(governing, DBL_MAX);
    }

    void refusesUnreadableDescriptions()
    {
        const fos::struct0_T settings = wrapperSettings();
        fos::struct1_T empty;
        double governing = -1.0;
        fos::struct3_T result;
        QVERIFY(!fos::fosLibInterface().getFactorOfSafety(&settings, &empty, &governing, &result));
        QCOMPARE(governing, 0.0);
        fos::struct1_T shortOne = frameAndCabinet(true);
        shortOne.bottomRearZ = real({-0.1});
        // A good run first, so that the refusal visibly empties the entries.
        fos::struct1_T good = frameAndCabinet(true);
        QVERIFY(fos::fosLibInterface().getFactorOfSafety(&settings, &good, &governing, &result));
        QVERIFY(!fos::fosLibInterface().getFactorOfSafety(&settings, &shortOne, &governing, &result));
        QCOMPARE(governing, 0.0);
        for (const fos::evaluationResult_T &entry : result.evaluations)
            QCOMPARE(entry.overallFos.numel(), 0);
        fos::struct1_T shortFlags = frameAndCabinet(true);
        shortFlags.pullbackOnElement = flags({false});
        QVERIFY(!fos::fosLibInterface().getFactorOfSafety(&settings, &shortFlags, &governing, &result));
    }

    void pullbackForceVector()
    {
        // Pivot (0, 0), 1000 N at x 0.3, point (0.4, -0.1), t = 0: moment
        // 300 = magnitude * (0.4 * 1 - 0.1 * 0), magnitude 750 at element 2
        // of 3; the others stay 0. An element outside 1..n writes nothing.
        RealArray fx, fz, f;
        fos::pullbackforcevectorcalculator(0, 0, 3, 1000, 0.3, 2, 0.4, -0.1, 0.0, fx, fz, f);
        QCOMPARE(f.numel(), 3);
        QNEAR(f[1], 750.0);
        QNEAR(fz[1], 750.0);
        QCOMPARE(fx[1], -0.0);
        QCOMPARE(f[0], 0.0);
        QCOMPARE(f[2], 0.0);
        fos::pullbackforcevectorcalculator(0, 0, 3, 1000, 0.3, 4, 0.4, -0.1, 0.0, fx, fz, f);
        QCOMPARE(f.numel(), 3);
        QCOMPARE(f[0] + f[1] + f[2], 0.0);
    }
};


QTEST_APPLESS_MAIN(TstFosSolver)
#include "tst_fos_solver.moc"
