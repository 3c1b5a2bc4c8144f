// A gradient (cardioid) subwoofer array as a new user builds it: in a fresh
// home with the default install of loudspeaker data, the real main window over
// a floor whose top face is a listening surface; each gradient model the page
// offers is inserted with the page's defaults and the steering delay ticked.
// The column is drawn one cabinet deep; the processor window shows the
// model's steering delay and reversed polarity on the rear-facing row's output
// and normal polarity on the front-facing one's; predicted from the toolbar at
// 63 Hz, the map's difference between 20 m in front and 20 m behind agrees
// within 1 dB with a plain sum of monopoles standing where the cabinets
// radiate (the front-facing ones at the front of the column, the reversed ones
// at its rear, each at mid-height of its cabinet), fed with the delay and
// polarity the processor window shows. Each model's array drives outputs of
// its own. The page's and the settings panel's "Array Depth" read the depth
// the column is drawn, for every quantity the page offers.
//
// The steering stays: the page's default array, ticked, keeps its rear
// output's delay and its front-to-back ratio when the settings panel's Array
// Polarity is clicked twice, and when a second array is inserted unticked on
// the same outputs; a third array that asks the shared output for another
// steering delay is told so and leaves the output as it was.
//
// The steering follows the array on every road: the settings panel's
// re-routing of either row, Array Polarity with Undo and Redo, a ticked
// insert and a delete with Undo and Redo, the panel's model, and a save,
// close and open, each ending in a prediction whose front-to-back ratio
// agrees with the monopole sum at the drawn positions fed with what the
// processor window shows.
#include "tests/SharedSpeakerData.h"
#include "tests/MainWindow/InventoryWindow.h"
#include "tests/MainWindow/PredictionRunHarness.h"
#include "tests/Workflow/WorkflowChecks.h"
#include "tests/Workflow/WorkflowWindow.h"

#include "Application/QelConstants.h"
#include "Application/QelInstallation.h"
#include "Application/QelMathUtils.h"
#include "Application/QelUISettings.h"
#include "MainWindow/QelCellFrame.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "Graphics/QelObject.h"
#include "Insert/QelFlownLSInsert.h"
#include "Panels/QelGradientLSObjectSettings.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "Prediction/QelListeningSurefaceData.h"
#include "Prediction/QelPrediction.h"
#include "PredictionLibrary/TeskLibAir.h"
#include "Processor/Window/QelProcessorSettings.h"
#include "Insert/QelProcessorInsert.h"
#include "Processor/QelOutputProcessingItem.h"
#include "Processor/QelOutputChannel.h"
#include "Processor/QelDeviceConfigurationSettings.h"
#include "Processor/QelChannelSettingsItem.h"
#include "Project/QelProject.h"
#include "Project/QelProjectSettings.h"
#include "SpeakerData/LoudSpeakerData.h"
#include "SpeakerData/QelProductDefinition.h"
#include "SpeakerData/QelProductNames.h"
#include "SpeakerData/QelSpeakerDataGenerator.h"
#include "SpeakerData/QelSystemObjectManager.h"
#include "Systems/QelSystemLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerElement.h"
#include "Systems/QelSystemObject.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QFileInfo>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <vtkActor.h>
#include <vtkDataArray.h>
#include <vtkPointData.h>
#include <vtkPolyData.h>

#include <cmath>
#include <complex>
#include <limits>

namespace {

const QString shots = QStringLiteral(KELD_WORKFLOW_SCREENSHOTS);

// The table's columns of the gradient page: model, processor, output channel.
constexpr int kModel = 1, kProcessor = 4, kOutput = 5;

struct Monopole
{
    double x, y, z;
    double polarity;
    double delay;
};

// The level (dB, arbitrary reference) at p of unit monopoles, averaged in
// power over the band from lo to hi Hz, at the speed of sound c.
double BandLevel(const QVector<Monopole> &sources, const double p[3], double lo, double hi, double c)
{
    const int steps = 64;
    double power = 0.0;
    for (int i = 0; i < steps; ++i) {
        const double f = lo * std::pow(hi / lo, (i + 0.5) / steps);
        std::complex<double> sum = 0.0;
        for (const Monopole &s : sources) {
            const double r = std::sqrt((p[0] - s.x) * (p[0] - s.x) + (p[1] - s.y) * (p[1] - s.y) +
                                       (p[2] - s.z) * (p[2] - s.z));
            sum += s.polarity * std::polar(1.0 / r, -2.0 * M_PI * f * (r / c + s.delay));
        }
        power += std::norm(sum);
    }
    return 10.0 * std::log10(power / steps);
}

// Whether the cabinet at position k (1 from the top) of a column of q faces
// the rear: every second one, or the second of every three in columns of 6,
// 9, 12 and 15.
bool FacesRear(int k, int q)
{
    const bool threes = q == 6 || q == 9 || q == 12 || q == 15;
    return threes ? k % 3 == 2 : k % 2 == 0;
}

} // namespace

class TestWorkflowGradientSteering : public QObject
{
    Q_OBJECT

    WorkflowWindow w;
    QString floor;
    QelProject *P() const { return w.Project(); }
    QelFlownLSInsert *Insert() const { return w.window->loudspeakerInsert; }
    QTableWidget *Geometry() const { return w.ui()->GeometryTable; }
    QTableWidget *Systems() const { return w.ui()->LoudSpeakerTable; }
    QTableWidget *Rows() const { return WorkflowWindow::In<QTableWidget>(Insert(), "systemElements_tableWidget"); }
    QelObject *Object(const QString &name) const
    {
        for (QelLayer *layer : P()->layerManager->GetLayerList())
            for (QelObject *object : layer->GetObjectList())
                if (object->GetName() == name)
                    return object;
        return nullptr;
    }
    // The map's level at the listening-surface point nearest to p, and how
    // far that point is from p.
    double MapLevelNear(const double p[3], double &distance) const
    {
        distance = std::numeric_limits<double>::max();
        double level = std::numeric_limits<double>::quiet_NaN();
        const QelPrediction *prediction = P()->prediction;
        for (int i = 0; prediction && i < prediction->GetNumberOfListeningSurfaces(); ++i) {
            const QelListeningSurefaceData *surface = prediction->GetListeningSurfaceData(i);
            if (!surface || !surface->polyData || !surface->polyData->GetPointData()->GetScalars())
                continue;
            vtkDataArray *levels = surface->polyData->GetPointData()->GetScalars();
            for (vtkIdType k = 0; k < surface->polyData->GetNumberOfPoints() && k < levels->GetNumberOfTuples(); ++k) {
                double q[3];
                surface->polyData->GetPoint(k, q);
                const double d = std::hypot(q[0] - p[0], q[1] - p[1]);
                if (d < distance) {
                    distance = d;
                    level = levels->GetTuple1(k);
                }
            }
        }
        return level;
    }

    // Opens the gradient page, picks model (empty: the one it shows),
    // names and places the array, routes row r to "Output Channel
    // firstOutput + r" of the project's processor (0: the page's defaults),
    // sets the delay box and presses OK. The rows' processor and output, the
    // page's steering delay and whether the delay box was ticked as the page
    // opened come back.
    // A processor named (empty: the one a row shows, else the first) drives both rows.
    void InsertGradient(const QString &model, const QString &name, double y, bool tick, int firstOutput,
                        QString processor[2], QString output[2], double &pageDelayMs, bool *openedTicked = nullptr,
                        const QString &processorName = QString());
    // The delay (seconds) and polarity (+1, -1) the processor window shows for the output.
    void ShownOutput(const QString &processor, const QString &output, double &delayS, double &polarity);
    // The array's predicted map at 63 Hz in third octaves, with the array
    // picked: the level 20 m in front of the column less the level 20 m
    // behind it; mapFront and mapBack take the two levels.
    void PredictFrontToBack(const QString &name, double &mapFront, double &mapBack);
    // The drawn outline (metres) of the scene object of that name.
    bool DrawnBounds(const QString &name, double b[6]) const;
    // The page's default array steered at the start: its outputs as the
    // steering left them and its front-to-back ratio within 0.5 dB of it.
    void CheckSteeringKept();
    // The rear output's delay in the project's record, in its own unit.
    double RecordDelay(const QString &processor, const QString &output) const;

    // The monopole sum's front-to-back ratio (dB) of the drawn array fed
    // with the shown delays (seconds) and polarities of its two rows.
    double MonopoleFrontToBack(const QString &name, const double delayS[2], const double polarity[2]) const;
    // Reads the array's two outputs from the processor window, predicts and
    // compares the map's front-to-back ratio with the monopole sum (within
    // 1 dB); the map's ratio comes back.
    double PredictAgainstMonopoles(const QString &name, const QString processor[2], const QString output[2]);
    // The panel of the picked array and its row combo.
    QComboBox *PanelRowCombo(const QString &name, int row, int column);
    // The output's delay (ms) and polarity (+1, -1) in the project's record.
    void RecordOutput(const QString &processor, const QString &output, double &delayMs, double &polarity) const;

private slots:
    void initTestCase();
    void steersLikeItsCabinets_data();
    void steersLikeItsCabinets();
    void steeringStaysThroughArrayPolarityClickedTwice();
    void steeringStaysBesideASecondArrayUnticked();
    void anotherSteeringOnASharedOutputIsTold();
    void reroutedRowKeepsTheSteering_data();
    void reroutedRowKeepsTheSteering();
    void arrayPolarityUndoneAndRedone();
    void tickedInsertAndDeleteUndoneAndRedone();
    void panelModelChangeTakesItsSteering();
    void cirrox408SteersOnItsEightOutputs();
    void reopenedArrayKeepsItsOwnDelay();

private:
    // The front-to-back ratio of the page's default array steered, before any edit.
    double steeredFrontToBack = std::numeric_limits<double>::quiet_NaN();
    QString steeredProcessor[2], steeredOutput[2];
    double steeredDelayMs = 0.0;
    QTemporaryDir projects;
};

void TestWorkflowGradientSteering::initTestCase()
{
    const QString speakerData = QelUISettings::GetInstance()->getAppSpeakerDataDir();
    QVERIFY(QDir(speakerData).entryList(QDir::Files).isEmpty());
    QelSpeakerDataGenerator generator(QelProductDefinition::BuiltIn(), QelInstallation::FilePassword());
    QelSpeakerDataGenerator::Report report;
    QString error;
    QVERIFY2(KeldSharedSpeakerData::Install(generator, speakerData, QelSpeakerDataGenerator::Directivity::Defaults, &report, &error),
             qPrintable(error));
    // The other gradient models' directivity, as the catalogue's download installs it.
    QStringList directivity;
    const QStringList installed = generator.DirectivityFiles(QelSpeakerDataGenerator::Directivity::Defaults);
    for (const QString &model : QelProductDefinition::BuiltIn().List(QStringLiteral("gradient"))) {
        const QString file = QelPrediction::DirectivityFileName(model, QelProductNames().filePrefixMap);
        if (!installed.contains(file))
            directivity << file;
    }
    QVERIFY2(generator.InstallFiles(speakerData, directivity, &report, &error), qPrintable(error));
    QVERIFY(w.Start());
    QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());

    // A floor 48 m square around x = 25 m (inside the view's default
    // limits, x from -20 m), its top at 0, from the cuboid button.
    QVERIFY(w.Click("cuboidPrimitiveBtn"));
    for (const auto &field : QList<QPair<const char *, QString>>{{"depthSpinBox", "48"},
                                                                {"WidthSpinBox", "48"},
                                                                {"heightSpinBox", "0.2"},
                                                                {"lineEditXPos", "25"},
                                                                {"lineEditYPos", "0"},
                                                                {"lineEditZPos", "-0.1"}})
        QVERIFY2(w.Type(field.first, field.second), field.first);
    QVERIFY(w.Click("applyPrimitive"));
    QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
    const QStringList names = InventoryWindow::Names(Geometry());
    QCOMPARE(names.size(), 1);
    floor = names.first();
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

void TestWorkflowGradientSteering::steersLikeItsCabinets_data()
{
    QTest::addColumn<QString>("model");
    for (const QString &model : QelProductDefinition::BuiltIn().List(QStringLiteral("gradient")))
        QTest::newRow(qPrintable(model)) << model;
}

bool TestWorkflowGradientSteering::DrawnBounds(const QString &name, double b[6]) const
{
    QelObject *object = Object(name);
    if (!object || !object->GetActor())
        return false;
    object->GetActor()->GetBounds(b);
    return true;
}

double TestWorkflowGradientSteering::RecordDelay(const QString &processor, const QString &output) const
{
    const QelDeviceConfigurationSettings *settings = P()->GetProcessorByName(processor);
    for (int k = 0; settings && k < 16; ++k) {
        const QelOutputChannel *channel = settings->getOutputProcessing()->GetChannelAt(k);
        if (channel && channel->getChannelSettings()->getLabel() == output)
            return double(channel->getChannelSettings()->getDelay());
    }
    return std::numeric_limits<double>::quiet_NaN();
}

void TestWorkflowGradientSteering::InsertGradient(const QString &model, const QString &name, double y, bool tick,
                                                  int firstOutput, QString processor[2], QString output[2],
                                                  double &pageDelayMs, bool *openedTicked,
                                                  const QString &processorName)
{
    const QelProductDefinition &line = QelProductDefinition::BuiltIn();
    // Insert > Loudspeaker System, the gradient page, the model picked.
    QVERIFY(w.Open("actionLoudspeaker_System", Insert()));
    auto *pages = WorkflowWindow::In<QComboBox>(Insert(), "pageSwitch");
    QVERIFY(pages && WorkflowWindow::Pick(pages, QelConst::INSERT_PAGE_GRADIENT));
    QTRY_COMPARE(Insert()->CurrentPageTitle(), QelConst::INSERT_PAGE_GRADIENT);
    QVERIFY(Rows() && Rows()->rowCount() >= 2);
    if (!model.isEmpty())
        QVERIFY(WorkflowWindow::Pick(QelCellFrame::ChildAt<QComboBox>(Rows(), 0, kModel), model));
    const QString shownModel = QelCellFrame::ChildAt<QComboBox>(Rows(), 0, kModel)->currentText();
    QVERIFY(WorkflowWindow::TypeInto(WorkflowWindow::In(Insert(), "insertObjectName"), name));
    QVERIFY(WorkflowWindow::TypeInto(WorkflowWindow::In(Insert(), "xRefPos"), QStringLiteral("25")));
    QVERIFY(WorkflowWindow::TypeInto(WorkflowWindow::In(Insert(), "yRefPos"), QString::number(y)));
    QVERIFY(WorkflowWindow::TypeInto(WorkflowWindow::In(Insert(), "zRefPos"), QStringLiteral("6")));
    for (int row = 0; row < 2; ++row) {
        auto *unit = QelCellFrame::ChildAt<QComboBox>(Rows(), row, kProcessor);
        auto *channel = QelCellFrame::ChildAt<QComboBox>(Rows(), row, kOutput);
        QVERIFY(unit && channel && unit->count() >= 2);
        if (!processorName.isEmpty())
            QVERIFY(WorkflowWindow::Pick(unit, processorName));
        else if (unit->currentIndex() <= 0)
            QVERIFY(WorkflowWindow::Pick(unit, unit->itemText(1)));
        if (firstOutput > 0)
            QVERIFY(WorkflowWindow::Pick(channel, QStringLiteral("Output Channel %1").arg(firstOutput + row)));
        else if (channel->currentIndex() <= 0)
            QVERIFY(WorkflowWindow::Pick(channel, channel->itemText(1 + row)));
        processor[row] = unit->currentText();
        output[row] = channel->currentText();
    }
    QVERIFY(output[0] != output[1] || processor[0] != processor[1]);

    // "Array Depth" reads the depth the preview is drawn, at every quantity.
    auto *quantityBox = WorkflowWindow::In<QComboBox>(Insert(), "quantityComboBox");
    QVERIFY(quantityBox && quantityBox->count() > 0);
    const QString shownQuantity = quantityBox->currentText();
    QelSystemObject *preview = P()->GetGradientObjectForPreview();
    QVERIFY(preview && preview->GetActor());
    for (int q = 0; q < quantityBox->count(); ++q) {
        const QString text = quantityBox->itemText(q);
        QVERIFY(WorkflowWindow::Pick(quantityBox, text));
        double b[6];
        preview->GetActor()->GetBounds(b);
        const QString depth = WorkflowWindow::In<QLabel>(Insert(), "arrayDepthLabel")->text();
        QVERIFY2(depth.endsWith(QLatin1String(" m")) && std::fabs(depth.section(' ', 0, 0).toDouble() - (b[1] - b[0])) <= 0.005,
                 qPrintable(QStringLiteral("%1 x %2: Array Depth %3, drawn %4 m deep").arg(shownModel, text, depth).arg(b[1] - b[0])));
    }
    QVERIFY(WorkflowWindow::Pick(quantityBox, shownQuantity));

    auto *delayBox = WorkflowWindow::In<QCheckBox>(Insert(), "checkBox");
    QVERIFY(delayBox);
    if (openedTicked)
        *openedTicked = delayBox->isChecked();
    if (delayBox->isChecked() != tick)
        QTest::mouseClick(delayBox, Qt::LeftButton, {}, delayBox->rect().center());
    QCOMPARE(delayBox->isChecked(), tick);
    const QString delayText = WorkflowWindow::In<QLabel>(Insert(), "label_2")->text();
    QVERIFY2(delayText.startsWith(QStringLiteral("Steering Delay: ")), qPrintable(delayText));
    pageDelayMs = delayText.section(' ', 2, 2).toDouble();
    QVERIFY(pageDelayMs > 0.0);
    QVERIFY(line.GradientSteeringDelayMs(shownModel, shownQuantity.section(' ', -1).toInt()) > 0.0);
    Insert()->grab().save(QDir(shots).filePath(QStringLiteral("gradient-%1.png").arg(name)));
    QVERIFY(WorkflowWindow::ClickIn(Insert(), "okBtn"));
    QTRY_VERIFY(!Insert()->isVisible());
    QVERIFY(P()->gradientArrays.contains(name));
}

void TestWorkflowGradientSteering::ShownOutput(const QString &processor, const QString &output, double &delayS,
                                               double &polarity)
{
    QVERIFY(w.ShowCentralTab(QStringLiteral("Processor Settings")));
    QelProcessorSettings *settings = w.window->ProcessorSettingsWindow();
    QVERIFY(settings);
    QVERIFY(WorkflowWindow::Pick(WorkflowWindow::In<QComboBox>(settings, "deviceNameComboBox"), processor));
    const int k = output.section(' ', -1).toInt() - 1;
    QVERIFY(k >= 0 && k < QelProcessorSettings::kOverviewRows);
    QCOMPARE(settings->delayUnitButtons[k]->text(), QStringLiteral("ms"));
    delayS = settings->delaySpinBoxes[k]->value() / 1000.0;
    polarity = settings->polarityButtons[k]->text() == QLatin1String("Reversed") ? -1.0 : 1.0;
}

void TestWorkflowGradientSteering::PredictFrontToBack(const QString &name, double &mapFront, double &mapBack)
{
    mapFront = mapBack = std::numeric_limits<double>::quiet_NaN();
    double b[6];
    QVERIFY(DrawnBounds(name, b));
    // Predicted from the toolbar at 63 Hz in third octaves, with this array picked.
    QVERIFY(WorkflowWindow::ClickRow(Systems(), name));
    QVERIFY(w.ShowCentralTab(QStringLiteral("Model View")));
    auto *bandwidth = w.Find<QComboBox>("bandwidth");
    auto *frequency = w.Find<QComboBox>("predictionFreq");
    QVERIFY(bandwidth && frequency);
    QTRY_VERIFY(bandwidth->isEnabled() && frequency->isEnabled());
    QVERIFY(WorkflowWindow::Pick(bandwidth, QStringLiteral("1/3 Octave")));
    QVERIFY(WorkflowWindow::Pick(frequency, QStringLiteral("63 Hz")));
    QCOMPARE(double(P()->getCurrentFrequency()), 63.0);
    QVERIFY(w.Click("predict"));
    QVERIFY(predictionrun::RunEnded(*w.window, 120000));
    QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
    QVERIFY(P()->prediction && P()->prediction->isPressureMapCalculated);
    w.Screenshot(shots, QStringLiteral("gradient-%1-predicted.png").arg(name));
    const double y = 0.5 * (b[2] + b[3]);
    const double xc = 0.5 * (b[0] + b[1]);
    const double front[3] = {xc + 20.0, y, 0.0}, back[3] = {xc - 20.0, y, 0.0};
    double atFront = 0.0, atBack = 0.0;
    mapFront = MapLevelNear(front, atFront);
    mapBack = MapLevelNear(back, atBack);
    QVERIFY2(atFront < 0.6 && atBack < 0.6, qPrintable(QStringLiteral("map points %1 m and %2 m off").arg(atFront).arg(atBack)));
    QVERIFY2(std::isfinite(mapFront) && std::isfinite(mapBack), qPrintable(QStringLiteral("%1 / %2").arg(mapFront).arg(mapBack)));
}

void TestWorkflowGradientSteering::steersLikeItsCabinets()
{
    QFETCH(QString, model);
    const QelProductDefinition &line = QelProductDefinition::BuiltIn();
    const QStringList models = line.List(QStringLiteral("gradient"));
    const QString name = QStringLiteral("Gradient ") + model;
    // Outputs of its own, past the fresh page's (the later cases use those).
    QString processor[2], output[2];
    double pageDelayMs = 0.0;
    bool openedTicked = false;
    InsertGradient(model, name, 0.0, true, 3 + 2 * models.indexOf(model), processor, output, pageDelayMs,
                   &openedTicked);
    if (QTest::currentTestFailed())
        return;
    // Unticked as the page first shows it (a later opening keeps the last state).
    QVERIFY(model != models.value(0) || !openedTicked);
    QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
    const int quantity = P()->gradientArrays.value(name)->getLsSystemelement().size() - 1;
    QVERIFY(quantity >= 3);

    // Drawn one cabinet deep: the object's outline, frame included.
    double b[6];
    QVERIFY(DrawnBounds(name, b));
    QelSystemObjectManager *manager = QelSystemObjectManager::GetCurrentInstance();
    const LoudSpeakerData *sub = manager->GetLoudSpeakerInfo(model);
    const LoudSpeakerData *frame = manager->GetLoudSpeakerInfo(line.GradientFrame(model));
    QVERIFY(sub && frame);
    const double depth = sub->depth / 1000.0, height = sub->frontHeight / 1000.0, frameHeight = frame->frontHeight / 1000.0;
    QVERIFY2(std::fabs((b[1] - b[0]) - depth) < 0.002,
             qPrintable(QStringLiteral("drawn %1 m deep (x %2 .. %3), a cabinet is %4 m").arg(b[1] - b[0]).arg(b[0]).arg(b[1]).arg(depth)));
    QVERIFY2(std::fabs((b[5] - b[4]) - (frameHeight + quantity * height)) < 0.002,
             qPrintable(QStringLiteral("drawn %1 m high").arg(b[5] - b[4])));
    // The settings panel of the picked array reads the drawn depth too.
    QVERIFY(WorkflowWindow::ClickRow(Systems(), name));
    auto *panelDepth = WorkflowWindow::In<QLabel>(w.window->gradientSettings, "arrayDepthLabel");
    QVERIFY(panelDepth);
    QTRY_VERIFY2(std::fabs(panelDepth->text().section(' ', 0, 0).toDouble() - (b[1] - b[0])) <= 0.005,
                 qPrintable(QStringLiteral("panel: Array Depth %1, drawn %2 m").arg(panelDepth->text()).arg(b[1] - b[0])));

    // The processor window: the rear-facing row's output delayed by the
    // page's steering delay and reversed, the front-facing row's normal.
    double shownDelayS[2] = {0.0, 0.0};
    double polarity[2] = {1.0, 1.0};
    for (int row = 0; row < 2; ++row) {
        ShownOutput(processor[row], output[row], shownDelayS[row], polarity[row]);
        if (QTest::currentTestFailed())
            return;
    }
    w.window->ProcessorSettingsWindow()->grab().save(QDir(shots).filePath(QStringLiteral("gradient-%1-processor.png").arg(model)));
    QCOMPARE(polarity[0], 1.0);
    QCOMPARE(polarity[1], -1.0);
    QCOMPARE(shownDelayS[0], 0.0);
    QVERIFY2(std::fabs(shownDelayS[1] * 1000.0 - pageDelayMs) < 0.006,
             qPrintable(QStringLiteral("shown %1 ms, the page's %2 ms").arg(shownDelayS[1] * 1000.0).arg(pageDelayMs)));

    double mapFront = 0.0, mapBack = 0.0;
    PredictFrontToBack(name, mapFront, mapBack);
    if (QTest::currentTestFailed())
        return;

    // The monopoles where the cabinets radiate: the front-facing ones at the
    // column's front (+x, the way the array faces), the reversed ones at its
    // rear, each at the middle of its cabinet's height, top down below the frame.
    QVector<Monopole> sources;
    const double y = 0.5 * (b[2] + b[3]);
    for (int k = 1; k <= quantity; ++k) {
        const bool rear = FacesRear(k, quantity);
        const double z = b[5] - frameHeight - (k - 0.5) * height;
        sources << Monopole{rear ? b[0] : b[1], y, z, polarity[rear ? 1 : 0], shownDelayS[rear ? 1 : 0]};
    }
    const double xc = 0.5 * (b[0] + b[1]);
    const double front[3] = {xc + 20.0, y, 0.0}, back[3] = {xc - 20.0, y, 0.0};
    const QelProjectSettings *air = P()->projectSettings;
    const double c = getSoundSpeed(air->temperature, air->relativeHumidity, air->pressure * 100.0);
    // The toolbar's third-octave band around 63 Hz.
    const double lo = 63.0 * std::pow(2.0, -1.0 / 6.0), hi = 63.0 * std::pow(2.0, 1.0 / 6.0);
    const double sumFront = BandLevel(sources, front, lo, hi, c), sumBack = BandLevel(sources, back, lo, hi, c);
    const QString figures = QStringLiteral("map %1 dB in front, %2 dB behind (%3 dB); monopoles %4 dB front to back")
                                .arg(mapFront)
                                .arg(mapBack)
                                .arg(mapFront - mapBack)
                                .arg(sumFront - sumBack);
    qInfo("%s: %s", qPrintable(model), qPrintable(figures));
    QVERIFY2(std::fabs((mapFront - mapBack) - (sumFront - sumBack)) < 1.0, qPrintable(figures));
    // Steered: louder in front than behind.
    QVERIFY2(mapFront - mapBack > 3.0, qPrintable(figures));
}

void TestWorkflowGradientSteering::steeringStaysThroughArrayPolarityClickedTwice()
{
    // The page's default model on the outputs a fresh page offers (Output
    // Channel 1 and 2), ticked.
    const QString name = QStringLiteral("Steered default");
    InsertGradient(QelProductDefinition::BuiltIn().GradientDefaultModel(), name, 0.0, true, 1, steeredProcessor,
                   steeredOutput, steeredDelayMs);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
    double mapFront = 0.0, mapBack = 0.0;
    PredictFrontToBack(name, mapFront, mapBack);
    if (QTest::currentTestFailed())
        return;
    steeredFrontToBack = mapFront - mapBack;
    QVERIFY2(steeredFrontToBack > 3.0, qPrintable(QString::number(steeredFrontToBack)));

    // Its settings panel: Array Polarity clicked twice, back to where it was.
    QVERIFY(WorkflowWindow::ClickRow(Systems(), name));
    auto *button = WorkflowWindow::In<QPushButton>(w.window->gradientSettings, "normal");
    QVERIFY(button);
    QTRY_VERIFY(button->isVisible() && button->isEnabled());
    const QString before = button->text();
    for (int click = 0; click < 2; ++click) {
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
    }
    QCOMPARE(button->text(), before);
    QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());

    CheckSteeringKept();
}

void TestWorkflowGradientSteering::CheckSteeringKept()
{
    // The rear output keeps its steering delay and reversed polarity, the
    // front one stays undelayed and normal, and the array steers as before.
    double delayS = 0.0, polarity = 0.0;
    ShownOutput(steeredProcessor[1], steeredOutput[1], delayS, polarity);
    QVERIFY2(std::fabs(delayS * 1000.0 - steeredDelayMs) < 0.006,
             qPrintable(QStringLiteral("rear output %1 ms, the steering %2 ms").arg(delayS * 1000.0).arg(steeredDelayMs)));
    QCOMPARE(polarity, -1.0);
    ShownOutput(steeredProcessor[0], steeredOutput[0], delayS, polarity);
    QCOMPARE(delayS, 0.0);
    QCOMPARE(polarity, 1.0);
    double mapFront = 0.0, mapBack = 0.0;
    PredictFrontToBack(QStringLiteral("Steered default"), mapFront, mapBack);
    if (QTest::currentTestFailed())
        return;
    const QString figures = QStringLiteral("front to back %1 dB, %2 dB before").arg(mapFront - mapBack).arg(steeredFrontToBack);
    qInfo("%s", qPrintable(figures));
    QVERIFY2(std::fabs((mapFront - mapBack) - steeredFrontToBack) < 0.5, qPrintable(figures));
}

void TestWorkflowGradientSteering::steeringStaysBesideASecondArrayUnticked()
{
    QVERIFY2(std::isfinite(steeredFrontToBack), "the steered default array is needed");
    // A second array, unticked, on the same outputs.
    QString processor[2], output[2];
    double pageDelayMs = 0.0;
    InsertGradient(QelProductDefinition::BuiltIn().GradientDefaultModel(), QStringLiteral("Unsteered neighbour"), 12.0,
                   false, 1, processor, output, pageDelayMs);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
    for (int row = 0; row < 2; ++row) {
        QCOMPARE(processor[row], steeredProcessor[row]);
        QCOMPARE(output[row], steeredOutput[row]);
    }
    CheckSteeringKept();
}

void TestWorkflowGradientSteering::anotherSteeringOnASharedOutputIsTold()
{
    QVERIFY2(steeredDelayMs > 0.0, "the steered default array is needed");
    const QelProductDefinition &line = QelProductDefinition::BuiltIn();
    // Another model, whose steering delay differs, ticked on the shared outputs.
    QString other;
    for (const QString &model : line.List(QStringLiteral("gradient")))
        if (other.isEmpty() && std::fabs(line.GradientSteeringDelayMs(model, 3) - steeredDelayMs) > 0.05 &&
            !line.IsDevelopmentOnly(model))
            other = model;
    QVERIFY(!other.isEmpty());
    const double before = RecordDelay(steeredProcessor[1], steeredOutput[1]);
    QString processor[2], output[2];
    double pageDelayMs = 0.0;
    InsertGradient(other, QStringLiteral("Other steering"), -12.0, true, 1, processor, output, pageDelayMs);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(output[1], steeredOutput[1]);
    const QStringList shown = w.TakeShown();
    QCOMPARE(shown.size(), 1);
    for (const QString &word : {steeredOutput[1], QStringLiteral("Steered default"), QStringLiteral("Unsteered neighbour"),
                                QString::number(steeredDelayMs, 'g', 6) + QStringLiteral(" ms"),
                                QString::number(pageDelayMs, 'g', 6) + QStringLiteral(" ms")})
        QVERIFY2(shown.first().contains(word), qPrintable(shown.first() + QStringLiteral(" lacks ") + word));
    QCOMPARE(RecordDelay(steeredProcessor[1], steeredOutput[1]), before);

    // Its settings panel: the box reads the array unsteered; ticked it says
    // the same, goes back to unticked (the array stays unsteered) and the
    // shared output keeps the first array's steering.
    QVERIFY(WorkflowWindow::ClickRow(Systems(), QStringLiteral("Other steering")));
    auto *box = WorkflowWindow::In<QCheckBox>(w.window->gradientSettings, "checkBox");
    QVERIFY(box);
    QTRY_VERIFY(box->isVisible() && box->isEnabled());
    if (box->isChecked())
        QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
    QVERIFY(!box->isChecked());
    QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
    QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
    QVERIFY(!box->isChecked());
    const QStringList told = w.TakeShown();
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.first().contains(QStringLiteral("Steered default")), qPrintable(told.first()));
    QCOMPARE(RecordDelay(steeredProcessor[1], steeredOutput[1]), before);
}

double TestWorkflowGradientSteering::MonopoleFrontToBack(const QString &name, const double delayS[2],
                                                         const double polarity[2]) const
{
    double b[6];
    const QelSystemLoudSpeakerArray *array = P()->gradientArrays.value(name);
    if (!DrawnBounds(name, b) || !array || array->getLsSystemelement().size() < 2)
        return std::numeric_limits<double>::quiet_NaN();
    const QList<QelSystemLoudSpeakerElement *> elements = array->getLsSystemelement();
    QelSystemObjectManager *manager = QelSystemObjectManager::GetCurrentInstance();
    const LoudSpeakerData *sub = manager->GetLoudSpeakerInfo(elements.at(1)->getModel());
    const LoudSpeakerData *frame = manager->GetLoudSpeakerInfo(elements.at(0)->getModel());
    if (!sub || !frame)
        return std::numeric_limits<double>::quiet_NaN();
    const double height = sub->frontHeight / 1000.0, frameHeight = frame->frontHeight / 1000.0;
    const int quantity = elements.size() - 1;
    // The front-facing cabinets radiate at the column's front (+x), the
    // rear-facing ones at its rear, each at mid-height of its cabinet.
    QVector<Monopole> sources;
    const double y = 0.5 * (b[2] + b[3]);
    for (int k = 1; k <= quantity; ++k) {
        const int row = FacesRear(k, quantity) ? 1 : 0;
        const double z = b[5] - frameHeight - (k - 0.5) * height;
        sources << Monopole{row ? b[0] : b[1], y, z, polarity[row], delayS[row]};
    }
    const double xc = 0.5 * (b[0] + b[1]);
    const double front[3] = {xc + 20.0, y, 0.0}, back[3] = {xc - 20.0, y, 0.0};
    const QelProjectSettings *air = P()->projectSettings;
    const double c = getSoundSpeed(air->temperature, air->relativeHumidity, air->pressure * 100.0);
    const double lo = 63.0 * std::pow(2.0, -1.0 / 6.0), hi = 63.0 * std::pow(2.0, 1.0 / 6.0);
    return BandLevel(sources, front, lo, hi, c) - BandLevel(sources, back, lo, hi, c);
}

double TestWorkflowGradientSteering::PredictAgainstMonopoles(const QString &name, const QString processor[2],
                                                             const QString output[2])
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    double delayS[2] = {0.0, 0.0}, polarity[2] = {1.0, 1.0};
    for (int row = 0; row < 2; ++row) {
        ShownOutput(processor[row], output[row], delayS[row], polarity[row]);
        if (QTest::currentTestFailed())
            return nan;
        // The window shows what the record holds.
        double recordMs = 0.0, recordPolarity = 0.0;
        RecordOutput(processor[row], output[row], recordMs, recordPolarity);
        if (std::fabs(recordMs - delayS[row] * 1000.0) > 0.006 || recordPolarity != polarity[row]) {
            QTest::qFail(qPrintable(QStringLiteral("%1 shows %2 ms, holds %3 ms").arg(output[row]).arg(delayS[row] * 1000.0).arg(recordMs)),
                         __FILE__, __LINE__);
            return nan;
        }
    }
    double mapFront = 0.0, mapBack = 0.0;
    PredictFrontToBack(name, mapFront, mapBack);
    if (QTest::currentTestFailed())
        return nan;
    const double sum = MonopoleFrontToBack(name, delayS, polarity);
    const QString figures = QStringLiteral("%1: map %2 dB front to back, monopoles %3 dB (front %4 ms %5, rear %6 ms %7)")
                                .arg(name)
                                .arg(mapFront - mapBack)
                                .arg(sum)
                                .arg(delayS[0] * 1000.0)
                                .arg(polarity[0])
                                .arg(delayS[1] * 1000.0)
                                .arg(polarity[1]);
    qInfo("%s", qPrintable(figures));
    if (!(std::fabs((mapFront - mapBack) - sum) < 1.0)) {
        QTest::qFail(qPrintable(figures), __FILE__, __LINE__);
        return nan;
    }
    return mapFront - mapBack;
}

QComboBox *TestWorkflowGradientSteering::PanelRowCombo(const QString &name, int row, int column)
{
    if (!WorkflowWindow::ClickRow(Systems(), name))
        return nullptr;
    auto *rows = WorkflowWindow::In<QTableWidget>(w.window->gradientSettings, "systemElements_tableWidget");
    if (!QTest::qWaitFor([rows] { return rows && rows->isVisible() && rows->rowCount() == 2; }, 5000))
        return nullptr;
    return QelCellFrame::ChildAt<QComboBox>(rows, row, column);
}

void TestWorkflowGradientSteering::RecordOutput(const QString &processor, const QString &output, double &delayMs,
                                                double &polarity) const
{
    delayMs = std::numeric_limits<double>::quiet_NaN();
    polarity = 0.0;
    const QelDeviceConfigurationSettings *settings = P()->GetProcessorByName(processor);
    for (int k = 0; settings && k < 16; ++k) {
        const QelChannelSettingsItem *channel = settings->getOutputProcessing()->GetChannelAt(k)->getChannelSettings();
        if (channel->getLabel() == output) {
            delayMs = QelMathUtils::DelayToMilliseconds(channel->getDelay(), channel->getdelayTimeUnit());
            polarity = channel->getIsPolarityNormal() ? 1.0 : -1.0;
            return;
        }
    }
}

void TestWorkflowGradientSteering::reroutedRowKeepsTheSteering_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("moved");
    QTest::newRow("rear row") << 1 << 9 << 11;
    QTest::newRow("front row") << 0 << 12 << 14;
}

void TestWorkflowGradientSteering::reroutedRowKeepsTheSteering()
{
    QFETCH(int, row);
    QFETCH(int, first);
    QFETCH(int, moved);
    QVERIFY2(std::isfinite(steeredFrontToBack), "the steered default array is needed");
    const QString name = row ? QStringLiteral("Rerouted rear") : QStringLiteral("Rerouted front");
    QString processor[2], output[2];
    double delayMs = 0.0;
    InsertGradient(QelProductDefinition::BuiltIn().GradientDefaultModel(), name, row ? 6.0 : -6.0, true, first,
                   processor, output, delayMs);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
    // The panel: the row set to another output.
    QComboBox *channel = PanelRowCombo(name, row, kOutput);
    QVERIFY(channel);
    const QString left = output[row];
    output[row] = QStringLiteral("Output Channel %1").arg(moved);
    QVERIFY(WorkflowWindow::Pick(channel, output[row]));
    QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
    QCOMPARE(P()->gradientArrays.value(name)->getLsSystemelement().at(row ? 2 : 1)->getOutputChannel(), output[row]);
    // The rear output steered and reversed, the front one plain; the output
    // the row left has its own delay and polarity back.
    double ms = 0.0, polarity = 0.0;
    RecordOutput(processor[1], output[1], ms, polarity);
    QVERIFY2(std::fabs(ms - delayMs) < 0.006, qPrintable(QStringLiteral("rear output %1 ms").arg(ms)));
    QCOMPARE(polarity, -1.0);
    RecordOutput(processor[0], output[0], ms, polarity);
    QCOMPARE(ms, 0.0);
    QCOMPARE(polarity, 1.0);
    RecordOutput(processor[row], left, ms, polarity);
    QCOMPARE(ms, 0.0);
    QCOMPARE(polarity, 1.0);
    auto *box = WorkflowWindow::In<QCheckBox>(w.window->gradientSettings, "checkBox");
    QVERIFY(box && box->isChecked());
    const double ratio = PredictAgainstMonopoles(name, processor, output);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(std::fabs(ratio - steeredFrontToBack) < 0.5,
             qPrintable(QStringLiteral("%1 dB, steered %2 dB").arg(ratio).arg(steeredFrontToBack)));
}

void TestWorkflowGradientSteering::arrayPolarityUndoneAndRedone()
{
    QVERIFY2(std::isfinite(steeredFrontToBack), "the steered default array is needed");
    const QString name = QStringLiteral("Polarity undone");
    QString processor[2], output[2];
    double delayMs = 0.0;
    InsertGradient(QelProductDefinition::BuiltIn().GradientDefaultModel(), name, 18.0, true, 15, processor, output,
                   delayMs);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
    // The state of the two outputs: delay (ms) and polarity, front then rear.
    const auto state = [&]() {
        QVector<double> v;
        for (int row = 0; row < 2; ++row) {
            double ms = 0.0, polarity = 0.0;
            RecordOutput(processor[row], output[row], ms, polarity);
            v << std::round(ms * 1000.0) / 1000.0 << polarity;
        }
        return v;
    };
    const QVector<double> before = state();
    QCOMPARE(before, (QVector<double>{0.0, 1.0, std::round(delayMs * 1000.0) / 1000.0, -1.0}));
    QVERIFY(WorkflowWindow::ClickRow(Systems(), name));
    auto *button = WorkflowWindow::In<QPushButton>(w.window->gradientSettings, "normal");
    QVERIFY(button);
    QTRY_VERIFY(button->isVisible() && button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    QApplication::processEvents();
    // Reversed: the front row takes the steering and the reversed polarity.
    const QVector<double> after = state();
    QCOMPARE(after, (QVector<double>{before[2], -1.0, 0.0, 1.0}));
    QVERIFY(w.Trigger("actionUndo"));
    QCOMPARE(state(), before);
    QVERIFY(WorkflowWindow::ClickRow(Systems(), name));
    QTRY_COMPARE(button->text(), QStringLiteral("Normal"));
    QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
    const double ratio = PredictAgainstMonopoles(name, processor, output);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(std::fabs(ratio - steeredFrontToBack) < 0.5,
             qPrintable(QStringLiteral("%1 dB, steered %2 dB").arg(ratio).arg(steeredFrontToBack)));
    QVERIFY(w.Trigger("actionRedo"));
    QCOMPARE(state(), after);
    // Steered the other way (the rows hold different counts of cabinets,
    // so not by the same ratio): louder behind, as the monopoles say.
    const double redone = PredictAgainstMonopoles(name, processor, output);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(redone < -3.0, qPrintable(QStringLiteral("%1 dB front to back").arg(redone)));
    // Back to normal for what follows.
    QVERIFY(WorkflowWindow::ClickRow(Systems(), name));
    QTRY_VERIFY(button->isVisible() && button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    QApplication::processEvents();
    QCOMPARE(state(), before);
    QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
}

void TestWorkflowGradientSteering::tickedInsertAndDeleteUndoneAndRedone()
{
    QVERIFY2(std::isfinite(steeredFrontToBack), "the steered default array is needed");
    const QString polarityName = QStringLiteral("Polarity undone");
    QVERIFY(P()->gradientArrays.contains(polarityName));
    QString processor[2] = {steeredProcessor[0], steeredProcessor[0]};
    QString output[2] = {QStringLiteral("Output Channel 15"), QStringLiteral("Output Channel 16")};
    const auto state = [&]() {
        QVector<double> v;
        for (int row = 0; row < 2; ++row) {
            double ms = 0.0, polarity = 0.0;
            RecordOutput(processor[row], output[row], ms, polarity);
            v << std::round(ms * 1000.0) / 1000.0 << polarity;
        }
        return v;
    };
    const QVector<double> steered = state();
    QVERIFY(steered[2] > 0.0);
    const QVector<double> plain{0.0, 1.0, 0.0, 1.0};
    // Delete, Undo, Redo.
    QVERIFY(WorkflowWindow::ClickRow(Systems(), polarityName));
    QVERIFY(w.Trigger("actionDelete"));
    QVERIFY(!P()->gradientArrays.contains(polarityName));
    QCOMPARE(state(), plain);
    QVERIFY(w.Trigger("actionUndo"));
    QVERIFY(P()->gradientArrays.contains(polarityName));
    QCOMPARE(state(), steered);
    QVERIFY(w.Trigger("actionRedo"));
    QVERIFY(!P()->gradientArrays.contains(polarityName));
    QCOMPARE(state(), plain);
    QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());

    // A ticked insert, Undo, Redo, Undo.
    double delayMs = 0.0;
    QString p[2], o[2];
    InsertGradient(QelProductDefinition::BuiltIn().GradientDefaultModel(), QStringLiteral("Undone insert"), 18.0, true,
                   15, p, o, delayMs);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(o[0], output[0]);
    QCOMPARE(o[1], output[1]);
    QCOMPARE(state(), steered);
    QVERIFY(w.Trigger("actionUndo"));
    QVERIFY(!P()->gradientArrays.contains(QStringLiteral("Undone insert")));
    QCOMPARE(state(), plain);
    QVERIFY(w.Trigger("actionRedo"));
    QCOMPARE(state(), steered);
    QVERIFY(w.Trigger("actionUndo"));
    QCOMPARE(state(), plain);
    QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());

    // The next array there, unticked, is not steered: the rear row reversed
    // without delay.
    InsertGradient(QelProductDefinition::BuiltIn().GradientDefaultModel(), QStringLiteral("Unticked after"), 18.0,
                   false, 15, p, o, delayMs);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(state(), (QVector<double>{0.0, 1.0, 0.0, -1.0}));
    const double ratio = PredictAgainstMonopoles(QStringLiteral("Unticked after"), processor, output);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(ratio < steeredFrontToBack - 3.0,
             qPrintable(QStringLiteral("unsteered %1 dB, steered %2 dB").arg(ratio).arg(steeredFrontToBack)));
}

void TestWorkflowGradientSteering::panelModelChangeTakesItsSteering()
{
    const QelProductDefinition &line = QelProductDefinition::BuiltIn();
    const QString name = QStringLiteral("Rerouted rear");
    QVERIFY(P()->gradientArrays.contains(name));
    // Another model of the panel's list whose steering differs.
    QComboBox *model = PanelRowCombo(name, 0, kModel);
    QVERIFY(model);
    const int quantity = P()->gradientArrays.value(name)->getLsSystemelement().size() - 1;
    QString other;
    for (int i = 0; i < model->count() && other.isEmpty(); ++i) {
        const QString text = model->itemText(i);
        if (text != model->currentText() && !line.IsDevelopmentOnly(text) &&
            line.GradientQuantities(text).contains(quantity) &&
            std::fabs(line.GradientSteeringDelayMs(text, quantity) - steeredDelayMs) > 0.05)
            other = text;
    }
    QVERIFY(!other.isEmpty());
    QVERIFY(WorkflowWindow::Pick(model, other));
    QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
    const double wanted = line.GradientSteeringDelayMs(other, quantity);
    const QString label = WorkflowWindow::In<QLabel>(w.window->gradientSettings, "label_2")->text();
    QCOMPARE(label, QStringLiteral("Steering Delay: %1 ms").arg(QString::number(wanted, 'g', 6)));
    QString processor[2] = {steeredProcessor[0], steeredProcessor[0]};
    QString output[2] = {QStringLiteral("Output Channel 9"), QStringLiteral("Output Channel 11")};
    double ms = 0.0, polarity = 0.0;
    RecordOutput(processor[1], output[1], ms, polarity);
    QVERIFY2(std::fabs(ms - wanted) < 0.006, qPrintable(QStringLiteral("rear output %1 ms, %2 wants %3 ms").arg(ms).arg(other).arg(wanted)));
    QCOMPARE(polarity, -1.0);
    const double ratio = PredictAgainstMonopoles(name, processor, output);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(ratio > 3.0, qPrintable(QString::number(ratio)));
}

void TestWorkflowGradientSteering::cirrox408SteersOnItsEightOutputs()
{
    QVERIFY2(std::isfinite(steeredFrontToBack), "the steered default array is needed");
    // A CIRROX 408 through the Insert Processor window.
    const QString rack = QStringLiteral("Rack 408");
    QelProcessorInsert *insert = w.window->processorInsert;
    QVERIFY(w.Open("actionSignal_Processor", insert));
    QVERIFY(WorkflowWindow::Pick(WorkflowWindow::In<QComboBox>(insert, "typeList"), QelConst::PROCESSOR_CIRROX_408));
    QVERIFY(WorkflowWindow::TypeInto(WorkflowWindow::In<QLineEdit>(insert, "processorName"), rack));
    QVERIFY(WorkflowWindow::ClickIn(insert, "insertButton"));
    QTRY_VERIFY(!insert->isVisible());
    QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
    QVERIFY(P()->GetProcessorByName(rack));

    // The ticked default on its outputs 7 and 8: the last two of its eight.
    const QString name = QStringLiteral("On the 408");
    QString processor[2], output[2];
    double delayMs = 0.0;
    InsertGradient(QelProductDefinition::BuiltIn().GradientDefaultModel(), name, -18.0, true, 7, processor, output,
                   delayMs, nullptr, rack);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
    QCOMPARE(processor[1], rack);
    double ms = 0.0, polarity = 0.0;
    RecordOutput(rack, output[1], ms, polarity);
    QVERIFY2(std::fabs(ms - delayMs) < 0.006, qPrintable(QStringLiteral("rear output %1 ms").arg(ms)));
    QCOMPARE(polarity, -1.0);
    double ratio = PredictAgainstMonopoles(name, processor, output);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(std::fabs(ratio - steeredFrontToBack) < 0.5,
             qPrintable(QStringLiteral("%1 dB, steered %2 dB").arg(ratio).arg(steeredFrontToBack)));

    // The rear row moved to output 1 in the panel, then Array Polarity and Undo.
    QComboBox *channel = PanelRowCombo(name, 1, kOutput);
    QVERIFY(channel);
    const QString left = output[1];
    output[1] = QStringLiteral("Output Channel 1");
    QVERIFY(WorkflowWindow::Pick(channel, output[1]));
    RecordOutput(rack, left, ms, polarity);
    QCOMPARE(ms, 0.0);
    QCOMPARE(polarity, 1.0);
    auto *button = WorkflowWindow::In<QPushButton>(w.window->gradientSettings, "normal");
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
    QApplication::processEvents();
    RecordOutput(rack, output[0], ms, polarity);
    QVERIFY2(std::fabs(ms - delayMs) < 0.006, qPrintable(QStringLiteral("front output %1 ms").arg(ms)));
    QCOMPARE(polarity, -1.0);
    QVERIFY(w.Trigger("actionUndo"));
    RecordOutput(rack, output[0], ms, polarity);
    QCOMPARE(ms, 0.0);
    QCOMPARE(polarity, 1.0);
    QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
    ratio = PredictAgainstMonopoles(name, processor, output);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(std::fabs(ratio - steeredFrontToBack) < 0.5,
             qPrintable(QStringLiteral("%1 dB, steered %2 dB").arg(ratio).arg(steeredFrontToBack)));

    // A second array asking output 1 for another steering is told so.
    const QelProductDefinition &line = QelProductDefinition::BuiltIn();
    QString other;
    for (const QString &model : line.List(QStringLiteral("gradient")))
        if (other.isEmpty() && std::fabs(line.GradientSteeringDelayMs(model, 3) - delayMs) > 0.05 &&
            !line.IsDevelopmentOnly(model))
            other = model;
    QVERIFY(!other.isEmpty());
    // Unticked on outputs 2 and 3, its rear row moved to output 1 in its
    // panel, then its box ticked.
    const QString clash = QStringLiteral("Clash on the 408");
    QString p[2], o[2];
    double otherMs = 0.0;
    InsertGradient(other, clash, -18.0, false, 2, p, o, otherMs, nullptr, rack);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
    QComboBox *clashRear = PanelRowCombo(clash, 1, kOutput);
    QVERIFY(clashRear);
    QVERIFY(WorkflowWindow::Pick(clashRear, output[1]));
    QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
    auto *box = WorkflowWindow::In<QCheckBox>(w.window->gradientSettings, "checkBox");
    QVERIFY(box && !box->isChecked());
    QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
    const QStringList told = w.TakeShown();
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.first().contains(name) && told.first().contains(output[1]), qPrintable(told.first()));
    QVERIFY(!box->isChecked());
    RecordOutput(rack, output[1], ms, polarity);
    QVERIFY2(std::fabs(ms - delayMs) < 0.006, qPrintable(QStringLiteral("shared output %1 ms").arg(ms)));
    QCOMPARE(polarity, -1.0);
}

void TestWorkflowGradientSteering::reopenedArrayKeepsItsOwnDelay()
{
    QVERIFY2(std::isfinite(steeredFrontToBack), "the steered default array is needed");
    QVERIFY(projects.isValid());
    const QString file = projects.filePath(QStringLiteral("Steering.keld"));
    w.nextFile = file;
    QVERIFY(w.Trigger("actionSave_Project"));
    QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
    QVERIFY(QFileInfo(file).size() > 0);
    QVERIFY(w.Trigger("actionClose_Project"));
    QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
    w.nextFile = file;
    QVERIFY(w.Trigger("actionOpen_Project"));
    QTRY_VERIFY_WITH_TIMEOUT(!w.window->progressThread, 30000);
    QTRY_VERIFY(!w.window->openProgressDialog || w.window->openProgressDialog->isHidden());
    QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
    QVERIFY(P() && P()->gradientArrays.contains(QStringLiteral("Steered default")));
    double ms = 0.0, polarity = 0.0;
    RecordOutput(steeredProcessor[1], steeredOutput[1], ms, polarity);
    QVERIFY2(std::fabs(ms - steeredDelayMs) < 0.006, qPrintable(QStringLiteral("rear output %1 ms").arg(ms)));

    // The panel's box reads the array steered; unticked and ticked again,
    // the rear output carries the steering once.
    QVERIFY(WorkflowWindow::ClickRow(Systems(), QStringLiteral("Steered default")));
    auto *box = WorkflowWindow::In<QCheckBox>(w.window->gradientSettings, "checkBox");
    QVERIFY(box);
    QTRY_VERIFY(box->isVisible() && box->isEnabled());
    QVERIFY(box->isChecked());
    QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
    QVERIFY(!box->isChecked());
    RecordOutput(steeredProcessor[1], steeredOutput[1], ms, polarity);
    QCOMPARE(ms, 0.0);
    QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
    QVERIFY(box->isChecked());
    QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
    RecordOutput(steeredProcessor[1], steeredOutput[1], ms, polarity);
    QVERIFY2(std::fabs(ms - steeredDelayMs) < 0.006, qPrintable(QStringLiteral("rear output %1 ms").arg(ms)));

    // A second ticked array of the same model on the same outputs: told
    // nothing, the output steered once.
    QString processor[2], output[2];
    double delayMs = 0.0;
    InsertGradient(QelProductDefinition::BuiltIn().GradientDefaultModel(), QStringLiteral("Second steered"), -18.0,
                   true, 1, processor, output, delayMs);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
    RecordOutput(steeredProcessor[1], steeredOutput[1], ms, polarity);
    QVERIFY2(std::fabs(ms - steeredDelayMs) < 0.006, qPrintable(QStringLiteral("rear output %1 ms").arg(ms)));
    const double ratio = PredictAgainstMonopoles(QStringLiteral("Steered default"), steeredProcessor, steeredOutput);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(std::fabs(ratio - steeredFrontToBack) < 0.5,
             qPrintable(QStringLiteral("%1 dB, steered %2 dB").arg(ratio).arg(steeredFrontToBack)));
}

KELD_WORKFLOW_TEST_MAIN(TestWorkflowGradientSteering)
#include "tst_workflow_gradient_steering.moc"
