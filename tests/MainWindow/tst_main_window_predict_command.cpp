// The main window's predict command on a small project (two flown systems fed
// by one processor output, one floor with a listening surface): each refusal
// by tab in focus and readiness, with the Model View page docked and
// detached; a stale readiness corrected at the start; a second start during a
// run; the branded noise with an intact, missing or altered copy; a start
// while a surface is meshed in the background; the progress dialog made once;
// the timers a run pauses; the clear slots; the automatic prediction of the
// response viewer; and the toolbar's Predict text and generator colours.
// Runs are cut short by the worker's run-point hook once the worker has
// gathered its inputs, so they end in a moment.
#include "PredictionRunHarness.h"
#include "CanvasCallLog.h"

#include "Application/QelConstants.h"
#include "Application/QelUISettings.h"
#include "Interfaces/QelModelSpaceView.h"
#include "Dialogs/QelLayerManagement.h"
#include "MainWindow/QelCanvasManager.h"
#include "MainWindow/QelDetachableTabWidget.h"
#include "MainWindow/QelGroundPlanePrediction.h"
#include "Panels/QelAdvancedProperties.h"
#include "Panels/QelGroupedMicObjectSettings.h"
#include "Panels/QelMicrophoneObjectSettings.h"
#include "Panels/QelPropertiesTab.h"
#include "Processor/QelDeviceConfigurationSettings.h"
#include "Processor/Window/QelProcessorSettings.h"
#include "Project/QelObjectPropertiesMapper.h"
#include "Project/QelProcessorLinks.h"
#include "Systems/QelMicrophone.h"
#include "Viewer/QelFrequencyResponseTrace.h"
#include "Viewer/Window/QelMeasurementViewer.h"
#include "Viewer/QelTraceItem.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <cmath>
#include <functional>
#include <memory>

using namespace predictionrun;

namespace {

const QString waitMessage = QStringLiteral("Please wait\u2026Previous prediction is in progress");
const QString startLine = QStringLiteral("On Prediction Activated... Method QelHomePage::OnPredictButtonClicked Start");
const QString endLine = QStringLiteral("Method QelHomePage::OnPredictButtonClicked End");
const QString finishedLine = QStringLiteral("Time Taken for prediction: ");

// Holds every run at its first run point (after the gathering) while held,
// records what the worker was given, then stops the run there.
class RunGate
{
public:
    struct State {
        std::atomic<int> runs{0};
        std::atomic<bool> reached{false};
        std::atomic<bool> released{true};
        std::atomic<bool> stop{true};
        std::atomic<bool> pressureMap{false};
        std::atomic<int> sources{0};
        std::atomic<bool> unblockedAtRun{false};
    };

    RunGate()
    {
        auto s = state;
        QelPredictionWorkerThread::SetRunPointHook([s](QelPredictionWorkerThread *worker,
                                                       QelPredictionWorkerThread::RunPoint point) {
            if (point != QelPredictionWorkerThread::AfterGathering)
                return;
            ++s->runs;
            s->pressureMap = worker->GetIsPressureMapPredictionRequired();
            s->sources = int(worker->GetSpeakerTransforms().size());
            s->unblockedAtRun = QelPredictionWorkerThread::workerThreadUnblock.load();
            s->reached = true;
            QDeadlineTimer deadline(30000);
            while (!s->released && !deadline.hasExpired())
                QThread::msleep(1);
            if (s->stop)
                worker->Stop();
        });
    }
    ~RunGate()
    {
        state->released = true;
        QelPredictionWorkerThread::SetRunPointHook({});
    }
    RunGate(const RunGate &) = delete;
    RunGate &operator=(const RunGate &) = delete;

    void Hold() { state->released = false; }
    void Release() { state->released = true; }
    // On the GUI thread, inside the run: waits (without events) until the
    // worker stands at the gate.
    bool WaitReached(int ms = 20000) const
    {
        QDeadlineTimer deadline(ms);
        while (!state->reached && !deadline.hasExpired())
            QThread::msleep(1);
        return state->reached;
    }

    std::shared_ptr<State> state = std::make_shared<State>();
};

// Runs body once, when the run's modal progress dialog is up, so that body
// runs inside the dialog's loop as anything a user does during a run.
void DuringRun(QelHomePage *window, const std::function<void()> &body)
{
    auto *poll = new QTimer(window);
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, window, [poll, window, body] {
        if (!window->progressDialog || !window->progressDialog->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        body();
    });
    poll->start();
}

// The pressure-map clears among the canvas requests (a clear makes requests of its own).
QStringList ClearRequests(const QStringList &calls)
{
    QStringList clears;
    for (const QString &call : calls) {
        if (call.startsWith(QStringLiteral("ClearPressureMap(")))
            clears << call;
    }
    return clears;
}

QStringList Texts(const QList<QelShownMessage> &messages)
{
    QStringList texts;
    for (const QelShownMessage &message : messages)
        texts << message.text;
    return texts;
}

int CountStartingWith(const QStringList &lines, const QString &prefix)
{
    int count = 0;
    for (const QString &line : lines)
        count += line.startsWith(prefix) ? 1 : 0;
    return count;
}

} // namespace

class TestMainWindowPredictCommand : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    // First: the processor window it reaches keeps the calculation it was
    // made with, which the cleanup of every case ends.
    void viewerChannelChoiceJudgesTheAutomaticRun();
    void startsAndRefusals_data();
    void startsAndRefusals();
    void automaticStartsAreNotJudgedByTheTab_data();
    void automaticStartsAreNotJudgedByTheTab();
    void staleReadinessCorrectedAtTheStart_data();
    void staleReadinessCorrectedAtTheStart();
    void secondStartDuringARun();
    void brandedNoise_data();
    void brandedNoise();
    void startWhileASurfaceIsMeshed();
    void runBeginsAsTheMeshThreadEndsWhileTheWindowIsBusy();
    void progressDialogMadeOnceAndReused();
    void timersPausedDuringARun_data();
    void timersPausedDuringARun();
    void autosavePauseOfALoadOutlastsARun_data();
    void autosavePauseOfALoadOutlastsARun();
    void pendingAutomaticPredictionConsumedByAnyAttempt();
    void realRunDrawsTheMapOnce();
    void failedRunLeavesTheWindowAsItWas();
    void generatorLevelRaisesTheNextPrediction();
    void clearCommand_data();
    void clearCommand();
    void controlRInAModelView_data();
    void controlRInAModelView();
    void settingsChangedClear_data();
    void settingsChangedClear();
    void automaticPrediction_data();
    void automaticPrediction();
    void microphonePositionChangeArmsOneMeasurementRun();
    void currentMicrophone_data();
    void currentMicrophone();
    void viewerProcessorChange_data();
    void viewerProcessorChange();
    void toolbarControlsFollowTheFlavour_data();
    void toolbarControlsFollowTheFlavour();
    void predictButtonName_data();
    void predictButtonName();
    void generatorLevelColour_data();
    void generatorLevelColour();
    void renderRequest_data();
    void renderRequest();
    void microphoneChoice_data();
    void microphoneChoice();
    void objectSettingsOfAMicrophone_data();
    void objectSettingsOfAMicrophone();
    void surfacesLeftOutAreNamedAfterTheRun();
    void withoutProjectOnlyTheLogLines();

private:
    QelHomePage *Window() const { return w->window.get(); }
    QelDetachableTabWidget *Tabs() const { return Window()->centralTabs; }
    QPushButton *Predict() const { return ToolBarButton(*w->window, "predict"); }
    QWidget *Page(int tab) const;
    // The page of the tab made current by a click on its tab, as a user does.
    void FocusTab(int tab);
    void DetachModelView(bool detached);
    void DetachViewer(bool detached);
    // The systems the fixture filed without the express selector listing
    // them: the selector lists them as the window does, so that its entries
    // stand where the inventory recorder counts them.
    void ListRecordedEntriesInTheSelector();
    // "none", "noLoudspeaker", "noPlane", "muted": the project made so.
    void ApplyFault(const QString &fault);
    void ClearFaults();
    QelChannelSettingsItem *OutputSettings() const;
    // Runs what a click started until the run is over.
    bool Finish() { return RunEnded(*Window()); }

    std::unique_ptr<InstalledModels> installed;
    std::unique_ptr<PredictionWindow> w;
    MeshCuboid *floor = nullptr;
    QWidget *processorPage = nullptr;
    QWidget *viewerPage = nullptr;
    QMap<QString, QelSystemLoudSpeakerArray *> takenSystems;
    LogTail tail;
};

void TestMainWindowPredictCommand::initTestCase()
{
    tail.open();
    installed.reset(new InstalledModels);
    QVERIFY(!installed->folder.isEmpty());
    w.reset(new PredictionWindow);
    w->AddPredictableFlown(installed->models.name[0], 4.0);
    ::AddLinkedFlown(w->project, w->FirstLayer(), installed->models.name[0], QStringLiteral("Flown 2"), 4.0, 3.0);
    floor = w->Surface(QStringLiteral("Floor"));
    w->project->projectSettings->sizeOfTriangle = 0.8;
    // The window's own settings pages, tabs 2 and 3; the tabs tell central
    // pages apart by their titles.
    processorPage = Window()->processorSettingsPage;
    QVERIFY(processorPage);
    QCOMPARE(processorPage->windowTitle(), QStringLiteral("Processor Settings"));
    viewerPage = Window()->measurementViewer;
    QVERIFY(viewerPage);
    QCOMPARE(viewerPage->windowTitle(), QStringLiteral("Measurement View"));
    QCOMPARE(Tabs()->dockedWidgets().indexOf(viewerPage), 3);
    // Showing or hiding the viewer's page sets the prediction status and asks
    // for a measurement run of its own (tested with the project switch);
    // here each case starts the automatic path itself, from the state it made.
    QVERIFY(QObject::disconnect(Tabs(), &QelDetachableTabWidget::MeasurementViewTabVisibilityChanged, Window(),
                                &QelHomePage::PredictClearActiveforMV));
    QVERIFY(Predict());
}

void TestMainWindowPredictCommand::cleanupTestCase()
{
    w.reset();
    installed.reset();
}

void TestMainWindowPredictCommand::init()
{
    w->shown.clear();
    ClearFaults();
    DetachModelView(false);
    DetachViewer(false);
    FocusTab(0);
    Window()->autoPredictArmed = false;
    Window()->pressureMapPrediction = true;
    w->project->SetPredictStatus(QEL_PREDICT_OK);
    if (auto *noise = qobject_cast<QComboBox *>(w->window->findChild<QComboBox *>(QStringLiteral("NoiseComboBox"))))
        noise->setCurrentIndex(0);
    tail.mark();
}

void TestMainWindowPredictCommand::cleanup()
{
    QVERIFY(Finish());
    ClearFaults();
    QelPredictionWorkerThread::workerThreadUnblock = true;
    QelCalculation::DeleteCalculationInstance();
}

QWidget *TestMainWindowPredictCommand::Page(int tab) const
{
    QWidget *pages[4] = {Window()->modelViewPage, Window()->objectSettingsPage, processorPage, viewerPage};
    return pages[tab];
}

void TestMainWindowPredictCommand::FocusTab(int tab)
{
    QTabBar *bar = Tabs()->tabBar();
    const QString title = Page(tab)->windowTitle();
    for (int i = 0; i < bar->count(); ++i) {
        if (bar->tabText(i) != title)
            continue;
        if (bar->currentIndex() != i)
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
        break;
    }
    QCOMPARE(Tabs()->getCentralTabInFocus(), tab);
}

void TestMainWindowPredictCommand::DetachModelView(bool detached)
{
    if (detached)
        Tabs()->detachWidget(Window()->modelViewPage);
    else
        Tabs()->attachWidget(Window()->modelViewPage);
    QCOMPARE(Tabs()->isFloating(Window()->modelViewPage), detached);
}

void TestMainWindowPredictCommand::DetachViewer(bool detached)
{
    if (detached)
        Tabs()->detachWidget(viewerPage);
    else
        Tabs()->attachWidget(viewerPage);
    QCOMPARE(Tabs()->isFloating(viewerPage), detached);
}

QelChannelSettingsItem *TestMainWindowPredictCommand::OutputSettings() const
{
    QelOutputChannel *output =
        QelProcessorLinks::OutputOf(w->project->GetProcessorByName(QStringLiteral("Amp 1")), QStringLiteral("Out 1"));
    return output ? output->getChannelSettings() : nullptr;
}

void TestMainWindowPredictCommand::ApplyFault(const QString &fault)
{
    if (fault == QLatin1String("noLoudspeaker")) {
        takenSystems = w->project->flownArrays;
        w->project->flownArrays.clear();
    } else if (fault == QLatin1String("noPlane")) {
        floor->SetFaceAsListeningSurface(5, 0, 0.5, false, false);
    } else if (fault == QLatin1String("muted")) {
        OutputSettings()->setIsMuted(true);
    }
}

void TestMainWindowPredictCommand::ClearFaults()
{
    if (!takenSystems.isEmpty()) {
        w->project->flownArrays = takenSystems;
        takenSystems.clear();
    }
    floor->SetFaceAsListeningSurface(5, 1, 0.5, false, false);
    if (QelChannelSettingsItem *settings = OutputSettings())
        settings->setIsMuted(false);
}

void TestMainWindowPredictCommand::startsAndRefusals_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("modelDetached");
    QTest::addColumn<QString>("fault");
    // Empty: the prediction starts.
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<bool>("pressureMap");

    const QString tabText = QStringLiteral("Prediction can not be performed in current tab");
    const QString loudspeaker = QStringLiteral("Loudspeaker is required to perform prediction");
    const QString plane = QStringLiteral("Prediction Plane is required to perform prediction");
    const QString linked = QStringLiteral("Loudspeaker is either not linked to processor or processor channel is mute");

    QTest::newRow("model view, ready") << 0 << false << "none" << QString() << true;
    QTest::newRow("model view, no loudspeaker") << 0 << false << "noLoudspeaker" << loudspeaker << true;
    QTest::newRow("model view, no plane") << 0 << false << "noPlane" << plane << true;
    QTest::newRow("model view, muted") << 0 << false << "muted" << linked << true;
    QTest::newRow("object settings, docked") << 1 << false << "none" << tabText << true;
    QTest::newRow("object settings, docked, muted: the tab first") << 1 << false << "muted" << tabText << true;
    QTest::newRow("processor settings, docked") << 2 << false << "none" << tabText << true;
    QTest::newRow("processor settings, model detached") << 2 << true << "none" << QString() << true;
    QTest::newRow("object settings, model detached, no plane") << 1 << true << "noPlane" << plane << true;
    QTest::newRow("processor settings, model detached, muted") << 2 << true << "muted" << linked << true;
    QTest::newRow("measurement view without plane") << 3 << false << "noPlane" << QString() << false;
    QTest::newRow("measurement view, no loudspeaker") << 3 << false << "noLoudspeaker" << loudspeaker << true;
    QTest::newRow("measurement view, muted") << 3 << false << "muted" << linked << true;
    QTest::newRow("measurement view, model detached, no plane") << 3 << true << "noPlane" << plane << true;
    QTest::newRow("measurement view, model detached") << 3 << true << "none" << QString() << true;
}

void TestMainWindowPredictCommand::startsAndRefusals()
{
    QFETCH(int, tab);
    QFETCH(bool, modelDetached);
    QFETCH(QString, fault);
    QFETCH(QString, refusal);
    QFETCH(bool, pressureMap);
    RunGate gate;
    DetachModelView(modelDetached);
    FocusTab(tab);
    ApplyFault(fault);
    // A pressure-map flavour the run has to set, not inherit.
    Window()->pressureMapPrediction = !pressureMap;
    tail.mark();
    QTest::mouseClick(Predict(), Qt::LeftButton);
    QVERIFY(Finish());
    const QStringList lines = tail.messages();
    QCOMPARE(CountStartingWith(lines, startLine), 1);
    if (refusal.isEmpty()) {
        QCOMPARE(Texts(w->shown), QStringList());
        QCOMPARE(gate.state->runs.load(), 1);
        QCOMPARE(gate.state->pressureMap.load(), pressureMap);
        QCOMPARE(Window()->pressureMapPrediction, pressureMap);
        QCOMPARE(gate.state->sources.load(), 2);
        QCOMPARE(CountStartingWith(lines, endLine), 1);
        // The worker's end reached the window once.
        QCOMPARE(CountStartingWith(lines, finishedLine), 1);
        QVERIFY(w->project->isModified);
    } else {
        QCOMPARE(Texts(w->shown), QStringList{refusal});
        QCOMPARE(w->shown.first().kind, QEL_MESSAGE_WARNING);
        QCOMPARE(gate.state->runs.load(), 0);
        QCOMPARE(CountStartingWith(lines, finishedLine), 0);
        // A refusal returns before the end line.
        QCOMPARE(CountStartingWith(lines, endLine), 0);
        QCOMPARE(Window()->pressureMapPrediction, !pressureMap);
        QVERIFY(!Window()->progressThread);
    }
    QVERIFY(!Window()->predictionRunning);
    w->project->isModified = false;
}

void TestMainWindowPredictCommand::automaticStartsAreNotJudgedByTheTab_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("viewerDetached");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<bool>("pressureMapBefore");
    QTest::addColumn<bool>("pressureMap");
    QTest::newRow("object settings, viewer docked: no check, flavour kept")
        << 1 << false << "noPlane" << QString() << false << false;
    QTest::newRow("viewer detached: a measurement run without plane")
        << 1 << true << "noPlane" << QString() << true << false;
    QTest::newRow("viewer detached, muted") << 0 << true << "muted"
                                            << "Loudspeaker is either not linked to processor or processor channel is mute"
                                            << true << true;
}

void TestMainWindowPredictCommand::automaticStartsAreNotJudgedByTheTab()
{
    QFETCH(int, tab);
    QFETCH(bool, viewerDetached);
    QFETCH(QString, fault);
    QFETCH(QString, refusal);
    QFETCH(bool, pressureMapBefore);
    QFETCH(bool, pressureMap);
    RunGate gate;
    DetachViewer(viewerDetached);
    FocusTab(tab);
    ApplyFault(fault);
    Window()->pressureMapPrediction = pressureMapBefore;
    // The response viewer's automatic paths arm the next start.
    Window()->autoPredictArmed = true;
    Window()->OnPredictButtonClicked();
    QVERIFY(Finish());
    QCOMPARE(Texts(w->shown), refusal.isEmpty() ? QStringList() : QStringList{refusal});
    QCOMPARE(gate.state->runs.load(), refusal.isEmpty() ? 1 : 0);
    QCOMPARE(Window()->pressureMapPrediction, pressureMap);
    if (refusal.isEmpty())
        QCOMPARE(gate.state->pressureMap.load(), pressureMap);
}

void TestMainWindowPredictCommand::staleReadinessCorrectedAtTheStart_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("a stale refusal does not stop a ready project") << int(QEL_PREDICT_NOT_LINKED) << "none"
                                                                   << QString();
    QTest::newRow("a stale no-loudspeaker does not stop it") << int(QEL_PREDICT_NO_LOUDSPEAKER) << "none" << QString();
    QTest::newRow("a stale ready does not start a muted project")
        << int(QEL_PREDICT_OK) << "muted"
        << "Loudspeaker is either not linked to processor or processor channel is mute";
    QTest::newRow("a stale ready does not start without plane")
        << int(QEL_PREDICT_OK) << "noPlane" << "Prediction Plane is required to perform prediction";
}

void TestMainWindowPredictCommand::staleReadinessCorrectedAtTheStart()
{
    QFETCH(int, stored);
    QFETCH(QString, fault);
    QFETCH(QString, refusal);
    RunGate gate;
    ApplyFault(fault);
    w->project->SetPredictStatus(QelPredictStatus(stored));
    QTest::mouseClick(Predict(), Qt::LeftButton);
    QVERIFY(Finish());
    QCOMPARE(Texts(w->shown), refusal.isEmpty() ? QStringList() : QStringList{refusal});
    QCOMPARE(gate.state->runs.load(), refusal.isEmpty() ? 1 : 0);
}

void TestMainWindowPredictCommand::secondStartDuringARun()
{
    RunGate gate;
    gate.Hold();
    QelHomePage *window = Window();
    QThread *firstThread = nullptr;
    QelPredictionWorkerThread *firstWorker = nullptr;
    bool secondRefusedInTheRun = false;
    DuringRun(window, [&] {
        gate.WaitReached();
        firstThread = window->progressThread;
        firstWorker = window->predictionWorker;
        // The modal progress dialog keeps the toolbar from the user: the
        // second start comes from another window's request and from the
        // automatic paths.
        emit window->groundPlanePrediction->GroundPlanePredictBtnClicked();
        window->OnPredictButtonClicked();
        secondRefusedInTheRun = window->progressThread == firstThread && window->predictionWorker == firstWorker;
        gate.Release();
    });
    QTest::mouseClick(Predict(), Qt::LeftButton);
    QVERIFY(Finish());
    QVERIFY(firstThread);
    QVERIFY(secondRefusedInTheRun);
    QCOMPARE(Texts(w->shown), (QStringList{waitMessage, waitMessage}));
    QCOMPARE(w->shown.first().kind, QEL_MESSAGE_WARNING);
    // The ellipsis is one character.
    QVERIFY(w->shown.first().text.contains(QChar(0x2026)));
    QCOMPARE(gate.state->runs.load(), 1);
    const QStringList lines = tail.messages();
    QCOMPARE(CountStartingWith(lines, finishedLine), 1);
}

void TestMainWindowPredictCommand::brandedNoise_data()
{
    QTest::addColumn<QString>("noise");
    // "intact", "missing", "altered": the audio-data folder's copy.
    QTest::addColumn<QString>("copy");
    QTest::addColumn<bool>("refused");
    QTest::newRow("branded, intact copy") << "Vorl - dB" << "intact" << false;
    QTest::newRow("branded, missing copy") << "Vorl - dB" << "missing" << true;
    QTest::newRow("branded, altered copy") << "Vorl - dB" << "altered" << true;
    QTest::newRow("another noise, altered copy: not compared") << QString() << "altered" << false;
}

void TestMainWindowPredictCommand::brandedNoise()
{
    QFETCH(QString, noise);
    QFETCH(QString, copy);
    QFETCH(bool, refused);
    RunGate gate;
    auto *noiseCombo = Window()->findChild<QComboBox *>(QStringLiteral("NoiseComboBox"));
    QVERIFY(noiseCombo);
    const int branded = noiseCombo->findText(QStringLiteral("Vorl - dB"));
    QVERIFY(branded >= 0);
    noiseCombo->setCurrentIndex(noise.isEmpty() ? (branded == 0 ? 1 : 0) : branded);
    QCOMPARE(noiseCombo->currentText() == QLatin1String("Vorl - dB"), !noise.isEmpty());
    const QString audio = QelUISettings::GetInstance()->getAudioDataDir();
    QVERIFY(audio.startsWith(QString::fromLocal8Bit(qgetenv("HOME"))));
    QVERIFY(QDir().mkpath(audio));
    const QString path = audio + QStringLiteral("/vorl_48.bin");
    QFile::remove(path);
    if (copy != QLatin1String("missing")) {
        QVERIFY(QFile::copy(QStringLiteral(":/Audio Data/vorl_48.bin"), path));
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    if (copy == QLatin1String("altered")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QByteArray start = file.read(16);
        for (char &byte : start)
            byte = char(~byte);
        file.seek(0);
        file.write(start);
    }
    // The noise is compared only for measurement-view predictions.
    FocusTab(3);
    QTest::mouseClick(Predict(), Qt::LeftButton);
    QVERIFY(Finish());
    if (refused) {
        QCOMPARE(Texts(w->shown), QStringList{QStringLiteral("Vorl file is corrupted. Vorl SPL can not be calculated")});
        QCOMPARE(w->shown.first().kind, QEL_MESSAGE_ERROR);
    } else {
        QCOMPARE(Texts(w->shown), QStringList());
    }
    QCOMPARE(gate.state->runs.load(), refused ? 0 : 1);
    // The program's own copy back.
    QFile::remove(path);
    QVERIFY(QFile::copy(QStringLiteral(":/Audio Data/vorl_48.bin"), path));
}

void TestMainWindowPredictCommand::startWhileASurfaceIsMeshed()
{
    RunGate gate;
    MeshHold hold;
    QelHomePage *window = Window();
    MeshCuboid *other = w->Surface(QStringLiteral("Balcony"));
    window->CreateMesh(other);
    QCOMPARE(hold.Held(), static_cast<QelObject *>(other));
    QVERIFY(window->meshThread);
    bool abortAsked = false;
    bool waitedForTheMesher = false;
    DuringRun(window, [&] {
        abortAsked = window->meshWorker && window->meshWorker->GetAbortMesh();
        // The worker has started and waits: its run does not begin while
        // the mesh thread exists.
        QTest::qWait(300);
        waitedForTheMesher = !gate.state->reached && window->meshThread;
        hold.Release();
    });
    QTest::mouseClick(Predict(), Qt::LeftButton);
    QVERIFY(Finish());
    QVERIFY(MeshRunEnded(*window));
    QVERIFY(abortAsked);
    QVERIFY(waitedForTheMesher);
    QCOMPARE(gate.state->runs.load(), 1);
    QVERIFY(gate.state->unblockedAtRun);
    QVERIFY(!window->meshThread);
    QCOMPARE(Texts(w->shown), QStringList());
    // The balcony goes again: the fixture keeps one listening surface.
    window->RemoveObjectFromMeshList(other);
    QVERIFY(w->FirstLayer()->DeleteObjectWithID(other->GetObjectGUID()));
}

// The run waits for the aborted background meshing, and begins as soon as
// that thread has ended, even while the GUI thread is busy (drawing the
// cleared views) and has not yet deleted the thread; the release is still
// announced once, and the thread deleted, when the window gets to it.
void TestMainWindowPredictCommand::runBeginsAsTheMeshThreadEndsWhileTheWindowIsBusy()
{
    RunGate gate;
    MeshHold hold;
    QelHomePage *window = Window();
    MeshCuboid *other = w->Surface(QStringLiteral("Balcony"));
    window->CreateMesh(other);
    QCOMPARE(hold.Held(), static_cast<QelObject *>(other));
    QVERIFY(window->meshThread);
    QSignalSpy released(window, &QelHomePage::meshThreadDeletedSuccessfully);
    bool waitedForTheMesher = false;
    bool begunWhileBusy = false;
    bool threadStillThere = false;
    DuringRun(window, [&] {
        QTest::qWait(100);
        waitedForTheMesher = !gate.state->reached;
        hold.Release();
        // No event of the GUI thread from here until the worker stands at its gate.
        begunWhileBusy = gate.WaitReached(20000);
        threadStillThere = window->meshThread != nullptr;
    });
    QTest::mouseClick(Predict(), Qt::LeftButton);
    QVERIFY(Finish());
    QVERIFY(MeshRunEnded(*window));
    QVERIFY(waitedForTheMesher);
    QVERIFY(begunWhileBusy);
    QVERIFY(threadStillThere);
    QVERIFY(gate.state->unblockedAtRun);
    QCOMPARE(gate.state->runs.load(), 1);
    QCOMPARE(released.count(), 1);
    QVERIFY(!window->meshThread);
    QVERIFY(QelPredictionWorkerThread::workerThreadUnblock);
    QCOMPARE(Texts(w->shown), QStringList());
    window->RemoveObjectFromMeshList(other);
    QVERIFY(w->FirstLayer()->DeleteObjectWithID(other->GetObjectGUID()));
}

void TestMainWindowPredictCommand::progressDialogMadeOnceAndReused()
{
    RunGate gate;
    QelHomePage *window = Window();
    struct Seen {
        QProgressDialog *dialog = nullptr;
        QString label;
        int height = 0;
        bool frameless = false;
        QString style;
    } seen[2];
    for (Seen &run : seen) {
        gate.state->reached = false;
        gate.Hold();
        DuringRun(window, [&] {
            gate.WaitReached();
            QProgressDialog *dialog = window->progressDialog;
            run = {dialog, dialog->labelText(), dialog->height(),
                   bool(dialog->windowFlags() & Qt::FramelessWindowHint), dialog->styleSheet()};
            w->Screenshot(dialog, QStringLiteral("predict_command_progress.png"));
            // The worker's text replaces the label for the rest of this run.
            window->UpdateProgressDialog(50, QStringLiteral("Meshing Surfaces..."));
            gate.Release();
        });
        QTest::mouseClick(Predict(), Qt::LeftButton);
        QVERIFY(Finish());
    }
    QVERIFY(seen[0].dialog);
    QCOMPARE(seen[1].dialog, seen[0].dialog);
    for (const Seen &run : seen) {
        QCOMPARE(run.label, QLatin1String(progressLabel));
        QCOMPARE(run.height, 65);
        QVERIFY(run.frameless);
        QVERIFY(run.style.startsWith(QStringLiteral("QPushButton{background-color:#6a6a6a;")));
    }
    QCOMPARE(gate.state->runs.load(), 2);
}

void TestMainWindowPredictCommand::timersPausedDuringARun_data()
{
    QTest::addColumn<bool>("autosaveRunning");
    QTest::newRow("autosave running") << true;
    QTest::newRow("autosave not started") << false;
}

void TestMainWindowPredictCommand::timersPausedDuringARun()
{
    QFETCH(bool, autosaveRunning);
    RunGate gate;
    gate.Hold();
    QelHomePage *window = Window();
    QTimer *autosave = window->findChild<QTimer *>(QStringLiteral("autoSaveTimer"));
    QVERIFY(autosave);
    if (autosaveRunning)
        autosave->start();
    else
        autosave->stop();
    bool autosaveDuringRun = true;
    bool automaticDuringRun = true;
    DuringRun(window, [&] {
        gate.WaitReached();
        autosaveDuringRun = autosave->isActive();
        // A gain changed during the run: its automatic prediction waits for
        // the run's end instead of asking every second. Its timer fires once,
        // a second after the change, and stops itself; one that kept asking
        // is still running when the wait runs out. The wait ends as the timer
        // stops; its limit leaves a loaded machine's late timer room.
        window->autoPredictOnGain();
        automaticDuringRun = !QTest::qWaitFor(
            [window] { return !window->autoPredictTimer || !window->autoPredictTimer->isActive(); }, 10000);
        gate.Release();
    });
    QTest::mouseClick(Predict(), Qt::LeftButton);
    QVERIFY(Finish());
    QVERIFY(!autosaveDuringRun);
    QVERIFY(!automaticDuringRun);
    // No "please wait" while the run went on.
    QCOMPARE(Texts(w->shown), QStringList());
    QCOMPARE(autosave->isActive(), autosaveRunning);
    QVERIFY(window->autoPredictTimer);
    QVERIFY(window->autoPredictTimer->isActive());
    autosave->stop();
    delete window->autoPredictTimer;
    window->autoPredictTimer = nullptr;
}

void TestMainWindowPredictCommand::autosavePauseOfALoadOutlastsARun_data()
{
    QTest::addColumn<bool>("pausedBeforeRun");
    QTest::newRow("load paused before the run") << true;
    QTest::newRow("load paused during the run") << false;
}

// A load (or a switch) that holds the autosave pause while a run ends keeps
// the timer stopped; the timer goes on when the load lets go.
void TestMainWindowPredictCommand::autosavePauseOfALoadOutlastsARun()
{
    QFETCH(bool, pausedBeforeRun);
    RunGate gate;
    gate.Hold();
    QelHomePage *window = Window();
    QTimer *autosave = window->autoSaveTimer;
    autosave->start();
    if (pausedBeforeRun)
        window->PauseAutoSave();
    DuringRun(window, [&] {
        gate.WaitReached();
        if (!pausedBeforeRun)
            window->PauseAutoSave();
        gate.Release();
    });
    QTest::mouseClick(Predict(), Qt::LeftButton);
    QVERIFY(Finish());
    QVERIFY(window->IsAutoSavePaused());
    QVERIFY(!autosave->isActive());
    window->ResumeAutoSave();
    QVERIFY(!window->IsAutoSavePaused());
    QVERIFY(autosave->isActive());
    autosave->stop();
    delete window->autoPredictTimer;
    window->autoPredictTimer = nullptr;
}

void TestMainWindowPredictCommand::pendingAutomaticPredictionConsumedByAnyAttempt()
{
    RunGate gate;
    QelHomePage *window = Window();
    window->autoPredictOnGain();
    QVERIFY(window->autoPredictTimer);
    // Refused by the tab, the attempt still uses the pending prediction up.
    FocusTab(1);
    QTest::mouseClick(Predict(), Qt::LeftButton);
    QCOMPARE(Texts(w->shown), QStringList{QStringLiteral("Prediction can not be performed in current tab")});
    QVERIFY(!window->autoPredictTimer);
    QTest::qWait(1200);
    QCOMPARE(w->shown.size(), 1);
    QCOMPARE(gate.state->runs.load(), 0);
}

void TestMainWindowPredictCommand::realRunDrawsTheMapOnce()
{
    RunGate gate;
    gate.state->stop = false;
    QelPrediction *prediction = w->project->prediction;
    if (prediction)
        prediction->isPressureMapCalculated = false;
    QTest::mouseClick(Predict(), Qt::LeftButton);
    QVERIFY(Finish());
    QCOMPARE(Texts(w->shown), QStringList());
    QVERIFY(w->project->prediction);
    QVERIFY(w->project->prediction->isPressureMapCalculated);
    QVERIFY(floor->GetIsMeshed());
    QCOMPARE(CountStartingWith(tail.messages(), finishedLine), 1);
    QPushButton *clear = ToolBarButton(*Window(), "clear");
    QVERIFY(clear && clear->isVisibleTo(Window()));
    w->Screenshot(Window(), QStringLiteral("predict_command_map.png"));
}

// A run that ends with an error (a model's directivity file missing) says so
// and leaves the Clear button, the map flag and the modified flag as they
// were before Predict; the log tells of the failure, not of a finished run.
void TestMainWindowPredictCommand::failedRunLeavesTheWindowAsItWas()
{
    RunGate gate;
    gate.state->stop = false;
    const QString file = installed->folder + QStringLiteral("/") + installed->models.prefix[0] + QStringLiteral(".pol3d");
    const QString aside = file + QStringLiteral(".aside");
    QVERIFY(QFile::rename(file, aside));
    QelPrediction *prediction = w->project->prediction;
    if (prediction)
        prediction->isPressureMapCalculated = false;
    QPushButton *clear = ToolBarButton(*Window(), "clear");
    QVERIFY(clear);
    clear->hide();
    w->project->isModified = false;
    QTest::mouseClick(Predict(), Qt::LeftButton);
    QVERIFY(Finish());
    QVERIFY(QFile::rename(aside, file));
    QCOMPARE(w->shown.size(), 1);
    QCOMPARE(w->shown.first().kind, QEL_MESSAGE_ERROR);
    // The message names the file and the model, and tells where to get it.
    QVERIFY2(w->shown.first().text.contains(installed->models.prefix[0]) &&
                 w->shown.first().text.contains(installed->models.name[0]) &&
                 w->shown.first().text.contains(QStringLiteral("Check For Updates")),
             qPrintable(w->shown.first().text));
    const QStringList lines = tail.messages();
    QCOMPARE(CountStartingWith(lines, finishedLine), 0);
    QCOMPARE(lines.filter(QStringLiteral("Prediction failed")).size(), 1);
    QVERIFY(!w->project->isModified);
    QVERIFY(!w->project->prediction || !w->project->prediction->isPressureMapCalculated);
    QVERIFY(!clear->isVisibleTo(Window()));
    QVERIFY(Predict()->isEnabled());
    QVERIFY(!Window()->predictionRunning);
    w->Screenshot(Window(), QStringLiteral("predict_command_failed.png"));
}

// The toolbar's generator level is the signal level of the next prediction:
// 10 dB more in the box, 10 dB more everywhere on the map and at the
// microphone position; the change itself clears the map that was shown.
void TestMainWindowPredictCommand::generatorLevelRaisesTheNextPrediction()
{
    RunGate gate;
    gate.state->stop = false;
    auto *level = Window()->findChild<QAbstractSpinBox *>(QStringLiteral("genLevelValue"));
    QVERIFY(level && level->isVisible());
    const auto typeLevel = [&](const QString &text) {
        level->setFocus(Qt::OtherFocusReason);
        level->selectAll();
        QTest::keyClicks(level, text);
        QTest::keyClick(level, Qt::Key_Return);
        QApplication::processEvents();
    };
    const auto run = [&](double *maximum, float *atMicrophone) {
        QTest::mouseClick(Predict(), Qt::LeftButton);
        QVERIFY(Finish());
        QCOMPARE(Texts(w->shown), QStringList());
        QVERIFY(w->project->prediction && w->project->prediction->isPressureMapCalculated);
        *maximum = w->project->prediction->GetMaximumSPLValue();
        const QVector<float> &amplitude = QelCalculation::GetInstance()->resultAmplitude;
        QVERIFY(amplitude.size() > 300);
        *atMicrophone = amplitude[300];
    };
    typeLevel(QStringLiteral("0"));
    double before = 0.0;
    float microphoneBefore = 0.0f;
    run(&before, &microphoneBefore);
    CanvasCallLog log;
    typeLevel(QStringLiteral("10"));
    QCOMPARE(ClearRequests(log.take()), QStringList{QStringLiteral("ClearPressureMap(true)")});
    QCOMPARE(QelCalculation::GetInstance()->generatorLevel, 10.0);
    double after = 0.0;
    float microphoneAfter = 0.0f;
    run(&after, &microphoneAfter);
    QVERIFY2(std::fabs(after - before - 10.0) < 1e-6, qPrintable(QStringLiteral("%1 -> %2").arg(before).arg(after)));
    QVERIFY2(std::fabs(microphoneAfter - microphoneBefore - 10.0f) < 1e-3f,
             qPrintable(QStringLiteral("%1 -> %2").arg(microphoneBefore).arg(microphoneAfter)));
    typeLevel(QStringLiteral("0"));
    QCOMPARE(QelCalculation::GetInstance()->generatorLevel, 0.0);
}

void TestMainWindowPredictCommand::clearCommand_data()
{
    QTest::addColumn<bool>("pressureMap");
    QTest::addColumn<QString>("calls");
    QTest::newRow("after a pressure-map prediction") << true << "ClearPressureMap(true)";
    QTest::newRow("after a measurement prediction") << false << QString();
}

void TestMainWindowPredictCommand::clearCommand()
{
    QFETCH(bool, pressureMap);
    QFETCH(QString, calls);
    Window()->pressureMapPrediction = pressureMap;
    const QStringList expected = calls.isEmpty() ? QStringList() : QStringList{calls};
    // The toolbar's Clear, the properties tab and the ground-plane window.
    for (int sender = 0; sender < 3; ++sender) {
        w->project->isPressureMapCleared = false;
        CanvasCallLog log;
        if (sender == 0) {
            QPushButton *clear = ToolBarButton(*Window(), "clear");
            clear->setEnabled(true);
            clear->show();
            QTest::mouseClick(clear, Qt::LeftButton);
        } else if (sender == 1) {
            emit Window()->propertiesTab->clearPressureMap();
        } else {
            emit Window()->groundPlanePrediction->clearPrediction();
        }
        QCOMPARE(ClearRequests(log.take()), expected);
        QCOMPARE(w->project->isPressureMapCleared, pressureMap);
    }
    w->project->isPressureMapCleared = false;
}

void TestMainWindowPredictCommand::controlRInAModelView_data()
{
    QTest::addColumn<int>("view");
    QTest::addColumn<bool>("predictEnabled");
    QTest::newRow("first view, Predict enabled") << 0 << true;
    QTest::newRow("fourth view, Predict enabled") << 3 << true;
    QTest::newRow("first view, Predict disabled") << 0 << false;
}

// Control+R in a model view is the predict command, exactly as available as
// the toolbar's button; Control+Shift+R is the Clear command.
void TestMainWindowPredictCommand::controlRInAModelView()
{
    QFETCH(int, view);
    QFETCH(bool, predictEnabled);
    QelModelSpaceView *modelView =
        QelCanvasManager::GetCanvasManager(Window())->GetCanvas(static_cast<QEL_CANVAS_POSITION>(view));
    QVERIFY(modelView);
    RunGate gate;
    const bool wasEnabled = Predict()->isEnabled();
    Predict()->setEnabled(predictEnabled);
    tail.mark();
    QTest::keyClick(modelView, Qt::Key_R, Qt::ControlModifier);
    QVERIFY(Finish());
    Predict()->setEnabled(wasEnabled);
    const QStringList lines = tail.messages();
    QCOMPARE(CountStartingWith(lines, startLine), predictEnabled ? 1 : 0);
    QCOMPARE(gate.state->runs.load(), predictEnabled ? 1 : 0);
    QCOMPARE(Texts(w->shown), QStringList());
    w->project->isModified = false;

    Window()->pressureMapPrediction = true;
    w->project->isPressureMapCleared = false;
    CanvasCallLog log;
    QTest::keyClick(modelView, Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(ClearRequests(log.take()), QStringList{QStringLiteral("ClearPressureMap(true)")});
    QVERIFY(w->project->isPressureMapCleared);
    QCOMPARE(gate.state->runs.load(), predictEnabled ? 1 : 0);
    w->project->isPressureMapCleared = false;
}

void TestMainWindowPredictCommand::settingsChangedClear_data()
{
    QTest::addColumn<bool>("clearMap");
    QTest::addColumn<bool>("mapComputed");
    QTest::addColumn<bool>("cleared");
    QTest::newRow("asked, map computed") << true << true << true;
    QTest::newRow("asked, no map") << true << false << false;
    QTest::newRow("not asked, map computed") << false << true << false;
}

void TestMainWindowPredictCommand::settingsChangedClear()
{
    QFETCH(bool, clearMap);
    QFETCH(bool, mapComputed);
    QFETCH(bool, cleared);
    if (!w->project->prediction)
        w->project->prediction = new QelPrediction;
    const bool before = w->project->prediction->isPressureMapCalculated;
    w->project->prediction->isPressureMapCalculated = mapComputed;
    CanvasCallLog log;
    // Through the advanced properties' and the microphone panels' signals, as the window is wired.
    emit Window()->advancedProperties->ClearPrediction(clearMap);
    QCOMPARE(ClearRequests(log.take()), cleared ? QStringList{QStringLiteral("ClearPressureMap(true)")} : QStringList());
    emit Window()->microphoneSettings->MicroPhoneSettingsChanged(clearMap);
    QCOMPARE(ClearRequests(log.take()), cleared ? QStringList{QStringLiteral("ClearPressureMap(true)")} : QStringList());
    emit Window()->groupedMicSettings->MicroPhoneSettingsChanged(clearMap);
    QCOMPARE(ClearRequests(log.take()), cleared ? QStringList{QStringLiteral("ClearPressureMap(true)")} : QStringList());
    w->project->prediction->isPressureMapCalculated = before;
}

void TestMainWindowPredictCommand::automaticPrediction_data()
{
    QTest::addColumn<bool>("viewerInFocus");
    QTest::addColumn<bool>("viewerDetached");
    QTest::addColumn<bool>("armed");
    QTest::addColumn<QString>("fault");
    // "run", "clear", "nothing".
    QTest::addColumn<QString>("outcome");
    QTest::newRow("viewer neither in focus nor detached") << false << false << true << "none" << "nothing";
    QTest::newRow("viewer in focus, ready") << true << false << false << "none" << "run";
    QTest::newRow("viewer detached, armed, ready") << false << true << true << "none" << "run";
    // Without the viewer's channel selection, a design that cannot be
    // predicted is cleared.
    QTest::newRow("viewer in focus, muted") << true << false << false << "muted" << "clear";
    QTest::newRow("viewer detached, armed, no loudspeaker") << false << true << true << "noLoudspeaker" << "clear";
}

void TestMainWindowPredictCommand::automaticPrediction()
{
    QFETCH(bool, viewerInFocus);
    QFETCH(bool, viewerDetached);
    QFETCH(bool, armed);
    QFETCH(QString, fault);
    QFETCH(QString, outcome);
    RunGate gate;
    DetachViewer(viewerDetached);
    FocusTab(viewerInFocus ? 3 : 1);
    ApplyFault(fault);
    Window()->autoPredictArmed = armed;
    w->project->isPressureMapCleared = false;
    tail.mark();
    CanvasCallLog log;
    // The one-second timer and the viewer's predict signal call it so.
    Window()->autoPredictMvTraces(false);
    QVERIFY(Finish());
    const QStringList lines = tail.messages();
    QCOMPARE(CountStartingWith(lines, QStringLiteral("Auto Predict on changing Drop Downs MV...")), 1);
    QCOMPARE(CountStartingWith(lines, QStringLiteral("Method QelHomePage::autoPredictMvTraces End")), 1);
    QCOMPARE(Texts(w->shown), QStringList());
    QCOMPARE(gate.state->runs.load(), outcome == QLatin1String("run") ? 1 : 0);
    const QStringList calls = log.take();
    QCOMPARE(calls.contains(QStringLiteral("ClearPressureMap(true)")), outcome == QLatin1String("clear"));
    QCOMPARE(w->project->isPressureMapCleared, outcome == QLatin1String("clear"));
    if (outcome == QLatin1String("run")) {
        // A measurement run, and the request used up.
        QVERIFY(!gate.state->pressureMap);
        QVERIFY(!Window()->autoPredictArmed);
    } else {
        QCOMPARE(Window()->autoPredictArmed, armed);
    }
    w->project->isPressureMapCleared = false;
}

// The viewer's processor and channel, picked with the keys in its own
// selectors while its page is in front, in a design whose output is muted:
// an output shown keeps the live curves (the processor's are drawn) where
// no output shown clears them.
void TestMainWindowPredictCommand::viewerChannelChoiceJudgesTheAutomaticRun()
{
    RunGate gate;
    ApplyFault(QStringLiteral("muted"));
    w->project->isPressureMapCleared = false;
    QelMeasurementViewer *viewer = Window()->measurementViewer;
    // A processor of the window's own, with its outputs, joins the viewer's list.
    Window()->onInsertSignalProcessor(QelConst::PROCESSOR_CIRROX_816, QStringLiteral("Amp 7"));
    QVERIFY(Finish());
    auto *processors = viewer->findChild<QComboBox *>(QStringLiteral("comboBoxSelectProcessor"));
    auto *channels = viewer->findChild<QComboBox *>(QStringLiteral("comboBox"));
    QVERIFY(processors && channels);
    const int amp = processors->findText(QStringLiteral("Amp 7"));
    QVERIFY(amp > 0);
    if (processors->currentIndex() == amp)
        processors->setCurrentIndex(0);
    viewer->updateProcIndex(0);
    // The new processor's page came forward; the viewer's page goes in front again.
    FocusTab(3);
    Window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Window()));
    const auto keyTo = [](QComboBox *box, int target) {
        box->setFocus();
        while (box->currentIndex() < target)
            QTest::keyClick(box, Qt::Key_Down);
        while (box->currentIndex() > target)
            QTest::keyClick(box, Qt::Key_Up);
    };
    {
        CanvasCallLog log;
        tail.mark();
        keyTo(processors, amp);
        QCOMPARE(processors->currentIndex(), amp);
        QVERIFY(Finish());
        QCOMPARE(CountStartingWith(tail.messages(), QStringLiteral("Auto Predict on changing Drop Downs MV...")), 1);
        QCOMPARE(Tabs()->getCentralTabInFocus(), 3);
        QStringList listed;
        for (int i = 0; i < channels->count(); ++i)
            listed << channels->itemText(i);
        QVERIFY2(channels->currentIndex() > 0, qPrintable(listed.join(QLatin1Char('|')) + QStringLiteral(" at ")
                                                          + QString::number(channels->currentIndex())));
        QVERIFY(viewer->getSelectChannelCurrentIndex() > 0);
        QCOMPARE(gate.state->runs.load(), 0);
        QVERIFY(!ClearRequests(log.take()).contains(QStringLiteral("ClearPressureMap(true)")));
        QVERIFY(!w->project->isPressureMapCleared);
    }
    {
        CanvasCallLog log;
        tail.mark();
        keyTo(channels, 0);
        QCOMPARE(channels->currentText(), QStringLiteral("Select Channel"));
        QVERIFY(Finish());
        QCOMPARE(CountStartingWith(tail.messages(), QStringLiteral("Auto Predict on changing Drop Downs MV...")), 1);
        QCOMPARE(Tabs()->getCentralTabInFocus(), 3);
        QCOMPARE(viewer->getSelectChannelCurrentIndex(), 0);
        QCOMPARE(gate.state->runs.load(), 0);
        QVERIFY(ClearRequests(log.take()).contains(QStringLiteral("ClearPressureMap(true)")));
        QVERIFY(w->project->isPressureMapCleared);
    }
    QCOMPARE(Texts(w->shown), QStringList());
    // The viewer back on no processor, without a run of its own.
    ClearFaults();
    w->project->SetPredictStatus(QEL_PREDICT_NO_LOUDSPEAKER);
    FocusTab(0);
    keyTo(processors, 0);
    Window()->DeleteSignalProcessor(QStringLiteral("Amp 7"));
    QVERIFY(Finish());
    QCOMPARE(processors->findText(QStringLiteral("Amp 7")), -1);
    w->project->isPressureMapCleared = false;
}

void TestMainWindowPredictCommand::microphonePositionChangeArmsOneMeasurementRun()
{
    RunGate gate;
    DetachViewer(true);
    FocusTab(0);
    // The microphone panel after a microphone moved.
    emit Window()->microphoneSettings->predictOnMicPosChange();
    QVERIFY(Finish());
    QCOMPARE(gate.state->runs.load(), 1);
    QVERIFY(!gate.state->pressureMap);
    QVERIFY(!Window()->pressureMapPrediction);
    QVERIFY(!Window()->autoPredictArmed);
    QCOMPARE(Texts(w->shown), QStringList());
}

void TestMainWindowPredictCommand::currentMicrophone_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("clearEnabled");
    QTest::newRow("a microphone, ready") << "Mic 1" << "none" << int(QEL_PREDICT_OK) << true;
    QTest::newRow("a microphone, muted") << "Mic 1" << "muted" << int(QEL_PREDICT_NOT_LINKED) << true;
    QTest::newRow("none chosen") << "Select Microphone" << "none" << int(QEL_PREDICT_NO_MICROPHONE) << false;
    QTest::newRow("the placeholder in another case is a name") << "select microphone" << "none"
                                                               << int(QEL_PREDICT_OK) << true;
}

void TestMainWindowPredictCommand::currentMicrophone()
{
    QFETCH(QString, name);
    QFETCH(QString, fault);
    QFETCH(int, status);
    QFETCH(bool, clearEnabled);
    const QString before = w->project->GetCurrentMicrophoneName();
    ApplyFault(fault);
    QPushButton *clear = ToolBarButton(*Window(), "clear");
    clear->setEnabled(!clearEnabled);
    // A stale status the refresh evaluates anew.
    w->project->SetPredictStatus(QEL_PREDICT_NO_PLANE);
    Window()->SetCurrentMicrophone(name);
    QCOMPARE(w->project->GetCurrentMicrophoneName(), name);
    QCOMPARE(int(w->project->GetPredictStatus()), status);
    QCOMPARE(clear->isEnabled(), clearEnabled);
    w->project->SetCurrentMicrophoneName(before);
}

void TestMainWindowPredictCommand::viewerProcessorChange_data()
{
    QTest::addColumn<QString>("processor");
    QTest::addColumn<bool>("possible");
    QTest::addColumn<bool>("predictEnabled");
    QTest::addColumn<bool>("clearEnabled");
    QTest::newRow("the processor feeds a system") << "Amp 1" << true << true << true;
    QTest::newRow("a processor that feeds none") << "Amp 9" << true << true << false;
    // Left off by a microphone added before the links: the design can be
    // predicted, so the button comes back and Clear follows the processor.
    QTest::newRow("the Predict button left off: back on") << "Amp 9" << true << false << false;
    QTest::newRow("not possible: prediction refused, Clear off") << "Amp 1" << false << true << false;
}

void TestMainWindowPredictCommand::viewerProcessorChange()
{
    QFETCH(QString, processor);
    QFETCH(bool, possible);
    QFETCH(bool, predictEnabled);
    QFETCH(bool, clearEnabled);
    QPushButton *clear = ToolBarButton(*Window(), "clear");
    clear->setEnabled(true);
    Predict()->setEnabled(predictEnabled);
    const QString microphone = w->project->GetCurrentMicrophoneName();
    w->project->SetCurrentMicrophoneName(QStringLiteral("Mic 1"));
    Window()->EnablePredictOnMVProcessorChange(processor, possible);
    QCOMPARE(clear->isEnabled(), clearEnabled);
    QVERIFY(Predict()->isEnabled());
    Predict()->setEnabled(true);
    w->project->SetCurrentMicrophoneName(microphone);
}

void TestMainWindowPredictCommand::toolbarControlsFollowTheFlavour_data()
{
    QTest::addColumn<bool>("pressureMap");
    QTest::addColumn<QString>("microphone");
    QTest::addColumn<bool>("clearEnabled");
    QTest::newRow("after a pressure map") << true << "Select Microphone" << true;
    QTest::newRow("after a measurement run, a microphone chosen") << false << "Mic 1" << true;
    QTest::newRow("after a measurement run, none chosen") << false << "Select Microphone" << false;
}

void TestMainWindowPredictCommand::toolbarControlsFollowTheFlavour()
{
    QFETCH(bool, pressureMap);
    QFETCH(QString, microphone);
    QFETCH(bool, clearEnabled);
    const QString before = w->project->GetCurrentMicrophoneName();
    w->project->SetCurrentMicrophoneName(microphone);
    Window()->pressureMapPrediction = pressureMap;
    QPushButton *clear = ToolBarButton(*Window(), "clear");
    clear->setEnabled(!clearEnabled);
    // The advanced properties changed something.
    emit Window()->advancedProperties->AdvancedPropertiesChanged();
    QCOMPARE(clear->isEnabled(), clearEnabled);
    w->project->SetCurrentMicrophoneName(before);
}

void TestMainWindowPredictCommand::predictButtonName_data()
{
    QTest::addColumn<bool>("groundPlane");
    QTest::addColumn<QString>("text");
    QTest::newRow("ground plane on") << true << "Predict GP";
    QTest::newRow("ground plane off") << false << "Predict";
}

void TestMainWindowPredictCommand::predictButtonName()
{
    QFETCH(bool, groundPlane);
    QFETCH(QString, text);
    w->project->projectSettings->enableReflectiveProperty = groundPlane;
    emit Window()->groundPlanePrediction->predictButtonNameUpdate();
    QCOMPARE(Predict()->text(), text);
    w->project->projectSettings->enableReflectiveProperty = false;
    Window()->predictButtonNameUpdate();
    QCOMPARE(Predict()->text(), QStringLiteral("Predict"));
}

void TestMainWindowPredictCommand::generatorLevelColour_data()
{
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QString>("border");
    QTest::addColumn<QString>("labels");
    QTest::newRow("black: labels stay readable") << QColor(Qt::black) << "#000000" << "#dedede";
    QTest::newRow("red") << QColor(255, 0, 0) << "#ff0000" << "#ff0000";
    QTest::newRow("near black is kept") << QColor(1, 0, 0) << "#010000" << "#010000";
}

void TestMainWindowPredictCommand::generatorLevelColour()
{
    QFETCH(QColor, colour);
    QFETCH(QString, border);
    QFETCH(QString, labels);
    Window()->changeGenLevelTextColor(colour);
    // The toolbar's strip, in the main tool bar.
    QWidget *strip = Window()->findChild<QWidget *>(QStringLiteral("toolBarWidget_2"));
    QVERIFY(strip);
    QWidget *level = strip->findChild<QWidget *>(QStringLiteral("genLevelValue"));
    QVERIFY(level);
    QCOMPARE(level->styleSheet().section(QLatin1Char('\n'), 0, 0),
             QStringLiteral("QelDoubleSpinBox{background-color:#222222;color:#dedede ;border:1px solid ") + border +
                 QStringLiteral(";}"));
    QVERIFY(level->styleSheet().contains(QStringLiteral("QelDoubleSpinBox::up-button{width:0px;}")));
    QVERIFY(level->styleSheet().contains(QStringLiteral("QelDoubleSpinBox::down-button{width:0px;}")));
    for (const char *name : {"label_2", "label_6"}) {
        auto *label = strip->findChild<QLabel *>(QLatin1String(name));
        QVERIFY(label);
        QCOMPARE(label->styleSheet(), QStringLiteral("color:") + labels + QStringLiteral(";"));
    }
    QCOMPARE(strip->findChild<QLabel *>(QStringLiteral("label_2"))->text(), QStringLiteral("Gen"));
    QCOMPARE(strip->findChild<QLabel *>(QStringLiteral("label_6"))->text(), QStringLiteral("Level"));
}

void TestMainWindowPredictCommand::renderRequest_data()
{
    QTest::addColumn<bool>("drawings");
    QTest::addColumn<QStringList>("calls");
    QTest::newRow("with drawings") << true
                                   << QStringList{"UpdateDXFModelVisibility(false)", "UpdateSKPModelVisibility()",
                                                  "Render(false, false, false)"};
    QTest::newRow("views only") << false << QStringList{"Render(false, false, false)"};
}

void TestMainWindowPredictCommand::renderRequest()
{
    QFETCH(bool, drawings);
    QFETCH(QStringList, calls);
    CanvasCallLog log;
    QPushButton *clear = ToolBarButton(*Window(), "clear");
    clear->setEnabled(false);
    // The Layer Management window's render request.
    emit Window()->layerManagementWindow->RenderObject(drawings);
    // The toolbar is refreshed after the views.
    QVERIFY(clear->isEnabled());
    QStringList seen = log.take();
    // Only the requests themselves: what they call in turn is theirs.
    QStringList requests;
    for (const QString &call : seen) {
        for (const QString &expected : calls) {
            if (call == expected)
                requests << call;
        }
    }
    QCOMPARE(requests, calls);
}

void TestMainWindowPredictCommand::ListRecordedEntriesInTheSelector()
{
    QComboBox *selector = w->ui()->comboBoxSwitch;
    const QStringList ids = w->project->getInventoryRecorder()->GetInventoryIds();
    const QSignalBlocker blocked(selector);
    for (int i = 0; i < ids.size(); ++i) {
        const QString name = ids.at(i).section(QLatin1Char('|'), 0, -2);
        if (i >= selector->count() || selector->itemText(i) != name)
            selector->insertItem(i, name);
    }
    QCOMPARE(selector->count(), ids.size());
}

void TestMainWindowPredictCommand::microphoneChoice_data()
{
    QTest::addColumn<QString>("road");
    QTest::addColumn<QString>("viewer");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("cleared");
    QTest::addColumn<bool>("predicted");
    QTest::newRow("viewer selector, viewer in front, another microphone") << "viewer" << "front" << "Mic B" << true << true;
    QTest::newRow("viewer selector, viewer detached, another microphone") << "viewer" << "detached" << "Mic B" << true
                                                                          << true;
    // A click in the table brings the "Object Settings" page forward: a
    // docked viewer is no longer seen.
    QTest::newRow("table, viewer in front, another microphone") << "table" << "front" << "Mic B" << true << false;
    QTest::newRow("table, viewer detached, another microphone") << "table" << "detached" << "Mic B" << true << true;
    QTest::newRow("table, viewer behind, another microphone") << "table" << "behind" << "Mic B" << true << false;
    QTest::newRow("table, viewer in front, the same microphone") << "table" << "front" << "Mic A" << false << false;
}

// Two microphones, the viewer showing a result of the first: choosing the
// second, in the viewer's own selector or in the microphone table, clears
// that result and predicts the viewer's traces once when the viewer is seen;
// the viewer keeps the choice as its microphone either way.
void TestMainWindowPredictCommand::microphoneChoice()
{
    QFETCH(QString, road);
    QFETCH(QString, viewer);
    QFETCH(QString, chosen);
    QFETCH(bool, cleared);
    QFETCH(bool, predicted);
    QelMeasurementViewer *mv = Window()->measurementViewer;
    QTableWidget *table = w->ui()->microPhonesTableWidget;
    auto *selector = mv->findChild<QComboBox *>(QStringLiteral("ifftMicrophoneCMB"));
    QVERIFY(selector);
    for (const QString &name : {QStringLiteral("Mic A"), QStringLiteral("Mic B")}) {
        if (!w->project->microphoneObjects.contains(name))
            QVERIFY(w->Microphone(name));
        QVERIFY(InventoryWindow::RowOf(table, name) >= 0);
        QVERIFY(selector->findText(name) > 0);
    }
    ListRecordedEntriesInTheSelector();
    // Mic A chosen everywhere and predicted for before.
    const int rowA = InventoryWindow::RowOf(table, QStringLiteral("Mic A"));
    {
        const QSignalBlocker blocked(table);
        const QSignalBlocker blockedSelection(table->selectionModel());
        table->clearSelection();
        table->setCurrentCell(rowA, 0);
        table->selectRow(rowA);
        const QSignalBlocker blockedSelector(w->ui()->comboBoxSwitch);
        w->ui()->comboBoxSwitch->setCurrentText(QStringLiteral("Mic A"));
    }
    mv->SelectMicrophone(QStringLiteral("Mic A"));
    mv->updateMicIndex(selector->currentIndex(), QStringLiteral("Mic A"));
    QelFrequencyResponseTrace *live = mv->GetFrequencyResponseTrace(0);
    QVERIFY(live);
    live->getResultAmplitude()->setYList({80.0f, 82.0f, 84.0f});
    DetachViewer(viewer == QLatin1String("detached"));
    FocusTab(viewer == QLatin1String("front") ? 3 : 0);
    Window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Window()));

    RunGate gate;
    if (road == QLatin1String("viewer")) {
        const int target = selector->findText(chosen);
        selector->setFocus();
        while (selector->currentIndex() < target)
            QTest::keyClick(selector, Qt::Key_Down);
        while (selector->currentIndex() > target)
            QTest::keyClick(selector, Qt::Key_Up);
        QCOMPARE(selector->currentText(), chosen);
    } else {
        const int row = InventoryWindow::RowOf(table, chosen);
        QTableWidgetItem *cell = table->item(row, 0);
        table->scrollToItem(cell);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, table->visualItemRect(cell).center());
    }
    QApplication::processEvents();
    QVERIFY(Finish());
    QCOMPARE(mv->GetFrequencyResponseTrace(0)->getResultAmplitude()->getYList().isEmpty(), cleared);
    QCOMPARE(gate.state->runs.load(), predicted ? 1 : 0);
    if (predicted)
        QVERIFY(!gate.state->pressureMap);
    QCOMPARE(mv->GetMicrophoneName(), chosen);
    QCOMPARE(mv->GetMicrophoneIndex(), selector->findText(chosen));
    QCOMPARE(w->ui()->comboBoxSwitch->currentText(), chosen);
    if (cleared)
        QVERIFY(!Window()->micIndexChangePending);
    QCOMPARE(Texts(w->shown), QStringList());
}

void TestMainWindowPredictCommand::objectSettingsOfAMicrophone_data()
{
    QTest::addColumn<bool>("viewerDetached");
    QTest::addColumn<bool>("clearFlag");
    QTest::newRow("viewer docked, nothing to clear") << false << false;
    QTest::newRow("viewer docked, results cleared") << false << true;
    QTest::newRow("viewer detached, nothing to clear") << true << false;
    QTest::newRow("viewer detached, results cleared") << true << true;
}

// The object settings of the microphone chosen in the express selector are
// refreshed: a detached viewer predicts its traces for the microphone once,
// and a refresh that clears the results clears the viewer's live result.
void TestMainWindowPredictCommand::objectSettingsOfAMicrophone()
{
    QFETCH(bool, viewerDetached);
    QFETCH(bool, clearFlag);
    QelMeasurementViewer *mv = Window()->measurementViewer;
    if (!w->project->microphoneObjects.contains(QStringLiteral("Mic A")))
        QVERIFY(w->Microphone(QStringLiteral("Mic A")));
    ListRecordedEntriesInTheSelector();
    QComboBox *selector = w->ui()->comboBoxSwitch;
    const int entry = selector->findText(QStringLiteral("Mic A"));
    QVERIFY(entry >= 0);
    {
        const QSignalBlocker blocked(selector);
        selector->setCurrentIndex(entry);
    }
    DetachViewer(viewerDetached);
    FocusTab(1);
    QelFrequencyResponseTrace *live = mv->GetFrequencyResponseTrace(0);
    QVERIFY(live);
    live->getResultAmplitude()->setYList({80.0f, 82.0f, 84.0f});
    Window()->pressureMapPrediction = false;
    RunGate gate;
    emit QelObjectPropertiesMapper::GetSharedInstance()->updateObjectSettings(clearFlag);
    QVERIFY(Finish());
    QCOMPARE(Window()->microphoneSettings->GetCurrentMicrophone(),
             w->project->GetMicrophoneByName(QStringLiteral("Mic A")));
    QCOMPARE(gate.state->runs.load(), viewerDetached ? 1 : 0);
    // A run, cut short here, leaves its own (empty) result in any case.
    if (!viewerDetached)
        QCOMPARE(mv->GetFrequencyResponseTrace(0)->getResultAmplitude()->getYList().isEmpty(), clearFlag);
    QCOMPARE(Texts(w->shown), QStringList());
}

void TestMainWindowPredictCommand::surfacesLeftOutAreNamedAfterTheRun()
{
    // At 5 mm the floor's face would be meshed into millions of triangles: the run refuses it,
    // and once it is over the designer is told which surface the map leaves out and why,
    // never a finished-looking map.
    const double size = w->project->projectSettings->sizeOfTriangle;
    w->project->projectSettings->sizeOfTriangle = 0.005;
    floor->SetIsMeshed(false);
    Window()->OnPredictButtonClicked();
    const bool ended = Finish();
    w->project->projectSettings->sizeOfTriangle = size;
    // Meshed again by the next run that wants it.
    floor->SetIsMeshed(false);
    QVERIFY(ended);
    const QStringList texts = Texts(w->shown);
    const QStringList told = texts.filter(QStringLiteral("The map leaves out "));
    QVERIFY2(told.size() == 1, qPrintable(texts.join(QStringLiteral(" | "))));
    QVERIFY2(told.front().startsWith(QStringLiteral("The map leaves out 1 listening surfaces:\nFloor, face 5: refused as "
                                                    "too large: Meshing: a face of ")),
             qPrintable(told.front()));
    for (const QelShownMessage &message : qAsConst(w->shown))
        if (message.text == told.front())
            QCOMPARE(message.kind, QEL_MESSAGE_WARNING);
}

void TestMainWindowPredictCommand::withoutProjectOnlyTheLogLines()
{
    RunGate gate;
    QelHomePage *window = Window();
    QelProject *project = window->currentProject;
    const QString microphone = project->GetCurrentMicrophoneName();
    window->currentProject = nullptr;
    window->autoPredictOnGain();
    tail.mark();
    {
        CanvasCallLog log;
        QTest::mouseClick(Predict(), Qt::LeftButton);
        window->OnClearButtonClicked();
        window->autoPredictMvTraces(true);
        window->SetCurrentMicrophone(QStringLiteral("Select Microphone"));
        window->predictButtonNameUpdate();
        QCOMPARE(log.take(), QStringList());
    }
    const QStringList lines = tail.messages();
    window->currentProject = project;
    QVERIFY(Finish());
    QCOMPARE(CountStartingWith(lines, startLine), 1);
    QCOMPARE(CountStartingWith(lines, endLine), 1);
    QCOMPARE(Texts(w->shown), QStringList());
    QCOMPARE(gate.state->runs.load(), 0);
    // The attempt used the pending automatic prediction up all the same.
    QVERIFY(!window->autoPredictTimer);
    QCOMPARE(project->GetCurrentMicrophoneName(), microphone);
}

QTEST_MAIN(TestMainWindowPredictCommand)
#include "tst_main_window_predict_command.moc"
