// Test helper for prediction runs seen from the main window: the window of
// InventoryWindow; a start of a run that makes the thread and the worker,
// the progress dialog and the connections as the predict command does; a
// worker double whose start routine plays a chosen script of the worker's
// signals (honouring the wait for background meshing as the real one does);
// a predictable flown system and a floor with a listening surface for one
// real small prediction; and cuboids with a listening surface for the
// background meshing.
#pragma once

#include "InventoryWindow.h"
#include "tests/Prediction/MeshingFixture.h"
#include "tests/Prediction/PredictableFlown.h"
#include "tests/SpeakerData/LogTail.h"

#include "Prediction/QelCalculation.h"
#include "Prediction/QelPrediction.h"
#include "Prediction/QelPredictionWorkerThread.h"
#include "Project/QelProjectSettings.h"

#include <QDeadlineTimer>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <functional>
#include <memory>

// A prediction worker whose start routine plays a script instead of
// predicting. Like the real one it reports Started once, does its work only
// while no background run holds the surfaces, and plays once.
class ScriptedWorker : public QelPredictionWorkerThread
{
    Q_OBJECT
public:
    enum Kind { Progress, Error, Checkpoint, WaitForCancel, Finish };
    struct Step {
        Kind kind;
        double percent = 0.0;
        QString text;
        int checkpoint = 0;
    };
    // What the worker saw; outlives it (the window deletes the worker).
    struct Seen {
        std::atomic<int> plays{0};
        std::atomic<bool> cancelSeen{false};
    };

    explicit ScriptedWorker(QList<Step> steps) : script(std::move(steps)) {}

    QList<Step> script;
    std::shared_ptr<Seen> seen = std::make_shared<Seen>();

    static Step progress(double percent, const QString &text) { return {Progress, percent, text, 0}; }
    static Step error(const QString &text) { return {Error, 0.0, text, 0}; }
    static Step checkpoint(int id) { return {Checkpoint, 0.0, QString(), id}; }
    static Step waitForCancel() { return {WaitForCancel, 0.0, QString(), 0}; }
    static Step finish() { return {Finish, 0.0, QString(), 0}; }

signals:
    void CheckpointReached(int id);

public slots:
    void Play()
    {
        if (!startedSent) {
            startedSent = true;
            emit Started();
        }
        if (!QelPredictionWorkerThread::workerThreadUnblock || played)
            return;
        played = true;
        ++seen->plays;
        for (const Step &step : qAsConst(script)) {
            switch (step.kind) {
            case Progress: emit QelPredictionWorkerThread::Progress(step.percent, step.text); break;
            case Error: emit ErrorMessage(step.text); break;
            case Checkpoint: emit CheckpointReached(step.checkpoint); break;
            case WaitForCancel: {
                QDeadlineTimer deadline(20000);
                while (!IsCancelled() && !deadline.hasExpired())
                    QThread::msleep(2);
                seen->cancelSeen = IsCancelled();
                break;
            }
            case Finish: emit Finished(); break;
            }
        }
    }

private:
    bool startedSent = false;
    bool played = false;
};

namespace predictionrun {

const char progressLabel[] = "     Please wait. Prediction in progress... ";

// The progress dialog as the predict command makes it on its first run.
inline QProgressDialog *ProgressDialog(QelHomePage &window)
{
    if (!window.progressDialog) {
        window.progressDialog = new QProgressDialog;
        window.progressDialog->setObjectName(QStringLiteral("predictionProgressDialog"));
    }
    QProgressDialog *dialog = window.progressDialog;
    dialog->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    auto *label = new QLabel(QLatin1String(progressLabel));
    label->setAlignment(Qt::AlignCenter);
    dialog->setLabel(label);
    dialog->setFixedHeight(65);
    return dialog;
}

inline QPushButton *ToolBarButton(QelHomePage &window, const char *name)
{
    return window.findChild<QPushButton *>(QLatin1String(name));
}

// What the predict command does once its checks passed: the background run
// is told to abort, the worker gets the project and the background queue,
// and the thread, the worker, the dialog and the window are wired and the
// thread started. The thread's end deletes it, as the thread-end slot of
// the project commands does. wire makes a test's own connections after the
// window's, before the thread starts.
template <typename Worker>
void StartRun(QelHomePage &window, Worker *worker, void (Worker::*start)(), const std::function<void()> &wire = {})
{
    if (window.meshThread && window.meshWorker)
        window.meshWorker->SetAbortMesh(true);
    window.predictionRunning = true;
    if (QPushButton *clear = ToolBarButton(window, "clear"))
        clear->setEnabled(false);
    auto *thread = new QThread;
    window.progressThread = thread;
    window.predictionWorker = worker;
    worker->SetIsPressureMapPredictionRequired(window.pressureMapPrediction);
    if (worker->GetQueuedMeshObjectList().isEmpty() && window.meshWorker)
        worker->SetQueuedMeshObjectList(window.meshWorker->GetQueuedMeshObjectList());
    worker->moveToThread(thread);
    QProgressDialog *dialog = ProgressDialog(window);
    QObject::connect(worker, &QelPredictionWorkerThread::Progress, &window, &QelHomePage::UpdateProgressDialog);
    // The dialog lives for the window: one connection, whatever the number of runs.
    QObject::connect(dialog, &QProgressDialog::canceled, &window, &QelHomePage::PredictionCanceled,
                     Qt::UniqueConnection);
    QObject::connect(thread, &QThread::started, worker, start);
    QObject::connect(worker, &QelPredictionWorkerThread::Started, &window, &QelHomePage::ProgressStarted);
    QObject::connect(worker, &QelPredictionWorkerThread::Finished, thread, &QThread::quit);
    QObject::connect(worker, &QelPredictionWorkerThread::Finished, &window, &QelHomePage::ProgressFinished);
    QObject::connect(worker, &QelPredictionWorkerThread::Finished, &window, &QelHomePage::WorkerThreadDelete);
    QObject::connect(worker, &QelPredictionWorkerThread::ErrorMessage, &window, &QelHomePage::DisplayError);
    QObject::connect(thread, &QThread::finished, &window, [&window, thread] {
        if (window.progressThread != thread)
            return;
        thread->wait();
        delete thread;
        window.progressThread = nullptr;
    });
    QObject::connect(&window, &QelHomePage::meshThreadDeletedSuccessfully, worker, start);
    if (wire)
        wire();
    thread->start(QThread::InheritPriority);
}

inline void StartScripted(QelHomePage &window, ScriptedWorker *worker, const std::function<void()> &wire = {})
{
    worker->SetCurrentProject(window.currentProject);
    StartRun(window, worker, &ScriptedWorker::Play, wire);
}

// A run is over for the window once its worker is gone, its flag is clear
// and its thread has been disposed of.
inline bool RunEnded(QelHomePage &window, int ms = 60000)
{
    QDeadlineTimer deadline(ms);
    while (window.predictionWorker || window.predictionRunning || window.progressThread) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(5);
    }
    return true;
}

// The background run is over once its thread has been deleted.
inline bool MeshRunEnded(QelHomePage &window, int ms = 60000)
{
    QDeadlineTimer deadline(ms);
    while (window.meshThread) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(5);
    }
    return true;
}

// A step hook that holds the meshing of the first object stepped into until
// released (at most 30 s) and says which object that was.
class MeshHold
{
public:
    MeshHold()
    {
        auto state = this->state;
        QelPredictionWorkerThread::SetMeshStepHook([state](QelPredictionWorkerThread *, QelObject *object) {
            QelObject *expected = nullptr;
            if (!state->held.compare_exchange_strong(expected, object))
                return;
            QDeadlineTimer deadline(30000);
            while (!state->released && !deadline.hasExpired())
                QThread::msleep(1);
        });
    }
    ~MeshHold()
    {
        Release();
        QelPredictionWorkerThread::SetMeshStepHook({});
    }
    MeshHold(const MeshHold &) = delete;
    MeshHold &operator=(const MeshHold &) = delete;

    // The object held, once the mesh thread has reached its first step.
    QelObject *Held(int ms = 30000) const
    {
        QDeadlineTimer deadline(ms);
        while (!state->held && !deadline.hasExpired())
            QThread::msleep(1);
        return state->held;
    }
    void Release() { state->released = true; }

private:
    struct State {
        std::atomic<QelObject *> held{nullptr};
        std::atomic<bool> released{false};
    };
    std::shared_ptr<State> state = std::make_shared<State>();
};

// The window of InventoryWindow with its project's working folder in a
// temporary folder, so that listening surfaces can be meshed there.
struct PredictionWindow : InventoryWindow {
    QTemporaryDir work;

    PredictionWindow() { UseWorkFolder(); }

    void UseWorkFolder()
    {
        project->workingFolder = work.path();
        QDir().mkpath(QelProject::MeshFolderFor(work.path()));
    }

    // InventoryWindow's reset for the next case, with no automatic
    // prediction pending (a run's start deletes its timer), the worker's
    // hooks as at the start, and the new project working in the folder.
    void StartNextCase()
    {
        delete window->autoPredictTimer;
        window->autoPredictTimer = nullptr;
        window->autoPredictArmed = false;
        QelPredictionWorkerThread::SetMeshStepHook({});
        QelPredictionWorkerThread::workerThreadUnblock = true;
        InventoryWindow::StartNextCase();
        UseWorkFolder();
    }
    ~PredictionWindow()
    {
        // The window's end stops what still runs; the hooks go back to none.
        window.reset();
        QelPredictionWorkerThread::SetMeshStepHook({});
        QelPredictionWorkerThread::workerThreadUnblock = true;
    }

    // A cuboid on the layer with its top face as listening surface.
    MeshCuboid *Surface(const QString &name, QelLayer *layer = nullptr)
    {
        auto *cuboid = new MeshCuboid;
        cuboid->SetFaceAsListeningSurface(5, 1, 0.5, true, false);
        QelLayer *holder = layer ? layer : FirstLayer();
        cuboid->SetName(name);
        cuboid->SetLayer(holder);
        holder->InsertObject(cuboid);
        return cuboid;
    }

    // "Flown 1" on "Amp 1" in the window's project (PredictableFlown.h).
    void AddPredictableFlown(const QString &model, double height)
    {
        ::AddPredictableFlown(project, FirstLayer(), model, height);
    }
};

using predictable::InstalledModels;

} // namespace predictionrun
