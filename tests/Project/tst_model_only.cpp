// The model without the windows: a design built, undone and redone, saved,
// reopened and predicted by a program that links keld_model (the model
// folders and the model halves of the others) and no window code at all, so
// that any call of the model into a window class fails this test's link. The
// design is what a user makes on a first day: the product line installed into
// a fresh home as a first start installs it, a processor, a flown array of
// one of our own models fed by it, microphones in front of the array, and a
// free-drawn outline on the stage layer.
#include "Application/QelConstants.h"
#include "Application/QelInstallation.h"
#include "Application/QelNotice.h"
#include "Application/QelUISettings.h"
#include "Application/QelUnitManager.h"
#include "Application/QelVenueLimiter.h"
#include "Graphics/QelFreeDraw.h"
#include "Graphics/QelObject.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "Layers/QelReturnValue.h"
#include "Prediction/QelCalculation.h"
#include "Prediction/QelPrediction.h"
#include "Prediction/QelPredictionWorkerThread.h"
#include "Processor/QelChannelSettingsItem.h"
#include "Processor/QelDeviceConfigurationSettings.h"
#include "Processor/QelOutputChannel.h"
#include "Processor/QelOutputProcessingItem.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Project/QelProjectZipCreator.h"
#include "Rigging/QelRigConstraints.h"
#include "Rigging/QelRigConstraintsHash.h"
#include "SpeakerData/QelProductDefinition.h"
#include "SpeakerData/QelProductNames.h"
#include "SpeakerData/QelSpeakerDataGenerator.h"
#include "SpeakerData/QelSystemObjectManager.h"
#include "Systems/QelFlownLoudSpeakerAnchor.h"
#include "Systems/QelFlownLoudSpeakerArray.h"
#include "Systems/QelMicrophone.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerElement.h"
#include "Undo/QelActionExecution.h"
#include "Undo/QelActionHistory.h"

#include <QSignalSpy>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>

namespace {

const QString kArray = QStringLiteral("Flown 1");
const QString kProcessor = QStringLiteral("Amp 1");
const QString kNearMic = QStringLiteral("Mic 1");
const QString kFarMic = QStringLiteral("Mic 2");
const std::string kStage = "Stage";
constexpr int kCabinets = 4;
constexpr double kHeight = 7.0;      // metres, the array's anchor above the floor
constexpr double kNear = 16.0;       // metres in front of the array
constexpr double kFar = 32.0;
constexpr double kSpeedOfSound = 343.2; // m/s, as the prediction takes it

QString Fixed(double value) { return QString::number(value, 'f', 3); }

// The frequency of bin i of the prediction's axis: 48 points an octave, bin 256 at 500 Hz.
double BinFrequency(int bin) { return 500.0 * std::pow(2.0, (bin - 256) / 48.0); }

// The positions of the sources a prediction of the design takes (x, y, z each),
// gathered as a run gathers them.
QVector<double> SourcePositions(QelProject *project)
{
    QelPredictionWorkerThread worker;
    worker.SetIsPressureMapPredictionRequired(false);
    worker.SetCurrentProject(project);
    return worker.GatherRunInputs() ? worker.GetSpeakerPositions() : QVector<double>();
}

// One comparable text of what a user sees of the design: the processors and
// their outputs, every system's record (anchor, cabinets and their links),
// the microphones' records, where a prediction takes the cabinets' sources,
// and every object of every layer by kind and name (a free-drawn outline with
// its points). Objects are listed by layer and
// name, which a reopened design keeps; identities are left out.
QString Describe(QelProject *project)
{
    QStringList lines;
    for (const QString &name : project->processorNames) {
        const QelDeviceConfigurationSettings *processor = project->GetProcessorByName(name);
        QStringList outputs;
        if (processor && processor->getOutputProcessing())
            for (const auto &entry : processor->getOutputProcessing()->getChannelList())
                if (entry.second && entry.second->getChannelSettings())
                    outputs << entry.second->getChannelSettings()->getLabel();
        lines << QStringLiteral("processor %1 %2: %3")
                     .arg(name, processor ? processor->getDeviceType() : QStringLiteral("-"), outputs.join(','));
    }
    for (auto it = project->flownArrays.constBegin(); it != project->flownArrays.constEnd(); ++it) {
        const QelSystemLoudSpeakerAnchor *a = it.value()->getAnchor();
        QStringList cabinets;
        for (const QelSystemLoudSpeakerElement *e : it.value()->getLsSystemelement())
            cabinets << e->getModel() + ' ' + e->getSplayAngle() + ' ' + e->getProcessorName() + '/' +
                            e->getOutputChannel();
        lines << QStringLiteral("flown %1 at %2 %3 %4 tilt %5: %6")
                     .arg(it.key(), Fixed(a->getX()), Fixed(a->getY()), Fixed(a->getZ()), Fixed(a->getTiltAngle()),
                          cabinets.join(QStringLiteral(", ")));
    }
    for (const QString &name : project->microphoneNames) {
        const QelMicrophone *m = project->microphones.value(name, nullptr);
        lines << QStringLiteral("microphone %1: %2")
                     .arg(name, m ? Fixed(m->x) + ' ' + Fixed(m->y) + ' ' + Fixed(m->z) : QStringLiteral("no record"));
    }
    QStringList sources;
    for (double v : SourcePositions(project))
        sources << Fixed(v);
    lines << QStringLiteral("sources: ") + sources.join(' ');
    for (QelLayer *layer : project->layerManager->GetLayerList()) {
        QStringList objects;
        for (const QString &id : layer->GetObjectIDList()) {
            QelObject *object = layer->GetObjectWithId(id);
            if (!object)
                continue;
            QString text = QString::number(int(object->GetPrimitiveType())) + ' ' + object->GetName();
            if (object->GetPrimitiveType() == QEL_FREE_DRAW) {
                std::vector<float> points;
                static_cast<QelFreeDraw *>(object)->GetPoints(points);
                // While a drawing is drawn, a last vertex follows the pointer; here it sits
                // on the corner placed last (no pointer moves) and is no corner of the outline.
                const std::size_t n = points.size();
                if (n >= 6 && std::equal(points.end() - 3, points.end(), points.end() - 6))
                    points.resize(n - 3);
                QStringList coordinates;
                for (float v : points)
                    coordinates << Fixed(v);
                text += QStringLiteral(" [") + coordinates.join(' ') + ']';
            }
            objects << text;
        }
        objects.sort();
        lines << QString::fromStdString(layer->GetLayerName()) + QStringLiteral(": ") + objects.join(QStringLiteral("; "));
    }
    return lines.join('\n');
}

// The first line where two descriptions differ, for a failure's message.
QString FirstDifference(const QString &actual, const QString &expected)
{
    const QStringList a = actual.split('\n'), e = expected.split('\n');
    for (int i = 0; i < std::max(a.size(), e.size()); ++i)
        if (a.value(i) != e.value(i))
            return QStringLiteral("line %1:\n  actual   %2\n  expected %3").arg(i).arg(a.value(i), e.value(i));
    return QString();
}

// The prediction's levels at one microphone, bin by bin (dB), with the
// source positions the run took: the main window's road, a worker gathering
// on this thread and running on its own.
struct MicrophoneRun {
    QVector<float> levels;
    QVector<double> sources;
    QStringList errors;
};

MicrophoneRun PredictAt(QelProject *project, const QString &microphone)
{
    MicrophoneRun result;
    project->SetCurrentMicrophoneName(microphone);
    QThread thread;
    auto *worker = new QelPredictionWorkerThread;
    worker->SetIsPressureMapPredictionRequired(false);
    worker->SetCurrentProject(project);
    if (!worker->GatherRunInputs()) {
        result.errors << QStringLiteral("no source was gathered");
        delete worker;
        return result;
    }
    result.sources = worker->GetSpeakerPositions();
    worker->moveToThread(&thread);
    QObject::connect(&thread, &QThread::started, worker, &QelPredictionWorkerThread::PredictionThreadStart);
    QObject::connect(worker, &QelPredictionWorkerThread::Finished, &thread, &QThread::quit);
    QObject::connect(&thread, &QThread::finished, worker, &QObject::deleteLater);
    QObject::connect(worker, &QelPredictionWorkerThread::ErrorMessage, worker,
                     [&result](const QString &text) { result.errors << text; }, Qt::DirectConnection);
    QSignalSpy ended(&thread, &QThread::finished);
    thread.start();
    if (!ended.wait(120000))
        result.errors << QStringLiteral("the run did not end");
    thread.wait();
    result.levels = QelCalculation::GetInstance()->resultAmplitude;
    return result;
}

// The level (dB) of unit monopoles at the given positions heard at a point at
// the frequency: 20 log10 |sum of exp(-jkr)/r|.
double MonopoleLevel(const QVector<double> &sources, const double *at, double frequency)
{
    const double k = 2.0 * M_PI * frequency / kSpeedOfSound;
    std::complex<double> sum;
    for (int i = 0; i + 2 < sources.size(); i += 3) {
        const double r = std::sqrt(std::pow(at[0] - sources[i], 2) + std::pow(at[1] - sources[i + 1], 2) +
                                   std::pow(at[2] - sources[i + 2], 2));
        sum += std::polar(1.0 / r, -k * r);
    }
    return 20.0 * std::log10(std::abs(sum));
}

} // namespace

class TestModelOnly : public QObject
{
    Q_OBJECT

    QStringList notices;
    QString grid;           // a grid of the flown page's list
    QString model;          // a radiating model that hangs under it
    QString output;         // the processor output feeding the array
    QTemporaryDir work;
    QStringList states;     // the design after each recorded step, oldest first
    QString saved;          // the design as saved
    double axisHeight = 0.0; // the height of the array's axis, where the microphones stand

    QelProject *Project() const { return QelProjectManager::GetCurrentInstance()->GetActiveProject(); }
    QelActionHistory *History() const { return Project()->getActionExe()->GetActionHistory(); }

    // Records the design after a step that added one undo record.
    bool Recorded()
    {
        states << Describe(Project());
        return History()->UndoList().size() == states.size() - 1;
    }

    bool InsertMicrophone(const QString &name, double x, double z)
    {
        QelProject *project = Project();
        QelLayer *layer = project->layerManager->GetLayerWithName(kStage);
        if (!layer)
            return false;
        auto *record = new QelMicrophone(name, 2, layer->GetGUID(), float(x), 0.0f, float(z));
        project->microphones.insert(name, record);
        project->microphoneNames.append(name);
        const double position[3] = {x, 0.0, z};
        const double rotation[3] = {0.0, 0.0, 0.0};
        if (project->AddLoudSpeaker(position, rotation, {QStringLiteral("Microphone")}, {0.0}, kStage, false, name,
                                    false, {false}, 0.0, 0.0, 0.0, {}, false, 0, QEL_SPEAKER_MICROPHONE, false, true,
                                    false, false))
            return true;
        project->microphoneNames.removeAll(name);
        project->microphones.remove(name);
        delete record;
        return false;
    }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void buildsTheDesign();
    void undoesAndRedoesEachStep();
    void savesAndReopens();
    void predictsAsMonopolesSum_data();
    void predictsAsMonopolesSum();
};

void TestModelOnly::initTestCase()
{
    // Nothing of the windows answers notices here: they are recorded, and a
    // question is answered Yes as a user who goes on would.
    QelNotice::Answerer answerer;
    answerer.show = [this](QelMessageType, const QString &text, const QString &) { notices << text; };
    answerer.showCritical = [this](const QString &, const QString &text) { notices << text; };
    answerer.ask = [this](const QString &, const QString &text, int) {
        notices << text;
        return int(QelNotice::Yes);
    };
    answerer.reply = [] { return int(QelNotice::Yes); };
    QelNotice::SetAnswerer(answerer);
    QVERIFY(work.isValid());

    // The product line as a first start installs it into the fresh home:
    // every model's mesh and physical data, and the page defaults' directivity.
    const QelProductDefinition &definition = QelProductDefinition::BuiltIn();
    QVERIFY(!definition.models.isEmpty());
    const QelSpeakerDataGenerator generator(definition, QelInstallation::FilePassword());
    const QString folder = QelUISettings::GetInstance()->getAppSpeakerDataDir();
    QelSpeakerDataGenerator::Report report;
    QString error;
    QVERIFY2(generator.Install(folder, QelSpeakerDataGenerator::Directivity::Defaults, false, &report, &error),
             qPrintable(error));
    QVERIFY(report.written > 0);
    QelSystemObjectManager::DeleteSystemObjectManagerInstance();
    QelSystemObjectManager::GetCurrentInstance()->Initialize();
    QelRigConstraintsHash::ResetForTests();
    QelRigConstraintsHash::UpdaterigConstraints();

    // The flown page's first grid under which a model hangs whose directivity
    // a default install writes, and that model.
    const QStringList directivity = generator.DirectivityFiles(QelSpeakerDataGenerator::Directivity::Defaults);
    for (const QString &frame : QelProductNames::GetFlownLoudpeakerDefault()) {
        QelRigConstraints *rig = QelRigConstraintsHash::getRigConstraints(frame);
        if (!rig || !rig->isGridModel() || !QelSystemObjectManager::GetCurrentInstance()->CanBuildModel(frame))
            continue;
        for (const QString &name : rig->getallowedNextRiggableObjectsVt()) {
            const QelProductModel *entry = definition.Model(name);
            const QelRigConstraints *next = QelRigConstraintsHash::getRigConstraints(name);
            if (entry && entry->HasDirectivity() && directivity.contains(entry->FilePrefix() + QStringLiteral(".pol3d")) &&
                next && !next->isGridModel()) {
                grid = frame;
                model = name;
                break;
            }
        }
        if (!model.isEmpty())
            break;
    }
    QVERIFY2(!model.isEmpty(), "no radiating flown model with directivity in a default install");
    QVERIFY(QelSystemObjectManager::GetCurrentInstance()->CanBuildModel(model));
    QVERIFY(QelPrediction::DirectivityInstalled(model));

    QelProjectManager::DeleteInstance();
    QVERIFY(QelProjectManager::GetCurrentInstance()->CreateProject(QString()) > 0);
    double limits[6] = {-100, 100, -100, 100, -10, 50};
    QelVenueLimiter::GetLimiterInstance()->SetUserDefinedLimits(limits);
    QVERIFY(notices.isEmpty());
}

void TestModelOnly::cleanupTestCase()
{
    QelProjectManager::DeleteInstance();
    QelVenueLimiter::DeleteLimiterInstance();
    QelUnitManager::ResetToDefaults();
    QelRigConstraintsHash::ResetForTests();
    QelSystemObjectManager::DeleteSystemObjectManagerInstance();
    QelNotice::SetAnswerer(QelNotice::Answerer());
}

// The design, step by step as the insert pages, the processor window and the
// free-draw tool make it; each step that a user can undo adds one record.
void TestModelOnly::buildsTheDesign()
{
    QelProject *project = Project();
    QelReturnValue made = QEL_LAYER_CREATION_FAILED;
    QelLayer *stage = project->layerManager->CreateNewLayer(made, false, false, std::string(), std::string(), false);
    QVERIFY(stage);
    project->layerManager->ChangeLayerName(stage, kStage);
    project->getActionExe()->ClearActionHistory();
    states << Describe(project);

    // The processor, each output's response worked out as its window does.
    QVERIFY(project->CreateProcessor(QelConst::PROCESSOR_ZEPHAN_616, kProcessor));
    QelDeviceConfigurationSettings *processor = project->GetProcessorByName(kProcessor);
    QVERIFY(processor && processor->getOutputProcessing());
    for (const auto &entry : processor->getOutputProcessing()->getChannelList())
        QelCalculation::GetInstance()->UpdateMagnitudeAndPhase(entry.second);
    const auto channels = processor->getOutputProcessing()->getChannelList();
    QVERIFY(!channels.empty() && channels.begin()->second->getChannelSettings());
    output = channels.begin()->second->getChannelSettings()->getLabel();
    QVERIFY(!output.isEmpty());
    // Processors are no scene objects: nothing to undo.
    QCOMPARE(History()->UndoList().size(), 0);
    states.last() = Describe(project);

    // The flown array: the record filed under its name, then the scene object,
    // as the flown page's OK does; every cabinet fed by the processor's first output.
    // The grid heads the array and radiates nothing: no output feeds it.
    QList<QelSystemLoudSpeakerElement *> cabinets{
        new QelSystemLoudSpeakerElement(grid, QStringLiteral("0\u00B0"), false, QString(), QString())};
    QStringList models{grid};
    QList<double> splays{0.0};
    QList<bool> centreLines{false};
    for (int i = 0; i < kCabinets; ++i) {
        cabinets << new QelSystemLoudSpeakerElement(model, QStringLiteral("0\u00B0"), false, kProcessor, output);
        models << model;
        splays << 0.0;
        centreLines << false;
    }
    auto *anchor = new QelSystemLoudSpeakerAnchor(kArray, QStringLiteral("Flown Loudspeaker System"), 0.0, 0.0,
                                                  kHeight, 0.0, 0.0, 0.0, false, true, QelFactorofSafetyStandard(0),
                                                  QelPickupPoints(0));
    auto *array = new QelFlownLoudSpeakerArray(anchor, new QelFlownLoudSpeakerAnchor(true, 0.0, stage->GetGUID()),
                                               cabinets, {{grid, 1}, {model, kCabinets}});
    project->AddFlownArrayToMapList(array);
    ++project->flownCount;
    const double at[3] = {0.0, 0.0, kHeight};
    const double rotation[3] = {0.0, 0.0, 0.0};
    QVERIFY(project->AddLoudSpeaker(at, rotation, models, splays, kStage, true, kArray, false, centreLines, 0.0, 0.0,
                                    0.0, {}, false, 0, QEL_SPEAKER_FLOWN, false, true, false, false));
    QVERIFY(project->loudspeakerObjects.contains(kArray));
    QVERIFY(Recorded());

    // Two microphones on the array's axis, level with the middle of its cabinets'
    // acoustic centres.
    const QVector<double> sources = SourcePositions(project);
    QCOMPARE(sources.size(), 3 * kCabinets);
    for (int i = 0; i < kCabinets; ++i)
        axisHeight += sources[3 * i + 2] / kCabinets;
    QVERIFY2(axisHeight > 1.0 && axisHeight < kHeight, qPrintable(QString::number(axisHeight)));
    QVERIFY(InsertMicrophone(kNearMic, kNear, axisHeight));
    QVERIFY(Recorded());
    QVERIFY(InsertMicrophone(kFarMic, kFar, axisHeight));
    QVERIFY(Recorded());

    // A free-drawn outline of the stage's edge: started, three corners placed, closed.
    QVERIFY(project->AddPrimitive(-2.0, -6.0, 0.0, QEL_FREE_DRAW, kStage));
    for (const auto &corner : {std::array<double, 2>{4.0, -6.0}, std::array<double, 2>{4.0, 6.0},
                               std::array<double, 2>{-2.0, 6.0}}) {
        project->AddPointToFreeDrawObject(corner[0], corner[1], 0.0, 1);
        QVERIFY(Recorded());
    }
    project->AddPointToFreeDrawObject(-2.0, -6.0, 0.0, 2);
    QVERIFY(Recorded());

    QVERIFY2(notices.isEmpty(), qPrintable(notices.join('\n')));
    const QString design = states.last();
    QVERIFY2(design.contains(QStringLiteral("flown ") + kArray) && design.contains(kNearMic) &&
                 design.contains(kFarMic) && design.contains(QStringLiteral("processor ") + kProcessor),
             qPrintable(design));
}

// Undo takes the design back through every state it went through, newest
// first, and redo brings each again, oldest first.
void TestModelOnly::undoesAndRedoesEachStep()
{
    QelProject *project = Project();
    const int steps = states.size() - 1;
    QVERIFY(steps >= 6);
    QCOMPARE(History()->UndoList().size(), steps);
    for (int k = steps - 1; k >= 0; --k) {
        QVERIFY(project->Undo());
        const QString undone = Describe(project);
        QVERIFY2(undone == states[k], qPrintable(QStringLiteral("undo to step %1, ").arg(k) + FirstDifference(undone, states[k])));
        QCOMPARE(History()->RedoList().size(), steps - k);
    }
    QVERIFY(!project->loudspeakerObjects.contains(kArray));
    for (int k = 1; k <= steps; ++k) {
        QVERIFY(project->Redo());
        const QString redone = Describe(project);
        QVERIFY2(redone == states[k], qPrintable(QStringLiteral("redo to step %1, ").arg(k) + FirstDifference(redone, states[k])));
        QCOMPARE(History()->UndoList().size(), k);
    }
    QVERIFY2(notices.isEmpty(), qPrintable(notices.join('\n')));
}

// Saved and opened into a new project, the design is the one built, and the
// open records nothing to undo.
void TestModelOnly::savesAndReopens()
{
    QelProjectManager *projects = QelProjectManager::GetCurrentInstance();
    const QString file = work.filePath(QStringLiteral("Model Only.keld"));
    saved = Describe(Project());
    QCOMPARE(saved, states.last());
    const QelProjectFileResult written = projects->SaveProject(file, false);
    QVERIFY2(written.ok, qPrintable(written.message));
    QVERIFY(QFileInfo(file).size() > 0);

    QelUnitManager::ResetToDefaults();
    QVERIFY(projects->CreateProject(QString()) > 0);
    QelProject *reopened = projects->GetActiveProject();
    const QelProjectFileResult opened = projects->OpenProject(*reopened, file);
    QVERIFY2(opened.ok && opened.unreadableParts.isEmpty(),
             qPrintable(opened.message + opened.unreadableParts.join('\n')));
    const QString read = Describe(reopened);
    QVERIFY2(read == saved, qPrintable(FirstDifference(read, saved)));
    QCOMPARE(History()->UndoList().size(), 0);
    QVERIFY2(notices.isEmpty(), qPrintable(notices.join('\n')));
}

void TestModelOnly::predictsAsMonopolesSum_data()
{
    QTest::addColumn<int>("bin");
    for (int bin : {160, 208, 256, 304, 352}) // about 125 Hz, 250 Hz, 500 Hz, 1 kHz, 2 kHz
        QTest::newRow(qPrintable(QStringLiteral("%1 Hz").arg(qRound(BinFrequency(bin))))) << bin;
}

// The reopened design predicted at each microphone. The array's cabinets are
// one model hung straight and fed alike, and the microphones stand on their
// axis, so each cabinet radiates the same balloon towards both microphones,
// taken within 2 degrees of its axis; what sets the difference between the two
// levels is then the spreading of the cabinets' sources and their sum, as unit
// monopoles at the sources the run took give it (6 dB for twice the distance,
// less a little of near field). The tolerance, 0.25 dB, holds the air
// absorption over the 16 m between the microphones, which the prediction
// includes and the monopoles do not (0.16 dB at 2 kHz at 20 degrees and 50 %
// humidity, less below), and what the balloon changes within 2 degrees of its
// axis; a level that fell as the square of the distance, or not at all, or
// from another place than the sources, misses by decibels.
void TestModelOnly::predictsAsMonopolesSum()
{
    QFETCH(int, bin);
    QelProject *project = Project();
    const MicrophoneRun nearRun = PredictAt(project, kNearMic);
    QVERIFY2(nearRun.errors.isEmpty(), qPrintable(nearRun.errors.join('\n')));
    const MicrophoneRun farRun = PredictAt(project, kFarMic);
    QVERIFY2(farRun.errors.isEmpty(), qPrintable(farRun.errors.join('\n')));
    QCOMPARE(nearRun.sources.size(), 3 * kCabinets);
    QCOMPARE(farRun.sources, nearRun.sources);
    QVERIFY(nearRun.levels.size() > bin && farRun.levels.size() > bin);
    // The cabinets hang one below the other under the anchor.
    for (int i = 0; i < kCabinets; ++i) {
        QVERIFY(std::abs(nearRun.sources[3 * i + 1]) < 0.5);
        QVERIFY(nearRun.sources[3 * i + 2] < kHeight && nearRun.sources[3 * i + 2] > kHeight - 4.0);
    }
    const double nearAt[3] = {kNear, 0.0, axisHeight}, farAt[3] = {kFar, 0.0, axisHeight};
    const double frequency = BinFrequency(bin);
    const double expected =
        MonopoleLevel(nearRun.sources, nearAt, frequency) - MonopoleLevel(nearRun.sources, farAt, frequency);
    const double predicted = double(nearRun.levels[bin]) - double(farRun.levels[bin]);
    QVERIFY2(std::isfinite(predicted), qPrintable(QString::number(predicted)));
    QVERIFY2(std::abs(predicted - expected) < 0.25,
             qPrintable(QStringLiteral("%1 Hz: the level falls %2 dB from %3 m to %4 m, monopoles say %5 dB")
                            .arg(frequency, 0, 'f', 0)
                            .arg(predicted, 0, 'f', 2)
                            .arg(kNear)
                            .arg(kFar)
                            .arg(expected, 0, 'f', 2)));
    QVERIFY2(notices.isEmpty(), qPrintable(notices.join('\n')));
}

QTEST_GUILESS_MAIN(TestModelOnly)
#include "tst_model_only.moc"
