// Every insert page as a new user meets it: in a fresh home with the default
// install of loudspeaker data (what "keld-speaker-data install" writes), the
// real main window over a floor whose top face is a listening surface; each
// page the insert window offers inserts its default system with OK, without a
// box shown, and the design predicts from the toolbar with that system in it:
// a map with finite levels and no box shown. The design that holds one
// system of every kind is then exported from the File menu's Export entries:
// the inventory workbook lists every system with every cabinet, frame and
// plate it holds, and the processor patch list names, for every output a
// cabinet is routed to, that cabinet's model; the N-point source's settings
// show the weight of its hang. Saved and reopened, the design shows no box
// either (no model of a page default is reported missing) and holds the same
// systems.
#include "tests/SharedSpeakerData.h"
#include "tests/MainWindow/InventoryWindow.h"
#include "tests/MainWindow/PredictionRunHarness.h"
#include "tests/Workflow/WorkflowChecks.h"
#include "tests/Workflow/WorkflowWindow.h"


#include "Application/QelConstants.h"
#include "Application/QelInstallation.h"
#include "Application/QelUISettings.h"
#include "DataManager/QelXlsSheet.h"
#include "DataManager/QelXlsWorkbook.h"
#include "Graphics/QelObject.h"
#include "Insert/QelFlownLSInsert.h"
#include "Insert/QelInsertReadouts.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "Panels/QelNPointSourceLSObjectSettings.h"
#include "Prediction/QelPrediction.h"
#include "Project/QelProcessorLinks.h"
#include "Project/QelProject.h"
#include "SpeakerData/LoudSpeakerData.h"
#include "SpeakerData/QelProductDefinition.h"
#include "SpeakerData/QelSpeakerDataGenerator.h"
#include "SpeakerData/QelSystemObjectManager.h"
#include "Processor/QelDeviceConfigurationSettings.h"
#include "Processor/QelOutputProcessingItem.h"
#include "Systems/QelSystemLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerElement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMap>
#include <QProcess>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

namespace {

const QString shots = QStringLiteral(KELD_WORKFLOW_SCREENSHOTS);

// The text of a PDF as poppler's pdftotext reads it, its runs of blanks
// made one; empty when the tool is missing or fails.
QString PdfText(const QString &pdf)
{
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!tool.waitForFinished(30000) || tool.exitCode() != 0)
        return QString();
    return QString::fromUtf8(tool.readAllStandardOutput()).simplified();
}

// The models of the inventory workbook's loudspeaker block: system name to
// model to quantity.
QMap<QString, QMap<QString, int>> WorkbookSystems(const QelXlsSheet &sheet)
{
    QMap<QString, QMap<QString, int>> systems;
    QString current;
    for (int row = 1; row < sheet.RowEnd(); ++row) {
        const QelXlsCell *name = sheet.FindCell(row, 0);
        if (name && name->kind == QelXlsCell::Text) {
            if (name->text == QLatin1String("Signal Processor"))
                break;
            current = name->text;
            systems[current];
        }
        const QelXlsCell *model = sheet.FindCell(row, 1);
        const QelXlsCell *count = sheet.FindCell(row, 2);
        if (!current.isEmpty() && model && count && model->kind == QelXlsCell::Text)
            systems[current][model->text] += int(count->number);
    }
    return systems;
}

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
    void inventoryAndPatchListNameEveryCabinet();
    void nPointSourceShowsItsWeight();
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
    QVERIFY2(KeldSharedSpeakerData::Install(generator, speakerData, QelSpeakerDataGenerator::Directivity::Defaults, &report, &error),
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

void TestWorkflowPageDefaults::inventoryAndPatchListNameEveryCabinet()
{
    // Every kind of system the insert window offers is in the design, from
    // the pages above (the column page is not offered in every workspace mode).
    int kinds = 0;
    for (const QMap<QString, QelSystemLoudSpeakerArray *> *map : P()->SystemRecordMaps())
        kinds += map->isEmpty() ? 0 : 1;
    QCOMPARE(P()->nPointSourceArrays.size(), 1);
    QVERIFY2(kinds >= 6, qPrintable(QString::number(kinds)));

    // What the design holds: per system, its parts by model; per processor
    // output, the cabinets routed to it.
    QMap<QString, QMap<QString, int>> parts;
    QMap<QString, QStringList> routed; // "processor/output" -> models
    for (const QMap<QString, QelSystemLoudSpeakerArray *> *map : P()->SystemRecordMaps()) {
        for (auto at = map->cbegin(); at != map->cend(); ++at) {
            parts[at.key()];
            const QList<QelSystemLoudSpeakerElement *> elements = at.value()->getLsSystemelement();
            for (int i = 0; i < elements.size(); ++i) {
                const QelSystemLoudSpeakerElement *element = elements.at(i);
                const QString model = element ? element->getModel() : QString();
                if (model.isEmpty() || model == QLatin1String("None"))
                    continue;
                // A joint of the N-point source (side by side: every second
                // element) is an upper and a lower plate.
                const bool joint = map == &P()->nPointSourceArrays && i % 2 == 1;
                parts[at.key()][model] += joint ? 2 : 1;
                // Rigging frames and plates carry the output of the cabinet
                // beside them but drive nothing.
                if (QelProcessorLinks::IsRiggingFrame(model))
                    continue;
                // The column arrays' own processors get no patch list.
                const QelDeviceConfigurationSettings *processor = P()->GetProcessorByName(element->getProcessorName());
                if (element->IsLinked() && processor && !processor->getDeviceType().startsWith(QLatin1String("KOL")))
                    routed[element->getProcessorName() + QLatin1Char('/') + element->getOutputChannel()] << model;
            }
        }
    }
    QVERIFY(!routed.isEmpty());

    // File > Export > Inventory to Excel.
    QTemporaryDir folder;
    const QString book = folder.filePath(QStringLiteral("inventory.xls"));
    w.nextFile = book;
    QVERIFY(w.Trigger("actionInventory_to_Excel"));
    QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
    QelXlsWorkbook workbook;
    const QelXlsResult loaded = workbook.Load(book);
    QVERIFY2(loaded.ok, qPrintable(loaded.message));
    const QMap<QString, QMap<QString, int>> listed = WorkbookSystems(*workbook.Sheet(0));
    for (auto system = parts.cbegin(); system != parts.cend(); ++system) {
        QVERIFY2(listed.contains(system.key()), qPrintable(system.key() + QStringLiteral(" is not listed")));
        for (auto model = system.value().cbegin(); model != system.value().cend(); ++model)
            QVERIFY2(listed.value(system.key()).value(model.key()) == model.value(),
                     qPrintable(QStringLiteral("%1: %2 x %3 listed, it holds %4")
                                    .arg(system.key(), model.key())
                                    .arg(listed.value(system.key()).value(model.key()))
                                    .arg(model.value())));
    }

    // File > Export > Processor Patch List: every output a cabinet is routed
    // to names its loudspeakers.
    const QString pdf = folder.filePath(QStringLiteral("patch list.pdf"));
    w.nextFile = pdf;
    QVERIFY(w.Trigger("actionProcessor_Patch_List"));
    QCOMPARE(w.TakeShown(), QStringList{QStringLiteral("KELD 3D: Patch List Saved Successfully")});
    const QString text = PdfText(pdf);
    if (text.isEmpty())
        QSKIP("pdftotext (poppler-utils) is needed to read the patch list");
    for (auto output = routed.cbegin(); output != routed.cend(); ++output) {
        const QString processor = output.key().section(QLatin1Char('/'), 0, 0);
        const QString label = output.key().section(QLatin1Char('/'), 1);
        const QelOutputProcessingItem *outputs = P()->GetProcessorByName(processor)->getOutputProcessing();
        const int index = outputs ? outputs->GetChannelNames().indexOf(label) : -1;
        QVERIFY2(index >= 0, qPrintable(output.key()));
        // The row: its number, the label, then the loudspeakers, each model
        // once with its count when it is more than one.
        QStringList models = output.value();
        QString loudspeakers;
        while (!models.isEmpty()) {
            const QString model = models.first();
            const int count = models.count(model);
            loudspeakers += (loudspeakers.isEmpty() ? QString() : QStringLiteral(","))
                            + (count == 1 ? model : QStringLiteral("%1 x %2").arg(count).arg(model));
            models.removeAll(model);
        }
        const QString row = QStringLiteral("%1 %2 %3").arg(index + 1).arg(label, loudspeakers);
        QVERIFY2(text.contains(row), qPrintable(QStringLiteral("no row \"%1\" in the patch list: %2").arg(row, text)));
    }
}

// The N-point source's settings show the weight of its hang (cabinets and
// the plates of each joint), as the other kinds' settings show theirs.
void TestWorkflowPageDefaults::nPointSourceShowsItsWeight()
{
    QCOMPARE(P()->nPointSourceArrays.size(), 1);
    const QString name = P()->nPointSourceArrays.firstKey();
    // Side by side: loudspeaker, joint (an upper and a lower plate), loudspeaker.
    double kilograms = 0.0;
    const QList<QelSystemLoudSpeakerElement *> elements = P()->nPointSourceArrays.first()->getLsSystemelement();
    QCOMPARE(elements.size(), 3);
    for (int i = 0; i < elements.size(); ++i) {
        const LoudSpeakerData *data = QelSystemObjectManager::GetCurrentInstance()->GetLoudSpeakerInfo(elements.at(i)->getModel());
        QVERIFY2(data, qPrintable(elements.at(i)->getModel()));
        kilograms += (i % 2 == 1 ? 2 : 1) * data->weight;
    }
    QVERIFY(kilograms > 20.0 && kilograms < 200.0);
    QVERIFY(WorkflowWindow::ClickRow(Systems(), name));
    QelNPointSourceLSObjectSettings *panel = w.window->nPointSourceSettings;
    QVERIFY(panel);
    QTRY_VERIFY(panel->isVisible());
    auto *weight = panel->findChild<QLabel *>(QStringLiteral("totalWeightLabel"));
    QVERIFY(weight);
    QCOMPARE(weight->text(), ReadoutWithUnit(kilograms, QStringLiteral("kg")));
    QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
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
