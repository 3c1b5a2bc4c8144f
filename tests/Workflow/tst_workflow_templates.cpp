// The built-in template projects, as a new user meets them: in a fresh home
// with the default install of loudspeaker data (what "keld-speaker-data
// install" writes), the real main window started as the program starts;
// on the welcome page the Templates tab lists the four venues, and each one,
// picked and chosen there, opens as a template (title, venue objects with
// their listening surfaces, the systems hung and stacked, every cabinet
// routed to the processor) and predicts from the toolbar: a map with finite
// levels over every listening surface, no box shown.
#include "tests/SharedSpeakerData.h"
#include "tests/MainWindow/PredictionRunHarness.h"
#include "tests/Workflow/WorkflowChecks.h"
#include "tests/Workflow/WorkflowWindow.h"

#include "Application/QelInstallation.h"
#include "Application/QelUISettings.h"
#include "Dialogs/QelWelcomePage.h"
#include "Graphics/QelObject.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "Panels/QelFlownLSObjectSettings.h"
#include "Prediction/QelPrediction.h"
#include "Project/QelProject.h"
#include "Project/QelProjectInfo.h"
#include "Project/QelProjectSettings.h"
#include "SpeakerData/QelProductDefinition.h"
#include "Systems/QelSystemLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerElement.h"
#include "SpeakerData/QelSpeakerDataGenerator.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>

#include <cmath>

namespace {

const QString shots = QStringLiteral(KELD_WORKFLOW_SCREENSHOTS);

// The four built-in templates by file name.
const QStringList kTemplateFiles{QStringLiteral("Arena.keld"), QStringLiteral("Outdoor Stage.keld"),
                                 QStringLiteral("Small Hall with Balcony.keld"), QStringLiteral("Theatre.keld")};

// The welcome page's row whose label shows the name; -1 when none does.
int TemplateRow(QTableWidget *table, const QString &shown)
{
    for (int row = 0; table && row < table->rowCount(); ++row) {
        QWidget *frame = table->cellWidget(row, 0);
        auto *label = frame ? frame->findChild<QLabel *>(QStringLiteral("templateName")) : nullptr;
        if (label && label->text() == shown)
            return row;
    }
    return -1;
}

} // namespace

class TestWorkflowTemplates : public QObject
{
    Q_OBJECT

    WorkflowWindow w;
    QelProject *P() const { return w.Project(); }

private slots:
    void initTestCase();
    void templatesFoundInTheResources();
    void opensFromTheWelcomePageAndPredicts_data();
    void opensFromTheWelcomePageAndPredicts();
    void firstPredictIsAMap();
    void exitAfterAPredictedTemplate();

private:
    // The welcome page (shown again when the launch's is gone), its
    // Templates tab, the venue's row and Choose: true once the page closed
    // without a box.
    bool OpenFromTheWelcomePage(const QString &shown);
};

bool TestWorkflowTemplates::OpenFromTheWelcomePage(const QString &shown)
{
    QelWelcomePage *page = w.window->welcomePage;
    if (!page->isVisible())
        w.window->OpenWelcomeWindow();
    if (!QTest::qWaitForWindowExposed(page) || !WorkflowWindow::ClickIn(page, "templateBtn"))
        return false;
    auto *table = WorkflowWindow::In<QTableWidget>(page, "tableWidget");
    const int row = TemplateRow(table, shown);
    if (row < 0)
        return false;
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(table->model()->index(row, 0)).center());
    if (!WorkflowWindow::ClickIn(page, "chooseBtn") || !QTest::qWaitFor([page] { return !page->isVisible(); }, 10000))
        return false;
    QApplication::processEvents();
    const QStringList boxes = w.TakeShown();
    if (!boxes.isEmpty())
        qWarning("%s", qPrintable(boxes.join(QLatin1Char('\n'))));
    return boxes.isEmpty();
}

void TestWorkflowTemplates::initTestCase()
{
    // The default install of loudspeaker data into this fresh home, before
    // the program starts and reads it.
    QelUISettings *settings = QelUISettings::GetInstance();
    const QString speakerData = settings->getAppSpeakerDataDir();
    QVERIFY(QDir(speakerData).entryList(QDir::Files).isEmpty());
    QelSpeakerDataGenerator generator(QelProductDefinition::BuiltIn(), QelInstallation::FilePassword());
    QelSpeakerDataGenerator::Report report;
    QString error;
    QVERIFY2(KeldSharedSpeakerData::Install(generator, speakerData, QelSpeakerDataGenerator::Directivity::Defaults, &report, &error),
             qPrintable(error));
    QVERIFY(report.written > 0);
    // The launch's welcome page is answered by the test cases; a project
    // left for the next template is not saved.
    w.questionAnswer = QMessageBox::No;
    QVERIFY(w.Start(false));
    QVERIFY(w.window->welcomePage);
    QVERIFY(QTest::qWaitFor([this] { return w.window->welcomePage->isVisible(); }, 5000));
}

void TestWorkflowTemplates::templatesFoundInTheResources()
{
    // The resources folder the installation rule gives holds the templates,
    // and the settings list every one as valid.
    const QString folder = QelInstallation::ResourcesPath() + QStringLiteral("Templates");
    QStringList files = QDir(folder).entryList({QStringLiteral("*.keld")}, QDir::Files);
    files.sort();
    QCOMPARE(files, kTemplateFiles);
    QStringList listed = QelUISettings::GetInstance()->GetTemplateList();
    listed.sort();
    QCOMPARE(listed, kTemplateFiles);
    // Enciphered whole: no file starts as a plain zip archive does.
    for (const QString &file : qAsConst(files)) {
        QFile f(QDir(folder).filePath(file));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY2(!f.read(4).startsWith("PK"), qPrintable(file));
    }
}

void TestWorkflowTemplates::opensFromTheWelcomePageAndPredicts_data()
{
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("surfaces");
    QTest::addColumn<int>("systems");
    QTest::newRow("small hall") << QStringLiteral("Small Hall with Balcony") << 2 << 5;
    QTest::newRow("theatre") << QStringLiteral("Theatre") << 3 << 6;
    QTest::newRow("arena") << QStringLiteral("Arena") << 4 << 4;
    QTest::newRow("outdoor stage") << QStringLiteral("Outdoor Stage") << 1 << 6;
}

void TestWorkflowTemplates::opensFromTheWelcomePageAndPredicts()
{
    QFETCH(QString, shown);
    QFETCH(int, surfaces);
    QFETCH(int, systems);

    // The welcome page as at launch (the first case meets the launch's own).
    QelWelcomePage *page = w.window->welcomePage;
    if (!page->isVisible())
        w.window->OpenWelcomeWindow();
    QVERIFY(QTest::qWaitForWindowExposed(page));

    // The Templates tab, the venue's row, Choose.
    QVERIFY(WorkflowWindow::ClickIn(page, "templateBtn"));
    auto *table = WorkflowWindow::In<QTableWidget>(page, "tableWidget");
    QVERIFY(table && table->isVisible());
    QCOMPARE(table->rowCount(), kTemplateFiles.size());
    const int row = TemplateRow(table, shown);
    QVERIFY2(row >= 0, qPrintable(shown));
    const QRect cell = table->visualRect(table->model()->index(row, 0));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(table->selectionModel()->selectedIndexes().value(0).row(), row);
    QVERIFY(WorkflowWindow::ClickIn(page, "chooseBtn"));
    const bool closed = QTest::qWaitFor([page] { return !page->isVisible(); }, 10000);
    QApplication::processEvents();
    QStringList boxes = w.TakeShown();
    QVERIFY2(closed, qPrintable(boxes.join(QLatin1Char('\n'))));
    // The template before, only opened and predicted, holds nothing of the
    // user's: it goes without a question, as the empty project of the
    // launch does.
    QVERIFY2(boxes.isEmpty(), qPrintable(boxes.join(QLatin1Char('\n'))));

    // Opened as a template: its own title, marked as a template.
    QelProject *project = P();
    QVERIFY(project);
    QCOMPARE(project->projectInfo->projectTitle, shown);
    QVERIFY(project->projectInfo->templateFlag);

    // The venue: blocks with their listening surfaces.
    int listening = 0, blocks = 0;
    for (QelLayer *layer : project->layerManager->GetLayerList())
        for (QelObject *object : layer->GetObjectList())
            if (object->GetPrimitiveType() != QEL_SYSTEM_OBJECT) {
                ++blocks;
                listening += object->ContainsPrediction() ? 1 : 0;
            }
    QVERIFY(blocks > surfaces);
    QCOMPARE(listening, surfaces);

    // The systems, each in the scene, every cabinet but the grids routed.
    QCOMPARE(project->loudspeakerObjects.size(), systems);
    int cabinets = 0;
    for (const auto *map : project->SystemRecordMaps())
        for (QelSystemLoudSpeakerArray *record : *map) {
            QVERIFY(record->GetModelObject());
            for (QelSystemLoudSpeakerElement *element : record->getLsSystemelement()) {
                if (element->getModel().contains(QStringLiteral("Grid")))
                    continue;
                ++cabinets;
                QVERIFY2(project->processors.contains(element->getProcessorName()), qPrintable(element->getModel()));
                QVERIFY2(element->getOutputChannel().startsWith(QStringLiteral("Output Channel")),
                         qPrintable(element->getModel()));
            }
        }
    QVERIFY(cabinets >= systems);

    // The flown systems' settings panel: the rigging read-outs of each array.
    for (const QString &name : project->flownArrays.keys()) {
        QVERIFY(WorkflowWindow::ClickRow(w.ui()->LoudSpeakerTable, name));
        QVERIFY(w.ShowCentralTab(QStringLiteral("Object Settings")));
        QWidget *panel = w.window->flownSettings;
        QVERIFY(panel && panel->isVisible());
        auto *status = WorkflowWindow::In<QLabel>(panel, "label_2");
        QVERIFY(status);
        qInfo("%s / %s: %s", qPrintable(shown), qPrintable(name), qPrintable(status->text()));
        // Every template hangs its flown arrays straight from a rated grid.
        QVERIFY2(status->text().contains(QStringLiteral("Within the Rated Load Capacities")),
                 qPrintable(shown + QStringLiteral(" / ") + name + QStringLiteral(": ") + status->text()));
        panel->grab().save(QDir(shots).filePath(QStringLiteral("template-%1-%2.png").arg(shown, name)));
    }

    // Predict from the toolbar.
    QVERIFY(w.ShowCentralTab(QStringLiteral("Model View")));
    QVERIFY(w.Click("predict"));
    QVERIFY(predictionrun::RunEnded(*w.window, 240000));
    boxes = w.TakeShown();
    QVERIFY2(boxes.isEmpty(), qPrintable(boxes.join(QLatin1Char('\n'))));
    QVERIFY(project->prediction);
    QVERIFY(project->prediction->isPressureMapCalculated);
    const double low = project->prediction->GetMinimumSPLValue(), high = project->prediction->GetMaximumSPLValue();
    QVERIFY2(std::isfinite(low) && std::isfinite(high) && high > low && high < 200.0,
             qPrintable(QStringLiteral("%1 .. %2").arg(low).arg(high)));
    // A level at every mesh point of every listening surface.
    const QVector<MapSample> map = MapSamples(project);
    QSet<QString> mapped;
    for (const MapSample &sample : map) {
        QVERIFY2(std::isfinite(sample.level), qPrintable(sample.surface));
        mapped.insert(sample.surface);
    }
    QCOMPARE(mapped.size(), surfaces);
    // The first map reads on the template's scale: nearly every point lies
    // above the scale's floor (not drawn in its below-scale colour).
    const QelProjectSettings *scale = project->projectSettings;
    const double floorLevel = scale->splMaxValue - scale->splRange;
    int above = 0;
    for (const MapSample &sample : map)
        above += sample.level >= floorLevel ? 1 : 0;
    QVERIFY2(above >= 0.9 * map.size(), qPrintable(QStringLiteral("%1 of %2 points above %3 dB")
                                                       .arg(above).arg(map.size()).arg(floorLevel)));
    QVERIFY(w.Trigger("actionZoom_Extents"));
    w.Screenshot(shots, QStringLiteral("template-%1.png").arg(shown));
    // Opened and predicted, nothing of the user's changed.
    QVERIFY(!project->isModified);
}

// A template opens on the model view, as a new project does, whatever page
// the project before left in front (here a system's settings panel): its
// first Predict, the toolbar's button pressed at once, is a map, not the
// refusal of a page that cannot predict.
void TestWorkflowTemplates::firstPredictIsAMap()
{
    QVERIFY(P() && !P()->flownArrays.isEmpty());
    QVERIFY(WorkflowWindow::ClickRow(w.ui()->LoudSpeakerTable, P()->flownArrays.firstKey()));
    QVERIFY(w.ShowCentralTab(QStringLiteral("Object Settings")));
    const QString shown = QStringLiteral("Small Hall with Balcony");
    QVERIFY(OpenFromTheWelcomePage(shown));
    QelProject *project = P();
    QCOMPARE(project->projectInfo->projectTitle, shown);
    QTabBar *tabs = w.window->centralTabs->tabBar();
    QCOMPARE(tabs->tabText(tabs->currentIndex()), QStringLiteral("Model View"));
    QVERIFY(w.Click("predict"));
    QVERIFY(predictionrun::RunEnded(*w.window, 240000));
    const QStringList boxes = w.TakeShown();
    QVERIFY2(boxes.isEmpty(), qPrintable(boxes.join(QLatin1Char('\n'))));
    QVERIFY(project->prediction && project->prediction->isPressureMapCalculated);
    const QVector<MapSample> map = MapSamples(project);
    QVERIFY(!map.isEmpty());
    for (const MapSample &sample : map)
        QVERIFY2(std::isfinite(sample.level), qPrintable(sample.surface));
}

// Leaving the program with the last template predicted asks nothing: the
// window closes at once.
void TestWorkflowTemplates::exitAfterAPredictedTemplate()
{
    QVERIFY(P() && P()->projectInfo->templateFlag);
    w.TakeShown();
    QVERIFY(w.window->close());
    QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
    QVERIFY(!w.window->isVisible());
}

KELD_WORKFLOW_TEST_MAIN(TestWorkflowTemplates)
#include "tst_workflow_templates.moc"
