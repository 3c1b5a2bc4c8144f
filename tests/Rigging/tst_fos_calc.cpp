// The factor-of-safety calculator against hand calculations (lever rule,
// moment balance about each element's top link, force against rating), its
// BGV-C1 limits for every pick-up arrangement, and a cross-check with the
// solver through its wrapper: the same factor for every link.
#include "Application/QelUISettings.h"
#include "FosHangFixture.h"
#include "Rigging/QelFactorOfSafetyCalc.h"
#include "Rigging/QelFoSLib.h"
#include "Rigging/QelRigConstraints.h"
#include "Rigging/QelRigConstraintsHash.h"
#include "SpeakerData/LoudSpeakerData.h"
#include "SpeakerData/QelProductDefinition.h"
#include "SpeakerData/QelSystemObjectManager.h"
#include "Systems/QelSystemLoudSpeakerElement.h"

#include <QTest>

#include <cmath>

namespace {

const QelProductFosFrames &frames()
{
    return QelProductDefinition::BuiltIn().factorOfSafetyFrames;
}

// A frame that is in the rule list but is not the BGV-C1 grid.
QString otherFrame()
{
    for (const QString &f : frames().frames)
        if (!f.contains(frames().bgvc1GridForward) && !f.contains(frames().bgvc1GridRearward)
            && !f.contains("Rearward"))
            return f;
    return QString();
}

LoudSpeakerData *data(const QString &model)
{
    return QelSystemObjectManager::GetCurrentInstance()->GetLoudSpeakerInfo(model);
}

struct Elements
{
    QList<QelSystemLoudSpeakerElement *> list;
    explicit Elements(const QStringList &models)
    {
        for (const QString &m : models)
            list.append(new QelSystemLoudSpeakerElement(m, "0", false, "", ""));
    }
    ~Elements() { qDeleteAll(list); }
};

} // namespace

class TstFosCalc : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QelRigConstraintsHash::UpdaterigConstraints();
        QelFactorOfSafetyCalc::UpdatefactorOfSafetyRules();
        // Physical data of the models used: a one-line file each, then the
        // values the cases need set on the loaded records.
        const QString folder =
            QDir(QelUISettings::GetInstance()->getAppDataLocalDir()).filePath("Development Speaker Data");
        QVERIFY(QDir().mkpath(folder));
        QHash<QString, QString> request;
        const QStringList models = {frames().bgvc1GridForward, frames().bgvc1ReferenceCabinet, otherFrame()};
        for (int i = 0; i < models.size(); ++i) {
            const QString base = QStringLiteral("fos-case-%1").arg(i);
            QFile phy(QDir(folder).filePath(base + ".phy"));
            QVERIFY(phy.open(QIODevice::WriteOnly));
            phy.write("Weight : 1\n");
            phy.close();
            request.insert(models[i], "Development Speaker Data/" + base);
        }
        QelSystemObjectManager::GetCurrentInstance()->ReadSpeakerData(request, true);
        for (const QString &m : models)
            QVERIFY2(data(m), qPrintable(m));
    }

    void ruleListBuiltOnce()
    {
        QelFactorOfSafetyCalc::UpdatefactorOfSafetyRules();
        QelFactorOfSafetyCalc::UpdatefactorOfSafetyRules();
        QCOMPARE(QelFactorOfSafetyCalc::factorOfdsafetyRules.size(), 16);
        QCOMPARE(QelFactorOfSafetyCalc::factorOfdsafetyRules, frames().frames);
        QVERIFY(QelFactorOfSafetyCalc::HasFactorOfSafetyRules(frames().bgvc1GridRearward));
        QVERIFY(!QelFactorOfSafetyCalc::HasFactorOfSafetyRules(frames().bgvc1ReferenceCabinet));
    }

    void centreOfGravityAndLoads()
    {
        // Frame 20 kg with its centre at x 200 mm, cabinet 80 kg at 250 mm:
        // x = (20 * 200 + 80 * 250) / 100 = 240 mm = 0.24 m. Pick-ups of the
        // grid at 100 and 500 mm: spacing 0.4 m. Rear load 100 * 0.24 / 0.4
        // = 60 kg; front -((0.24 - 0.4) * 100) / 0.4 = 40 kg.
        data(frames().bgvc1GridForward)->weight = 20;
        data(frames().bgvc1GridForward)->grpFlm[0] = 100;
        data(frames().bgvc1GridForward)->grpRlm[0] = 500;
        data(frames().bgvc1ReferenceCabinet)->weight = 80;
        Elements e({frames().bgvc1GridForward, frames().bgvc1ReferenceCabinet});
        QList<QVector3D> cogs = {QVector3D(200, 10, -50), QVector3D(250, 20, -450)};
        double x = 0, y = 0, z = 0, rear = 0, front = 0;
        QelFactorOfSafetyCalc::CalculateCog(e.list, 100, cogs, x, y, z, rear, front);
        QVERIFY(near(x, 0.24));
        // y = (200 + 1600) / 100 mm = 18 mm; z = (-1000 - 36000) / 100 = -370 mm.
        QVERIFY(near(y, 0.018));
        QVERIFY(near(z, -0.37));
        QVERIFY(near(rear, 60));
        QVERIFY(near(front, 40));
        QelRelativeCenterOfGravity c = QEL_COG_NOT_SUPPORTED;
        QelFactorOfSafetyCalc::GetRelativeCenterOfGravity(rear, front, c);
        QCOMPARE(c, QEL_COG_UNDER_RIGGING);

        // Total weight 0: x, y and z keep the caller's values; x = 0.1 m gives
        // rear 0 * 0.1 / 0.4 = 0 and front 0.
        x = 0.1, y = 7, z = 8;
        QelFactorOfSafetyCalc::CalculateCog(e.list, 0, cogs, x, y, z, rear, front);
        QCOMPARE(x, 0.1);
        QCOMPARE(y, 7.0);
        QCOMPARE(z, 8.0);
        QCOMPARE(rear, 0.0);
    }

    void relativeCentreOfGravity_data()
    {
        QTest::addColumn<double>("rear");
        QTest::addColumn<double>("front");
        QTest::addColumn<int>("expected");
        QTest::newRow("front negative") << 10.0 << -1.0 << 3;
        QTest::newRow("rear negative") << -1.0 << 10.0 << 4;
        QTest::newRow("both negative") << -1.0 << -1.0 << 3;
        QTest::newRow("both zero") << 0.0 << 0.0 << 1;
        QTest::newRow("rear NaN keeps") << kNaN << 5.0 << 99;
    }
    void relativeCentreOfGravity()
    {
        QFETCH(double, rear);
        QFETCH(double, front);
        QFETCH(int, expected);
        QelRelativeCenterOfGravity c = QelRelativeCenterOfGravity(99);
        QelFactorOfSafetyCalc::GetRelativeCenterOfGravity(rear, front, c);
        QCOMPARE(int(c), expected);
    }

    void bgvc1Limits_data()
    {
        QTest::addColumn<int>("pickup");
        QTest::addColumn<double>("frontLimit");
        QTest::addColumn<double>("rearLimit");
        // Frame 50 kg, reference cabinet 10 kg: 12 cabinets 170, 20 cabinets 250.
        QTest::newRow("0") << 0 << 170.0 << 250.0;
        QTest::newRow("1") << 1 << 250.0 << 170.0;
        QTest::newRow("2") << 2 << 250.0 << 250.0;
        QTest::newRow("3") << 3 << 170.0 << 170.0;
        QTest::newRow("other") << 7 << 0.0 << 0.0;
    }
    void bgvc1Limits()
    {
        QFETCH(int, pickup);
        QFETCH(double, frontLimit);
        QFETCH(double, rearLimit);
        data(frames().bgvc1GridForward)->weight = 50;
        data(frames().bgvc1ReferenceCabinet)->weight = 10;
        const QelPickupPoints p = QelPickupPoints(pickup);
        for (const QString &grid : {frames().bgvc1GridForward, frames().bgvc1GridRearward}) {
            QelFactorOfSafetyResult r;
            r.SetFactorOfSafetyResult(QEL_FOS_NOT_AVAILABLE, 4.5, 2.0);
            // At the limits: within.
            QelFactorOfSafetyCalc::AnalyzeRiggingLoadsForBgvc1(grid, rearLimit, frontLimit, p,
                                                               QEL_FOS_STANDARD_BGV_C1, r);
            QCOMPARE(r.getFactorOfSafetyStatus(), QEL_FOS_WITHIN_CAPACITY);
            QCOMPARE(r.getMinimumSafetyFactor(), 4.5);
            QCOMPARE(r.getTotalSafetyFactor(), 2.0);
            // Half a kilogram over either limit: exceeded.
            QelFactorOfSafetyCalc::AnalyzeRiggingLoadsForBgvc1(grid, rearLimit, frontLimit + 0.5, p,
                                                               QEL_FOS_STANDARD_BGV_C1, r);
            QCOMPARE(r.getFactorOfSafetyStatus(), QEL_FOS_EXCEEDS_CAPACITY);
            QelFactorOfSafetyCalc::AnalyzeRiggingLoadsForBgvc1(grid, rearLimit + 0.5, frontLimit, p,
                                                               QEL_FOS_STANDARD_BGV_C1, r);
            QCOMPARE(r.getFactorOfSafetyStatus(), QEL_FOS_EXCEEDS_CAPACITY);
            // A negative front load: outside the pick-ups.
            QelFactorOfSafetyCalc::AnalyzeRiggingLoadsForBgvc1(grid, 0.0, -1.0, p, QEL_FOS_STANDARD_BGV_C1, r);
            QCOMPARE(r.getFactorOfSafetyStatus(), QEL_FOS_COG_OUTSIDE_PICKUPS);
        }
        // Any other model: untouched.
        QelFactorOfSafetyResult r;
        QelFactorOfSafetyCalc::AnalyzeRiggingLoadsForBgvc1(otherFrame(), 1e9, 1e9, p, QEL_FOS_STANDARD_BGV_C1, r);
        QCOMPARE(r.getFactorOfSafetyStatus(), QEL_FOS_NOT_AVAILABLE);
    }

    // Two elements hung from a frame (mm): the frame's link points at x 200
    // (top link and lower link midpoints) and the bottom at 200; link
    // distances 400 and 300 mm; frame 20 kg centred at 200, cabinet 80 kg
    // at 250.
    //   element 1 (cabinet): M = 80 g * (200 - 250) = -4000 g N mm, load 80 g;
    //   front = 40 g + 4000 g / 300 = 160 g / 3, rear = 80 g / 3.
    //   element 0 (frame): load 100 g; M = 20 g * 0 + (200 - 200) * 80 g
    //   - 4000 g = -4000 g; front = 50 g + 10 g = 60 g, rear 40 g.
    // Factors capacity / force, tension; level links, so no shear.
    void perElementFactors_data()
    {
        QTest::addColumn<int>("standard");
        QTest::addColumn<double>("cabinetFront");
        QTest::addColumn<double>("shear");
        QTest::addColumn<int>("status");
        // Smallest: 4000 / (160 g / 3) = 7.647... against 7:1: within.
        QTest::newRow("7:1 within") << 2 << 4000.0 << 5000.0 << 1;
        // 3500 / (160 g / 3) = 6.69 < 7: exceeded; 5:1 passes it.
        QTest::newRow("7:1 exceeded") << 2 << 3500.0 << 5000.0 << 3;
        QTest::newRow("5:1 within") << 1 << 3500.0 << 5000.0 << 1;
        // Standard 3 requires 0.
        QTest::newRow("standard 3") << 3 << 3500.0 << 5000.0 << 1;
        // Shear capacity 0 at a level link: 0 / 0, NaN; and not available.
        QTest::newRow("shear capacity 0") << 2 << 4000.0 << 0.0 << 0;
        // Front capacity NaN: not available, never a pass.
        QTest::newRow("capacity NaN") << 1 << kNaN << 5000.0 << 0;
        // A capacity of 0: factor 0, also not available.
        QTest::newRow("capacity 0") << 1 << 0.0 << 5000.0 << 0;
    }
    void perElementFactors()
    {
        QFETCH(int, standard);
        QFETCH(double, cabinetFront);
        QFETCH(double, shear);
        QFETCH(int, status);
        data(otherFrame())->weight = 20;
        data(frames().bgvc1ReferenceCabinet)->weight = 80;
        Elements e({otherFrame(), frames().bgvc1ReferenceCabinet});
        QList<QVector2D> links, combined;
        QelFactorOfSafetyResult r;
        const double rear = 60, front = 40;
        QelFactorOfSafetyCalc::ComputeFactorOfSafety(
            e.list, QEL_PICKUP_POINTS_0, QelFactorofSafetyStandard(standard), rear, front, r, {12000, cabinetFront},
            {1e11, 1e11}, {9000, 8000}, {1e11, 1e11}, {shear, shear}, {QVector3D(200, 0, -50), QVector3D(250, 0, -450)},
            {200, 200, 200}, {0, -100, -800}, {0, 0}, {400, 300}, links, combined);
        QCOMPARE(links.size(), 2);
        QVERIFY(nearFloat(links[0].x(), 12000 / (60 * g)));
        QVERIFY(nearFloat(links[0].y(), 9000 / (40 * g)));
        QVERIFY(nearFloat(links[1].y(), 8000 / (80 * g / 3)));
        QCOMPARE(int(r.getFactorOfSafetyStatus()), status);
        QCOMPARE(r.getTotalSafetyFactor(), 0.0);
        if (std::isnan(cabinetFront) || shear == 0.0) {
            QVERIFY(std::isnan(combined[shear == 0.0 ? 0 : 1].x()));
        } else {
            const double f = cabinetFront / (160 * g / 3);
            QVERIFY(nearFloat(links[1].x(), f));
            QVERIFY(near(r.getMinimumSafetyFactor(), std::min(f, 9000 / (40 * g))));
        }
    }

    void inclinedElementShear()
    {
        // One frame and one cabinet of 0 kg below it (it adds nothing).
        // Frame 100 kg centred under its link point: M = 0; element angle a
        // with sin a = 0.6, cos a = 0.8: axial 0.8 * 100 g, shear 0.6 * 100 g;
        // each link 40 g: 8000 / (40 g) = 20.39...; shear 9000 / (60 g);
        // combined 1 / sqrt((40 g / 8000)^2 + (60 g / 9000)^2).
        data(otherFrame())->weight = 100;
        data(frames().bgvc1ReferenceCabinet)->weight = 0;
        Elements e({otherFrame(), frames().bgvc1ReferenceCabinet});
        QList<QVector2D> links, combined;
        QelFactorOfSafetyResult r;
        const double a = std::atan2(0.6, 0.8);
        QelFactorOfSafetyCalc::ComputeFactorOfSafety(
            e.list, QEL_PICKUP_POINTS_0, QEL_FOS_STANDARD_5_1, 50, 50, r, {8000, 8000}, {8000, 8000}, {8000, 8000},
            {8000, 8000}, {9000, 9000}, {QVector3D(0, 0, 0), QVector3D(0, 0, 0)}, {0, 0, 0}, {0, 0, 0}, {a, a},
            {400, 400}, links, combined);
        const double expected = 1 / std::sqrt(std::pow(40 * g / 8000, 2) + std::pow(60 * g / 9000, 2));
        QVERIFY(nearFloat(links[0].x(), 8000 / (40 * g)));
        QVERIFY(nearFloat(combined[0].y(), 9000 / (60 * g)));
        QVERIFY(nearFloat(combined[0].x(), expected));
        // The empty cabinet: no load, 8000 / 0 both links, shear 9000 / 0.
        QVERIFY(std::isinf(links[1].x()));
        QVERIFY(near(r.getMinimumSafetyFactor(), expected));
        QCOMPARE(r.getFactorOfSafetyStatus(), QEL_FOS_WITHIN_CAPACITY);
    }

    void entryRules()
    {
        QelFactorOfSafetyResult r;
        r.SetFactorOfSafetyResult(QEL_FOS_WITHIN_CAPACITY, 3.0, 1.0);
        QList<QVector2D> links, combined;
        const double rear = 1, front = 1;
        // No elements: untouched.
        QelFactorOfSafetyCalc::ComputeFactorOfSafety({}, QEL_PICKUP_POINTS_0, QEL_FOS_STANDARD_5_1, rear, front, r, {},
                                                     {}, {}, {}, {}, {}, {}, {}, {}, {}, links, combined);
        QCOMPARE(r.getFactorOfSafetyStatus(), QEL_FOS_WITHIN_CAPACITY);
        // A first model without rules: status 0, minimum and total kept.
        Elements cabinetFirst({frames().bgvc1ReferenceCabinet, otherFrame()});
        QelFactorOfSafetyCalc::ComputeFactorOfSafety(cabinetFirst.list, QEL_PICKUP_POINTS_0, QEL_FOS_STANDARD_5_1, rear,
                                                     front, r, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, links, combined);
        QCOMPARE(r.getFactorOfSafetyStatus(), QEL_FOS_NOT_AVAILABLE);
        QCOMPARE(r.getMinimumSafetyFactor(), 3.0);
        QCOMPARE(r.getTotalSafetyFactor(), 1.0);
        // One element: status 0.
        r.setFactorOfSafetyStatus(QEL_FOS_WITHIN_CAPACITY);
        Elements one({otherFrame()});
        QelFactorOfSafetyCalc::ComputeFactorOfSafety(one.list, QEL_PICKUP_POINTS_0, QEL_FOS_STANDARD_5_1, rear, front,
                                                     r, {1}, {1}, {1}, {1}, {1}, {QVector3D()}, {0, 0}, {0, 0}, {0},
                                                     {1}, links, combined);
        QCOMPARE(r.getFactorOfSafetyStatus(), QEL_FOS_NOT_AVAILABLE);
        // Lists shorter than the elements: status 0, nothing read or appended.
        Elements two({otherFrame(), frames().bgvc1ReferenceCabinet});
        QelFactorOfSafetyCalc::ComputeFactorOfSafety(two.list, QEL_PICKUP_POINTS_0, QEL_FOS_STANDARD_5_1, rear, front,
                                                     r, {1}, {1}, {1}, {1}, {1}, {QVector3D()}, {0, 0}, {0, 0}, {0},
                                                     {1}, links, combined);
        QCOMPARE(r.getFactorOfSafetyStatus(), QEL_FOS_NOT_AVAILABLE);
        QVERIFY(links.isEmpty());
    }

    void bgvc1EndFrames()
    {
        // BGV-C1 grid on top, frame 20 kg, cabinet 80 kg; loads 60 rear and
        // 40 front within pick-up 0 limits (20 + 12 * 80 = 980, 20 + 20 * 80).
        // Element factors as in the per-element case.
        data(frames().bgvc1GridForward)->weight = 20;
        data(frames().bgvc1ReferenceCabinet)->weight = 80;
        Elements e({frames().bgvc1GridForward, frames().bgvc1ReferenceCabinet});
        auto run = [&](double cabinetFront, double rear, double front) {
            QList<QVector2D> links, combined;
            QelFactorOfSafetyResult r;
            r.SetFactorOfSafetyResult(QEL_FOS_NOT_AVAILABLE, 1.5, 2.5);
            QelFactorOfSafetyCalc::ComputeFactorOfSafety(
                e.list, QEL_PICKUP_POINTS_0, QEL_FOS_STANDARD_BGV_C1, rear, front, r, {12000, cabinetFront},
                {1e11, 1e11}, {9000, 8000}, {1e11, 1e11}, {5000, 5000},
                {QVector3D(200, 0, -50), QVector3D(250, 0, -450)}, {200, 200, 200}, {0, -100, -800}, {0, 0},
                {400, 300}, links, combined);
            return r;
        };
        // Elements pass 7 (7.647): the limits' verdict, minimum and total
        // from before the call.
        QelFactorOfSafetyResult r = run(4000, 60, 40);
        QCOMPARE(r.getFactorOfSafetyStatus(), QEL_FOS_WITHIN_CAPACITY);
        QCOMPARE(r.getMinimumSafetyFactor(), 1.5);
        QCOMPARE(r.getTotalSafetyFactor(), 2.5);
        // Loads over the limit, elements pass: the limits' verdict, 3.
        r = run(4000, 2000, 40);
        QCOMPARE(r.getFactorOfSafetyStatus(), QEL_FOS_EXCEEDS_CAPACITY);
        QCOMPARE(r.getMinimumSafetyFactor(), 1.5);
        // Elements fail 7 (3500 / (160 g / 3) = 6.69): the element verdict.
        r = run(3500, 60, 40);
        QCOMPARE(r.getFactorOfSafetyStatus(), QEL_FOS_EXCEEDS_CAPACITY);
        QVERIFY(near(r.getMinimumSafetyFactor(), 3500 / (160 * g / 3)));
        QCOMPARE(r.getTotalSafetyFactor(), 0.0);
        // A missing rating is never a pass, even within the limits.
        r = run(kNaN, 60, 40);
        QCOMPARE(r.getFactorOfSafetyStatus(), QEL_FOS_NOT_AVAILABLE);
        // A frame in the rule list that is not the BGV-C1 grid: the element
        // verdict against 7.
        data(otherFrame())->weight = 20;
        Elements other({otherFrame(), frames().bgvc1ReferenceCabinet});
        QList<QVector2D> links, combined;
        QelFactorOfSafetyResult o;
        QelFactorOfSafetyCalc::ComputeFactorOfSafety(
            other.list, QEL_PICKUP_POINTS_0, QEL_FOS_STANDARD_BGV_C1, 60, 40, o, {12000, 4000}, {1e11, 1e11},
            {9000, 8000}, {1e11, 1e11}, {5000, 5000}, {QVector3D(200, 0, -50), QVector3D(250, 0, -450)},
            {200, 200, 200}, {0, -100, -800}, {0, 0}, {400, 300}, links, combined);
        QCOMPARE(o.getFactorOfSafetyStatus(), QEL_FOS_WITHIN_CAPACITY);
        QVERIFY(near(o.getMinimumSafetyFactor(), 4000 / (160 * g / 3)));
    }

    void calculatorAndSolverAgree_data()
    {
        QTest::addColumn<double>("frameFront");
        QTest::addColumn<double>("frameRear");
        QTest::addColumn<double>("cabinetFront");
        QTest::addColumn<double>("cabinetRear");
        QTest::newRow("front weaker") << 12000.0 << 9000.0 << 4000.0 << 8000.0;
        QTest::newRow("rear weaker") << 9000.0 << 12000.0 << 8000.0 << 4000.0;
        QTest::newRow("compression") << 12000.0 << 9000.0 << 4000.0 << 8000.0;
    }
    void calculatorAndSolverAgree()
    {
        // The same hang for both, its links from the element above: the
        // wrapper's corner lists hold the rear corners first (rear link at
        // x 0, front at 400, in mm), the calculator works on the joint
        // midpoints (200 each) and the link distances (400, 300). The
        // cabinet's centre lies at 250, in row "compression" at 380, where
        // the cabinet's rear link is pushed (worked out below).
        QFETCH(double, frameFront);
        QFETCH(double, frameRear);
        QFETCH(double, cabinetFront);
        QFETCH(double, cabinetRear);
        const bool pushed = QByteArray(QTest::currentDataTag()) == "compression";
        const float cabinetX = pushed ? 380 : 250;
        data(otherFrame())->weight = 20;
        data(frames().bgvc1ReferenceCabinet)->weight = 80;
        Elements e({otherFrame(), frames().bgvc1ReferenceCabinet});
        QList<QVector2D> calcLinks, calcCombined;
        QelFactorOfSafetyResult calcResult;
        const double rearLoad = 60, frontLoad = 40;
        QelFactorOfSafetyCalc::ComputeFactorOfSafety(
            e.list, QEL_PICKUP_POINTS_0, QEL_FOS_STANDARD_5_1, rearLoad, frontLoad, calcResult,
            {frameFront, cabinetFront}, {30000, 30000}, {frameRear, cabinetRear}, {25000, 25000}, {5000, 5000},
            {QVector3D(200, 0, -50), QVector3D(cabinetX, 0, -450)}, {200, 200, 200}, {0, -100, -800}, {0, 0},
            {400, 300}, calcLinks, calcCombined);

        Hang hang(hangData(frameFront, frameRear, cabinetFront, cabinetRear, 30000, 25000, cabinetX), otherFrame(),
                  QEL_FOS_STANDARD_5_1);
        QelFoSLib::UpdatefactorOfSafetyRules();
        QelFoSLib lib;
        QList<QVector2D> libLinks, libCombined;
        QelFactorOfSafetyResult libResult;
        double rear = rearLoad, front = frontLoad;
        lib.ComputeFactorOfSafety(hang.array, libLinks, libCombined, libResult, rear, front, QEL_FOS_STANDARD_5_1);

        QCOMPARE(libLinks.size(), 6);
        for (int i = 0; i < 2; ++i) {
            QVERIFY2(qFuzzyCompare(calcLinks[i].x(), libLinks[i].x()),
                     qPrintable(QString("front %1: %2 %3").arg(i).arg(calcLinks[i].x()).arg(libLinks[i].x())));
            QVERIFY2(qFuzzyCompare(calcLinks[i].y(), libLinks[i].y()),
                     qPrintable(QString("rear %1: %2 %3").arg(i).arg(calcLinks[i].y()).arg(libLinks[i].y())));
            QVERIFY(qFuzzyCompare(calcCombined[i].x(), libCombined[i].x()));
        }
        QVERIFY(near(calcResult.getMinimumSafetyFactor(), libResult.getMinimumSafetyFactor()));
        QCOMPARE(calcResult.getFactorOfSafetyStatus(), libResult.getFactorOfSafetyStatus());
        if (pushed) {
            // Cabinet: M = 80 g * (200 - 380) = -14400 g N mm; rear link
            // 40 g - 14400 g / 300 = -8 g, in compression: 25000 / (8 g).
            QVERIFY(nearFloat(calcLinks[1].y(), 25000 / (8 * g)));
        }
    }
};

QTEST_GUILESS_MAIN(TstFosCalc)
#include "tst_fos_calc.moc"
