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
// polarity the processor window shows.
#include "tests/MainWindow/InventoryWindow.h"
#include "tests/MainWindow/PredictionRunHarness.h"
#include "tests/Workflow/WorkflowChecks.h"
#include "tests/Workflow/WorkflowWindow.h"

#include "Application/QelConstants.h"
#include "Application/QelInstallation.h"
#include "Application/QelUISettings.h"
#include "MainWindow/QelCellFrame.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "Graphics/QelObject.h"
#include "Insert/QelFlownLSInsert.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "Prediction/QelListeningSurefaceData.h"
#include "Prediction/QelPrediction.h"
#include "PredictionLibrary/TeskLibAir.h"
#include "Processor/QelProcessorSettings.h"
#include "Project/QelProject.h"
#include "Project/QelProjectSettings.h"
#include "SpeakerData/LoudSpeakerData.h"
#include "SpeakerData/QelProductDefinition.h"
#include "SpeakerData/QelProductNames.h"
#include "SpeakerData/QelSpeakerDataGenerator.h"
#include "SpeakerData/QelSystemObjectManager.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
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

private slots:
    void initTestCase();
    void steersLikeItsCabinets_data();
    void steersLikeItsCabinets();
};

void TestWorkflowGradientSteering::initTestCase()
{
    const QString speakerData = QelUISettings::GetInstance()->getAppSpeakerDataDir();
    QVERIFY(QDir(speakerData).entryList(QDir::Files).isEmpty());
    QelSpeakerDataGenerator generator(QelProductDefinition::BuiltIn(), QelInstallation::FilePassword());
    QelSpeakerDataGenerator::Report report;
    QString error;
    QVERIFY2(generator.Install(speakerData, QelSpeakerDataGenerator::Directivity::Defaults, false, &report, &error),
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

void TestWorkflowGradientSteering::steersLikeItsCabinets()
{
    QFETCH(QString, model);
    const QelProductDefinition &line = QelProductDefinition::BuiltIn();

    // Insert > Loudspeaker System, the gradient page, the model picked.
    QVERIFY(w.Open("actionLoudspeaker_System", Insert()));
    auto *pages = WorkflowWindow::In<QComboBox>(Insert(), "pageSwitch");
    QVERIFY(pages && WorkflowWindow::Pick(pages, QelConst::INSERT_PAGE_GRADIENT));
    QTRY_COMPARE(Insert()->CurrentPageTitle(), QelConst::INSERT_PAGE_GRADIENT);
    QVERIFY(Rows() && Rows()->rowCount() >= 2);
    QVERIFY(WorkflowWindow::Pick(QelCellFrame::ChildAt<QComboBox>(Rows(), 0, kModel), model));
    const QString name = QStringLiteral("Gradient ") + model;
    QVERIFY(WorkflowWindow::TypeInto(WorkflowWindow::In(Insert(), "insertObjectName"), name));
    QVERIFY(WorkflowWindow::TypeInto(WorkflowWindow::In(Insert(), "xRefPos"), QStringLiteral("25")));
    QVERIFY(WorkflowWindow::TypeInto(WorkflowWindow::In(Insert(), "yRefPos"), QStringLiteral("0")));
    QVERIFY(WorkflowWindow::TypeInto(WorkflowWindow::In(Insert(), "zRefPos"), QStringLiteral("6")));
    // Each row on an output of the project's processor, where the page left none.
    QString processor[2], output[2];
    for (int row = 0; row < 2; ++row) {
        auto *unit = QelCellFrame::ChildAt<QComboBox>(Rows(), row, kProcessor);
        auto *channel = QelCellFrame::ChildAt<QComboBox>(Rows(), row, kOutput);
        QVERIFY(unit && channel && unit->count() >= 2);
        if (unit->currentIndex() <= 0)
            QVERIFY(WorkflowWindow::Pick(unit, unit->itemText(1)));
        if (channel->currentIndex() <= 0)
            QVERIFY(WorkflowWindow::Pick(channel, channel->itemText(1 + row)));
        processor[row] = unit->currentText();
        output[row] = channel->currentText();
    }
    QVERIFY(output[0] != output[1] || processor[0] != processor[1]);
    const int quantity = WorkflowWindow::In<QComboBox>(Insert(), "quantityComboBox")->currentText().section(' ', -1).toInt();
    QVERIFY(quantity >= 3);
    auto *delayBox = WorkflowWindow::In<QCheckBox>(Insert(), "checkBox");
    // Unticked as the page first shows it (a later opening keeps the last state).
    QVERIFY(delayBox && (model != QelProductDefinition::BuiltIn().List(QStringLiteral("gradient")).value(0) || !delayBox->isChecked()));
    if (!delayBox->isChecked())
        QTest::mouseClick(delayBox, Qt::LeftButton, {}, delayBox->rect().center());
    QVERIFY(delayBox->isChecked());
    const QString delayText = WorkflowWindow::In<QLabel>(Insert(), "label_2")->text();
    QVERIFY2(delayText.startsWith(QStringLiteral("Steering Delay: ")), qPrintable(delayText));
    const double pageDelayMs = delayText.section(' ', 2, 2).toDouble();
    QVERIFY(pageDelayMs > 0.0);
    Insert()->grab().save(QDir(shots).filePath(QStringLiteral("gradient-%1.png").arg(model)));
    QVERIFY(WorkflowWindow::ClickIn(Insert(), "okBtn"));
    QTRY_VERIFY(!Insert()->isVisible());
    QCOMPARE(w.TakeShown().join(QLatin1Char('\n')), QString());
    QVERIFY(P()->gradientArrays.contains(name));

    // Drawn one cabinet deep: the object's outline, frame included.
    QelObject *object = Object(name);
    QVERIFY(object && object->GetActor());
    double b[6];
    object->GetActor()->GetBounds(b);
    QelSystemObjectManager *manager = QelSystemObjectManager::GetCurrentInstance();
    const LoudSpeakerData *sub = manager->GetLoudSpeakerInfo(model);
    const LoudSpeakerData *frame = manager->GetLoudSpeakerInfo(line.GradientFrame(model));
    QVERIFY(sub && frame);
    const double depth = sub->depth / 1000.0, height = sub->frontHeight / 1000.0, frameHeight = frame->frontHeight / 1000.0;
    QVERIFY2(std::fabs((b[1] - b[0]) - depth) < 0.002,
             qPrintable(QStringLiteral("drawn %1 m deep (x %2 .. %3), a cabinet is %4 m").arg(b[1] - b[0]).arg(b[0]).arg(b[1]).arg(depth)));
    QVERIFY2(std::fabs((b[5] - b[4]) - (frameHeight + quantity * height)) < 0.002,
             qPrintable(QStringLiteral("drawn %1 m high").arg(b[5] - b[4])));

    // The processor window: the rear-facing row's output delayed by the
    // page's steering delay and reversed, the front-facing row's normal.
    QVERIFY(w.ShowCentralTab(QStringLiteral("Processor Settings")));
    QelProcessorSettings *settings = w.window->ProcessorSettingsWindow();
    QVERIFY(settings);
    double shownDelayS[2] = {0.0, 0.0};
    double polarity[2] = {1.0, 1.0};
    for (int row = 0; row < 2; ++row) {
        QVERIFY(WorkflowWindow::Pick(WorkflowWindow::In<QComboBox>(settings, "deviceNameComboBox"), processor[row]));
        const int k = output[row].section(' ', -1).toInt() - 1;
        QVERIFY(k >= 0 && k < QelProcessorSettings::kOverviewRows);
        const QString unit = settings->delayUnitButtons[k]->text();
        QCOMPARE(unit, QStringLiteral("ms"));
        shownDelayS[row] = settings->delaySpinBoxes[k]->value() / 1000.0;
        polarity[row] = settings->polarityButtons[k]->text() == QLatin1String("Reversed") ? -1.0 : 1.0;
    }
    settings->grab().save(QDir(shots).filePath(QStringLiteral("gradient-%1-processor.png").arg(model)));
    QCOMPARE(polarity[0], 1.0);
    QCOMPARE(polarity[1], -1.0);
    QCOMPARE(shownDelayS[0], 0.0);
    QVERIFY2(std::fabs(shownDelayS[1] * 1000.0 - pageDelayMs) < 0.006,
             qPrintable(QStringLiteral("shown %1 ms, the page's %2 ms").arg(shownDelayS[1] * 1000.0).arg(pageDelayMs)));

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
    w.Screenshot(shots, QStringLiteral("gradient-%1-predicted.png").arg(model));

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
    double atFront = 0.0, atBack = 0.0;
    const double mapFront = MapLevelNear(front, atFront), mapBack = MapLevelNear(back, atBack);
    QVERIFY2(atFront < 0.6 && atBack < 0.6, qPrintable(QStringLiteral("map points %1 m and %2 m off").arg(atFront).arg(atBack)));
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
    QVERIFY2(std::isfinite(mapFront) && std::isfinite(mapBack), qPrintable(figures));
    QVERIFY2(std::fabs((mapFront - mapBack) - (sumFront - sumBack)) < 1.0, qPrintable(figures));
    // Steered: louder in front than behind.
    QVERIFY2(mapFront - mapBack > 3.0, qPrintable(figures));
}

KELD_WORKFLOW_TEST_MAIN(TestWorkflowGradientSteering)
#include "tst_workflow_gradient_steering.moc"
