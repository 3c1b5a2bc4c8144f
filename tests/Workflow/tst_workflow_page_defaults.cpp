// Every insert page as a new user meets it: in a fresh home with the default
// install of loudspeaker data (what "keld-speaker-data install" writes), the
// real main window over a floor whose top face is a listening surface; each
// page the insert window offers inserts its default system with OK, without a
// box shown, and the design predicts from the toolbar with that system in it:
// a map with finite levels and no box shown. Saved and reopened, the design
// shows no box either (no model of a page default is reported missing) and
// holds the same systems.
#include "tests/MainWindow/InventoryWindow.h"
#include "tests/MainWindow/PredictionRunHarness.h"
#include "tests/Workflow/WorkflowChecks.h"
#include "tests/Workflow/WorkflowWindow.h"


#include "Application/QelConstants.h"
#include "Application/QelInstallation.h"
#include "Application/QelUISettings.h"
#include "Graphics/QelObject.h"
#include "Insert/QelFlownLSInsert.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "Prediction/QelPrediction.h"
#include "Project/QelProject.h"
#include "SpeakerData/QelProductDefinition.h"
#include "SpeakerData/QelSpeakerDataGenerator.h"
#include "Systems/QelSystemLoudSpeakerArray.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

namespace {

const QString shots = QStringLiteral(KELD_WORKFLOW_SCREENSHOTS);

} // namespace

class TestWorkflowPageDefaults : public QObject
{
    Q_OBJECT

    WorkflowWindow w;
    QTemporaryDir files;
    QString floor;
    QelProject *P() const { return w.Project(); }
    QelFlownLSInsert *Insert() const { return w.window->loudspeakerInsert; }
    QTableWidget *Geometry() const { return w.ui()->GeometryTable; }
    QTableWidget *Systems() const { return w.ui()->LoudSpeakerTable; }
    QelObject *Object(const QString &name) const
    {
        for (QelLayer *layer : P()->layerManager->GetLayerList())
            for (QelObject *object : layer->GetObjectList())
                if (object->GetName() == name)
                    return object;
        return nullptr;
    }

private slots:
    void initTestCase();
    void insertsTheDefaultAndPredicts_data();
    void insertsTheDefaultAndPredicts();
    void savedAndReopened();
};

void TestWorkflowPageDefaults::initTestCase()
{
    // The default install of loudspeaker data into this fresh home, before
    // the program starts and reads it.
    const QString speakerData = QelUISettings::GetInstance()->getAppSpeakerDataDir();
    QVERIFY(QDir(speakerData).entryList(QDir::Files).isEmpty());
    QelSpeakerDataGenerator generator(QelProductDefinition::BuiltIn(), QelInstallation::FilePassword());
    QelSpeakerDataGenerator::Report report;
    QString error;
    QVERIFY2(generator.Install(speakerData, QelSpeakerDataGenerator::Directivity::Defaults, false, &report, &error),
             qPrintable(error));
    QVERIFY(w.Start());
    QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());

    // A floor 30 m square, its top at 0, from the cuboid button.
    QVERIFY(w.Click("cuboidPrimitiveBtn"));
    for (const auto &field : QList<QPair<const char *, QString>>{{"depthSpinBox", "30"},
                                                                {"WidthSpinBox", "30"},
                                                                {"heightSpinBox", "0.2"},
                                                                {"lineEditXPos", "0"},
                                                                {"lineEditYPos", "0"},
                                                                {"lineEditZPos", "-0.1"}})
        QVERIFY2(w.Type(field.first, field.second), field.first);
    QVERIFY(w.Click("applyPrimitive"));
    QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
    const QStringList names = InventoryWindow::Names(Geometry());
    QCOMPARE(names.size(), 1);
    floor = names.first();
    // Its top face ticked in the face table as a listening surface.
    QelObject *object = Object(floor);
    QVERIFY(object);
    QVERIFY(WorkflowWindow::ClickRow(Geometry(), floor));
    const int face = TopFace(object);
    auto *faces = w.Find<QTableWidget>("objectFaceTable");
    QVERIFY(face >= 0 && faces && face < faces->rowCount());
    QWidget *cell = faces->cellWidget(face, 1);
    auto *box = cell ? cell->findChild<QCheckBox *>() : nullptr;
    QVERIFY(box);
    faces->scrollTo(faces->model()->index(face, 1));
    QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
    QApplication::processEvents();
    QCOMPARE(object->GetFacePredictionState(face), 1);
    QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
}

void TestWorkflowPageDefaults::insertsTheDefaultAndPredicts_data()
{
    QTest::addColumn<QString>("title");
    for (const QString &title : QelConst::INSERT_PAGE_TITLES)
        if (title != QelConst::INSERT_PAGE_UNCOUPLED)
            QTest::newRow(qPrintable(title)) << title;
}

void TestWorkflowPageDefaults::insertsTheDefaultAndPredicts()
{
    QFETCH(QString, title);

    // Insert > Loudspeaker System, the page picked in the switch.
    QVERIFY(w.Open("actionLoudspeaker_System", Insert()));
    auto *pages = WorkflowWindow::In<QComboBox>(Insert(), "pageSwitch");
    QVERIFY(pages);
    if (pages->findText(title) < 0)
        QSKIP("the insert window does not offer this page in this workspace mode");
    QVERIFY(WorkflowWindow::Pick(pages, title));
    QTRY_COMPARE(Insert()->CurrentPageTitle(), title);
    QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
    Insert()->grab().save(QDir(shots).filePath(QStringLiteral("default-%1.png").arg(title)));

    // OK with the page's defaults: one system more, no box shown.
    const QStringList before = InventoryWindow::Names(Systems());
    QVERIFY(WorkflowWindow::ClickIn(Insert(), "okBtn"));
    QTRY_VERIFY(!Insert()->isVisible());
    QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
    QStringList added;
    for (const QString &name : InventoryWindow::Names(Systems()))
        if (!before.contains(name))
            added << name;
    QCOMPARE(added.size(), 1);
    QVERIFY(P()->loudspeakerObjects.contains(added.first()));

    // Predicted from the toolbar: a map over the floor with finite levels.
    QVERIFY(w.ShowCentralTab(QStringLiteral("Model View")));
    QVERIFY(w.Click("predict"));
    QVERIFY(predictionrun::RunEnded(*w.window, 120000));
    QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
    QVERIFY(P()->prediction);
    QVERIFY(P()->prediction->isPressureMapCalculated);
    const double low = P()->prediction->GetMinimumSPLValue(), high = P()->prediction->GetMaximumSPLValue();
    QVERIFY2(std::isfinite(low) && std::isfinite(high) && high > low && high < 200.0,
             qPrintable(QStringLiteral("%1 .. %2").arg(low).arg(high)));
    w.Screenshot(shots, QStringLiteral("predicted-%1.png").arg(title));
}

void TestWorkflowPageDefaults::savedAndReopened()
{
    const QStringList systems = InventoryWindow::Names(Systems());
    QVERIFY(systems.size() >= 2);
    const ProjectSnapshot saved = TakeProjectSnapshot(P());
    const QString projectFile = files.filePath(QStringLiteral("Page Defaults.keld"));
    w.nextFile = projectFile;
    QVERIFY(w.Trigger("actionSave_Project"));
    QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
    QVERIFY(QFileInfo(projectFile).size() > 0);

    // Closed (the window keeps a project open of its own), then opened again.
    QVERIFY(w.Trigger("actionClose_Project"));
    QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
    QVERIFY(!P() || !P()->loudspeakerObjects.contains(systems.first()));
    w.nextFile = projectFile;
    QVERIFY(w.Trigger("actionOpen_Project"));
    QTRY_VERIFY_WITH_TIMEOUT(!w.window->progressThread, 30000);
    QTRY_VERIFY(!w.window->openProgressDialog || w.window->openProgressDialog->isHidden());
    QVERIFY(P());
    // No model a page offers by default is reported missing.
    QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
    QCOMPARE(InventoryWindow::Names(Systems()), systems);
    const QStringList differences = SnapshotDifferences(saved, TakeProjectSnapshot(P()));
    QVERIFY2(differences.isEmpty(), qPrintable(differences.mid(0, 40).join(QLatin1Char('\n'))));
}

KELD_WORKFLOW_TEST_MAIN(TestWorkflowPageDefaults)
#include "tst_workflow_page_defaults.moc"
