// One prediction run: the cabinets linked to their processor outputs, the
// microphones, the map's prerequisites and every listening surface in turn,
// the map's extremes and, in attenuation mode, the levels made relative.
#include "Prediction/QelPrediction.h"

#include "Application/QelLogWriter.h"
#include "Application/QelUISettings.h"
#include "Prediction/QelCalculation.h"
#include "Prediction/QelListeningSurefaceData.h"
#include "Prediction/QelTeskLib.h"
#include "SpeakerData/QelProductDefinition.h"
#include "SpeakerData/QelProductNames.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <vtkDataArray.h>
#include <vtkIntArray.h>
#include <vtkPointData.h>
#include <vtkPolyData.h>
#include <vtkStringArray.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

void log(QEL_LOG_LEVELS level, const QString &text)
{
    QelLogWriter::GetWriter()->WriteLog(level, text);
}

// The hook lives in a function-local static, so it exists from first use, is empty until
// SetMapStepHook fills it, and is shared by every QelPrediction object.
std::function<void(QelPrediction::MapStep)> &mapStepHook()
{
    static std::function<void(QelPrediction::MapStep)> hook;
    return hook;
}

void reachedMapStep(QelPrediction::MapStep step)
{
    if (const auto &hook = mapStepHook())
        hook(step);
}

bool plainFileStem(const QString &stem)
{
    // A catalogue prefix becomes part of a file path, so separators and ".." are refused anywhere
    // in it: "A..B" fails as well as "../B".
    return !stem.isEmpty() && !stem.contains(QLatin1Char('/')) && !stem.contains(QLatin1Char('\\')) &&
           !stem.contains(QLatin1String(".."));
}

} // namespace

// ---------------------------------------------------------------- linking

bool QelPrediction::DirectivityInstalled(const QString &model)
{
    // Rigging counts as installed without a directivity file being looked for.
    const QelProductModel *definition = QelProductDefinition::BuiltIn().Model(model);
    if (definition && definition->kind == QLatin1String("rigging"))
        return true;
    const QString file = DirectivityFileName(model, QelProductNames().filePrefixMap);
    const QDir appData(QelUISettings::GetInstance()->getAppDataLocalDir());
    // One hit in either folder is enough, and isFile keeps a directory of that name from counting.
    for (const char *folder : {"Development Speaker Data", "Speaker Data"})
        if (QFileInfo(appData.filePath(QString::fromLatin1(folder)), file).isFile())
            return true;
    return false;
}

QString QelPrediction::DirectivityFileName(const QString &model, const QMap<QString, QString> &prefixMap)
{
    const QString suffix = QStringLiteral(".pol3d");
    const QelProductDefinition &definition = QelProductDefinition::BuiltIn();
    // A configuration that uses another model's files (a ground-stacked cabinet,
    // a grid's orientation) radiates as that model: without a file named for
    // itself it is read from its base's. A model with files of its own (an
    // array-EQ voicing the catalogue supplies) never falls back to its base.
    QString name = model;
    // The walk up the base models stops after eight names, so a chain that loops back on itself
    // still ends.
    for (int depth = 0; depth < 8 && !name.isEmpty(); ++depth) {
        // At each name of the chain a shared prefix from the built-in definitions wins over the
        // catalogue.
        const QString shared = definition.SharedDirectivityPrefix(name);
        if (!shared.isEmpty())
            return shared + suffix;
        // The map runs from prefix to model, so finding a model's prefix means scanning the
        // values. When several prefixes name one model, the first in key order that passes the
        // file name test is used.
        for (auto it = prefixMap.constBegin(); it != prefixMap.constEnd(); ++it) {
            if (it.key().isEmpty() || it.value() != name)
                continue;
            if (!plainFileStem(it.key())) {
                log(QEL_LOG_ERROR, QStringLiteral("Prediction: catalogue prefix \"%1\" of %2 is no plain file name; refused")
                                       .arg(it.key().left(200), name.left(200)));
                continue;
            }
            return it.key() + suffix;
        }
        const QelProductModel *entry = definition.Model(name);
        // The walk goes on only from a known model with an empty FilePrefix; in any other case the
        // name becomes empty, which ends the loop.
        name = entry && entry->FilePrefix().isEmpty() ? entry->base : QString();
    }
    // The fallback uses the model asked for, not the last base reached.
    return model + suffix;
}

void QelPrediction::LinkProcessorChannelsToSpeaker(const QString &outputChannel, const QString &processorName,
                                                   const QString &model, int responseIndex,
                                                   const QVector<std::complex<double>> &response,
                                                   bool storeResponse, bool muted, bool polarityNormal,
                                                   double delay, double gainDb, bool diPolarityNormal,
                                                   const QString &systemName)
{
    // The catalogue is read once per run: at the first cabinet linked.
    if (processorChannelDetails.isEmpty())
        linkPrefixMap = QelProductNames().filePrefixMap;
    ProcessorChannelDetails details;
    details.processorName = processorName;
    details.outputChannel = outputChannel;
    details.polFileName = DirectivityFileName(model, linkPrefixMap);
    // This index points into processorChannelResponses, so several records can share one response;
    // LinkElement hands over -1 when the output was not found.
    details.responseIndex = responseIndex;
    details.isMuted = muted;
    details.isPolarityNormal = polarityNormal;
    details.delay = delay;
    // Decibels become a linear amplitude factor: 0 dB gives 1, -20 dB gives 0.1 and 6 dB about 2.
    details.gain = std::pow(10.0, gainDb / 20.0);
    details.isDIPolarityNormal = diPolarityNormal;
    details.speakerName = systemName;
    processorChannelDetails.append(details);
    // A response is appended only for a new channel key, so that its place in the list equals the
    // index ChannelIndex gave out for it. Storing one twice, or skipping a new one, would shift
    // the responses of later records.
    if (storeResponse) {
        ProcessorChannelResponse stored;
        stored.response = response;
        processorChannelResponses.append(stored);
    }
}

// ---------------------------------------------------------------- levels

void QelPrediction::ShiftLevels(QelListeningSurefaceData *surface, double offset)
{
    if (!surface || !surface->polyData || surface->polyData->GetNumberOfPoints() < 1)
        return;
    vtkPointData *pointData = surface->polyData->GetPointData();
    vtkDataArray *levels = pointData->GetScalars();
    // Labels and sizes are optional, and each is null when absent or of another type. The string
    // array is fetched with GetAbstractArray because it is no vtkDataArray.
    auto *labels = vtkStringArray::SafeDownCast(pointData->GetAbstractArray("labels"));
    auto *sizes = vtkIntArray::SafeDownCast(pointData->GetArray("sizes"));
    if (!levels)
        return;
    const vtkIdType n = std::min(levels->GetNumberOfTuples(), surface->polyData->GetNumberOfPoints());
    for (vtkIdType i = 0; i < n; ++i) {
        const double v = levels->GetTuple1(i);
        // The marker for a point without result has to keep its exact value; shifted, it would no
        // longer compare equal and would pass for a level.
        if (v == QelCalculation::noResultValue)
            continue;
        const double shifted = v + offset;
        levels->SetTuple1(i, shifted);
        // The label follows the new value and the size its character count: 97.5 shifted by -100
        // gives "-2.5" and 4.
        const QString label = QStringLiteral("%1").arg(shifted);
        if (labels && i < labels->GetNumberOfValues())
            labels->SetValue(i, label.toStdString());
        if (sizes && i < sizes->GetNumberOfValues())
            sizes->SetValue(i, label.size());
    }
    // SetTuple1 does not raise the array's modification time, so the change is announced by hand
    // for the VTK pipeline to notice.
    levels->Modified();
    surface->polyData->Modified();
}

void QelPrediction::CalculationDuringSPLSettingChange(bool toRelative)
{
    // With a maximum of 104 dB a level of 98 becomes -6, and the opposite call brings it back to
    // 98. maximumSPLValue itself stays absolute, so both calls must find the same maximum, and two
    // calls in one direction would shift twice.
    const double offset = toRelative ? -maximumSPLValue : maximumSPLValue;
    for (QelListeningSurefaceData *surface : listeningSurfaces)
        ShiftLevels(surface, offset);
}

// ---------------------------------------------------------------- the run

void QelPrediction::SetMapStepHook(const std::function<void(MapStep)> &hook)
{
    mapStepHook() = hook;
}

bool QelPrediction::Predict(const ProgressCallback &progress, bool mapWanted, QString *error)
{
    QElapsedTimer stopwatch;
    stopwatch.start();
    log(QEL_LOG_GENERAL, QStringLiteral("Prediction started..."));
    QelCalculation *calc = Calculation();
    isPressureMapCalculated = false;
    isFrequencyResponseCalculated = false;
    calc->cancelRequested = false;

    bool microphonesDone = false;
    // Microphones come first, and their failure ends the run before the map is started. Their flag
    // stays set if the map fails afterwards, though Predict then returns false.
    if (isMicPredictionRequired) {
        if (!calc->CalculateResult(processorChannelDetails, processorChannelResponses, calc->speakerTransforms,
                                   calc->reflectionTransforms, error))
            return false;
        isFrequencyResponseCalculated = true;
        microphonesDone = true;
    }
    // Without sources or a wanted map, success depends on the microphones alone: a run that did
    // neither returns false.
    if (calc->speakerPositions->isEmpty() || !mapWanted) {
        isPressureMapCalculated = false;
        return microphonesDone;
    }

    const int total = int(listeningSurfaces.size());
    log(QEL_LOG_DEBUG, QStringLiteral("Number of listening surface: %1. Iterating..").arg(total));
    // The running maximum starts below every level, so that a map of only
    // negative levels still gets its own maximum.
    double maximum = -std::numeric_limits<double>::infinity();
    double progressBase = 0.0;
    // From this call on the library may hold the sources, so each way out below releases them with
    // freePreRequisites.
    if (!calc->preRequisiteForSplMapPrediction(calc->mapSpeakerPositions, processorChannelDetails,
                                               processorChannelResponses, frequencyValue,
                                               bandwidthDenominatorValue, splAttribute, splRange, progressBase,
                                               0.0, calc->speakerTransforms, calc->reflectionTransforms, progress,
                                               error)) {
        // A cancel after the hand-over would leave the sources in the library.
        calc->teskLib->freePreRequisites();
        return false;
    }

    // Every surface in one library call: the library draws its dither over
    // every source's balloon at each call, so a call per surface would redo
    // that work for each and give each surface a dither of its own.
    std::vector<vtkPolyData *> meshes;
    // The filter here must match the one in the loop that writes the levels, since the levels come
    // back as one flat array in mesh order.
    for (QelListeningSurefaceData *surface : listeningSurfaces)
        if (surface && surface->polyData)
            meshes.push_back(surface->polyData);
    reachedMapStep(MapSourcesReady);
    const qint64 mapStarted = stopwatch.elapsed();
    std::vector<double> levels;
    if (!calc->SurfaceLevels(meshes, levels, error)) {
        calc->teskLib->freePreRequisites();
        return false;
    }
    reachedMapStep(MapLevelsComputed);
    log(QEL_LOG_DEBUG, QStringLiteral("SPL Calculation of %1 listening surfaces Time Taken: %2s")
                           .arg(meshes.size())
                           .arg((stopwatch.elapsed() - mapStarted) / 1000.0, 0, 'g', 6));

    // Only surfaces that yield a finite level take part in the minimum.
    double minimum = 0.0;
    bool anyMinimum = false;
    int i = 0;
    std::size_t offset = 0;
    for (QelListeningSurefaceData *surface : listeningSurfaces) {
        if (!surface || !surface->polyData)
            continue;
        const qint64 started = stopwatch.elapsed();
        double surfaceMinimum = std::numeric_limits<double>::quiet_NaN();
        // The maximum is carried from surface to surface, while the minimum starts afresh as NaN
        // and is merged below. The offset picks this surface's part: after meshes of 100 and 50
        // points the third starts at 150.
        const bool ok = calc->WriteSurfaceLevels(surface->polyData, levels.data() + offset, maximum, surfaceMinimum);
        offset += std::size_t(surface->polyData->GetNumberOfPoints());
        if (!std::isnan(surfaceMinimum) && (!anyMinimum || surfaceMinimum < minimum)) {
            minimum = surfaceMinimum;
            anyMinimum = true;
        }
        // Skipped surfaces count in the total but not in i. Three usable surfaces report 0, 33 and
        // 66, and 100 follows after the loop.
        if (progress)
            progress(int(std::trunc(i * 100.0 / total)), QStringLiteral("Pressure map prediction..."));
        const double seconds = (stopwatch.elapsed() - started) / 1000.0;
        log(QEL_LOG_DEBUG, QStringLiteral("Listening surface ") + QString::number(i) + QStringLiteral(" - ") +
                               QStringLiteral(" SPL Calculation ") + QStringLiteral("Time Taken: ") +
                               QString::number(seconds, 'g', 6) + QStringLiteral("s"));
        if (!ok) {
            calc->teskLib->freePreRequisites();
            return false;
        }
        ++i;
    }
    if (progress)
        progress(100, QStringLiteral("Pressure map prediction..."));
    calc->teskLib->freePreRequisites();

    // A map without any level leaves both extremes at 0 dB.
    maximumSPLValue = std::isfinite(maximum) ? maximum : 0.0;
    minimumSPLValue = anyMinimum ? minimum : 0.0;
    // The shift uses maximumSPLValue, so it has to come after that is set. Both stored extremes
    // stay absolute.
    if (splAttribute == QEL_ATTENUATION)
        CalculationDuringSPLSettingChange(true);
    reachedMapStep(MapSurfacesColoured);
    isPressureMapCalculated = true;
    return true;
}
