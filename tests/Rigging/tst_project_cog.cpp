// The project's centre of gravity of one loudspeaker system, against hand
// calculations beside each case: the rigging calculation's point for the kind
// the anchor's type text names, turned about z by the anchor's toe (hung and
// gradient systems), and the ground-stacked centre from the stacking chain.
//
// Models (millimetres), as in tst_system_cog.cpp: the cabinet of
// RiggingCalculationFixture.h, 50 kg, centre (-50, 0, -50), front top
// (100, 0, 50), front bottom (100, 0, -150); the frame, 20 kg, centre
// (-200, 0, 25), front-upper x 0, bottom point 1 (0, 0, 0).
#include "FosHangFixture.h"
#include "GroundStackFixture.h"
#include "RigCheck.h"

#include "Application/QelUnitManager.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Rigging/QelFactorOfSafetyCalc.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerElement.h"

#include <QTest>

#include <cmath>
#include <memory>
#include <vector>

namespace {

QString hungFrameProjectCog, boxProjectCog;

} // namespace

class TstProjectCog : public QObject
{
    Q_OBJECT

    std::vector<std::unique_ptr<QelSystemLoudSpeakerArray>> records;

    QelProject *Project() const { return QelProjectManager::GetCurrentInstance()->GetActiveProject(); }

    // Files a record of the models under its name in the map of the kind.
    QelSystemLoudSpeakerArray *File(QEL_SPEAKER_TYPE kind, const QString &name, const QString &type,
                                    const QStringList &models, double toe)
    {
        auto *anchor = new QelSystemLoudSpeakerAnchor(name, type, 1000, 2000, 3000, 0, toe, 0, false, false,
                                                      QEL_FOS_STANDARD_7_1, QEL_PICKUP_POINTS_0);
        QList<QelSystemLoudSpeakerElement *> elements;
        for (const QString &m : models)
            elements.append(new QelSystemLoudSpeakerElement(m, QStringLiteral("0\u00B0"), false, "", ""));
        records.emplace_back(new QelSystemLoudSpeakerArray(anchor, elements, {}));
        Project()->SystemRecordMap(kind, false)->insert(name, records.back().get());
        return records.back().get();
    }

private slots:
    void initTestCase()
    {
        QelRigConstraintsHash::UpdaterigConstraints();
        QelFactorOfSafetyCalc::UpdatefactorOfSafetyRules();
        hungFrameProjectCog = QelProductDefinition::BuiltIn().factorOfSafetyFrames.frames.first();
        boxProjectCog = PlainCabinet();
        for (const QString &m : {hungFrameProjectCog, boxProjectCog})
            QVERIFY2(!m.isEmpty() && QelRigConstraintsHash::getRigConstraints(m), qPrintable(m));
        QVERIFY(LoadStackCabinet(boxProjectCog));
        QVERIFY(LoadStackFrame(hungFrameProjectCog));
        SetFlags(boxProjectCog);
        SetFlags(hungFrameProjectCog, false, true, true);
    }
    void init()
    {
        QelUnitManager::ResetToDefaults();
        QelProjectManager::DeleteInstance();
        QVERIFY(QelProjectManager::GetCurrentInstance()->CreateProject(QString()) > 0);
    }
    void cleanup()
    {
        if (QelProject *project = Project())
            for (QMap<QString, QelSystemLoudSpeakerArray *> *map : project->SystemRecordMaps())
                map->clear();
        records.clear();
        QelProjectManager::DeleteInstance();
    }

    // Frame over two cabinets (tst_system_cog.cpp, flownByName): unturned
    //   x = (20 * -200 + 50 * -150 + 50 * -150) / 120 = -158.333 mm,
    //   y = 0, z = (20 * 25 + 50 * -100 + 50 * -300) / 120 = -162.5 mm.
    // The toe turns (x, y) about z: (x cos t, x sin t), z kept; at 90 the
    // point (x, 0) goes to (0, x).
    void flownToe_data()
    {
        QTest::addColumn<double>("toe");
        QTest::newRow("no toe") << 0.0;
        QTest::newRow("toe 90") << 90.0;
        QTest::newRow("toe -30") << -30.0;
    }
    void flownToe()
    {
        QFETCH(double, toe);
        QelSystemLoudSpeakerArray *record =
            File(QEL_SPEAKER_FLOWN, "Hung", "Flown Loudspeaker System", {hungFrameProjectCog, boxProjectCog, boxProjectCog}, toe);
        double x = 0, y = 0, z = 0;
        Project()->CalculateCOG(x, y, z, record->getLsSystemelement(), record->getAnchor());
        const double plain = -0.019 / 0.12, t = toe * kRigDeg;
        RIG_NEAR(x, plain * std::cos(t));
        RIG_NEAR(y, plain * std::sin(t));
        RIG_NEAR(z, -0.1625);
    }

    // The kind comes from the type text: a flown record whose anchor says
    // "Gradient Flown Subwoofer Array" is looked for among the gradient
    // arrays, where it is not, so the caller's values stay (and are not
    // turned); any other text means ground-stacked.
    void kindFromTypeText()
    {
        QelSystemLoudSpeakerArray *record =
            File(QEL_SPEAKER_FLOWN, "Hung", "Gradient Flown Subwoofer Array", {hungFrameProjectCog, boxProjectCog, boxProjectCog}, 90);
        double x = 1, y = 2, z = 3;
        Project()->CalculateCOG(x, y, z, record->getLsSystemelement(), record->getAnchor());
        QCOMPARE(x, 1.0);
        QCOMPARE(y, 2.0);
        QCOMPARE(z, 3.0);

        // Two cabinets stacked (tst_system_cog.cpp, groundStackedByName):
        // x = -150 mm, z = 200 mm from the front support point; toe 90
        // turns (-0.15, 0) to (0, -0.15).
        QelSystemLoudSpeakerArray *stack =
            File(QEL_SPEAKER_GROUND_STACKED, "Stack", "Ground Stacked Loudspeaker System", {boxProjectCog, boxProjectCog}, 90);
        Project()->CalculateCOG(x, y, z, stack->getLsSystemelement(), stack->getAnchor());
        RIG_NEAR(x, 0.0);
        RIG_NEAR(y, -0.15);
        RIG_NEAR(z, 0.2);
    }

    // The ground-stacked chain, from the bottom cabinet's front top corner
    // (100, 0, 50): centres (-150, -100) and, 200 higher, (-150, 100), so
    //   x = -150 mm, z = (-100 + 100) / 2 = 0 (as tst_ground_stack_rigging.cpp
    //   has it for the same stack).
    // Without an anchor: 0, 0, 0.
    void groundStacked()
    {
        QelSystemLoudSpeakerArray *stack =
            File(QEL_SPEAKER_GROUND_STACKED, "Stack", "Ground Stacked Loudspeaker System", {boxProjectCog, boxProjectCog}, 0);
        double x = 9, y = 9, z = 9;
        Project()->CalculateCOGForGroundStacked(x, y, z, stack->getLsSystemelement(), stack->getAnchor());
        RIG_NEAR(x, -0.15);
        RIG_NEAR(y, 0.0);
        RIG_NEAR(z, 0.0);
        Project()->CalculateCOGForGroundStacked(x, y, z, stack->getLsSystemelement(), nullptr);
        QCOMPARE(x, 0.0);
        QCOMPARE(y, 0.0);
        QCOMPARE(z, 0.0);
    }
};

QTEST_GUILESS_MAIN(TstProjectCog)
#include "tst_project_cog.moc"
