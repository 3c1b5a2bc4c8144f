// Background meshing of listening surfaces as the main window runs it: one
// run at a time fed by the object-properties hub, a new run after the last
// one replacing its worker and starting with the first queue, removals, the
// mesh settings queueing every listening surface but those of drawing layers
// and loudspeakers, a prediction that shows its progress at once but works
// only once the background run has let go, surfaces left by a prediction
// meshed again afterwards, a mesh request during a prediction starting no
// second run, and the shut-down releasing nothing.
#include "PredictionRunHarness.h"
#include "tests/Layers/LayerTestObjects.h"

#include "Project/QelObjectPropertiesMapper.h"

#include <QPointer>
#include <QProgressDialog>
#include <QSignalSpy>
#include <QTest>

using namespace predictionrun;

namespace {

QelObjectPropertiesMapper *Hub()
{
    return QelObjectPropertiesMapper::GetSharedInstance();
}

bool Meshed(const QList<QelObject *> &objects, int ms = 60000)
{
    QDeadlineTimer deadline(ms);
    for (;;) {
        bool all = true;
        for (QelObject *object : objects)
            all = all && object->GetIsMeshed();
        if (all)
            return true;
        if (deadline.hasExpired())
            return false;
        QTest::qWait(5);
    }
}

// Ends the background run the way a prediction does and waits for the window
// to have disposed of its thread.
bool AbortBackgroundRun(QelHomePage &window)
{
    if (!window.meshWorker)
        return false;
    window.meshWorker->SetAbortMesh(true);
    return MeshRunEnded(window);
}

} // namespace

class TestMainWindowPredictionRunMeshing : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        QelPredictionWorkerThread::SetMeshStepHook({});
        QelPredictionWorkerThread::workerThreadUnblock = true;
    }

    void requestsWhileARunGoesOnJoinIt();
    void nextRunReplacesTheLastWorker();
    void removingFromTheQueue();
    void meshSettingsQueueListeningSurfaces();
    void predictionWaitsForTheBackgroundRun();
    void leftoversOfAPredictionAreMeshedAfterwards_data();
    void leftoversOfAPredictionAreMeshedAfterwards();
    void requestDuringAPredictionStartsNoRun();
    void shutDownReleasesNothing();
};

void TestMainWindowPredictionRunMeshing::requestsWhileARunGoesOnJoinIt()
{
    PredictionWindow w;
    QelHomePage *window = w.window.get();
    MeshCuboid *a = w.Surface(QStringLiteral("A"));
    MeshCuboid *b = w.Surface(QStringLiteral("B"));
    MeshHold hold;
    QSignalSpy released(window, &QelHomePage::meshThreadDeletedSuccessfully);
    Hub()->AddObjectToMeshList(a);
    QCOMPARE(hold.Held(), static_cast<QelObject *>(a));
    QThread *thread = window->meshThread;
    QPointer<QelPredictionWorkerThread> worker = window->meshWorker;
    QVERIFY(thread && worker);
    // From now on a prediction would wait.
    QVERIFY(!QelPredictionWorkerThread::workerThreadUnblock);
    Hub()->AddObjectToMeshList(b);
    Hub()->AddObjectToMeshList(b);
    QCOMPARE(window->meshThread, thread);
    QCOMPARE(window->meshWorker, worker.data());
    QCOMPARE(worker->GetQueuedMeshObjectList(), QList<QelObject *>{b});
    hold.Release();
    QVERIFY(Meshed({a, b}));
    QVERIFY(AbortBackgroundRun(*window));
    // The end of the run releases waiting predictions once; its worker stays
    // with what it had left.
    QCOMPARE(released.count(), 1);
    QVERIFY(QelPredictionWorkerThread::workerThreadUnblock);
    QVERIFY(worker);
    QCOMPARE(window->meshWorker, worker.data());
}

void TestMainWindowPredictionRunMeshing::nextRunReplacesTheLastWorker()
{
    PredictionWindow w;
    QelHomePage *window = w.window.get();
    MeshCuboid *a = w.Surface(QStringLiteral("A"));
    window->CreateMesh(a);
    QVERIFY(Meshed({a}));
    QVERIFY(AbortBackgroundRun(*window));
    QPointer<QelPredictionWorkerThread> last = window->meshWorker;
    QVERIFY(last);
    MeshCuboid *c = w.Surface(QStringLiteral("C"));
    MeshCuboid *d = w.Surface(QStringLiteral("D"));
    MeshCuboid *e = w.Surface(QStringLiteral("E"));
    window->listeningSurfaceList = {c, d};
    MeshHold hold;
    window->CreateMesh(e);
    QVERIFY(!last);
    QVERIFY(window->meshThread && window->meshWorker);
    // The first queue comes first, then the object asked for.
    QCOMPARE(hold.Held(), static_cast<QelObject *>(c));
    QCOMPARE(window->meshWorker->GetQueuedMeshObjectList(), (QList<QelObject *>{d, e}));
    // The run has taken the first queue: a later run does not mesh it again.
    QVERIFY(window->listeningSurfaceList.isEmpty());
    hold.Release();
    QVERIFY(Meshed({c, d, e}));
    QVERIFY(AbortBackgroundRun(*window));
}

void TestMainWindowPredictionRunMeshing::removingFromTheQueue()
{
    PredictionWindow w;
    QelHomePage *window = w.window.get();
    MeshCuboid *a = w.Surface(QStringLiteral("A"));
    MeshCuboid *b = w.Surface(QStringLiteral("B"));
    // Without a worker nothing happens, not even to the object's state.
    b->SetIsMeshed(true);
    Hub()->RemoveObjectFromMeshList(b);
    QVERIFY(b->GetIsMeshed());
    Hub()->RemoveObjectFromMeshList(nullptr);
    MeshHold hold;
    window->CreateMesh(a);
    QCOMPARE(hold.Held(), static_cast<QelObject *>(a));
    window->CreateMesh(b);
    QCOMPARE(window->meshWorker->GetQueuedMeshObjectList(), QList<QelObject *>{b});
    Hub()->RemoveObjectFromMeshList(b);
    QVERIFY(!b->GetIsMeshed());
    QVERIFY(window->meshWorker->GetQueuedMeshObjectList().isEmpty());
    hold.Release();
    QVERIFY(Meshed({a}));
    QVERIFY(AbortBackgroundRun(*window));
    QVERIFY(!b->GetIsMeshed());
}

void TestMainWindowPredictionRunMeshing::meshSettingsQueueListeningSurfaces()
{
    PredictionWindow w;
    QelHomePage *window = w.window.get();
    MeshCuboid *first = w.Surface(QStringLiteral("First"));
    auto *bare = new MeshCuboid;
    bare->SetLayer(w.FirstLayer());
    w.FirstLayer()->InsertObject(bare);
    QelSystemObject *system = w.System(QStringLiteral("Flown 1"), SystemKind::Flown);
    system->CalculateFaces();
    system->SetFaceAsListeningSurface(0, 1, 0.0, false, false);
    QVERIFY(system->ContainsPrediction());
    // A drawing layer with a listening surface of its own.
    auto *drawing = new TestDrawing(QEL_DXF_MODEL);
    drawing->AddLayers({"walls"});
    QelLayer *drawingLayer = w.project->layerManager->PlaceDrawingOnNewLayer(drawing, &drawing->dxfLayers, false,
                                                                             QString(), QString());
    QVERIFY(drawingLayer && drawingLayer->HasDXFModel());
    w.Surface(QStringLiteral("On the drawing"), drawingLayer);
    QelLayer *second = w.NewLayer();
    MeshCuboid *last = w.Surface(QStringLiteral("Last"), second);
    MeshHold hold;
    window->UpdateMeshDensity();
    QCOMPARE(hold.Held(), static_cast<QelObject *>(first));
    QCOMPARE(window->meshWorker->GetQueuedMeshObjectList(), QList<QelObject *>{last});
    hold.Release();
    QVERIFY(Meshed({first, last}));
    QVERIFY(AbortBackgroundRun(*window));
}

void TestMainWindowPredictionRunMeshing::predictionWaitsForTheBackgroundRun()
{
    PredictionWindow w;
    QelHomePage *window = w.window.get();
    MeshCuboid *a = w.Surface(QStringLiteral("A"));
    MeshCuboid *b = w.Surface(QStringLiteral("B"));
    MeshCuboid *late = w.Surface(QStringLiteral("Late"));
    MeshHold hold;
    window->CreateMesh(a);
    QCOMPARE(hold.Held(), static_cast<QelObject *>(a));
    window->CreateMesh(b);
    QStringList order;
    bool shownAtStart = false;
    bool lateOnThePredictionsQueue = false;
    bool lateOffTheBackgroundQueue = false;
    auto *worker = new ScriptedWorker({ScriptedWorker::checkpoint(1), ScriptedWorker::finish()});
    std::shared_ptr<ScriptedWorker::Seen> seen = worker->seen;
    // Delivered inside the dialog's own loop, after ProgressStarted showed it.
    auto wire = [&] {
        connect(worker, &QelPredictionWorkerThread::Started, window, [&] {
            order << QStringLiteral("shown");
            shownAtStart = window->progressDialog->isVisible() && seen->plays == 0;
            // A request meanwhile goes to the prediction, not to the run it aborted.
            window->CreateMesh(late);
            lateOnThePredictionsQueue = worker->GetQueuedMeshObjectList().contains(late);
            lateOffTheBackgroundQueue = !window->meshWorker->GetQueuedMeshObjectList().contains(late);
            hold.Release();
        });
        connect(window, &QelHomePage::meshThreadDeletedSuccessfully, window, [&] { order << QStringLiteral("released"); });
        connect(worker, &ScriptedWorker::CheckpointReached, window, [&] { order << QStringLiteral("worked"); });
    };
    StartScripted(*window, worker, wire);
    QVERIFY(RunEnded(*window));
    QVERIFY(shownAtStart);
    QVERIFY(lateOnThePredictionsQueue);
    QVERIFY(lateOffTheBackgroundQueue);
    QCOMPARE(order, (QStringList{"shown", "released", "worked"}));
    QCOMPARE(seen->plays.load(), 1);
    // The prediction took the aborted run's queue and left it unmeshed (a
    // double does not mesh): a new background run meshes it. The object the
    // abort interrupted is the prediction's to mesh when it needs it.
    QVERIFY(Meshed({b, late}));
    QVERIFY(AbortBackgroundRun(*window));
}

void TestMainWindowPredictionRunMeshing::leftoversOfAPredictionAreMeshedAfterwards_data()
{
    QTest::addColumn<bool>("backgroundWorkerLeft");
    QTest::newRow("a background worker is left") << true;
    QTest::newRow("no background run yet") << false;
}

void TestMainWindowPredictionRunMeshing::leftoversOfAPredictionAreMeshedAfterwards()
{
    QFETCH(bool, backgroundWorkerLeft);
    PredictionWindow w;
    QelHomePage *window = w.window.get();
    if (backgroundWorkerLeft) {
        MeshCuboid *a = w.Surface(QStringLiteral("A"));
        window->CreateMesh(a);
        QVERIFY(Meshed({a}));
        QVERIFY(AbortBackgroundRun(*window));
        QVERIFY(window->meshWorker);
    }
    MeshCuboid *x = w.Surface(QStringLiteral("X"));
    MeshCuboid *y = w.Surface(QStringLiteral("Y"));
    auto *worker = new ScriptedWorker({ScriptedWorker::finish()});
    worker->SetQueuedMeshObjectList({x, y});
    MeshHold hold;
    StartScripted(*window, worker);
    QVERIFY(RunEnded(*window));
    QVERIFY(window->meshThread);
    QCOMPARE(hold.Held(), static_cast<QelObject *>(x));
    QCOMPARE(window->meshWorker->GetQueuedMeshObjectList(), QList<QelObject *>{y});
    hold.Release();
    QVERIFY(Meshed({x, y}));
    QVERIFY(AbortBackgroundRun(*window));
}

void TestMainWindowPredictionRunMeshing::requestDuringAPredictionStartsNoRun()
{
    PredictionWindow w;
    QelHomePage *window = w.window.get();
    MeshCuboid *z = w.Surface(QStringLiteral("Z"));
    bool noRunDuringPrediction = false;
    bool queuedOnThePrediction = false;
    auto *worker = new ScriptedWorker({ScriptedWorker::checkpoint(1), ScriptedWorker::finish()});
    connect(worker, &ScriptedWorker::CheckpointReached, window, [&] {
        Hub()->AddObjectToMeshList(z);
        noRunDuringPrediction = !window->meshThread && !window->meshWorker;
        queuedOnThePrediction = worker->GetQueuedMeshObjectList() == QList<QelObject *>{z};
    });
    MeshHold hold;
    StartScripted(*window, worker);
    QVERIFY(RunEnded(*window));
    QVERIFY(noRunDuringPrediction);
    QVERIFY(queuedOnThePrediction);
    // Once the prediction is over the object is meshed in the background.
    QCOMPARE(hold.Held(), static_cast<QelObject *>(z));
    hold.Release();
    QVERIFY(Meshed({z}));
    QVERIFY(AbortBackgroundRun(*window));
}

void TestMainWindowPredictionRunMeshing::shutDownReleasesNothing()
{
    PredictionWindow w;
    QelHomePage *window = w.window.get();
    MeshCuboid *a = w.Surface(QStringLiteral("A"));
    MeshHold hold;
    QSignalSpy released(window, &QelHomePage::meshThreadDeletedSuccessfully);
    window->CreateMesh(a);
    QCOMPARE(hold.Held(), static_cast<QelObject *>(a));
    QPointer<QelPredictionWorkerThread> worker = window->meshWorker;
    // All projects are being closed: the run is aborted.
    window->closingAllProjects = true;
    window->meshWorker->SetAbortMesh(true);
    hold.Release();
    QVERIFY(MeshRunEnded(*window));
    QVERIFY(!worker);
    QVERIFY(!window->meshWorker);
    QCOMPARE(released.count(), 0);
    QVERIFY(!QelPredictionWorkerThread::workerThreadUnblock);
}

QTEST_MAIN(TestMainWindowPredictionRunMeshing)
#include "tst_main_window_prediction_run_meshing.moc"
