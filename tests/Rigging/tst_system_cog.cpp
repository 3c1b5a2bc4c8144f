// The centre of gravity of a loudspeaker system placed in the active project,
// against hand calculations written out beside each case: a flown system hung
// from a frame (front reference on the model origin), with and without the
// anchor's tilt; a ground-stacked system (front reference 100 mm in front of
// the model origin), by name and as the preview; a gradient array whose plain
// subwoofer is weighed as its front-facing mounting; systems that cannot be
// found, kind 2, missing data and a zero support spacing. Also the reference
// point turn and the factor-of-safety hand-over.
//
// Models (millimetres): the cabinet of RiggingCalculationFixture.h, 50 kg,
// centre (-50, 0, -50), front top (100, 0, 50), front bottom (100, 0, -150),
// front and rear centre bottom anchor points (100, 0, -150) and
// (-300, 0, -150); the frame, 20 kg, centre (-200, 0, 25), front-upper x 0,
// rear-upper x -400, bottom point 1 (0, 0, 0).
#include "FosHangFixture.h"
#include "GroundStackFixture.h"
#include "RigCheck.h"

#include "Application/QelUnitManager.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Rigging/QelFactorOfSafetyCalc.h"
#include "Rigging/QelFoSLib.h"
#include "Systems/QelSystemObject.h"

#include <QTest>

#include <memory>
#include <vector>

namespace {

QString hungFrameSystemCog, boxSystemCog, subwooferSystemCog, subwooferFront, unrigged, rearBox;
const QString unknownSystemCog = QStringLiteral("No Such Model 7");

// The outputs of one call, preset to values no case computes.
struct Cog
{
    double x = 9, y = 9, z = 9, rear = 9, front = 9;
    QelRelativeCenterOfGravity relative = QEL_COG_IN_FRONT_OF_RIGGING;

    Cog(const QString &name, QEL_SPEAKER_TYPE kind, bool preview = false, bool noTilt = false)
    {
        QelRiggingCalculation calc;
        calc.CalculateCog(name, kind, x, y, z, relative, rear, front, preview, noTilt);
    }
    bool Untouched() const
    {
        return x == 9 && y == 9 && z == 9 && rear == 9 && front == 9 && relative == QEL_COG_IN_FRONT_OF_RIGGING;
    }
};

} // namespace

class TstSystemCog : public QObject
{
    Q_OBJECT

    std::vector<std::unique_ptr<QelSystemLoudSpeakerArray>> records;
    std::unique_ptr<QelSystemObject> previewObject;

    QelProject *Project() const { return QelProjectManager::GetCurrentInstance()->GetActiveProject(); }

    QelSystemLoudSpeakerArray *Record(const QString &name, const QStringList &models, const QStringList &splays,
                                      double tilt = 0, double roll = 0)
    {
        auto *anchor = new QelSystemLoudSpeakerAnchor(name, "Loudspeaker System", 1000, 2000, 3000, tilt, 30, roll,
                                                      false, false, QEL_FOS_STANDARD_7_1, QEL_PICKUP_POINTS_0);
        QList<QelSystemLoudSpeakerElement *> elements;
        for (int i = 0; i < models.size(); ++i)
            elements.append(new QelSystemLoudSpeakerElement(models.at(i), splays.value(i, "0°"), false, "", ""));
        records.emplace_back(new QelSystemLoudSpeakerArray(anchor, elements, {}));
        return records.back().get();
    }

    // Files the record under its name in the project's map of the kind.
    void File(QEL_SPEAKER_TYPE kind, const QString &name, const QStringList &models, const QStringList &splays = {},
              double tilt = 0, double roll = 0)
    {
        Project()->SystemRecordMap(kind, false)->insert(name, Record(name, models, splays, tilt, roll));
    }

private slots:
    void initTestCase()
    {
        QelRigConstraintsHash::UpdaterigConstraints();
        QelFactorOfSafetyCalc::UpdatefactorOfSafetyRules();
        hungFrameSystemCog = QelProductDefinition::BuiltIn().factorOfSafetyFrames.frames.first();
        boxSystemCog = PlainCabinet();
        subwooferSystemCog = RoleModel("groundStackSubwoofer", "plain");
        subwooferFront = QelStackRigRoles::SubwooferDFrontFacing();
        unrigged = QStringLiteral("Box Without Rigging");
        for (const QString &m : {hungFrameSystemCog, boxSystemCog, subwooferSystemCog, subwooferFront})
            QVERIFY2(!m.isEmpty() && QelRigConstraintsHash::getRigConstraints(m), qPrintable(m));
        QCOMPARE(subwooferFront, RoleModel("groundStackSubwoofer", "frontFacing"));
        QVERIFY(!QelRigConstraintsHash::getRigConstraints(unrigged));
        QVERIFY(!QelRigConstraintsHash::getRigConstraints(unknownSystemCog));
        rearBox = PlainRearFacing();
        QVERIFY(!rearBox.isEmpty());
        // Variants after their base: a base reloads its variants' files.
        for (const QString &m : {boxSystemCog, subwooferSystemCog, subwooferFront, unrigged, rearBox})
            QVERIFY(LoadStackCabinet(m));
        QVERIFY(LoadStackFrame(hungFrameSystemCog));
        for (const QString &m : {boxSystemCog, subwooferSystemCog, subwooferFront, hungFrameSystemCog, rearBox})
            SetFlags(m);
        SetFlags(hungFrameSystemCog, false, true, true);
        // The front-facing mounting: 30 kg, centre (-100, 0, -50).
        Data(subwooferFront)->weight = 30;
        Set(Data(subwooferFront)->cog, -100, 0, -50);
    }
    void init()
    {
        QelUnitManager::ResetToDefaults();
        QelProjectManager::DeleteInstance();
        QVERIFY(QelProjectManager::GetCurrentInstance()->CreateProject(QString()) > 0);
    }
    void cleanup()
    {
        if (QelProject *project = Project()) {
            for (QMap<QString, QelSystemLoudSpeakerArray *> *map : project->SystemRecordMaps())
                map->clear();
            project->SetGroundObjectForPreview(nullptr);
        }
        previewObject.reset();
        records.clear();
        QelProjectManager::DeleteInstance();
    }

    // The flown system, frame over two cabinets, the flown joining rules:
    // the first cabinet hangs its front rotation point 1 (100, 0, 50) from
    // the frame's bottom point 1 (0, 0, 0): T = T(-100, 0, -50), centre
    // (-150, 0, -100); the second hangs from the first's front bottom corner,
    // 200 lower: centre (-150, 0, -300). The front reference A is the frame's
    // front-upper x, 0: the origin. The rear reference B is (-400, 0, 0).
    //   x = (20 * -200 + 50 * -150 + 50 * -150) / 120 = -158.333 mm
    //   z = (20 * 25 + 50 * -100 + 50 * -300) / 120 = -162.5 mm
    //   spacing (B.x - A.x) = -0.4 m, lever arm x:
    //   rear = 120 * x / -0.4 = 47.5 kg, front = -(x + 0.4) * 120 / -0.4 = 72.5 kg.
    void flownByName()
    {
        File(QEL_SPEAKER_FLOWN, "Hung", {hungFrameSystemCog, boxSystemCog, boxSystemCog});
        const Cog c("Hung", QEL_SPEAKER_FLOWN);
        RIG_NEAR(c.x, -0.019 / 0.12);
        RIG_NEAR(c.y, 0.0);
        RIG_NEAR(c.z, -0.1625);
        RIG_NEAR(c.rear, 47.5);
        RIG_NEAR(c.front, 72.5);
        QCOMPARE(c.relative, QEL_COG_UNDER_RIGGING);
    }

    // The same system under an anchor tilt of 10: theta 10 about (0, 1, 0)
    // turns every centre by Ry(10): x' = c x + s z, z' = -s x + c z, so
    //   x = (-19000 c - 19500 s) / 120 mm, z = (19000 s - 19500 c) / 120 mm;
    // B turns to (-400 c, 0, 400 s), the spacing is -0.4 c m. Roll and tilt
    // left out, the values of flownByName.
    void flownWithTilt()
    {
        File(QEL_SPEAKER_FLOWN, "Tilted", {hungFrameSystemCog, boxSystemCog, boxSystemCog}, {}, 10, 0);
        const double c = std::cos(10 * kRigDeg), s = std::sin(10 * kRigDeg);
        const Cog t("Tilted", QEL_SPEAKER_FLOWN);
        const double x = (-19000 * c - 19500 * s) / 120 * 0.001;
        RIG_NEAR(t.x, x);
        RIG_NEAR(t.y, 0.0);
        RIG_NEAR(t.z, (19000 * s - 19500 * c) / 120 * 0.001);
        const double spacing = -0.4 * c;
        // 120 * 0.1841457 / 0.3939231 = 56.095 kg and 63.905 kg.
        RIG_NEAR(t.rear, 120 * x / spacing);
        RIG_NEAR(t.front, -(x - spacing) * 120 / spacing);
        QCOMPARE(t.relative, QEL_COG_UNDER_RIGGING);

        const Cog level("Tilted", QEL_SPEAKER_FLOWN, false, true);
        RIG_NEAR(level.x, -0.019 / 0.12);
        RIG_NEAR(level.z, -0.1625);
        RIG_NEAR(level.rear, 47.5);
        RIG_NEAR(level.front, 72.5);
    }

    // Two cabinets stacked. The bottom one's front centre bottom point gives
    // A = (100, 0, 0), B = (-300, 0, 0) and lifts the stack by 150: centre
    // (-50, 0, 100). The second stands with its front bottom corner on the
    // first's front top corner: T = T(100, 0, 200) T(-100, 0, 150), centre
    // (-50, 0, 300). Measured from A:
    //   x = (-150 - 150) / 2 = -150 mm, z = (100 + 300) / 2 = 200 mm;
    //   spacing (-300 - 100) = -0.4 m: rear = 100 * -0.15 / -0.4 = 37.5 kg,
    //   front = -(-0.15 + 0.4) * 100 / -0.4 = 62.5 kg; above the rigging.
    void groundStackedByName()
    {
        File(QEL_SPEAKER_GROUND_STACKED, "Stack", {boxSystemCog, boxSystemCog});
        const Cog c("Stack", QEL_SPEAKER_GROUND_STACKED);
        RIG_NEAR(c.x, -0.15);
        RIG_NEAR(c.y, 0.0);
        RIG_NEAR(c.z, 0.2);
        RIG_NEAR(c.rear, 37.5);
        RIG_NEAR(c.front, 62.5);
        QCOMPARE(c.relative, QEL_COG_ABOVE_RIGGING);
    }

    // A rear-facing cabinet on a front-facing one turns by Rz(-180) about
    // its front bottom corner, set on the first's front top corner
    // (100, 0, 200 after the lift): its centre (-50, 0, -50) goes to
    // (100, 0, 200) + Rz(180)(-150, 0, 100) = (250, 0, 300), 150 in front of
    // A. Centres from A: (-150, 0, 100) and (150, 0, 100 + 200): x = 0, z =
    // 200 mm. Straight above the front support: rear 0, front the whole
    // 100 kg, above the rigging.
    void rearFacingOnTop()
    {
        File(QEL_SPEAKER_GROUND_STACKED, "Turned", {boxSystemCog, rearBox});
        const Cog c("Turned", QEL_SPEAKER_GROUND_STACKED);
        RIG_NEAR(c.x, 0.0);
        RIG_NEAR(c.z, 0.2);
        RIG_NEAR(c.rear, 0.0);
        RIG_NEAR(c.front, 100);
        QCOMPARE(c.relative, QEL_COG_ABOVE_RIGGING);
    }

    // The preview of the ground-stack page, three high and filed under no
    // name: a third centre at (-50, 0, 500).
    //   x = -150 mm, z = (100 + 300 + 500) / 3 = 300 mm;
    //   rear = 150 * -0.15 / -0.4 = 56.25 kg, front = 150 - 56.25 = 93.75 kg.
    void groundStackedPreview()
    {
        previewObject.reset(new QelSystemObject());
        // The scene object owns the record it shows.
        previewObject->ConnectToLsArray(Record("Preview", {boxSystemCog, boxSystemCog, boxSystemCog}, {}));
        records.back().release();
        Project()->SetGroundObjectForPreview(previewObject.get());
        const Cog c(QString(), QEL_SPEAKER_GROUND_STACKED, true);
        RIG_NEAR(c.x, -0.15);
        RIG_NEAR(c.z, 0.3);
        RIG_NEAR(c.rear, 56.25);
        RIG_NEAR(c.front, 93.75);
        QCOMPARE(c.relative, QEL_COG_ABOVE_RIGGING);
        // The flown kind has no preview: nothing is written.
        QVERIFY(Cog(QString(), QEL_SPEAKER_FLOWN, true).Untouched());
    }

    // A gradient array of the plain subwoofer D is weighed as its
    // front-facing mounting (30 kg, centre (-100, 0, -50), lifted by 150):
    //   x = -100 - 100 = -200 mm, z = 100 mm;
    //   rear = 30 * -0.2 / -0.4 = 15 kg, front = -(-0.2 + 0.4) * 30 / -0.4 = 15 kg.
    // A flown system keeps the plain model (50 kg, centre (-50, 0, -50)):
    //   x = -150 mm, z = 100 mm; rear = 50 * -0.15 / -0.4 = 18.75 kg, front 31.25 kg.
    void subwooferMounting()
    {
        File(QEL_SPEAKER_GRADIENT, "Cardioid", {subwooferSystemCog});
        const Cog g5("Cardioid", QEL_SPEAKER_GRADIENT);
        RIG_NEAR(g5.x, -0.2);
        RIG_NEAR(g5.z, 0.1);
        RIG_NEAR(g5.rear, 15);
        RIG_NEAR(g5.front, 15);
        QCOMPARE(g5.relative, QEL_COG_UNDER_RIGGING);
        File(QEL_SPEAKER_FLOWN, "Flown Sub", {subwooferSystemCog});
        const Cog f0("Flown Sub", QEL_SPEAKER_FLOWN);
        RIG_NEAR(f0.x, -0.15);
        RIG_NEAR(f0.z, 0.1);
        RIG_NEAR(f0.rear, 18.75);
        RIG_NEAR(f0.front, 31.25);
    }

    // Nothing is written when the system cannot be found or the kind has no
    // centre of gravity here.
    void notFound()
    {
        File(QEL_SPEAKER_GROUND_STACKED, "Stack", {boxSystemCog, boxSystemCog});
        File(QEL_SPEAKER_POINT_SOURCE, "Cluster", {boxSystemCog, boxSystemCog});
        QVERIFY(Cog("No Such System", QEL_SPEAKER_GROUND_STACKED).Untouched());
        // Filed as ground-stacked, asked as flown.
        QVERIFY(Cog("Stack", QEL_SPEAKER_FLOWN).Untouched());
        QVERIFY(Cog("Cluster", QEL_SPEAKER_POINT_SOURCE).Untouched());
        QVERIFY(Cog(QString(), QEL_SPEAKER_GRADIENT, true).Untouched());
        QelProjectManager::DeleteInstance();
        QVERIFY(Cog("Stack", QEL_SPEAKER_GROUND_STACKED).Untouched());
    }

    // Elements without physical data weigh nothing: the centre keeps the
    // caller's values. A first element without data, or with data but no
    // rigging constraints, has no supports apart (spacing 0): the loads are
    // NaN and the class "not supported", never an infinite load.
    //   With data but no constraints: no lift, A = B = 0; centres (-50, 0, -50)
    //   and, on the rigged cabinet standing on the origin by its front bottom
    //   corner, (-150, 0, 100): x = -100 mm, z = 25 mm.
    void noSupports()
    {
        File(QEL_SPEAKER_GROUND_STACKED, "Ghosts", {unknownSystemCog, unknownSystemCog});
        const Cog ghosts("Ghosts", QEL_SPEAKER_GROUND_STACKED);
        QCOMPARE(ghosts.x, 9.0);
        QCOMPARE(ghosts.y, 9.0);
        QCOMPARE(ghosts.z, 9.0);
        QVERIFY(std::isnan(ghosts.rear) && std::isnan(ghosts.front));
        QCOMPARE(ghosts.relative, QEL_COG_NOT_SUPPORTED);

        File(QEL_SPEAKER_GROUND_STACKED, "Unrigged", {unrigged, boxSystemCog});
        const Cog u("Unrigged", QEL_SPEAKER_GROUND_STACKED);
        RIG_NEAR(u.x, -0.1);
        RIG_NEAR(u.z, 0.025);
        QVERIFY(std::isnan(u.rear) && std::isnan(u.front));
        QCOMPARE(u.relative, QEL_COG_NOT_SUPPORTED);
    }

    // (x, 0, 0) read to five decimals and turned about the axis.
    void refPointTransformation_data()
    {
        QTest::addColumn<double>("angle");
        QTest::addColumn<QVector3D>("axis");
        QTest::addColumn<double>("ex");
        QTest::addColumn<double>("ey");
        QTest::addColumn<double>("ez");
        QTest::newRow("0") << 0.0 << QVector3D(0, 0, 1) << 123.45679 << 0.0 << 0.0;
        QTest::newRow("90 about z") << 90.0 << QVector3D(0, 0, 1) << 0.0 << 123.45679 << 0.0;
        QTest::newRow("90 about y") << 90.0 << QVector3D(0, 1, 0) << 0.0 << 0.0 << -123.45679;
        QTest::newRow("no axis") << 30.0 << QVector3D(0, 0, 0) << 123.45679 << 0.0 << 0.0;
    }
    void refPointTransformation()
    {
        QFETCH(double, angle);
        QFETCH(QVector3D, axis);
        QFETCH(double, ex);
        QFETCH(double, ey);
        QFETCH(double, ez);
        double p[3] = {123.456789, 0, 0};
        double n[3] = {axis.x(), axis.y(), axis.z()};
        QelRiggingCalculation::GetRefPointTrasformation(p, angle, n);
        const double want[3] = {ex, ey, ez};
        for (int k = 0; k < 3; ++k)
            QVERIFY2(std::fabs(p[k] - want[k]) < 1e-9,
                     qPrintable(QStringLiteral("%1: %2").arg(k).arg(p[k], 0, 'g', 12)));
    }

    // The solver's verdict through the calculation's wrapper: the frame and
    // cabinet of FosHangFixture.h, whose weakest link is the cabinet's front
    // link rated 4000 N against 160 g / 3 N: 4000 * 3 / (160 * 9.807) = 7.6476.
    void factorOfSafetyHandOver()
    {
        Hang hang(hangData(12000, 9000, 4000, 8000));
        QelRiggingCalculation calc;
        QList<QVector2D> links, overall;
        QelFactorOfSafetyResult result;
        double rear = 40.0, front = 60.0;
        const double governing = calc.CalculateFoS(hang.array, links, overall, result, rear, front,
                                                   QEL_FOS_STANDARD_7_1);
        RIG_NEAR(governing, 4000 * 3 / (160 * kRigG));
        QCOMPARE(links.size(), 6);
        QCOMPARE(overall.size(), 6);
        QCOMPARE(result.getFactorOfSafetyStatus(), QEL_FOS_WITHIN_CAPACITY);
        QelSystemLoudSpeakerArray empty(new QelSystemLoudSpeakerAnchor("Empty", "Flown Loudspeaker System", 0, 0, 0, 0,
                                                                        0, 0, false, false, QEL_FOS_STANDARD_7_1,
                                                                        QEL_PICKUP_POINTS_0),
                                        {}, {});
        QCOMPARE(calc.CalculateFoS(&empty, links, overall, result, rear, front, QEL_FOS_STANDARD_7_1), 0.0);
        QCOMPARE(links.size(), 6);
    }
};

QTEST_GUILESS_MAIN(TstSystemCog)
#include "tst_system_cog.moc"
