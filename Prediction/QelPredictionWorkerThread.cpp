// The prediction worker: gathering a run's inputs on the GUI thread, the run
// on the worker's thread with its cancel points, and the one end of a run.
#include "Prediction/QelPredictionWorkerThread.h"

#include "Application/QelLogWriter.h"
#include "Application/QelUnitManager.h"
#include "Prediction/QelMeshWorkerPool.h"
#include "Prediction/QelPrediction.h"
#include "Prediction/QelPredictionProgressUpdater.h"
#include "Project/QelGridLimits.h"
#include "Project/QelProject.h"
#include "Project/QelReflectiveProperty.h"
#include "Graphics/QelObject.h"
#include "Systems/QelMicrophone.h"
#include "Systems/QelSystemObject.h"

#include <QCoreApplication>
#include <QThread>

#include <vtkPolyData.h>
#include <vtkTransform.h>

#include <exception>

// Shared by all workers and atomic, as it is used across threads. While it is false,
// PredictionThreadStart holds the run back until MeshThreadEnded has come.
std::atomic<bool> QelPredictionWorkerThread::workerThreadUnblock{true};

namespace {

void logPredictionWorkerThread(QEL_LOG_LEVELS level, const QString &text)
{
    QelLogWriter::GetWriter()->WriteLog(level, text);
}

// The hook lives in a function static, so it exists from its first use on and serves all workers.
// It starts empty, and an empty function tests false, so callers can skip it.
std::function<void(QelPredictionWorkerThread *, QelPredictionWorkerThread::RunPoint)> &runPointHook()
{
    static std::function<void(QelPredictionWorkerThread *, QelPredictionWorkerThread::RunPoint)> hook;
    return hook;
}

std::function<void(QelPredictionWorkerThread *)> &gatheringHook()
{
    static std::function<void(QelPredictionWorkerThread *)> hook;
    return hook;
}

// Turns milliseconds into seconds as text: 1500 becomes "1.5".
QString seconds(qint64 milliseconds)
{
    return QStringLiteral("%1").arg(float(milliseconds) / 1000.0f, 0, 'g');
}

// Positions are kept as one flat list, three values each in the order x, y, z, so the second
// position starts at index 3.
void appendPosition(QVector<double> &list, float x, float y, float z)
{
    list << double(x) << double(y) << double(z);
}

} // namespace

QelPredictionWorkerThread::QelPredictionWorkerThread(QObject *parent) : QObject(parent) {}

// Frees the transforms of a worker that gathered but never handed them to the prediction.
QelPredictionWorkerThread::~QelPredictionWorkerThread()
{
    ReleaseHeldTransforms();
}

// Set this while no run is under way: CancelledAt reads the hook on the run's thread without a
// lock.
void QelPredictionWorkerThread::SetRunPointHook(
    const std::function<void(QelPredictionWorkerThread *, RunPoint)> &hook)
{
    runPointHook() = hook;
}

void QelPredictionWorkerThread::SetGatheringHook(const std::function<void(QelPredictionWorkerThread *)> &hook)
{
    gatheringHook() = hook;
}

// Must be called before the gathering, which reads the project from here. Without a project or its
// settings, the triangle size and mesh type keep their earlier values.
void QelPredictionWorkerThread::SetCurrentProject(QelProject *project)
{
    currentProject = project;
    if (project && project->projectSettings) {
        sizeOfTriangle = project->projectSettings->sizeOfTriangle;
        meshType = project->projectSettings->meshType;
    }
}

void QelPredictionWorkerThread::ProgressBarUpdate(ProgressFunction function, int percent, const QString &text)
{
    if (function)
        function(percent, text);
}

// Two flags are needed. The prediction's own flag reaches a calculation in progress, while
// isCancelled ends the run at its next cancel point and outlasts the start of the calculation,
// which clears the other one.
void QelPredictionWorkerThread::Stop()
{
    if (prediction)
        prediction->CancelPrediction();
    isCancelled = true;
}

// ---------------------------------------------------------------- gathering

void QelPredictionWorkerThread::ReleaseHeldTransforms()
{
    // Once handed over, the transforms belong to the prediction and only the pointers are dropped
    // here. Deleting them as well would release them twice.
    if (!transformsHandedOver) {
        for (vtkTransform *transform : speakerTransforms)
            if (transform)
                transform->Delete();
    }
    speakerTransforms.clear();
    // The transforms gathered next belong to this worker again until they are handed over.
    transformsHandedOver = false;
}

// Puts the sources back to empty, the worker's lists as well as the channel data kept in the
// prediction. Run takes empty speakerPositions as nothing to predict, so this is also how a failed
// gathering is made harmless to a run.
void QelPredictionWorkerThread::ResetSources()
{
    ReleaseHeldTransforms();
    speakerPositions.clear();
    linkedChannelKeys.clear();
    elementRecordCounts.clear();
    if (prediction) {
        prediction->processorChannelDetails.clear();
        prediction->processorChannelResponses.clear();
    }
}

// Call on the GUI thread before the run starts. Returns true when speakers were found. On an
// exception it clears the sources and microphones and keeps a message for Run to report, so no
// exception leaves this method.
bool QelPredictionWorkerThread::GatherRunInputs()
{
    inputsGathered = false;
    gatheringError.clear();
    // The cancel flag is cleared before the gathering and not at the start of the run, so a Stop
    // during the gathering still ends the run.
    isCancelled = false;
    try {
        return GatherInputs();
    } catch (const std::exception &e) {
        logPredictionWorkerThread(QEL_LOG_ERROR, QStringLiteral("Exception occured in QelPredictionWorkerThread::GatherRunInputs: ") +
                               QString::fromLocal8Bit(e.what()));
    } catch (...) {
        logPredictionWorkerThread(QEL_LOG_ERROR, QStringLiteral("Exception occured in QelPredictionWorkerThread::GatherRunInputs"));
    }
    // A run started anyway reports the failure and ends; it never predicts
    // from half-gathered inputs.
    ResetSources();
    micPositions.clear();
    micNames.clear();
    inputsGathered = false;
    gatheringError = QStringLiteral("The prediction stopped because of an unexpected error. See the log for details.");
    return false;
}

bool QelPredictionWorkerThread::GatherInputs()
{
    ResetSources();
    micPositions.clear();
    micNames.clear();
    surfaceLayers.clear();
    runHoldsDrawnSurface = false;
    // Starts from fresh defaults because some fields, such as isKMic and the reflective face, are
    // only set under conditions and would otherwise keep the values of an earlier gathering.
    settings = GatheredSettings();
    if (!currentProject) {
        logPredictionWorkerThread(QEL_LOG_ERROR, QStringLiteral("Prediction: no project to gather the run from"));
        return false;
    }
    if (!currentProject->prediction)
        currentProject->prediction = new QelPrediction();
    prediction = currentProject->prediction;
    // Old surfaces are cleared only when a new map is wanted; a run for microphones alone starts
    // with the last map in place. Clearing also releases their actors, which is why it belongs on
    // the GUI thread.
    if (isPressureMapPredictionRequired)
        prediction->ClearListeningSurfaces();

    bool found = false;
    if (!currentProject->getPickedIdList().isEmpty())
        found = FetchSelectedSpeakerData();
    // Also reached when something is picked but the picks give no speaker data.
    if (!found)
        found = FetchSpeakerData();
    if (const auto &hook = gatheringHook())
        hook(this);
    if (!found) {
        // Nothing, or a cancel part-way: the run ends at once.
        ResetSources();
    }
    GatherMicrophones();
    GatherSettings();
    GatherSurfaces();
    // Set even when no speaker was found. Run then sees empty speakerPositions and ends without an
    // error message, unlike a gathering that threw.
    inputsGathered = true;
    return found;
}

// Fills micPositions and, where there are names, micNames. The current name is looked up among the
// plain microphones first and then among the kMicrophones.
void QelPredictionWorkerThread::GatherMicrophones()
{
    const QString name = currentProject->GetCurrentMicrophoneName();
    QelMicrophone *microphone = currentProject->microphones.value(name, nullptr);
    if (!microphone)
        microphone = currentProject->kMicrophones.value(name, nullptr);
    if (!microphone) {
        // No microphone chosen: one position just beyond the far corner of the venue.
        if (!currentProject->gridLimits) {
            logPredictionWorkerThread(QEL_LOG_ERROR, QStringLiteral("Prediction: the project has no venue limits; no microphone position"));
            // With no position gathered, the microphone part of the prediction is switched off
            // later in Run; a pressure map can still be made.
            return;
        }
        double box[6];
        currentProject->gridLimits->GetVenueBox(box);
        // Each axis maximum is moved out by 2: with maxima of 10, 20 and 5 the position is (12,
        // 22, 7). No name is added for it.
        appendPosition(micPositions, float(box[1] + 2.0), float(box[3] + 2.0), float(box[5] + 2.0));
        return;
    }
    settings.isKMic = microphone->isKMic;
    if (!microphone->isKMic) {
        appendPosition(micPositions, microphone->x, microphone->y, microphone->z);
        // A microphone without a name of its own gets the name it was looked up by.
        micNames.append(microphone->name.isEmpty() ? name : microphone->name);
        return;
    }
    for (QelSystemObject *member : microphone->kMicMembers) {
        if (!member)
            continue;
        // A member without a microphone record adds neither position nor name, so the two lists
        // stay in step.
        if (const QelMicrophone *record = member->getMicrophone()) {
            appendPosition(micPositions, record->x, record->y, record->z);
            micNames.append(record->name);
        }
    }
}

// Copies what the run needs out of the project on the GUI thread, so that Run works from these
// values. Needs the prediction to be set already, because the ground plane positions and rotations
// come from it.
void QelPredictionWorkerThread::GatherSettings()
{
    // Stands in for a project without settings, so the code below needs no further null checks.
    const QelProjectSettings defaults;
    const QelProjectSettings *s = currentProject->projectSettings ? currentProject->projectSettings : &defaults;
    // The scale in use, as the map is coloured by it.
    const double maximum = s->splMaxValueDefault;
    // The scale is stored as a top value and a width: a maximum of 110 with a range of 40 gives 70
    // to 110.
    settings.splRange[0] = maximum - s->splRangeDefault;
    settings.splRange[1] = maximum;
    // Any stored value other than attenuation falls back to SPL.
    settings.splMode = s->splOrAttenuation == QEL_ATTENUATION ? QEL_ATTENUATION : QEL_SPL;
    settings.temperature = double(s->temperature);
    settings.humidity = double(s->relativeHumidity);
    // The project holds the pressure in millibars, whatever unit it shows.
    settings.pressurePascals =
        QelUnitManager::GetUnitFactor(QStringLiteral("Millibars"), QStringLiteral("Pascals"), QEL_UNIT_PRESSURE) *
        double(s->pressure);
    settings.environmentOn = s->useAirAttenuation;
    // The percentage is held as text; text that is not a number gives 0.
    settings.ditherValue = s->ditherPercent.toDouble();
    settings.ditherOn = s->useDithering;
    settings.groundPlaneOn = s->enableReflectiveProperty;
    settings.groundPlaneIndex = s->groundPlaneRow;
    settings.groundPlanePositions = prediction->getGroundPlanePredictionPosition();
    settings.groundPlaneRotations = prediction->getGroundPlanePredictionRotation();
    if (const QelReflectiveProperty *reflective = currentProject->GetReflectiveProperty()) {
        QelObject *object = currentProject->GetObjectById(reflective->objectId);
        // The stored face may be out of date, so it counts only if its object is still found and
        // still marks that face as reflective. Otherwise reflectiveFaceValid stays false and the
        // ground plane is used.
        if (object && object->GetReflectiveProperty(reflective->faceIndex) == 1) {
            settings.reflectiveFaceValid = true;
            settings.reflectiveFaceNormal = object->GetNormalOfFace(reflective->faceIndex);
            settings.reflectiveFaceOffset = object->GetLSOffsetForFace(reflective->faceIndex);
        }
    }
}

// ---------------------------------------------------------------- the run

void QelPredictionWorkerThread::PredictionThreadStart()
{
    // This slot can be entered more than once, when it is first started and again from
    // MeshThreadEnded, but Started is told only once.
    if (!isStartedEmitted) {
        isStartedEmitted = true;
        emit Started();
    }
    // The main window starts the slot again once the mesh thread is gone.
    if (!workerThreadUnblock && !meshThreadEnded)
        return;
    // One worker makes one run. The flag is set before Run, so a later start returns here at once.
    if (runBegun)
        return;
    runBegun = true;
    try {
        Run();
    } catch (const std::exception &e) {
        logPredictionWorkerThread(QEL_LOG_ERROR, QStringLiteral("Exception occured in QelPredictionWorkerThread::PredictionThreadStart"));
        logPredictionWorkerThread(QEL_LOG_ERROR, QStringLiteral("Prediction stopped: ") + QString::fromLocal8Bit(e.what()));
    } catch (...) {
        logPredictionWorkerThread(QEL_LOG_ERROR, QStringLiteral("Exception occured in QelPredictionWorkerThread::PredictionThreadStart"));
    }
    // Only an exception leaves the run without its end.
    FinishRun(QStringLiteral("The prediction stopped because of an unexpected error. See the log for details."), true);
}

void QelPredictionWorkerThread::MeshThreadEnded()
{
    // Reached queued, after the mesh thread's last step: gmsh and the
    // objects it meshed are let go, and no background mesh thread runs.
    meshThreadEnded = true;
    // Both flags are set before the slot is entered again, as it would otherwise return at its
    // waiting check. If the run has already begun, the call does nothing.
    workerThreadUnblock = true;
    PredictionThreadStart();
}

// The hook goes first, so a Stop it makes counts at this same point.
bool QelPredictionWorkerThread::CancelledAt(RunPoint point)
{
    if (const auto &hook = runPointHook())
        hook(this, point);
    return isCancelled;
}

void QelPredictionWorkerThread::ClearDriverSurfaces()
{
    // The queued call captures the prediction and not this worker, because the worker may be gone
    // by the time the GUI thread gets to it.
    QelPrediction *driver = prediction;
    if (!driver)
        return;
    // The surfaces' actors belong to the views: they are released on the GUI
    // thread, before the Finished that follows reaches it.
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread())
        driver->ClearListeningSurfaces();
    else
        QMetaObject::invokeMethod(app, [driver] { driver->ClearListeningSurfaces(); }, Qt::QueuedConnection);
}

// The one end of a run. An empty message means success, a cancel or nothing to do. The order
// matters: error first, then the clearing of the surfaces, and Finished last, so a receiver of
// Finished can take the run as over.
void QelPredictionWorkerThread::FinishRun(const QString &message, bool clearSurfaces)
{
    // Keeps Finished to a single signal. PredictionThreadStart calls this again after every Run,
    // and that second call counts only if an exception kept Run from ending itself.
    if (finishedEmitted)
        return;
    finishedEmitted = true;
    // The progress relay points at this worker only while it runs.
    if (QelPredictionProgressUpdater::predictorThread.load() == this) {
        // Only the worker the relay points at takes it down; if another one has registered since,
        // its relay is left alone.
        delete QelPredictionProgressUpdater::instance;
        QelPredictionProgressUpdater::instance = nullptr;
        QelPredictionProgressUpdater::predictorThread = nullptr;
    }
    elapsedTimer.invalidate();
    endedWithError = !message.isEmpty();
    if (!message.isEmpty())
        emit ErrorMessage(message);
    if (clearSurfaces)
        ClearDriverSurfaces();
    logPredictionWorkerThread(QEL_LOG_DEBUG, QStringLiteral("End <- PredictionThreadStart"));
    emit Finished();
}

// Each return goes through FinishRun. A cancel ends with an empty message, so it shows no error,
// and asks for the surfaces to be cleared, since a half-made set must not stay as a map.
void QelPredictionWorkerThread::Run()
{
    logPredictionWorkerThread(QEL_LOG_DEBUG, QStringLiteral("Begin -> PredictionThreadStart"));
    if (!QelPredictionProgressUpdater::instance)
        QelPredictionProgressUpdater::instance = new QelPredictionProgressUpdater;
    QelPredictionProgressUpdater::predictorThread = this;
    elapsedTimer.start();

    if (!inputsGathered || !prediction) {
        if (gatheringError.isEmpty())
            logPredictionWorkerThread(QEL_LOG_ERROR, QStringLiteral("Prediction: the run was started without its inputs; nothing predicted"));
        return FinishRun(gatheringError, false);
    }
    // Nothing to predict (or cancelled while gathering).
    if (speakerPositions.isEmpty())
        return FinishRun(QString(), false);
    if (CancelledAt(AfterGathering))
        return FinishRun(QString(), true);

    prediction->SetSpeakerPositions(speakerPositions);
    prediction->SetSpeakerTransforms(speakerTransforms);
    // Set right after the hand-over: from here on ReleaseHeldTransforms must only forget the
    // pointers.
    transformsHandedOver = true;

    prediction->SetIsKMic(settings.isKMic);
    prediction->SetMicPositions(micPositions);
    prediction->SetMicNames(micNames);
    if (CancelledAt(AfterMicrophones))
        return FinishRun(QString(), true);

    // Without a microphone position this part is off, and the map can still be calculated.
    prediction->isMicPredictionRequired = !speakerPositions.isEmpty() && !micPositions.isEmpty();
    if (!ComputeMirrorData())
        return FinishRun(QString(), true);
    logPredictionWorkerThread(QEL_LOG_DEBUG, QStringLiteral("Meshing started.."));
    // The result is not used, because having no surfaces is no reason to stop: the microphones may
    // still be predicted. A cancel is caught by the check that follows.
    GenerateGmshMesh(&QelPredictionProgressUpdater::ProgressCallback);
    if (CancelledAt(AfterMeshing))
        return FinishRun(QString(), true);
    elapsedText = seconds(elapsedTimer.elapsed());
    logPredictionWorkerThread(QEL_LOG_GENERAL, QStringLiteral("Time taken for Meshing: ") + elapsedText + QStringLiteral("s"));

    prediction->SetSPLRange(settings.splRange);
    prediction->splAttribute = settings.splMode;
    prediction->SetEnvironmentVariables(settings.temperature, settings.humidity, settings.pressurePascals,
                                        settings.environmentOn);
    prediction->SetDitheringVariables(settings.ditherValue, settings.ditherOn);
    // The driver clears the calculation's own flag as it starts: a cancel
    // that came just before would be lost there.
    if (CancelledAt(BeforePrediction))
        return FinishRun(QString(), true);

    // The timer has run since the start of the run, so the calculation is timed as a difference:
    // from 9500 ms to 12000 ms gives "2.5".
    const qint64 t0 = elapsedTimer.elapsed();
    QString error;
    bool predicted = prediction->Predict(&QelPredictionProgressUpdater::ProgressCallback,
                                         isPressureMapPredictionRequired, &error);
    elapsedText = seconds(elapsedTimer.elapsed() - t0);
    logPredictionWorkerThread(QEL_LOG_DEBUG, QStringLiteral("Pressure Map Calculation Completed- Time Taken: ") + elapsedText +
                           QStringLiteral("s"));

    // A cancel the driver did not see still ends the run as cancelled.
    if (predicted && isCancelled) {
        predicted = false;
        // Without this, an error text left by the calculation could be shown for a run the user
        // cancelled.
        error.clear();
    }
    // The surfaces the map leaves out are told once, after the run, whether
    // or not it gave a map: never a finished-looking map without them.
    QStringList warnings;
    if (!isCancelled && !LeftOutMessage().isEmpty())
        warnings << LeftOutMessage();
    if (predicted) {
        // The microphone warnings follow the left-out surfaces, and all of them go out as one
        // message, a line each, before Finished.
        warnings << prediction->GetMicrophoneWarnings();
        if (!warnings.isEmpty())
            emit WarningMessage(warnings.join(QLatin1Char('\n')));
        // The only end that keeps the surfaces after a calculation: they now carry the finished
        // map.
        return FinishRun(QString(), false);
    }
    if (!warnings.isEmpty())
        emit WarningMessage(warnings.join(QLatin1Char('\n')));
    // A failed calculation reports its error, a cancelled one stays silent, and both clear the
    // surfaces.
    FinishRun(isCancelled ? QString() : error, true);
}
