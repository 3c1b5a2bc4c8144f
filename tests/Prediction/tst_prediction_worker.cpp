// The prediction worker: the sources, transforms and processor-channel records
// it gathers from small projects (grids, groups, hidden layers, clipboard
// copies, split beams, "Direct", empty links, missing channels, unknown models,
// delays in feet, columns through another processor's output), a run on its
// own thread played as the main window plays it (queued signals, a run that
// succeeds, cancels at every run point and after the driver's last poll,
// exceptions while gathering and while running, the waiting start),
// and the ground-plane mirror sources against reflections worked out by hand.
#include "Application/QelConstants.h"
#include "Application/QelMathUtils.h"
#include "Application/QelUISettings.h"
#include "Graphics/QelFrontRearCenter.h"
#include "Graphics/QelObjectAssembly.h"
#include "Graphics/QelObjectFactory.h"
#include "Prediction/QelCalculation.h"
#include "Prediction/QelTeskLib.h"
#include "Prediction/QelListeningSurefaceData.h"
#include "Prediction/QelPrediction.h"
#include "Prediction/QelPredictionProgressUpdater.h"
#include "Prediction/QelPredictionWorkerThread.h"
#include "Processor/QelBeamControlSettings.h"
#include "Processor/QelChannelSettingsItem.h"
#include "Processor/QelDeviceConfigurationSettings.h"
#include "Processor/QelOutputChannel.h"
#include "Processor/QelOutputProcessingItem.h"
#include "Project/QelGridLimits.h"
#include "Project/QelProcessorLinks.h"
#include "Project/QelProject.h"
#include "Project/QelProjectSettings.h"
#include "Rigging/QelRigConstraints.h"
#include "Rigging/QelRigConstraintsHash.h"
#include "SpeakerData/QelProductNames.h"
#include "MeshingFixture.h"
#include "PredictionRigFixture.h"
#include "PredictableFlown.h"
#include "ThreadEnd.h"
#include "tests/SpeakerData/LogTail.h"
#include "tests/Systems/SystemObjectFixture.h"

#include <vtkCellArray.h>
#include <vtkDataArray.h>
#include <vtkPointData.h>
#include <vtkMatrix4x4.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkTransform.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <cmath>
#include <complex>
#include <memory>
#include <stdexcept>

namespace {

using ResponsePredictionWorker = QVector<std::complex<double>>;

// A response that tells processor output k apart at every bin.
ResponsePredictionWorker OutputResponse(int k)
{
    ResponsePredictionWorker r;
    for (int b = 0; b < QelOutputChannel::RESPONSE_POINTS; ++b)
        r << std::complex<double>(1.0 + k, 0.001 * b);
    return r;
}

struct Output {
    QString label;
    float gainDb = 0.0f;
    float delay = 0.0f;
    QString unit = QelConst::DELAY_MILLISECONDS;
    bool muted = false;
    bool polarityNormal = true;
};

// A processor of the project with the outputs in key order; output k answers
// with OutputResponse(responseBase + k).
QelDeviceConfigurationSettings *AddProcessor(QelProject *project, const QString &name, const QList<Output> &outputs,
                                             QEL_BEAM_TYPE beams = QEL_BEAM_TYPE_SINGLE, int responseBase = 0)
{
    auto *processor = new QelDeviceConfigurationSettings();
    processor->setDeviceName(name);
    std::map<int, QelOutputChannel *> channels;
    for (int k = 0; k < outputs.size(); ++k) {
        const Output &o = outputs.at(k);
        auto *settings = new QelChannelSettingsItem(o.label, o.gainDb, o.delay, o.unit, o.polarityNormal, QString(),
                                                    o.muted, QString(), 0.0f, false, 0.0f, false, 0.0f, false,
                                                    QString(), QString());
        auto *channel = new QelOutputChannel(false, false, false, false, settings, nullptr, nullptr, nullptr, nullptr,
                                             nullptr);
        channel->processorResponse = OutputResponse(responseBase + k);
        channels[k] = channel;
    }
    auto *outputItem = new QelOutputProcessingItem();
    outputItem->setChannelList(channels);
    processor->setOutputProcessing(outputItem);
    auto *beamSettings = new QelBeamControlSettings();
    beamSettings->setBeamType(beams);
    processor->setBeamControlSettings(beamSettings);
    project->processors.insert(name, processor);
    project->processorNames << name;
    return processor;
}

// Model, processor, output channel of one cabinet.
struct Cabinet {
    QString model;
    QString processor;
    QString channel;
};

// The local accessory point of every cabinet in its own frame.
const QVector3D kHook(0.1f, 0.0f, -0.2f);

struct Rig : SystemObjectFixture {
    QString box;   // a radiating model of the flown list
    QString grid;  // a rigging grid of the registry
    QString column; // a column-family model

    Rig()
    {
        // The flown list names the frames hung above the cabinets.
        for (const QString &name : QelProductNames::GetFlownLoudpeakerDefault()) {
            const QelRigConstraints *rig = QelRigConstraintsHash::getRigConstraints(name);
            if (rig && rig->isGridModel() && grid.isEmpty())
                grid = name;
        }
        column = QelProductNames::GetKolLoudspeakerDefault().value(0);
        for (const QString &name : QelRigConstraintsHash::GetRegisteredNames()) {
            const QelRigConstraints *rig = QelRigConstraintsHash::getRigConstraints(name);
            if (box.isEmpty() && rig && !rig->isGridModel() && name != column)
                box = name;
        }
    }

    // "Flown 1": one cabinet on output "Out 1" of a processor "Amp 1".
    QelSystemObject *AddLinkedFlown(const QVector3D &at = QVector3D(0, 0, 5))
    {
        AddProcessor(project, QStringLiteral("Amp 1"), {{QStringLiteral("Out 1")}});
        return AddArray(SystemKind::Flown, QStringLiteral("Flown 1"), {{box, "Amp 1", "Out 1"}}, at);
    }

    // A system of the kind at the given place whose cabinet i hangs i metres
    // below the first, turned by -10·i degrees about y; its accessory points
    // are kHook in each cabinet's frame.
    QelSystemObject *AddArray(SystemKind kind, const QString &name, const QList<Cabinet> &cabinets,
                              const QVector3D &at, QelLayer *layer = nullptr)
    {
        QelSystemLoudSpeakerArray *record = nullptr;
        QelSystemObject *object = AddSystem(kind, name, &record);
        if (layer && layer != first) {
            first->RemoveObjectWithID(object->GetObjectGUID());
            object->SetLayer(layer);
            layer->InsertObject(object);
        }
        QList<QelSystemLoudSpeakerElement *> elements;
        for (const Cabinet &c : cabinets)
            elements << new QelSystemLoudSpeakerElement(c.model, QStringLiteral("0\u00B0"), true, c.processor,
                                                        c.channel);
        qDeleteAll(record->getLsSystemelement());
        record->setLsSystemelement(elements);
        object->GetTransform()->Translate(at.x(), at.y(), at.z());
        object->GetTransform()->Update();
        QList<QVector3D> hooks;
        QList<QelFrontRearCenter *> faces;
        for (int i = 0; i < cabinets.size(); ++i) {
            hooks << kHook;
            auto *face = new QelFrontRearCenter;
            face->transform->Translate(0, 0, -i);
            face->transform->RotateY(-10.0 * i);
            face->elementIndex = i;
            faces << face;
        }
        object->SetSpeakerPosition(hooks);
        object->SetSpeakerFaceData(faces);
        return object;
    }
};

// Where cabinet i of a system placed at `at` (and then by `group`) radiates
// from, and which way its x axis points.
void ExpectedCabinet(const QVector3D &at, int i, vtkTransform *group, double *position, double *axis)
{
    const double a = -10.0 * i * M_PI / 180.0;
    // Rotation about y by a: x' = x cos a + z sin a, z' = -x sin a + z cos a.
    const double hx = kHook.x(), hz = kHook.z();
    double p[3] = {at.x() + hx * std::cos(a) + hz * std::sin(a), at.y(),
                   at.z() - i - hx * std::sin(a) + hz * std::cos(a)};
    double d[3] = {std::cos(a), 0.0, -std::sin(a)};
    if (group) {
        group->TransformPoint(p, p);
        group->TransformVector(d, d);
    }
    for (int k = 0; k < 3; ++k) {
        position[k] = p[k];
        axis[k] = d[k];
    }
}

bool Near(double a, double b, double tolerance = 1e-5)
{
    return std::fabs(a - b) <= tolerance;
}

// Source s of the lists is cabinet i of the system at `at`.
void ExpectSource(const QVector<double> &positions, const std::vector<vtkTransform *> &transforms, int s,
                  const QVector3D &at, int i, vtkTransform *group = nullptr)
{
    double position[3], axis[3];
    ExpectedCabinet(at, i, group, position, axis);
    QVERIFY2(positions.size() >= 3 * s + 3 && int(transforms.size()) > s, qPrintable(QString::number(s)));
    for (int k = 0; k < 3; ++k)
        QVERIFY2(Near(positions[3 * s + k], position[k]),
                 qPrintable(QStringLiteral("source %1 coordinate %2: %3, not %4")
                                .arg(s)
                                .arg(k)
                                .arg(positions[3 * s + k])
                                .arg(position[k])));
    // The transform carries the cabinet's frame: the hook lands on the position.
    const double hook[3] = {kHook.x(), kHook.y(), kHook.z()};
    double mapped[3], direction[3];
    transforms[s]->TransformPoint(hook, mapped);
    const double unitX[3] = {1, 0, 0};
    transforms[s]->TransformVector(unitX, direction);
    for (int k = 0; k < 3; ++k) {
        QVERIFY2(Near(mapped[k], position[k]), qPrintable(QStringLiteral("transform %1").arg(s)));
        QVERIFY2(Near(direction[k], axis[k]), qPrintable(QStringLiteral("axis of transform %1").arg(s)));
    }
}

struct Expected {
    QString processor;
    QString channel;
    int index;
    double delayMs = 0.0;
    double gainDb = 0.0;
    bool muted = false;
    bool polarityNormal = true;
    QString system;
};

void ExpectRecord(const QelPrediction *driver, int s, const Expected &e)
{
    QVERIFY2(driver->processorChannelDetails.size() > s, qPrintable(QString::number(s)));
    const ProcessorChannelDetails &d = driver->processorChannelDetails.at(s);
    const QString what = QStringLiteral("record %1").arg(s);
    QVERIFY2(d.processorName == e.processor, qPrintable(what + ": " + d.processorName));
    QVERIFY2(d.outputChannel == e.channel, qPrintable(what + ": " + d.outputChannel));
    QVERIFY2(d.responseIndex == e.index, qPrintable(what + QStringLiteral(": index %1").arg(d.responseIndex)));
    QVERIFY2(Near(d.delay, e.delayMs, 1e-4), qPrintable(what + QStringLiteral(": delay %1").arg(d.delay)));
    QVERIFY2(Near(d.gain, std::pow(10.0, e.gainDb / 20.0), 1e-9), qPrintable(what));
    QCOMPARE(d.isMuted, e.muted);
    QCOMPARE(d.isPolarityNormal, e.polarityNormal);
    QCOMPARE(d.speakerName, e.system);
}

// The main window's side of a run: the worker's signals arrive queued on the
// GUI thread and are counted there, in order.
class WindowStandIn : public QObject
{
    Q_OBJECT
public:
    QStringList events;
    QStringList messages;
signals:
    void runEnded();
    void meshThreadDeletedSuccessfully();
public slots:
    void onStarted() { events << QStringLiteral("Started"); }
    void onError(const QString &text)
    {
        events << QStringLiteral("ErrorMessage");
        messages << text;
    }
    void onFinished()
    {
        events << QStringLiteral("Finished");
        emit runEnded();
    }
};

// One run on its own thread, wired as the main window wires it.
struct ThreadRun {
    QThread thread;
    QelPredictionWorkerThread *worker = new QelPredictionWorkerThread;
    WindowStandIn window;

    ThreadRun()
    {
        worker->moveToThread(&thread);
        QObject::connect(&thread, &QThread::started, worker, &QelPredictionWorkerThread::PredictionThreadStart);
        QObject::connect(&window, &WindowStandIn::meshThreadDeletedSuccessfully, worker,
                         &QelPredictionWorkerThread::PredictionThreadStart);
        QObject::connect(worker, &QelPredictionWorkerThread::Started, &window, &WindowStandIn::onStarted);
        QObject::connect(worker, &QelPredictionWorkerThread::ErrorMessage, &window, &WindowStandIn::onError);
        QObject::connect(worker, &QelPredictionWorkerThread::Finished, &window, &WindowStandIn::onFinished);
        QObject::connect(worker, &QelPredictionWorkerThread::Finished, &thread, &QThread::quit);
        QObject::connect(&thread, &QThread::finished, worker, &QObject::deleteLater);
    }
    ~ThreadRun()
    {
        thread.quit();
        thread.wait();
    }
    // Starts the thread and waits for the first Finished; then lets any
    // further signal arrive before the count is read.
    bool RunToEnd()
    {
        QSignalSpy ended(&window, &WindowStandIn::runEnded);
        thread.start();
        return ended.wait(60000) && Drain();
    }
    // The thread's own end (its quit is queued to this thread, so events are
    // delivered while waiting), and any signal still on its way.
    bool Drain() { return WaitForThreadEnd(thread); }
};

} // namespace

class TestPredictionWorker : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QelRigConstraintsHash::ResetForTests();
        QelRigConstraintsHash::UpdaterigConstraints();
    }
    void cleanupTestCase() { QelRigConstraintsHash::ResetForTests(); }
    void cleanup()
    {
        QelPredictionWorkerThread::SetRunPointHook({});
        QelPredictionWorkerThread::SetGatheringHook({});
        QelPredictionWorkerThread::workerThreadUnblock = true;
        QelCalculation::DeleteCalculationInstance();
    }

    void flownArrayLeavesItsGridOut();
    void linksEmptyMissingAndUnknown();
    void groupMembersOnceWithTheirPlacement();
    void hiddenLayersAndClipboardCopies();
    void storedCursorsStayPut();
    void columnsOnSplitBeamsShareTheirChannels();
    void splitBeamOfOneElementPairsPerElement();
    void columnThroughAnotherProcessorsOutput_data();
    void columnThroughAnotherProcessorsOutput();
    void microphonePositions();
    void runHandsOverWhatWasGathered();
    void airInTheHeldUnits_data();
    void airInTheHeldUnits();
    void cancelAtEveryRunPoint_data();
    void cancelAtEveryRunPoint();
    void exceptionAtEveryRunPoint_data();
    void exceptionAtEveryRunPoint();
    void nothingToPredictEndsQuietly();
    void exceptionWhileGatheringEndsTheRun();
    void runThatSucceedsKeepsItsSurfaces();
    void cancelAfterTheDriversLastPollEndsAsCancelled();
    void runMeshesAndMapsItsListeningSurface_data();
    void runMeshesAndMapsItsListeningSurface();
    void waitsForTheMeshThread();
    void groundPlanePose_data();
    void groundPlanePose();
    void mirrorSourcesOfTheGroundPlane_data();
    void mirrorSourcesOfTheGroundPlane();
    void groundPlaneWithoutPoseGivesNoMirrors();
    void reflectiveFaceNormalTurnsOnly();
    void reflectionTransformOfAPlane();
    void runMirrorsInOnePlane_data();
    void runMirrorsInOnePlane();
};

void TestPredictionWorker::flownArrayLeavesItsGridOut()
{
    Rig rig;
    QVERIFY(!rig.box.isEmpty() && !rig.grid.isEmpty());
    AddProcessor(rig.project, QStringLiteral("Amp 1"),
                 {{QStringLiteral("Out 1"), -6.0f, 2.5f}, {QStringLiteral("Out 2"), 3.0f, 0.0f, QelConst::DELAY_MILLISECONDS, true, false}});
    const QVector3D at(2, 3, 10);
    rig.AddArray(SystemKind::Flown, QStringLiteral("Flown 1"),
                 {{rig.grid, QStringLiteral("Amp 1"), QStringLiteral("Out 1")},
                  {rig.box, QStringLiteral("Amp 1"), QStringLiteral("Out 1")},
                  {rig.box, QStringLiteral("Amp 1"), QStringLiteral("Out 2")},
                  {rig.box, QStringLiteral("Amp 1"), QStringLiteral("Out 1")}},
                 at);
    QelPredictionWorkerThread worker;
    worker.SetCurrentProject(rig.project);
    QVERIFY(worker.GatherRunInputs());
    // The grid (element 0) makes no source; the three cabinets one each.
    QCOMPARE(worker.GetSpeakerPositions().size(), 9);
    QCOMPARE(int(worker.GetSpeakerTransforms().size()), 3);
    for (int s = 0; s < 3; ++s)
        ExpectSource(worker.GetSpeakerPositions(), worker.GetSpeakerTransforms(), s, at, s + 1);
    const QelPrediction *driver = rig.project->prediction;
    QVERIFY(driver);
    QCOMPARE(driver->processorChannelDetails.size(), 3);
    ExpectRecord(driver, 0, {"Amp 1", "Out 1", 0, 2.5, -6.0, false, true, "Flown 1"});
    ExpectRecord(driver, 1, {"Amp 1", "Out 2", 1, 0.0, 3.0, true, false, "Flown 1"});
    ExpectRecord(driver, 2, {"Amp 1", "Out 1", 0, 2.5, -6.0, false, true, "Flown 1"});
    // Each output's response is stored once, at its first cabinet.
    QCOMPARE(driver->processorChannelResponses.size(), 2);
    QCOMPARE(driver->processorChannelResponses.at(0).response, OutputResponse(0));
    QCOMPARE(driver->processorChannelResponses.at(1).response, OutputResponse(1));
}

void TestPredictionWorker::linksEmptyMissingAndUnknown()
{
    Rig rig;
    AddProcessor(rig.project, QStringLiteral("Amp 1"),
                 {{QStringLiteral("Out 1")}, {QStringLiteral("Out 2"), 0.0f, 10.0f, QelConst::DELAY_FEET}});
    // "Direct": the processor named as the system itself.
    AddProcessor(rig.project, QStringLiteral("Flown 1"), {{QStringLiteral("Out 1"), 1.5f}}, QEL_BEAM_TYPE_SINGLE, 5);
    const QVector3D at(0, 0, 8);
    rig.AddArray(SystemKind::Flown, QStringLiteral("Flown 1"),
                 {{rig.box, QStringLiteral("Direct"), QStringLiteral("Out 1")},
                  {rig.box, QString(), QString()},
                  {rig.box, QStringLiteral("Select Processor"), QStringLiteral("Out 1")},
                  {rig.box, QStringLiteral("Amp 1"), QStringLiteral("Out 9")},
                  {QStringLiteral("No Such Model"), QStringLiteral("Amp 1"), QStringLiteral("Out 1")},
                  {rig.box, QStringLiteral("Amp 1"), QStringLiteral("Out 2")},
                  {rig.box, QStringLiteral("Nowhere"), QStringLiteral("Out 1")}},
                 at);
    QelPredictionWorkerThread worker;
    worker.SetCurrentProject(rig.project);
    QVERIFY(worker.GatherRunInputs());
    // The two unlinked cabinets (1 and 2) make nothing; the others keep
    // their own places.
    const QList<int> cabinets{0, 3, 4, 5, 6};
    QCOMPARE(int(worker.GetSpeakerTransforms().size()), cabinets.size());
    for (int s = 0; s < cabinets.size(); ++s)
        ExpectSource(worker.GetSpeakerPositions(), worker.GetSpeakerTransforms(), s, at, cabinets.at(s));
    const QelPrediction *driver = rig.project->prediction;
    QCOMPARE(driver->processorChannelDetails.size(), cabinets.size());
    ExpectRecord(driver, 0, {"Flown 1", "Out 1", 0, 0.0, 1.5, false, true, "Flown 1"});
    // A processor lacking the channel, and one the project lacks: neutral.
    ExpectRecord(driver, 1, {"Amp 1", "Out 9", -1, 0.0, 0.0, false, false, "Flown 1"});
    // An unknown model is no grid: linked like any cabinet.
    ExpectRecord(driver, 2, {"Amp 1", "Out 1", 1, 0.0, 0.0, false, true, "Flown 1"});
    // Ten feet of delay, in milliseconds.
    ExpectRecord(driver, 3,
                 {"Amp 1", "Out 2", 2, double(QelMathUtils::ConvertFeetToMilliseconds(10.0f)), 0.0, false, true,
                  "Flown 1"});
    // 0.88811 ms per foot.
    QVERIFY(Near(driver->processorChannelDetails.at(3).delay, 8.8811, 1e-4));
    ExpectRecord(driver, 4, {"Nowhere", "Out 1", -1, 0.0, 0.0, false, false, "Flown 1"});
    QCOMPARE(driver->processorChannelDetails.at(1).isDIPolarityNormal, false);
    QCOMPARE(driver->processorChannelResponses.size(), 3);
    QCOMPARE(driver->processorChannelResponses.at(0).response, OutputResponse(5));
}

void TestPredictionWorker::groupMembersOnceWithTheirPlacement()
{
    Rig rig;
    AddProcessor(rig.project, QStringLiteral("Amp 1"), {{QStringLiteral("Out 1")}, {QStringLiteral("Out 2")}});
    const QVector3D atA(1, 0, 5), atB(-1, 0, 5);
    QelSystemObject *a = rig.AddArray(SystemKind::Flown, QStringLiteral("Flown A"),
                                      {{rig.box, QStringLiteral("Amp 1"), QStringLiteral("Out 1")}}, atA);
    QelSystemObject *b = rig.AddArray(SystemKind::Flown, QStringLiteral("Flown B"),
                                      {{rig.box, QStringLiteral("Amp 1"), QStringLiteral("Out 2")}}, atB);
    for (QelSystemObject *o : {a, b})
        o->SetInput(Box(0, 1, 0, 1, 0, 1));
    auto *group = static_cast<QelObjectAssembly *>(QelObjectFactory::CreateObject(QEL_GROUPED_SYSTEM_OBJECT, false));
    group->AddObjects({a, b});
    QVERIFY(a->IsGrouped() && b->IsGrouped());
    vtkNew<vtkTransform> placement;
    placement->Translate(0, 4, 0);
    placement->RotateZ(90);
    group->SetTransform(placement, false);
    rig.first->InsertObject(group);

    for (bool selected : {false, true}) {
        rig.project->setPickedIdList(selected ? QList<QString>{group->GetObjectGUID()} : QList<QString>());
        QelPredictionWorkerThread worker;
        worker.SetCurrentProject(rig.project);
        QVERIFY(worker.GatherRunInputs());
        // Each member once, through its group, placed by the group.
        QCOMPARE(int(worker.GetSpeakerTransforms().size()), 2);
        ExpectSource(worker.GetSpeakerPositions(), worker.GetSpeakerTransforms(), 0, atA, 0, placement);
        ExpectSource(worker.GetSpeakerPositions(), worker.GetSpeakerTransforms(), 1, atB, 0, placement);
        QCOMPARE(rig.project->prediction->processorChannelDetails.size(), 2);
        QCOMPARE(rig.project->prediction->processorChannelDetails.at(0).speakerName, QStringLiteral("Flown A"));
        QCOMPARE(rig.project->prediction->processorChannelDetails.at(1).speakerName, QStringLiteral("Flown B"));
    }
    rig.first->RemoveObjectWithID(group->GetObjectGUID());
    delete group;
}

void TestPredictionWorker::hiddenLayersAndClipboardCopies()
{
    Rig rig;
    AddProcessor(rig.project, QStringLiteral("Amp 1"), {{QStringLiteral("Out 1")}});
    const QVector3D shown(0, 0, 6), hidden(5, 5, 6);
    QelSystemObject *visible = rig.AddArray(SystemKind::Flown, QStringLiteral("Shown"),
                                            {{rig.box, QStringLiteral("Amp 1"), QStringLiteral("Out 1")}}, shown);
    QelSystemObject *away = rig.AddArray(SystemKind::Flown, QStringLiteral("Hidden"),
                                         {{rig.box, QStringLiteral("Amp 1"), QStringLiteral("Out 1")}}, hidden,
                                         rig.second);
    QelSystemObject *copy = rig.AddArray(SystemKind::Flown, QStringLiteral("Copy"),
                                         {{rig.box, QStringLiteral("Amp 1"), QStringLiteral("Out 1")}}, shown);
    copy->SetInClipboard(true);
    rig.second->SetLayerVisibility(false, false, false, std::string());
    QVERIFY(!rig.second->GetLayerVisibility());

    {
        // The whole project: the hidden layer and the clipboard copy stay out.
        QelPredictionWorkerThread worker;
        worker.SetCurrentProject(rig.project);
        QVERIFY(worker.GatherRunInputs());
        QCOMPARE(int(worker.GetSpeakerTransforms().size()), 1);
        ExpectSource(worker.GetSpeakerPositions(), worker.GetSpeakerTransforms(), 0, shown, 0);
    }
    {
        // Selected: the hidden one is taken; the copy still contributes nothing.
        rig.project->setPickedIdList({away->GetObjectGUID(), copy->GetObjectGUID()});
        QelPredictionWorkerThread worker;
        worker.SetCurrentProject(rig.project);
        QVERIFY(worker.GatherRunInputs());
        QCOMPARE(int(worker.GetSpeakerTransforms().size()), 1);
        ExpectSource(worker.GetSpeakerPositions(), worker.GetSpeakerTransforms(), 0, hidden, 0);
    }
    {
        // A selection without a loudspeaker falls back to the visible layers.
        rig.project->setPickedIdList({copy->GetObjectGUID(), QStringLiteral("{no-such-object}")});
        QelPredictionWorkerThread worker;
        worker.SetCurrentProject(rig.project);
        QVERIFY(worker.GatherRunInputs());
        QCOMPARE(int(worker.GetSpeakerTransforms().size()), 1);
        ExpectSource(worker.GetSpeakerPositions(), worker.GetSpeakerTransforms(), 0, shown, 0);
    }
    Q_UNUSED(visible);
}

void TestPredictionWorker::storedCursorsStayPut()
{
    Rig rig;
    rig.AddLinkedFlown();
    rig.AddArray(SystemKind::Flown, QStringLiteral("Flown 2"), {{rig.box, "Amp 1", "Out 1"}}, QVector3D(3, 0, 5));
    QelLayerManager *layers = rig.project->layerManager;
    const std::vector<QelLayer *> order = layers->GetLayerList();
    QVERIFY(order.size() >= 2);
    const std::vector<QelObject *> objects = rig.first->GetObjectList();
    QCOMPARE(int(objects.size()), 2);
    // A walk of the GUI stands on the first layer and the first object...
    QCOMPARE(layers->GetFirstLayer(), order[0]);
    QCOMPARE(rig.first->GetFirstObject(), objects[0]);
    QelPredictionWorkerThread worker;
    worker.SetCurrentProject(rig.project);
    QVERIFY(worker.GatherRunInputs());
    QCOMPARE(int(worker.GetSpeakerTransforms().size()), 2);
    // ...and goes on from there after the gathering.
    QCOMPARE(layers->GetNextLayer(), order[1]);
    QCOMPARE(rig.first->GetNextObject(), objects[1]);
}

void TestPredictionWorker::columnsOnSplitBeamsShareTheirChannels()
{
    Rig rig;
    QVERIFY(!rig.column.isEmpty());
    QVERIFY(QelRigConstraintsHash::getRigConstraints(rig.column));
    AddProcessor(rig.project, QStringLiteral("Beams"),
                 {{QStringLiteral("Output Channel 1")}, {QStringLiteral("Output Channel 2"), -3.0f, 1.0f},
                  {QStringLiteral("Output Channel 3"), -9.0f, 4.0f}},
                 QEL_BEAM_TYPE_TOP_SPLIT);
    const QVector3D at1(0, 0, 3), at2(4, 0, 3);
    QelSystemObject *c1 = rig.AddArray(SystemKind::Column, QStringLiteral("Column 1"), {{rig.column, "Beams", "N/A"}}, at1);
    QelSystemObject *c2 = rig.AddArray(SystemKind::Column, QStringLiteral("Column 2"), {{rig.column, "Beams", "N/A"}}, at2);
    // Picked in this order (a layer keeps its objects by identity).
    rig.project->setPickedIdList({c1->GetObjectGUID(), c2->GetObjectGUID()});
    QelPredictionWorkerThread worker;
    worker.SetCurrentProject(rig.project);
    QVERIFY(worker.GatherRunInputs());
    // Two sources per column, the upper beam first, at one place and one frame.
    QCOMPARE(int(worker.GetSpeakerTransforms().size()), 4);
    ExpectSource(worker.GetSpeakerPositions(), worker.GetSpeakerTransforms(), 0, at1, 0);
    ExpectSource(worker.GetSpeakerPositions(), worker.GetSpeakerTransforms(), 1, at1, 0);
    ExpectSource(worker.GetSpeakerPositions(), worker.GetSpeakerTransforms(), 2, at2, 0);
    ExpectSource(worker.GetSpeakerPositions(), worker.GetSpeakerTransforms(), 3, at2, 0);
    const QelPrediction *driver = rig.project->prediction;
    QCOMPARE(driver->processorChannelDetails.size(), 4);
    // Each beam keeps its index over both columns; each index one response.
    ExpectRecord(driver, 0, {"Beams", "Upper Beam", 0, 1.0, -3.0, false, true, "Column 1"});
    ExpectRecord(driver, 1, {"Beams", "Lower Beam", 1, 4.0, -9.0, false, true, "Column 1"});
    ExpectRecord(driver, 2, {"Beams", "Upper Beam", 0, 1.0, -3.0, false, true, "Column 2"});
    ExpectRecord(driver, 3, {"Beams", "Lower Beam", 1, 4.0, -9.0, false, true, "Column 2"});
    QCOMPARE(driver->processorChannelResponses.size(), 2);
    QCOMPARE(driver->processorChannelResponses.at(0).response, OutputResponse(1));
    QCOMPARE(driver->processorChannelResponses.at(1).response, OutputResponse(2));
}

void TestPredictionWorker::splitBeamOfOneElementPairsPerElement()
{
    // One element of a multi-element system on split beams: only that
    // element's source is entered twice.
    Rig rig;
    AddProcessor(rig.project, QStringLiteral("Beams"),
                 {{QStringLiteral("Output Channel 1")}, {QStringLiteral("Output Channel 2")},
                  {QStringLiteral("Output Channel 3")}},
                 QEL_BEAM_TYPE_BOTTOM_SPLIT);
    AddProcessor(rig.project, QStringLiteral("Amp 1"), {{QStringLiteral("Out 1")}}, QEL_BEAM_TYPE_SINGLE, 7);
    const QVector3D at(0, 2, 9);
    rig.AddArray(SystemKind::Flown, QStringLiteral("Flown 1"),
                 {{rig.box, "Amp 1", "Out 1"}, {rig.column, "Beams", "N/A"}, {rig.box, "Amp 1", "Out 1"}}, at);
    QelPredictionWorkerThread worker;
    worker.SetCurrentProject(rig.project);
    QVERIFY(worker.GatherRunInputs());
    QCOMPARE(worker.GetElementRecordCounts(), (QVector<int>{1, 2, 1}));
    QCOMPARE(int(worker.GetSpeakerTransforms().size()), 4);
    const int cabinetOf[4] = {0, 1, 1, 2};
    for (int s = 0; s < 4; ++s)
        ExpectSource(worker.GetSpeakerPositions(), worker.GetSpeakerTransforms(), s, at, cabinetOf[s]);
    const QelPrediction *driver = rig.project->prediction;
    QCOMPARE(driver->processorChannelDetails.at(1).outputChannel, QStringLiteral("Upper Beam"));
    QCOMPARE(driver->processorChannelDetails.at(2).outputChannel, QStringLiteral("Lower Beam"));
    QCOMPARE(driver->processorChannelDetails.at(3).responseIndex, 0);
}

void TestPredictionWorker::columnThroughAnotherProcessorsOutput_data()
{
    QTest::addColumn<int>("beams");
    QTest::newRow("single beam") << int(QEL_BEAM_TYPE_SINGLE);
    QTest::newRow("split beams") << int(QEL_BEAM_TYPE_TOP_SPLIT);
}

// Columns of two column systems fed through one output of another processor,
// each also passing the beams of the processor named as its system, and a
// plain cabinet on the same output: each column system's product is its own
// channel, shared by its elements; the plain cabinet keeps the output's own.
void TestPredictionWorker::columnThroughAnotherProcessorsOutput()
{
    QFETCH(int, beams);
    const bool split = beams != QEL_BEAM_TYPE_SINGLE;
    Rig rig;
    QVERIFY(!rig.column.isEmpty());
    AddProcessor(rig.project, QStringLiteral("Amp 1"), {{QStringLiteral("Out 1"), -4.0f, 2.0f}});
    // The beam processors: outputs 1-3 are the single, upper and lower beams.
    const QList<Output> beamOutputs{{QStringLiteral("Output Channel 1")}, {QStringLiteral("Output Channel 2")},
                                    {QStringLiteral("Output Channel 3")}};
    AddProcessor(rig.project, QStringLiteral("Column 1"), beamOutputs, QEL_BEAM_TYPE(beams), 10);
    AddProcessor(rig.project, QStringLiteral("Column 2"), beamOutputs, QEL_BEAM_TYPE(beams), 20);
    const QVector3D at1(0, 0, 3), at2(4, 0, 3), at3(8, 0, 6);
    QelSystemObject *c1 = rig.AddArray(SystemKind::Column, QStringLiteral("Column 1"),
                                       {{rig.column, "Amp 1", "Out 1"}, {rig.column, "Amp 1", "Out 1"}}, at1);
    QelSystemObject *c2 =
        rig.AddArray(SystemKind::Column, QStringLiteral("Column 2"), {{rig.column, "Amp 1", "Out 1"}}, at2);
    QelSystemObject *plain =
        rig.AddArray(SystemKind::Flown, QStringLiteral("Flown 1"), {{rig.box, "Amp 1", "Out 1"}}, at3);
    rig.project->setPickedIdList({c1->GetObjectGUID(), c2->GetObjectGUID(), plain->GetObjectGUID()});
    QelPredictionWorkerThread worker;
    worker.SetCurrentProject(rig.project);
    QVERIFY(worker.GatherRunInputs());

    const int perColumn = split ? 2 : 1;
    QCOMPARE(int(worker.GetSpeakerTransforms().size()), 3 * perColumn + 1);
    // Source order: column 1's two elements, column 2's, the plain cabinet;
    // with split beams each column element twice, the upper beam first.
    // (Column element 1 is oriented as the column's first: placement is not
    // what this case is about.)
    int s = 0;
    for (int k = 0; k < perColumn; ++k)
        ExpectSource(worker.GetSpeakerPositions(), worker.GetSpeakerTransforms(), s++, at1, 0);
    s += perColumn;
    for (int k = 0; k < perColumn; ++k)
        ExpectSource(worker.GetSpeakerPositions(), worker.GetSpeakerTransforms(), s++, at2, 0);
    ExpectSource(worker.GetSpeakerPositions(), worker.GetSpeakerTransforms(), s++, at3, 0);

    const QelPrediction *driver = rig.project->prediction;
    QCOMPARE(driver->processorChannelDetails.size(), 3 * perColumn + 1);
    // Every record carries the output's own settings, whatever the beams.
    const QStringList systems{"Column 1", "Column 1", "Column 2"};
    s = 0;
    for (int element = 0; element < 3; ++element) {
        const int firstIndex = element < 2 ? 0 : perColumn;
        for (int k = 0; k < perColumn; ++k)
            ExpectRecord(driver, s++, {"Amp 1", "Out 1", firstIndex + k, 2.0, -4.0, false, true, systems.at(element)});
    }
    ExpectRecord(driver, s, {"Amp 1", "Out 1", 2 * perColumn, 2.0, -4.0, false, true, "Flown 1"});
    // One response per index: the output's times the beam's, per column system.
    QCOMPARE(driver->processorChannelResponses.size(), 2 * perColumn + 1);
    auto product = [](int beamOutput) {
        ResponsePredictionWorker r = OutputResponse(0);
        const ResponsePredictionWorker beam = OutputResponse(beamOutput);
        for (int b = 0; b < r.size(); ++b)
            r[b] *= beam[b];
        return r;
    };
    const QList<int> beamOutputsUsed = split ? QList<int>{11, 12, 21, 22} : QList<int>{10, 20};
    for (int i = 0; i < beamOutputsUsed.size(); ++i)
        QCOMPARE(driver->processorChannelResponses.at(i).response, product(beamOutputsUsed.at(i)));
    QCOMPARE(driver->processorChannelResponses.last().response, OutputResponse(0));
}

void TestPredictionWorker::microphonePositions()
{
    Rig rig;
    rig.AddLinkedFlown();
    {
        // None chosen: two units beyond the far corner of the venue limits.
        rig.project->SetCurrentMicrophoneName(QStringLiteral("Select Microphone"));
        QelPredictionWorkerThread worker;
        worker.SetCurrentProject(rig.project);
        QVERIFY(worker.GatherRunInputs());
        double box[6];
        rig.project->gridLimits->GetVenueBox(box);
        QCOMPARE(worker.GetMicPositions(),
                 (QVector<double>{double(float(box[1] + 2)), double(float(box[3] + 2)), double(float(box[5] + 2))}));
    }
    QelMicrophone *m1 = nullptr;
    QelMicrophone *m2 = nullptr;
    QelSystemObject *o1 = rig.AddMicrophone(QStringLiteral("Mic 1"), &m1, 1.5f, 2.5f, 1.2f);
    QelSystemObject *o2 = rig.AddMicrophone(QStringLiteral("Mic 2"), &m2, -4.0f, 3.0f, 1.7f);
    {
        rig.project->SetCurrentMicrophoneName(QStringLiteral("Mic 1"));
        QelPredictionWorkerThread worker;
        worker.SetCurrentProject(rig.project);
        QVERIFY(worker.GatherRunInputs());
        QCOMPARE(worker.GetMicPositions(), (QVector<double>{1.5, 2.5, double(1.2f)}));
    }
    {
        // A composite microphone: its members' positions, in member order.
        QelMicrophone *k = nullptr;
        rig.AddMicrophone(QStringLiteral("K 1"), &k, 9.0f, 9.0f, 9.0f);
        k->isKMic = true;
        k->kMicMembers = {o2, nullptr, o1};
        rig.project->SetCurrentMicrophoneName(QStringLiteral("K 1"));
        QelPredictionWorkerThread worker;
        worker.SetCurrentProject(rig.project);
        QVERIFY(worker.GatherRunInputs());
        QCOMPARE(worker.GetMicPositions(), (QVector<double>{-4.0, 3.0, double(1.7f), 1.5, 2.5, double(1.2f)}));
    }
}

void TestPredictionWorker::runHandsOverWhatWasGathered()
{
    Rig rig;
    QelDeviceConfigurationSettings *amp =
        AddProcessor(rig.project, QStringLiteral("Amp 1"), {{QStringLiteral("Out 1"), -2.0f, 3.0f}});
    const QVector3D at(1, 1, 7);
    QelSystemObject *flown = rig.AddArray(SystemKind::Flown, QStringLiteral("Flown 1"),
                                          {{rig.box, "Amp 1", "Out 1"}, {rig.box, "Amp 1", "Out 1"}}, at);
    rig.project->projectSettings->enableReflectiveProperty = true;
    rig.project->projectSettings->groundPlaneRow = 1;
    rig.project->prediction->clearGroundPlaneData();
    for (int plane = 0; plane < 4; ++plane) {
        rig.project->prediction->setGroundPlanePredictionPosition(0.0, 0.0, plane == 1 ? 2.0 : 0.0);
        rig.project->prediction->setGroundPlanePredictionRotation(0.0, 0.0, 0.0);
    }

    ThreadRun run;
    run.worker->SetCurrentProject(rig.project);
    run.worker->SetIsPressureMapPredictionRequired(false);
    QVERIFY(run.worker->GatherRunInputs());
    // Edits after the gathering reach no part of the run.
    flown->GetTransform()->Translate(50, 0, 0);
    flown->GetTransform()->Update();
    amp->getOutputProcessing()->GetChannelAt(0)->getChannelSettings()->setDelay(99.0f);
    amp->getOutputProcessing()->GetChannelAt(0)->processorResponse = OutputResponse(40);
    rig.project->projectSettings->groundPlaneRow = 0;
    QVERIFY(run.RunToEnd());

    // No directivity files here: the driver fails at the microphones, and
    // says why, before the end.
    QCOMPARE(run.window.events, (QStringList{"Started", "ErrorMessage", "Finished"}));
    QVERIFY2(run.window.messages.value(0).contains(QStringLiteral("speaker file is not found.")),
             qPrintable(run.window.messages.value(0)));
    QelCalculation *calc = QelCalculation::GetInstance();
    QCOMPARE(calc->speakerPositions->size(), 6);
    QCOMPARE(int(calc->speakerTransforms.size()), 2);
    for (int s = 0; s < 2; ++s)
        ExpectSource(*calc->speakerPositions, calc->speakerTransforms, s, at, s);
    const QelPrediction *driver = rig.project->prediction;
    ExpectRecord(driver, 1, {"Amp 1", "Out 1", 0, 3.0, -2.0, false, true, "Flown 1"});
    QCOMPARE(driver->processorChannelResponses.size(), 1);
    QCOMPARE(driver->processorChannelResponses.at(0).response, OutputResponse(0));
    // The mirror sources of the gathered plane (z = 2): z' = 4 - z.
    QCOMPARE(calc->virtualSpeakerPositions->size(), 6);
    for (int s = 0; s < 2; ++s) {
        QVERIFY(Near(calc->virtualSpeakerPositions->at(3 * s), calc->speakerPositions->at(3 * s)));
        QVERIFY(Near(calc->virtualSpeakerPositions->at(3 * s + 2), 4.0 - calc->speakerPositions->at(3 * s + 2)));
    }
    QCOMPARE(int(calc->reflectionTransforms.size()), 2);
    QCOMPARE(calc->isKMic, false);
    QCOMPARE(calc->micPositions->size(), 3);
}

// The project holds its air in degrees Celsius and millibars whatever
// units it shows: the run hands the library 22 C and 987.65 mb as pascals
// under every pair of units.
void TestPredictionWorker::airInTheHeldUnits_data()
{
    QTest::addColumn<QString>("temperatureUnit");
    QTest::addColumn<QString>("pressureUnit");
    QTest::newRow("Celsius, millibars") << "Celcius" << "Millibars";
    QTest::newRow("Fahrenheit, kilopascals") << "Farenheit" << "Kilopascals";
    QTest::newRow("Kelvin, pascals") << "Kelvin" << "Pascals";
}

void TestPredictionWorker::airInTheHeldUnits()
{
    QFETCH(QString, temperatureUnit);
    QFETCH(QString, pressureUnit);
    Rig rig;
    rig.AddLinkedFlown();
    QelProjectSettings *settings = rig.project->projectSettings;
    settings->temperatureUnit = temperatureUnit;
    settings->pressureUnit = pressureUnit;
    settings->temperature = 22.0f;
    settings->pressure = 987.65f;
    settings->useAirAttenuation = true;
    ThreadRun run;
    run.worker->SetCurrentProject(rig.project);
    run.worker->SetIsPressureMapPredictionRequired(false);
    QVERIFY(run.worker->GatherRunInputs());
    QVERIFY(run.RunToEnd());
    const QelTeskLib *library = QelCalculation::GetInstance()->teskLib;
    QVERIFY(library);
    QCOMPARE(library->temperature, 22.0);
    QVERIFY2(qAbs(library->pressure - double(987.65f) * 100.0) < 1e-6, qPrintable(QString::number(library->pressure, 'g', 17)));
    QVERIFY(library->isEnvironmentOn);
}

void TestPredictionWorker::cancelAtEveryRunPoint_data()
{
    QTest::addColumn<int>("point");
    QTest::newRow("after gathering") << int(QelPredictionWorkerThread::AfterGathering);
    QTest::newRow("after microphones") << int(QelPredictionWorkerThread::AfterMicrophones);
    QTest::newRow("after meshing") << int(QelPredictionWorkerThread::AfterMeshing);
    QTest::newRow("before prediction") << int(QelPredictionWorkerThread::BeforePrediction);
}

void TestPredictionWorker::cancelAtEveryRunPoint()
{
    QFETCH(int, point);
    Rig rig;
    rig.AddLinkedFlown();
    QList<int> seen;
    QelPredictionWorkerThread::SetRunPointHook([&](QelPredictionWorkerThread *worker, int at) {
        seen << at;
        if (at == point)
            worker->Stop();
    });
    ThreadRun run;
    run.worker->SetCurrentProject(rig.project);
    // The microphone-only run keeps the surfaces at its start; a cancel clears them.
    run.worker->SetIsPressureMapPredictionRequired(false);
    QVERIFY(run.worker->GatherRunInputs());
    auto *surface = new QelListeningSurefaceData;
    surface->polyData = vtkPolyData::New();
    rig.project->prediction->AddListeningSurfaceData(surface);
    QVERIFY(run.RunToEnd());
    QCOMPARE(run.window.events, (QStringList{"Started", "Finished"}));
    QCOMPARE(seen.last(), point);
    QCOMPARE(rig.project->prediction->GetNumberOfListeningSurfaces(), 0);
}

void TestPredictionWorker::exceptionAtEveryRunPoint_data()
{
    cancelAtEveryRunPoint_data();
}

void TestPredictionWorker::exceptionAtEveryRunPoint()
{
    QFETCH(int, point);
    Rig rig;
    rig.AddLinkedFlown();
    QelPredictionWorkerThread::SetRunPointHook([&](QelPredictionWorkerThread *, int at) {
        if (at == point)
            throw std::runtime_error("broken step");
    });
    ThreadRun run;
    run.worker->SetCurrentProject(rig.project);
    run.worker->SetIsPressureMapPredictionRequired(true);
    QVERIFY(run.worker->GatherRunInputs());
    // A surface meshed before the broken step must not outlive the run.
    auto *surface = new QelListeningSurefaceData;
    surface->polyData = vtkPolyData::New();
    rig.project->prediction->AddListeningSurfaceData(surface);
    LogTail log;
    log.open();
    // Without debug lines: what remains is written at level 0 or 1.
    QelUISettings::GetInstance()->SetEnableDebugLogs(false);
    QVERIFY(run.RunToEnd());
    // Reported, then ended once.
    QCOMPARE(run.window.events, (QStringList{"Started", "ErrorMessage", "Finished"}));
    QVERIFY(!run.window.messages.value(0).isEmpty());
    QCOMPARE(rig.project->prediction->GetNumberOfListeningSurfaces(), 0);
    const QStringList lines = log.messages();
    QVERIFY2(lines.contains(QStringLiteral("Exception occured in QelPredictionWorkerThread::PredictionThreadStart")),
             qPrintable(lines.join(QLatin1Char('\n'))));
    QVERIFY2(lines.contains(QStringLiteral("Prediction stopped: broken step")), qPrintable(lines.join(QLatin1Char('\n'))));
    QVERIFY(!QelPredictionProgressUpdater::predictorThread.load());
    QVERIFY(!QelPredictionProgressUpdater::instance);
}

void TestPredictionWorker::nothingToPredictEndsQuietly()
{
    Rig rig;
    rig.AddArray(SystemKind::Flown, QStringLiteral("Flown 1"), {{rig.box, "Select Processor", "Select Channel"}},
                 QVector3D(0, 0, 5));
    ThreadRun run;
    run.worker->SetCurrentProject(rig.project);
    QVERIFY(!run.worker->GatherRunInputs());
    QVERIFY(run.RunToEnd());
    QCOMPARE(run.window.events, (QStringList{"Started", "Finished"}));
    {
        // A worker started without its inputs ends at once, too.
        ThreadRun bare;
        QVERIFY(bare.RunToEnd());
        QCOMPARE(bare.window.events, (QStringList{"Started", "Finished"}));
    }
}

void TestPredictionWorker::exceptionWhileGatheringEndsTheRun()
{
    Rig rig;
    rig.AddLinkedFlown();
    QelPredictionWorkerThread::SetGatheringHook(
        [](QelPredictionWorkerThread *) { throw std::runtime_error("broken gathering"); });
    ThreadRun run;
    run.worker->SetCurrentProject(rig.project);
    LogTail log;
    log.open();
    QelUISettings::GetInstance()->SetEnableDebugLogs(false);
    // Caught where it happened: the caller gets false, not the exception.
    QVERIFY(!run.worker->GatherRunInputs());
    QVERIFY(run.worker->GetSpeakerPositions().isEmpty());
    QVERIFY(run.worker->GetSpeakerTransforms().empty());
    const QStringList lines = log.messages();
    QVERIFY2(lines.contains(QStringLiteral(
                 "Exception occured in QelPredictionWorkerThread::GatherRunInputs: broken gathering")),
             qPrintable(lines.join(QLatin1Char('\n'))));
    // A run started anyway reports it and ends once.
    QVERIFY(run.RunToEnd());
    QCOMPARE(run.window.events, (QStringList{"Started", "ErrorMessage", "Finished"}));
    QVERIFY(!run.window.messages.value(0).isEmpty());
}

namespace {

// Directivity files of the product line's first two models, in the
// development data folder, for the runs whose driver is to succeed.
using predictable::InstalledModels;

vtkPolyData *ListeningPoints()
{
    vtkPolyData *poly = vtkPolyData::New();
    vtkNew<vtkPoints> points;
    points->InsertNextPoint(6, 0, 0);
    points->InsertNextPoint(6, 3, 0);
    points->InsertNextPoint(9, -2, 1);
    poly->SetPoints(points);
    return poly;
}

} // namespace

void TestPredictionWorker::runThatSucceedsKeepsItsSurfaces()
{
    InstalledModels installed;
    QVERIFY(!installed.folder.isEmpty());
    const QString model = installed.models.name[0];
    QVERIFY(!QelProcessorLinks::IsRiggingFrame(model));
    Rig rig;
    AddProcessor(rig.project, QStringLiteral("Amp 1"), {{QStringLiteral("Out 1")}});
    rig.AddArray(SystemKind::Flown, QStringLiteral("Flown 1"), {{model, "Amp 1", "Out 1"}}, QVector3D(0, 0, 4));
    ThreadRun run;
    run.worker->SetCurrentProject(rig.project);
    run.worker->SetIsPressureMapPredictionRequired(false);
    QVERIFY(run.worker->GatherRunInputs());
    auto *surface = new QelListeningSurefaceData;
    surface->polyData = ListeningPoints();
    rig.project->prediction->AddListeningSurfaceData(surface);
    QVERIFY(run.RunToEnd());
    QCOMPARE(run.window.events, (QStringList{"Started", "Finished"}));
    QVERIFY(run.window.messages.isEmpty());
    QVERIFY(rig.project->prediction->isFrequencyResponseCalculated);
    // A microphone-only run leaves the surfaces of the last map alone.
    QCOMPARE(rig.project->prediction->GetNumberOfListeningSurfaces(), 1);
    QCOMPARE(rig.project->prediction->GetListeningSurfaceData(0), surface);
    // The progress relay is let go at the end.
    QVERIFY(!QelPredictionProgressUpdater::predictorThread.load());
    QVERIFY(!QelPredictionProgressUpdater::instance);
}

void TestPredictionWorker::cancelAfterTheDriversLastPollEndsAsCancelled()
{
    InstalledModels installed;
    QVERIFY(!installed.folder.isEmpty());
    Rig rig;
    AddProcessor(rig.project, QStringLiteral("Amp 1"), {{QStringLiteral("Out 1")}});
    rig.AddArray(SystemKind::Flown, QStringLiteral("Flown 1"), {{installed.models.name[0], "Amp 1", "Out 1"}},
                 QVector3D(0, 0, 4));
    ThreadRun run;
    run.worker->SetCurrentProject(rig.project);
    run.worker->SetIsPressureMapPredictionRequired(true);
    QVERIFY(run.worker->GatherRunInputs());
    auto *surface = new QelListeningSurefaceData;
    surface->polyData = ListeningPoints();
    rig.project->prediction->AddListeningSurfaceData(surface);
    // The map's last progress comes after its last look at the cancel: the
    // driver finishes, the run must still end as cancelled.
    QelPredictionWorkerThread *worker = run.worker;
    QObject::connect(
        worker, &QelPredictionWorkerThread::Progress, worker,
        [worker](double value, const QString &) {
            if (value >= 100.0)
                worker->Stop();
        },
        Qt::DirectConnection);
    QVERIFY(run.RunToEnd());
    QVERIFY(rig.project->prediction->isPressureMapCalculated);
    QCOMPARE(run.window.events, (QStringList{"Started", "Finished"}));
    QCOMPARE(rig.project->prediction->GetNumberOfListeningSurfaces(), 0);
    // The map gave the surface (which had no vertex cells) cells of its own,
    // not VTK's shared empty array that every other poly data reads.
    vtkNew<vtkPolyData> fresh;
    QCOMPARE(fresh->GetVerts()->GetNumberOfCells(), vtkIdType(0));
}

void TestPredictionWorker::runMeshesAndMapsItsListeningSurface_data()
{
    // A project never saved has no mesh folder yet: the run makes it.
    QTest::addColumn<bool>("folderExists");
    QTest::newRow("mesh folder there") << true;
    QTest::newRow("mesh folder missing") << false;
}

void TestPredictionWorker::runMeshesAndMapsItsListeningSurface()
{
    QFETCH(bool, folderExists);
    InstalledModels installed;
    QVERIFY(!installed.folder.isEmpty());
    QTemporaryDir work;
    Rig rig;
    const QString workingFolder = work.filePath(QStringLiteral("Project 1"));
    rig.project->workingFolder = workingFolder;
    const QString meshFolder = QelProject::MeshFolderFor(workingFolder);
    if (folderExists)
        QVERIFY(QDir().mkpath(meshFolder));
    AddProcessor(rig.project, QStringLiteral("Amp 1"), {{QStringLiteral("Out 1")}});
    rig.AddArray(SystemKind::Flown, QStringLiteral("Flown 1"), {{installed.models.name[0], "Amp 1", "Out 1"}},
                 QVector3D(0, 0, 4));
    auto *floor = new MeshCuboid;
    floor->SetMeshFolder(meshFolder);
    floor->SetFaceAsListeningSurface(5, 1, 1.2, true, false);
    floor->SetLayer(rig.first);
    rig.first->InsertObject(floor);
    ThreadRun run;
    run.worker->SetCurrentProject(rig.project);
    run.worker->SetSizeOfTriangle(0.8);
    run.worker->SetIsPressureMapPredictionRequired(true);
    QVERIFY(run.worker->GatherRunInputs());
    QVERIFY(run.RunToEnd());
    QCOMPARE(run.window.events, (QStringList{"Started", "Finished"}));
    // The face meshed by the run, its file kept for the next, and every
    // point of it given a level.
    QVERIFY(floor->GetIsMeshed());
    QVERIFY(QFileInfo::exists(QelProject::MeshFilePath(floor->GetMeshPath(), floor->GetObjectGUID(), 5)));
    QelPrediction *driver = rig.project->prediction;
    QVERIFY(driver->isPressureMapCalculated);
    QCOMPARE(driver->GetNumberOfListeningSurfaces(), 1);
    const QelListeningSurefaceData *surface = driver->GetListeningSurfaceData(0);
    QCOMPARE(surface->objectId, floor->GetObjectGUID());
    QCOMPARE(surface->faceId, 5);
    QVERIFY(surface->polyData->GetNumberOfPoints() > 3);
    vtkDataArray *levels = surface->polyData->GetPointData()->GetScalars();
    QVERIFY(levels);
    QCOMPARE(levels->GetNumberOfTuples(), surface->polyData->GetNumberOfPoints());
}

void TestPredictionWorker::waitsForTheMeshThread()
{
    Rig rig;
    rig.AddLinkedFlown();
    QList<int> seen;
    QelPredictionWorkerThread::SetRunPointHook([&](QelPredictionWorkerThread *worker, int at) {
        seen << at;
        worker->Stop();
    });
    QelPredictionWorkerThread::workerThreadUnblock = false;
    ThreadRun run;
    run.worker->SetCurrentProject(rig.project);
    QVERIFY(run.worker->GatherRunInputs());
    QSignalSpy started(&run.window, &WindowStandIn::runEnded);
    run.thread.start();
    // Started arrives; the run itself waits.
    QTRY_COMPARE_WITH_TIMEOUT(run.window.events, QStringList{"Started"}, 30000);
    QVERIFY(seen.isEmpty());
    // The mesh thread has gone: the window starts the slot again.
    QelPredictionWorkerThread::workerThreadUnblock = true;
    emit run.window.meshThreadDeletedSuccessfully();
    QVERIFY(started.wait(60000));
    QVERIFY(run.Drain());
    QCOMPARE(run.window.events, (QStringList{"Started", "Finished"}));
    QCOMPARE(seen, QList<int>{int(QelPredictionWorkerThread::AfterGathering)});
}

void TestPredictionWorker::groundPlanePose_data()
{
    QTest::addColumn<QVector<double>>("pose");  // x, y, z, rx, ry, rz
    QTest::addColumn<QVector<double>>("point");
    QTest::addColumn<QVector<double>>("image");
    QTest::newRow("identity") << QVector<double>{0, 0, 0, 0, 0, 0} << QVector<double>{1, 2, 3}
                              << QVector<double>{1, 2, 3};
    QTest::newRow("translation") << QVector<double>{1, -2, 3, 0, 0, 0} << QVector<double>{1, 1, 1}
                                 << QVector<double>{2, -1, 4};
    // About x by 90: (x, y, z) -> (x, -z, y).
    QTest::newRow("about x") << QVector<double>{0, 0, 0, 90, 0, 0} << QVector<double>{1, 2, 3}
                             << QVector<double>{1, -3, 2};
    // About y by 90: (x, y, z) -> (z, y, -x).
    QTest::newRow("about y") << QVector<double>{0, 0, 0, 0, 90, 0} << QVector<double>{1, 2, 3}
                             << QVector<double>{3, 2, -1};
    // About z by 90: (x, y, z) -> (-y, x, z).
    QTest::newRow("about z") << QVector<double>{0, 0, 0, 0, 0, 90} << QVector<double>{1, 2, 3}
                             << QVector<double>{-2, 1, 3};
    // x first, then z (fixed axes), then the translation: (1, 2, 3) -> x:
    // (1, -3, 2) -> z: (3, 1, 2) -> + (10, 0, 0).
    QTest::newRow("x then z, moved") << QVector<double>{10, 0, 0, 90, 0, 90} << QVector<double>{1, 2, 3}
                                     << QVector<double>{13, 1, 2};
    // x, then y: (1, 2, 3) -> (1, -3, 2) -> (2, -3, -1).
    QTest::newRow("x then y") << QVector<double>{0, 0, 0, 90, 90, 0} << QVector<double>{1, 2, 3}
                              << QVector<double>{2, -3, -1};
}

void TestPredictionWorker::groundPlanePose()
{
    QFETCH(QVector<double>, pose);
    QFETCH(QVector<double>, point);
    QFETCH(QVector<double>, image);
    // The pose is plane 2's; the others are set apart.
    QList<double> positions{9, 9, 9, 8, 8, 8, pose[0], pose[1], pose[2]};
    QList<double> rotations{45, 0, 0, 0, 45, 0, pose[3], pose[4], pose[5]};
    vtkNew<vtkTransform> t;
    QVERIFY(QelPredictionWorkerThread::GroundPlanePose(positions, rotations, 2, t));
    double out[3];
    t->TransformPoint(point.constData(), out);
    for (int k = 0; k < 3; ++k)
        QVERIFY2(Near(out[k], image[k], 1e-9), qPrintable(QStringLiteral("%1 %2 %3").arg(out[0]).arg(out[1]).arg(out[2])));
    // Lists that stop short of the index: the identity, never NaN.
    QVERIFY(!QelPredictionWorkerThread::GroundPlanePose(positions, rotations, 3, t));
    t->TransformPoint(point.constData(), out);
    for (int k = 0; k < 3; ++k)
        QCOMPARE(out[k], point[k]);
}

void TestPredictionWorker::mirrorSourcesOfTheGroundPlane_data()
{
    QTest::addColumn<QVector<double>>("pose");   // x, y, z, rx, ry, rz of the selected plane
    QTest::addColumn<QVector<double>>("source"); // where the single source stands
    QTest::addColumn<QVector<double>>("mirror"); // its mirror source
    QTest::addColumn<QVector<double>>("normal"); // the plane's normal
    QTest::newRow("identity") << QVector<double>{0, 0, 0, 0, 0, 0} << QVector<double>{1, 2, 3}
                              << QVector<double>{1, 2, -3} << QVector<double>{0, 0, -1};
    QTest::newRow("lifted") << QVector<double>{0, 0, 2, 0, 0, 0} << QVector<double>{0, 0, 5}
                            << QVector<double>{0, 0, -1} << QVector<double>{0, 0, -1};
    // About x by 90: the plane y = 0, normal (0, 1, 0).
    QTest::newRow("about x") << QVector<double>{0, 0, 0, 90, 0, 0} << QVector<double>{1, 2, 3}
                             << QVector<double>{1, -2, 3} << QVector<double>{0, 1, 0};
    // About y by 90 through (0, 0, 1): the plane x = 0, normal (-1, 0, 0).
    QTest::newRow("about y") << QVector<double>{0, 0, 1, 0, 90, 0} << QVector<double>{4, 2, 3}
                             << QVector<double>{-4, 2, 3} << QVector<double>{-1, 0, 0};
    // About x, then z, through (3, 4, 5): the plane x = 3, normal (-1, 0, 0).
    QTest::newRow("about x and z, moved") << QVector<double>{3, 4, 5, 90, 0, 90} << QVector<double>{7, 1, 2}
                                          << QVector<double>{-1, 1, 2} << QVector<double>{-1, 0, 0};
    // About z alone: still the floor.
    QTest::newRow("about z") << QVector<double>{0, 0, -1, 0, 0, 30} << QVector<double>{2, 2, 1}
                             << QVector<double>{2, 2, -3} << QVector<double>{0, 0, -1};
}

void TestPredictionWorker::mirrorSourcesOfTheGroundPlane()
{
    QFETCH(QVector<double>, pose);
    QFETCH(QVector<double>, source);
    QFETCH(QVector<double>, mirror);
    QFETCH(QVector<double>, normal);
    Rig rig;
    // A source at `source` - kHook in a cabinet that is not turned.
    rig.AddLinkedFlown(QVector3D(source[0], source[1], source[2]) - kHook);
    rig.project->projectSettings->enableReflectiveProperty = true;
    rig.project->projectSettings->groundPlaneRow = 3;
    rig.project->prediction->clearGroundPlaneData();
    for (int plane = 0; plane < 4; ++plane) {
        const bool chosen = plane == 3;
        rig.project->prediction->setGroundPlanePredictionPosition(chosen ? pose[0] : 7, chosen ? pose[1] : 7,
                                                                  chosen ? pose[2] : 7);
        rig.project->prediction->setGroundPlanePredictionRotation(chosen ? pose[3] : 10, chosen ? pose[4] : 20,
                                                                  chosen ? pose[5] : 30);
    }
    QelPredictionWorkerThread worker;
    worker.SetCurrentProject(rig.project);
    QVERIFY(worker.GatherRunInputs());
    for (int k = 0; k < 3; ++k)
        QVERIFY(Near(worker.GetSpeakerPositions().at(k), source[k]));

    double n[3], m[3];
    QCOMPARE(worker.GroundMirrorPlane(n, m), QelPredictionWorkerThread::MirrorPlaneFound);
    for (int k = 0; k < 3; ++k) {
        QVERIFY2(Near(n[k], normal[k], 1e-9), qPrintable(QStringLiteral("%1 %2 %3").arg(n[0]).arg(n[1]).arg(n[2])));
        QVERIFY(Near(m[k], pose[k], 1e-9));
    }
    QVector<double> virtualPositions;
    std::vector<vtkTransform *> reflections;
    QVERIFY(worker.AddMirrorSources(n, m, virtualPositions, reflections));
    QCOMPARE(virtualPositions.size(), 3);
    QCOMPARE(int(reflections.size()), 1);
    for (int k = 0; k < 3; ++k)
        QVERIFY2(Near(virtualPositions[k], mirror[k], 1e-9),
                 qPrintable(QStringLiteral("%1 %2 %3").arg(virtualPositions[0]).arg(virtualPositions[1]).arg(virtualPositions[2])));
    // The mirror source's transform takes the cabinet's hook to the mirror
    // position: the source's own transform first, then the mirror.
    const double hook[3] = {kHook.x(), kHook.y(), kHook.z()};
    double mapped[3];
    reflections[0]->TransformPoint(hook, mapped);
    for (int k = 0; k < 3; ++k)
        QVERIFY(Near(mapped[k], mirror[k]));
    reflections[0]->Delete();
}

void TestPredictionWorker::groundPlaneWithoutPoseGivesNoMirrors()
{
    Rig rig;
    rig.AddLinkedFlown();
    rig.project->projectSettings->enableReflectiveProperty = true;
    rig.project->projectSettings->groundPlaneRow = 2;
    rig.project->prediction->clearGroundPlaneData();
    rig.project->prediction->setGroundPlanePredictionPosition(0, 0, 0);
    rig.project->prediction->setGroundPlanePredictionRotation(0, 0, 0);
    {
        QelPredictionWorkerThread worker;
        worker.SetCurrentProject(rig.project);
        QVERIFY(worker.GatherRunInputs());
        double n[3], m[3];
        QCOMPARE(worker.GroundMirrorPlane(n, m), QelPredictionWorkerThread::MirrorPlaneNone);
        QCOMPARE(worker.ReflectiveFaceMirrorPlane({0.0f, 0.0f, 1.0f}, 0.0, n, m),
                 QelPredictionWorkerThread::MirrorPlaneNone);
        // A plane without a normal makes no mirror source either.
        const double zero[3] = {0, 0, 0}, origin[3] = {0, 0, 0};
        QVector<double> virtualPositions;
        std::vector<vtkTransform *> reflections;
        QVERIFY(worker.AddMirrorSources(zero, origin, virtualPositions, reflections));
        QVERIFY(virtualPositions.isEmpty() && reflections.empty());
    }
    // A run with that plane switched on predicts without mirrors.
    ThreadRun run;
    run.worker->SetCurrentProject(rig.project);
    QVERIFY(run.worker->GatherRunInputs());
    QVERIFY(run.RunToEnd());
    QCOMPARE(run.window.events.count(QStringLiteral("Finished")), 1);
    QVERIFY(QelCalculation::GetInstance()->virtualSpeakerPositions->isEmpty());
    QVERIFY(QelCalculation::GetInstance()->reflectionTransforms.empty());
}

void TestPredictionWorker::reflectiveFaceNormalTurnsOnly()
{
    Rig rig;
    rig.project->projectSettings->groundPlaneRow = 0;
    rig.project->prediction->clearGroundPlaneData();
    for (int plane = 0; plane < 4; ++plane) {
        rig.project->prediction->setGroundPlanePredictionPosition(0.0, 0.0, 2.0);
        rig.project->prediction->setGroundPlanePredictionRotation(90.0, 0.0, 0.0);
    }
    QelPredictionWorkerThread worker;
    worker.SetCurrentProject(rig.project);
    worker.GatherRunInputs();
    double n[3], m[3];
    // (0, 0, 1) turned about x by 90 is (0, -1, 0), whatever the translation;
    // the plane passes 0.5 back along it from the posed centre (0, 0, 2).
    QCOMPARE(worker.ReflectiveFaceMirrorPlane({0.0f, 0.0f, 3.0f}, 0.5, n, m),
             QelPredictionWorkerThread::MirrorPlaneFound);
    const double wantN[3] = {0, -1, 0}, wantM[3] = {0, 0.5, 2};
    for (int k = 0; k < 3; ++k) {
        QVERIFY2(Near(n[k], wantN[k], 1e-12), qPrintable(QStringLiteral("%1 %2 %3").arg(n[0]).arg(n[1]).arg(n[2])));
        QVERIFY(Near(m[k], wantM[k], 1e-12));
    }
    // A face without a normal gives no plane.
    QCOMPARE(worker.ReflectiveFaceMirrorPlane({}, 0.5, n, m), QelPredictionWorkerThread::MirrorPlaneNone);
    QCOMPARE(worker.ReflectiveFaceMirrorPlane({0.0f, 0.0f, 0.0f}, 0.5, n, m),
             QelPredictionWorkerThread::MirrorPlaneNone);
}

void TestPredictionWorker::reflectionTransformOfAPlane()
{
    // z = 0 with an unnormalised normal: diagonal (1, 1, -1), the plane scaled to a unit normal.
    double floor[4] = {0, 0, -4, 0};
    vtkNew<vtkTransform> t;
    QelPredictionWorkerThread::BuildReflectionTransform(floor, t);
    QCOMPARE(floor[2], -1.0);
    vtkMatrix4x4 *m = t->GetMatrix();
    for (int r = 0; r < 4; ++r)
        for (int k = 0; k < 4; ++k)
            QCOMPARE(m->GetElement(r, k), r == k ? (r == 2 ? -1.0 : 1.0) : 0.0);
    // x + y = 2, given unscaled: (2, 2, 5) -> (0, 0, 5), and the plane written
    // back as (1, 1, 0, -2)/√2.
    double slanted[4] = {1, 1, 0, -2};
    QelPredictionWorkerThread::BuildReflectionTransform(slanted, t);
    double p[3] = {2, 2, 5};
    t->TransformPoint(p, p);
    QVERIFY2(Near(p[0], 0, 1e-12) && Near(p[1], 0, 1e-12) && Near(p[2], 5, 1e-12),
             qPrintable(QStringLiteral("%1 %2 %3").arg(p[0]).arg(p[1]).arg(p[2])));
    QVERIFY(Near(slanted[0], M_SQRT1_2, 1e-15) && Near(slanted[3], -2.0 * M_SQRT1_2, 1e-15));
    // No normal: the identity, no NaN.
    double none[4] = {0, 0, 0, 1};
    QelPredictionWorkerThread::BuildReflectionTransform(none, t);
    double q[3] = {1, 2, 3};
    t->TransformPoint(q, q);
    QCOMPARE(q[0], 1.0);
    QCOMPARE(q[2], 3.0);
    QelPredictionWorkerThread::BuildReflectionTransform(floor, nullptr);
}

void TestPredictionWorker::runMirrorsInOnePlane_data()
{
    QTest::addColumn<bool>("drawing");
    QTest::addColumn<bool>("drawingFirst");
    QTest::newRow("no drawn surface: the ground plane") << false << false;
    QTest::newRow("drawn surface inserted after the face") << true << false;
    QTest::newRow("drawn surface inserted before the face") << true << true;
}

// With the ground plane on, a run holding a drawn surface mirrors every
// source in the project's reflective face, whatever the order of the objects;
// without one, in the ground plane.
void TestPredictionWorker::runMirrorsInOnePlane()
{
    QFETCH(bool, drawing);
    QFETCH(bool, drawingFirst);
    Rig rig;
    const QVector3D source(1, 2, 6);
    rig.AddLinkedFlown(source - kHook);
    rig.project->projectSettings->enableReflectiveProperty = true;
    rig.project->projectSettings->groundPlaneRow = 0;
    rig.project->prediction->clearGroundPlaneData();
    for (int plane = 0; plane < 4; ++plane) {
        rig.project->prediction->setGroundPlanePredictionPosition(0.0, 0.0, 0.0);
        rig.project->prediction->setGroundPlanePredictionRotation(0.0, 0.0, 0.0);
    }
    auto insert = [&](QelObject *object) {
        object->SetLayer(rig.first);
        rig.first->InsertObject(object);
    };
    std::unique_ptr<DrawnCuboid> drawn(drawing ? new DrawnCuboid : nullptr);
    if (drawn && drawingFirst)
        insert(drawn.get());
    auto face = std::make_unique<MeshCuboid>();
    face->SetFaceAsListeningSurface(5, 1, 0.75, true, false);
    face->SetReflectiveProperty(5, 1);
    insert(face.get());
    if (drawn && !drawingFirst)
        insert(drawn.get());
    rig.project->SetReflectiveProperty(face->GetObjectGUID(), 5);
    const double offset = face->GetLSOffsetForFace(5);
    QCOMPARE(offset, 0.75);

    QelPredictionWorkerThread::SetRunPointHook([](QelPredictionWorkerThread *worker, int at) {
        if (at == QelPredictionWorkerThread::AfterMeshing)
            worker->Stop();
    });
    ThreadRun run;
    run.worker->SetCurrentProject(rig.project);
    run.worker->SetIsPressureMapPredictionRequired(false);
    QVERIFY(run.worker->GatherRunInputs());
    QVERIFY(run.RunToEnd());
    const QVector<double> *mirrors = QelCalculation::GetInstance()->virtualSpeakerPositions;
    QCOMPARE(mirrors->size(), 3);
    // The floor z = 0, or the face's plane z = -offset (through the pose's
    // centre, moved back by the face's listening offset along its normal).
    const double plane = drawing ? -offset : 0.0;
    QVERIFY(Near(mirrors->at(0), source.x()) && Near(mirrors->at(1), source.y()));
    QVERIFY2(Near(mirrors->at(2), 2.0 * plane - source.z()), qPrintable(QString::number(mirrors->at(2))));
    rig.first->RemoveObjectWithID(face->GetObjectGUID());
    if (drawn)
        rig.first->RemoveObjectWithID(drawn->GetObjectGUID());
}

QTEST_GUILESS_MAIN(TestPredictionWorker)
#include "tst_prediction_worker.moc"
