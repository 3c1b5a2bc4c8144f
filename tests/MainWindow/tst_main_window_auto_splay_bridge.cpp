/*
 * Runs QtTest cases that call PerformAutosplay and UpdateSpeakerFromAutosplay directly on a live
 * main window and read the outcome back from systems, anchors and project. Free helpers build a
 * floor record to splay against and read the splays twice, as numbers from the math model and as
 * text from the array's elements, so that a case can check both sides. initTestCase has to load
 * the models and open the window before flown() can insert and draw a system. Systems stay in the
 * shared project from case to case; a running number keeps their names apart.
 */
#include "tests/MainWindow/ConversionWindow.h"
#include "tests/Project/SystemBuilds.h"
#include "tests/Project/SystemSnapshot.h"

#include "Application/QelUnitManager.h"
#include "MainWindow/QelCanvasManager.h"
#include "Panels/QelAdvancedProperties.h"
#include "Project/LSIntersectionData.h"
#include "Systems/QelSpeakerMathModel.h"
#include "Systems/QelSpeakerSystemMathModel.h"

#include <QTest>
#include <QVector3D>
#include <QVector4D>

#include <vtkPoints.h>
#include <vtkPolyData.h>

#include <cmath>
#include <map>
#include <vector>

namespace {

// Given by code point, so that the expected texts do not depend on how this source file is
// encoded.
const QChar kDegree(0x00B0);

void drawViews()
{
    QelCanvasManager::GetCanvasManager(nullptr)->Render(true, false, false);
}

// Reads what is stored in the array's elements, in cabinet order, with sign and degree sign, so a
// change of format shows as well as a change of value.
QStringList splayTexts(QelSystemObject *system)
{
    QStringList texts;
    for (const QelSystemLoudSpeakerElement *element : system->GetLsArray()->getLsSystemelement())
        texts << element->getSplayAngle();
    return texts;
}

QList<double> modelAngles(QelSystemObject *system)
{
    QList<double> angles;
    const QelSpeakerSystemMathModel *model = system->GetMathModel();
    for (unsigned long i = 0; i < model->GetNumberOfSpeakers(); ++i)
        angles << model->GetSpeakerMathModel(i)->splayAngle;
    return angles;
}

// An audience floor ahead of the system (toed 20 degrees at (2, -3, 6)),
// from 30 m down to 5 m, given every cabinet.
std::vector<LSIntersectionData> floorAhead(QelSystemObject *system, int cabinets)
{
    const double toe = 20.0 * M_PI / 180.0;
    LSIntersectionData record;
    const double far = 30.0, near = 5.0;
    // Both points lie on the ground along the system's aim: the far one at about (30.19, 7.26, 0),
    // the near one at about (6.70, -1.29, 0).
    const double first[3] = {2.0 + far * std::cos(toe), -3.0 + far * std::sin(toe), 0.0};
    const double second[3] = {2.0 + near * std::cos(toe), -3.0 + near * std::sin(toe), 0.0};
    for (int k = 0; k < 3; ++k) {
        record.firstPoint[k] = first[k];
        record.secondPoint[k] = second[k];
    }
    // The plane points come from this system's own model, so a record belongs to the system it was
    // built for and can be built only once that system exists.
    system->GetMathModel()->ProjectPointOnSpeakerPlane(record.firstPoint, record.firstPlanePoint);
    system->GetMathModel()->ProjectPointOnSpeakerPlane(record.secondPoint, record.secondPlanePoint);
    // Callers pass 3, the cabinet count of the flown system, which splayTextsFromTheModel checks
    // against its three angles.
    record.autoSplayIndex = cabinets;
    record.autoSplayFactor1 = 0.5;
    record.autoSplayFactor2 = 10.0;
    record.autoSplayValue = 0.0;
    record.name = QStringLiteral("Floor - Face 1");
    return {record};
}

} // namespace

// The main window applying what the auto-splay dialog asks: splays computed
// by each flown system and written to its cabinets as text, the centre of
// gravity, the highlight and the modified flag; and a system moved from the
// dialog in the current distance unit, hung from its anchor as a fresh one
// would be. One window for the program, a system or two per case on the
// layer "Open", built on the product definition's models.
class TestMainWindowAutoSplayBridge : public QObject
{
    Q_OBJECT

    std::unique_ptr<ConversionWindow> f;
    SystemModels models;
    // Goes up with each system made and is not reset between cases or data rows. The intersections
    // are keyed by system name, so two systems of one name would share an entry.
    int serial = 0;

    // Both accessors go through f, so they may be called only between initTestCase and
    // cleanupTestCase.
    QelProject *project() const { return f->project; }
    QelHomePage *window() const { return f->window.get(); }

    // Gives null when the insertion fails, without drawing; callers check the result with QVERIFY
    // before they use it.
    QelSystemObject *flown(const QString &stem)
    {
        QelSystemObject *system = InsertSystem(project(), models, SystemKind::Flown,
                                               stem + QLatin1Char(' ') + QString::number(++serial), "Open");
        if (system)
            drawViews();
        return system;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(models.Load());
        f.reset(new ConversionWindow);
        // The order counts: Open() runs only once the window is exposed and has a project.
        QVERIFY(f->exposed && project() && f->Open());
    }

    void cleanupTestCase()
    {
        f.reset();
        ReleaseChainRegistry();
    }

    // Runs after each data row, and also when a check has ended the case early, so a unit set in
    // moveInTheCurrentUnit does not reach the next row.
    void cleanup()
    {
        QelUnitManager::ResetToDefaults();
        f->shown.clear();
    }

    // ---------------------------------------------------------------- splays

    // Without an entry in the intersections the system keeps the angles its
    // model holds; the texts are written from them all the same.
    void splayTextsFromTheModel_data()
    {
        QTest::addColumn<QList<double>>("angles");
        QTest::addColumn<QStringList>("texts");
        // The text is the negated angle: 2.5 is written as -2.5, while zero stays a plain "0"
        // without a sign.
        QTest::newRow("2.5 and 10") << QList<double>{0.0, 2.5, 10.0}
                                    << QStringList{"0" + QString(kDegree), "-2.5" + QString(kDegree),
                                                   "-10" + QString(kDegree)};
        // Six significant digits are kept: 0.1234567 is rounded to -0.123457, and 1234567 no
        // longer fits and turns into -1.23457e+06. A negative angle loses its sign.
        QTest::newRow("negative and six digits") << QList<double>{-3.0, 0.1234567, 1234567.0}
                                                 << QStringList{"3" + QString(kDegree), "-0.123457" + QString(kDegree),
                                                                "-1.23457e+06" + QString(kDegree)};
    }
    void splayTextsFromTheModel()
    {
        QFETCH(QList<double>, angles);
        QFETCH(QStringList, texts);
        QelSystemObject *system = flown(QStringLiteral("Kept"));
        QVERIFY(system);
        QelSpeakerSystemMathModel *model = system->GetMathModel();
        // The angles are set by index below, so the row must hold exactly one for each speaker.
        QCOMPARE(int(model->GetNumberOfSpeakers()), angles.size());
        for (int i = 0; i < angles.size(); ++i)
            model->GetSpeakerMathModel(static_cast<unsigned long>(i))->SetSplayAngle(angles[i]);
        // Flag and picked list are set to the opposite of what the call must leave, so whatever
        // the insertion left there cannot satisfy the checks at the end.
        project()->isModified = false;
        project()->setPickedIdList({});
        // Another system's entry only.
        std::map<QString, std::vector<LSIntersectionData>> intersections{
            {QStringLiteral("Someone else"), floorAhead(system, 3)}};

        window()->PerformAutosplay({system}, intersections);

        // The model must keep its angles unrounded; only the text is shortened, so 0.1234567 stays
        // in the model beside "-0.123457".
        QCOMPARE(modelAngles(system), angles);
        QCOMPARE(splayTexts(system), texts);
        QVERIFY(StoresOwnCog(project(), system));
        QCOMPARE(project()->getPickedIdList(), QList<QString>{system->GetObjectGUID()});
        QVERIFY(project()->isModified);
    }

    // With its entry the system computes its splays from that entry and its
    // first cabinet's model: the same as a twin computing them itself.
    void entryComputesTheSplays()
    {
        // Both systems are inserted in the same way, so the twin's own calculation can serve as
        // the expected result for the system splayed through the window.
        QelSystemObject *system = flown(QStringLiteral("Splayed"));
        QelSystemObject *twin = flown(QStringLiteral("Twin"));
        QVERIFY(system && twin);
        const QList<double> before = modelAngles(system);
        const QString firstModel = twin->GetLsArray()->getLsSystemelement().first()->getModel();
        std::vector<LSIntersectionData> own = floorAhead(twin, 3);
        QVERIFY(twin->CalculateAutosplayAngles(own, firstModel));
        const QList<double> expected = modelAngles(twin);
        // Guards the comparison below: were the computed splays equal to the initial ones, a call
        // that did nothing would pass too.
        QVERIFY2(expected != before, "the floor should call for other splays");

        // The key is the system's name. In splayTextsFromTheModel a record under another name left
        // the angles as they were.
        std::map<QString, std::vector<LSIntersectionData>> intersections{
            {system->GetName(), floorAhead(system, 3)}};
        window()->PerformAutosplay({system}, intersections);

        QCOMPARE(modelAngles(system), expected);
        QStringList texts;
        for (double angle : expected)
            texts << QString::number(-angle, 'g', 6) + kDegree;
        QCOMPARE(splayTexts(system), texts);
        QVERIFY(StoresOwnCog(project(), system));
    }

    // Nothing to splay: only the modified flag; a venue object in the list
    // is passed over.
    void nothingToSplay_data()
    {
        QTest::addColumn<bool>("withVenueObject");
        QTest::newRow("empty list") << false;
        QTest::newRow("a venue object") << true;
    }
    void nothingToSplay()
    {
        QFETCH(bool, withVenueObject);
        QelSystemObject *bystander = flown(QStringLiteral("Bystander"));
        QVERIFY(bystander);
        const QStringList texts = splayTexts(bystander);
        std::vector<QelObject *> systems;
        if (withVenueObject) {
            QVERIFY(project()->AddPrimitive(4, 4, 0, QEL_CUBOID, "Open"));
            for (QelObject *object : f->Open()->GetObjectList()) {
                if (object->GetPrimitiveType() == QEL_CUBOID)
                    systems.push_back(object);
            }
            // Without a cuboid in the list this row would only repeat the empty one.
            QVERIFY(!systems.empty());
        }
        project()->isModified = false;
        project()->setPickedIdList({});
        // The bystander has an entry here but is not in the list passed on, so its texts must
        // stay: the list decides what is splayed, not the intersections.
        std::map<QString, std::vector<LSIntersectionData>> intersections{
            {bystander->GetName(), floorAhead(bystander, 3)}};
        window()->PerformAutosplay(systems, intersections);
        QVERIFY(project()->isModified);
        QVERIFY(project()->getPickedIdList().isEmpty());
        QCOMPARE(splayTexts(bystander), texts);
    }

    // ---------------------------------------------------------------- centre lines

    // A face's through state changed in the advanced properties: with centre
    // lines shown every system's lines are made anew (here from nothing),
    // without them none is.
    void throughChangeRemakesTheCentreLines_data()
    {
        QTest::addColumn<bool>("shown");
        QTest::newRow("centre lines shown") << true;
        QTest::newRow("centre lines hidden") << false;
    }
    void throughChangeRemakesTheCentreLines()
    {
        QFETCH(bool, shown);
        QelSystemObject *system = flown(QStringLiteral("Lined"));
        QVERIFY(system);
        project()->SetCenterLineVisibility(shown);
        vtkPolyData *lines = system->GetCenterLinePolyData();
        // Emptied by hand, so points found after the signal can only have been made in answer to
        // it.
        lines->GetPoints()->Reset();
        lines->Modified();
        QCOMPARE(lines->GetNumberOfPoints(), vtkIdType(0));
        // The result is read right after the emit, with no events processed between, so the window
        // has to answer within the signal itself.
        emit window()->advancedProperties->ThroughStateChanged();
        // The poly data is fetched again instead of read through lines, so the check also holds if
        // the remake puts another object in its place.
        QCOMPARE(system->GetCenterLinePolyData()->GetNumberOfPoints() > 0, shown);
        // The project is shared by the cases, so the visibility is put back.
        project()->SetCenterLineVisibility(false);
    }

    // ---------------------------------------------------------------- moves

    void moveInTheCurrentUnit_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<QVector3D>("given");
        QTest::addColumn<QVector3D>("metres");
        QTest::newRow("metres") << 2 << QVector3D(5.0f, 1.0f, 7.0f) << QVector3D(5.0f, 1.0f, 7.0f);
        QTest::newRow("millimetres") << 0 << QVector3D(5000.0f, -1500.0f, 7250.0f) << QVector3D(5.0f, -1.5f, 7.25f);
        // One foot is 0.3048 m: 10 becomes 3.048 and -20 becomes -6.096. The expected anchor is in
        // metres for each unit.
        QTest::newRow("feet") << 5 << QVector3D(10.0f, 0.0f, -20.0f) << QVector3D(3.048f, 0.0f, -6.096f);
    }
    void moveInTheCurrentUnit()
    {
        QFETCH(int, unit);
        QFETCH(QVector3D, given);
        QFETCH(QVector3D, metres);
        QelSystemObject *system = flown(QStringLiteral("Moved"));
        QVERIFY(system);
        // Set after flown(), so the system is inserted under the default units and only the move
        // sees the row's unit.
        QelUnitManager::SetCurrentUnit(QEL_UNIT_DISTANCE, unit);
        window()->UpdateSpeakerFromAutosplay(system->GetName(), given.x(), given.y(), given.z(), 35.0);
        const QelSystemLoudSpeakerAnchor *anchor = system->GetLsArray()->getAnchor();
        const QVector3D at(float(anchor->getX()), float(anchor->getY()), float(anchor->getZ()));
        // The values pass through float, where 3.048 has no exact form, so a distance under 0.01
        // mm counts as equal.
        QVERIFY2((at - metres).length() < 1e-5f, qPrintable(QStringLiteral("%1 %2 %3").arg(at.x()).arg(at.y()).arg(at.z())));
        // The toe is an angle and is not converted with the distances: 35 comes back as 35 in each
        // row. The call carries no tilt, and the anchor must read -5 after it.
        QCOMPARE(anchor->getToeAngle(), 35.0);
        QCOMPARE(anchor->getTiltAngle(), -5.0);
    }

    // A drawn system moved away and back hangs from its anchor exactly as a
    // fresh one hung there: its handle turns it about the anchor.
    void movedSystemHangsLikeAFreshOne()
    {
        QelSystemObject *moved = flown(QStringLiteral("Travelled"));
        QelSystemObject *fresh = flown(QStringLiteral("Fresh"));
        QVERIFY(moved && fresh);
        // Fed cabinets: their acoustic centres are the prediction's sources.
        for (QelSystemObject *system : {moved, fresh}) {
            for (QelSystemLoudSpeakerElement *element : system->GetLsArray()->getLsSystemelement()) {
                element->setProcessorName(QStringLiteral("Processor"));
                element->setOutputChannel(QStringLiteral("Out 1"));
            }
        }
        const QList<QVector3D> expected = fresh->GetSpeakerPosition();
        QVERIFY(!expected.isEmpty());
        const QString name = moved->GetName();
        // Away to another place and toe, then back to (2, -3, 6) at 20 degrees, where a fresh
        // system hangs. Drawing in between makes the first move take effect before the second, so
        // an error left by either turn would show in the positions.
        window()->UpdateSpeakerFromAutosplay(name, 9.0, 4.0, 8.0, 55.0);
        drawViews();
        window()->UpdateSpeakerFromAutosplay(name, 2.0, -3.0, 6.0, 20.0);
        drawViews();
        QVERIFY(ClosePoints(moved->GetSpeakerPosition(), expected, 1e-5));
    }

    void moveThatChangesNothing_data()
    {
        QTest::addColumn<bool>("project");
        QTest::addColumn<QString>("kind");
        QTest::newRow("no current project") << false << "flown";
        // The dialog moves flown systems only.
        QTest::newRow("a single loudspeaker") << true << "single";
    }
    void moveThatChangesNothing()
    {
        // This local hides the method project(), which is why the insertion below has to write
        // this->project().
        QFETCH(bool, project);
        QFETCH(QString, kind);
        QelSystemObject *system =
            kind == QLatin1String("flown")
                ? flown(QStringLiteral("Still"))
                : InsertSystem(this->project(), models, SystemKind::Single,
                               QStringLiteral("Still single ") + QString::number(++serial), "Open");
        QVERIFY(system);
        const QelSystemLoudSpeakerAnchor *anchor = system->GetLsArray()->getAnchor();
        // Position and toe packed into one vector, so that a single comparison covers all four.
        const QVector4D before(float(anchor->getX()), float(anchor->getY()), float(anchor->getZ()),
                               float(anchor->getToeAngle()));
        QelProject *current = window()->currentProject;
        if (!project)
            window()->currentProject = nullptr;
        window()->UpdateSpeakerFromAutosplay(system->GetName(), 9.0, 4.0, 8.0, 55.0);
        // Put back before the comparison, because a failing QCOMPARE returns at once and would
        // leave the window without a project for the cases that follow.
        window()->currentProject = current;
        QCOMPARE(QVector4D(float(anchor->getX()), float(anchor->getY()), float(anchor->getZ()),
                           float(anchor->getToeAngle())),
                 before);
    }
};

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// here, after it.
QTEST_MAIN(TestMainWindowAutoSplayBridge)
#include "tst_main_window_auto_splay_bridge.moc"
