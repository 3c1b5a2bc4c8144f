// The SPL map of a run on the calculation side: the sources and band handed
// to the library wrapper once per run, and the levels of one listening surface
// written onto its mesh.
#include "Prediction/QelCalculation.h"

#include "Application/QelLogWriter.h"
#include "Prediction/ProcessorChannelDetails.h"
#include "Prediction/ProcessorChannelResponse.h"
#include "Prediction/QelTeskLib.h"
#include "SpeakerData/QelProductNames.h"

#include <vtkCellArray.h>
#include <vtkDoubleArray.h>
#include <vtkIntArray.h>
#include <vtkPointData.h>
#include <vtkPolyData.h>
#include <vtkSmartPointer.h>
#include <vtkStringArray.h>


#include <cmath>
#include <limits>

namespace {

// Where a missing directivity file comes from: the model it belongs to and
// the update window that installs it.
QString MissingFileAdvice(const QString &fileName, const QMap<QString, QString> &prefixMap)
{
    // The prefix table is keyed by the name without its suffix, so the six characters of ".pol3d"
    // come off before the lookup.
    QString stem = fileName;
    if (stem.endsWith(QLatin1String(".pol3d")))
        stem.chop(6);
    const QString model = prefixMap.value(stem);
    // A stem the table does not know still gives a readable sentence.
    const QString named = model.isEmpty() ? QStringLiteral("this model") : model;
    return QStringLiteral(" The loudspeaker data of %1 can be installed from Help > Check For Updates...").arg(named);
}


void traceCalculationSplMap(const QString &text)
{
    QelLogWriter::GetWriter()->WriteLog(QEL_LOG_DEBUG, text);
}

const QString directivitySuffix = QStringLiteral(".pol3d");

// A directivity file name of the product line: a plain name (no folder, no
// "..") whose stem is a file prefix of the product-name table.
bool isProductDirectivityName(const QString &name, const QMap<QString, QString> &prefixes)
{
    // The suffix test is case-sensitive, and both kinds of slash are refused whatever the
    // platform.
    if (!name.endsWith(directivitySuffix) || name.contains('/') || name.contains('\\') || name.contains(".."))
        return false;
    return prefixes.contains(name.left(name.size() - directivitySuffix.size()));
}

// The file in one of the data folders. A folder handle that did not reach
// its sub-folder (left on the application-data folder) enters it now if it
// was made since (data installed while the program runs); otherwise the
// folder does not count.
QString fileIn(const QDir &dir, const QString &folderName, const QString &file)
{
    // cd() changes the object it is called on, so a copy is moved and the caller's folder handle
    // stays where it was.
    QDir folder = dir;
    if (folder.dirName() != folderName && !folder.cd(folderName))
        return QString();
    if (!folder.exists(file))
        return QString();
    return folder.absoluteFilePath(file);
}

} // namespace

// Tells whether cabinet k takes part in the run. A negative response index, or a k past the
// details, means "not linked" and is passed over quietly; an index past the responses is
// inconsistent data and is logged, with both numbers counted from 1.
bool QelCalculation::IsLinkedElement(const QVector<ProcessorChannelDetails> &details, int responseCount, int k)
{
    if (k >= details.size() || details[k].responseIndex < 0)
        return false;
    if (details[k].responseIndex >= responseCount) {
        QelLogWriter::GetWriter()->WriteLog(QEL_LOG_ERROR,
                                            QStringLiteral("Prediction: cabinet %1 names response %2 of %3; left out.")
                                                .arg(k + 1)
                                                .arg(details[k].responseIndex + 1)
                                                .arg(responseCount));
        return false;
    }
    return true;
}

// Adds one source to the parallel lists. Each list grows by one entry, positions by three numbers,
// so the same index means the same source in all of them; a list skipped here would shift the
// sources after it.
void QelCalculation::SourceInputs::Append(const ProcessorChannelDetails &element,
                                          const QVector<std::complex<double>> &response, const double *position,
                                          vtkTransform *transform, const QString &path, double generatorLevel,
                                          int startBin, int count)
{
    // Unit axes go into the call, and what the three arrays hold afterwards becomes the rows of
    // the source's rotation.
    double axes[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    TransformBaseVector(transform, axes[0], axes[1], axes[2]);
    QVector<QVector<double>> rows;
    for (const auto &row : axes)
        rows.append({row[0], row[1], row[2]});
    // The values start at zero. A muted cabinet therefore stays in the lists as a source with a
    // zero response, and the source count does not depend on muting.
    QVector<std::complex<double>> values(count);
    if (!element.isMuted)
        for (int j = 0; j < count; ++j)
            values[j] = response.value(startBin + j);
    positions << position[0] << position[1] << position[2];
    rotations.append(rows);
    paths.append(path);
    generatorLevels.append(generatorLevel);
    extraLevels.append(0.0);
    // The linear gain becomes a level in decibels: 0.5 gives about -6.02, and a gain of 0 gives
    // minus infinity.
    gains.append(20.0 * std::log10(std::fabs(element.gain)));
    delays.append(element.delay / 1000.0);
    processor.append(values);
}

// Returns an empty path on failure and writes the reason only then. The name is checked before a
// folder is touched.
QString QelCalculation::DirectivityFilePath(const QString &polFileName, const QMap<QString, QString> &prefixes,
                                            QString *reason) const
{
    if (!isProductDirectivityName(polFileName, prefixes)) {
        *reason = QStringLiteral("not a directivity file name of the product line");
        return QString();
    }
    // The development folder is asked first, so a file there takes precedence over one of the same
    // name in the regular folder.
    QString path = fileIn(developmentSpeakerDataDir, QStringLiteral("Development Speaker Data"), polFileName);
    if (path.isEmpty())
        path = fileIn(speakerDataDir, QStringLiteral("Speaker Data"), polFileName);
    if (path.isEmpty())
        *reason = QStringLiteral("no such file");
    return path;
}

void QelCalculation::TransformBaseVector(vtkTransform *transform, double *x, double *y, double *z)
{
    QelTeskLib::transformBaseVector(transform, x, y, z);
}

// Builds the source lists, real cabinets first and then their mirror images, and appends the
// mirror positions to the caller's positions. Unlinked cabinets are left out of the sources but
// keep their place in positions, so the two do not share an index; realLinked, when given, records
// which cabinet each real source came from. False means a cancel or, with an error string given, a
// directivity file that cannot be used.
bool QelCalculation::CollectSources(QVector<double> *positions, const QVector<ProcessorChannelDetails> &details,
                                   const QVector<ProcessorChannelResponse> &responses,
                                   std::vector<vtkTransform *> &speakerTransforms,
                                   std::vector<vtkTransform *> &reflectionTransforms, int startBin, int count,
                                   const std::function<bool(const QString &, QString *)> &check,
                                   const QString &logPrefix, SourceInputs *sources, QVector<int> *realLinked,
                                   QString *error)
{
    const QelProductNames names;
    // Cabinets often share a file, and the check may be costly enough that one pass per name
    // matters.
    QHash<QString, QString> resolved; // file name to path, each looked up once
    auto linked = [&](int k) { return IsLinkedElement(details, responses.size(), k); };
    auto addSource = [&](int k, const double *position, vtkTransform *transform) {
        // For a mirror image, k is the index of the cabinet it reflects, so both take their
        // details and response from the same entry.
        const ProcessorChannelDetails &element = details[k];
        QString path;
        if (resolved.contains(element.polFileName)) {
            path = resolved.value(element.polFileName);
        } else {
            QString reason;
            path = DirectivityFilePath(element.polFileName, names.filePrefixMap, &reason);
            // A file that is there but refused (cut short, say) is told as
            // such: "not found" would send the user looking for a file they have.
            const bool refused = !path.isEmpty() && check && !check(path, &reason);
            if (refused)
                path.clear();
            if (path.isEmpty()) {
                QelLogWriter::GetWriter()->WriteLog(
                    QEL_LOG_ERROR, QStringLiteral("%1: directivity file \"%2\": %3")
                                       .arg(logPrefix, element.polFileName.left(200), reason));
                // The error pointer also chooses the policy: with one, the first bad file ends the
                // collection; without one, the source is added with an empty path and the run goes
                // on.
                if (error) {
                    error->append(refused ? element.polFileName + QStringLiteral(" speaker file cannot be used: ") + reason
                                          : element.polFileName + QStringLiteral(" speaker file is not found.")
                                                + MissingFileAdvice(element.polFileName, names.filePrefixMap));
                    return false;
                }
            }
            // A failed lookup is stored too, as an empty path, so a missing file is logged once
            // and not for each cabinet using it.
            resolved.insert(element.polFileName, path);
        }
        sources->Append(element, responses[element.responseIndex].response, position, transform, path,
                        generatorLevel, startBin, count);
        return true;
    };

    // The count is taken before the mirrors are appended below; taken later, it would include them
    // as real cabinets.
    const int realCount = positions->size() / 3;
    for (int k = 0; k < realCount; ++k) {
        if (cancelRequested)
            return false;
        if (!linked(k))
            continue;
        // A transform list shorter than the cabinet list is allowed for: the cabinets past its end
        // get a null transform.
        vtkTransform *transform = k < int(speakerTransforms.size()) ? speakerTransforms[std::size_t(k)] : nullptr;
        if (!addSource(k, positions->constData() + 3 * k, transform))
            return false;
        if (realLinked)
            realLinked->append(k);
    }
    if (cancelRequested)
        return false;
    // No mirror list means no reflections, and the second loop does not run.
    const QVector<double> mirrors = virtualSpeakerPositions ? *virtualSpeakerPositions : QVector<double>();
    const int mirrorCount = mirrors.size() / 3;
    for (int k = 0; k < mirrorCount; ++k) {
        if (cancelRequested)
            return false;
        // The position is appended before the link test, so mirror k sits at index realCount + k
        // even when earlier mirrors are not linked.
        positions->append(mirrors[3 * k]);
        positions->append(mirrors[3 * k + 1]);
        positions->append(mirrors[3 * k + 2]);
        if (!linked(k))
            continue;
        vtkTransform *transform =
            k < int(reflectionTransforms.size()) ? reflectionTransforms[std::size_t(k)] : nullptr;
        // The pointer goes into the local copy of the mirrors, not into positions, whose storage
        // can move as it grows.
        if (!addSource(k, mirrors.constData() + 3 * k, transform))
            return false;
    }
    return true;
}

// Chooses the run of consecutive bins for a band of 1/bandwidthDivisor octave around the centre
// frequency. It fails on a divisor below 1 or an empty axis and then leaves both outputs unset.
bool QelCalculation::SplMapBand(const QVector<float> &roundedAxis, double centreFrequency, int bandwidthDivisor,
                                int *startBin, int *count)
{
    if (bandwidthDivisor < 1 || roundedAxis.isEmpty())
        return false;
    // A divisor of 3 gives 48 / 3 + 1 = 17 bins, both band edges included; with the nearest bin at
    // 100 they run from 92 to 108. The divisor 48 is a case of its own, as the formula would give
    // 2 bins instead of 1.
    int bins = bandwidthDivisor == 48 ? 1 : 48 / bandwidthDivisor + 1;
    // An axis shorter than the band limits it to the bins there are, which also keeps the upper
    // bound of the start at zero or above.
    bins = std::min(bins, int(roundedAxis.size()));
    int nearest = 0;
    double best = std::numeric_limits<double>::infinity();
    for (int i = 0; i < roundedAxis.size(); ++i) {
        const double distance = std::fabs(double(roundedAxis[i]) - centreFrequency);
        // The strict comparison keeps the lower bin when two are equally near.
        if (distance < best) {
            best = distance;
            nearest = i;
        }
    }
    // A band that would pass an end of the axis keeps its width and moves
    // onto it: the library reads consecutive bins of the axis only.
    const int start = nearest - (bins - 1) / 2;
    *startBin = std::max(0, std::min(start, int(roundedAxis.size()) - bins));
    *count = bins;
    return true;
}

// Hands the sources and the band to the library wrapper, which has to succeed before levels are
// computed for a surface. A cancel, empty details or null positions return false without an error
// text, so a caller cannot take an empty text for success.
bool QelCalculation::preRequisiteForSplMapPrediction(
    QVector<double> *positions, const QVector<ProcessorChannelDetails> &details,
    const QVector<ProcessorChannelResponse> &responses, double centreFrequency, int bandwidthDivisor,
    QEL_SPL_ATT & /*scale*/, double * /*splRange*/, double &progressBase, double progressSpan,
    std::vector<vtkTransform *> &speakerTransforms, std::vector<vtkTransform *> &reflectionTransforms,
    const ProgressCallback &callback, QString *error)
{
    traceCalculationSplMap(QStringLiteral("Begin -> PreRequisiteForSplMapPrediction"));
    if (details.isEmpty() || !positions)
        return false;
    int startBin = 0;
    int bandCount = 0;
    // The bins are found on the rounded axis, and the exact frequencies are then read at the same
    // indices; the two vectors have to run in parallel.
    if (!SplMapBand(frequencyVector, centreFrequency, bandwidthDivisor, &startBin, &bandCount)) {
        const QString text = QStringLiteral("The band of 1/%1 octave cannot be predicted.").arg(bandwidthDivisor);
        QelLogWriter::GetWriter()->WriteLog(QEL_LOG_ERROR, text);
        if (error)
            error->append(text);
        return false;
    }
    // The widest band, at divisor 1, has 48 / 1 + 1 = 49 bins, so it fits these 50 slots.
    double band[50] = {};
    for (int j = 0; j < bandCount; ++j)
        band[j] = exactFrequencyVector.value(startBin + j);

    // The sources handed over: linked elements only, real ones first.
    SourceInputs sources;
    // Each file is tested against the first frequency and bin count of this band, so an unusable
    // one is reported by name before the wrapper gets the sources.
    auto readable = [&](const QString &path, QString *reason) {
        return QelTeskLib::checkDirectivityFile(path, band[0], bandCount, reason);
    };
    if (!CollectSources(positions, details, responses, speakerTransforms, reflectionTransforms, startBin, bandCount,
                        readable, QStringLiteral("Prediction"), &sources, nullptr, error))
        return false;
    if (cancelRequested)
        return false;

    // Three quarters of this step's span count as done here: a base of 10 and a span of 40 report
    // 40.
    if (callback)
        callback(int(progressSpan * 0.75 + progressBase), QStringLiteral("Pressure map prediction..."));

    // This counts the linked sources, mirror images included, and not the cabinets in details.
    numberOfSources = sources.Count();
    QString failure;
    if (!teskLib->initialisationOfPreRequisites(numberOfSources, bandCount, &sources.positions, sources.rotations,
                                                sources.paths, sources.generatorLevels, sources.extraLevels,
                                                sources.gains, sources.processor, sources.delays, band, 343.2,
                                                &failure)) {
        if (error)
            error->append(failure);
        return false;
    }
    if (cancelRequested)
        return false;
    traceCalculationSplMap(QStringLiteral("End <- PreRequisiteForSplMapPrediction"));
    return true;
}

// Runs a single mesh through the two steps below; the levels are written only if their computation
// succeeded. The caller has to set maximum beforehand, as it is only ever raised.
bool QelCalculation::MultiPointSourceCalculation(vtkPolyData *mesh, double &maximum,
                                                 const ProgressCallback & /*callback*/, double & /*unusedBase*/,
                                                 double /*unusedSpan*/, double &minimum, QString *error)
{
    if (!mesh)
        return false;
    traceCalculationSplMap(QStringLiteral("Begin -> MultiPointSourceCalculation"));
    std::vector<double> levels;
    if (!SurfaceLevels({mesh}, levels, error) || !WriteSurfaceLevels(mesh, levels.data(), maximum, minimum))
        return false;
    traceCalculationSplMap(QStringLiteral("End <- MultiPointSourceCalculation"));
    return true;
}

// Computes the levels of several meshes in one library call. They come back in one list, mesh
// after mesh in point order: with meshes of 4 and 6 points, the second starts at index 4. A null
// mesh takes no room in the list.
bool QelCalculation::SurfaceLevels(const std::vector<vtkPolyData *> &meshes, std::vector<double> &levels,
                                   QString *error)
{
    if (cancelRequested)
        return false;
    std::size_t points = 0;
    for (vtkPolyData *mesh : meshes)
        points += mesh ? std::size_t(mesh->GetNumberOfPoints()) : 0;
    std::vector<double> coordinates(3 * points);
    double *next = coordinates.data();
    // The pointer moves on by three numbers per point across all meshes, so this loop has to skip
    // the same null meshes as the count above.
    for (vtkPolyData *mesh : meshes) {
        for (vtkIdType i = 0; mesh && i < mesh->GetNumberOfPoints(); ++i, next += 3)
            mesh->GetPoint(i, next);
    }
    if (cancelRequested)
        return false;
    // Points the library leaves alone stay at 0.0, which WriteSurfaceLevels treats as having no
    // result.
    levels.assign(points, 0.0);
    return teskLib->computeSplMapPrediction(coordinates, levels, error);
}

// Expects one level per mesh point. The maximum is raised across calls, while the minimum is
// replaced by this surface's own and left alone when no level qualifies.
bool QelCalculation::WriteSurfaceLevels(vtkPolyData *mesh, const double *levels, double &maximum, double &minimum)
{
    if (!mesh)
        return false;
    if (cancelRequested)
        return false;
    const vtkIdType n = mesh->GetNumberOfPoints();
    vtkPointData *pointData = mesh->GetPointData();
    auto scalars = vtkSmartPointer<vtkDoubleArray>::New();
    // The mesh shares ownership of the array, so the values inserted further down appear in it
    // without a second call.
    pointData->SetScalars(scalars);
    auto distances = vtkSmartPointer<vtkDoubleArray>::New();
    distances->SetName("distanceArray");
    distances->SetNumberOfTuples(n);
    pointData->AddArray(distances);

    // Only finite levels set the surface's minimum: an infinite one would
    // stretch the colour range of the whole map.
    bool found = false;
    double smallest = 0.0;
    for (vtkIdType i = 0; i < n; ++i) {
        const double v = levels[i];
        // Zero stands for a point without a result and is skipped as well; otherwise it would pass
        // for the minimum of a surface with positive levels.
        if (v != 0.0 && std::isfinite(v) && (!found || v < smallest)) {
            smallest = v;
            found = true;
        }
    }
    if (found)
        minimum = smallest;
    if (cancelRequested)
        return false;

    auto labels = vtkSmartPointer<vtkStringArray>::New();
    labels->SetName("labels");
    labels->SetNumberOfValues(n);
    pointData->AddArray(labels);
    auto sizes = vtkSmartPointer<vtkIntArray>::New();
    sizes->SetName("sizes");
    sizes->SetNumberOfValues(n);
    pointData->AddArray(sizes);
    // A mesh without vertex cells hands out VTK's one shared empty array:
    // cells inserted there would appear in every poly data of the process.
    // The mesh gets an array of its own, holding the cells it had.
    auto verts = vtkSmartPointer<vtkCellArray>::New();
    if (mesh->GetNumberOfVerts() > 0)
        verts->DeepCopy(mesh->GetVerts());
    mesh->SetVerts(verts);
    for (vtkIdType i = 0; i < n; ++i) {
        // Each point gets a vertex cell of its own, which lets the points be drawn singly.
        verts->InsertNextCell(1, &i);
        const double v = levels[i];
        // Infinite and zero levels are stored as noResultValue and do not raise the maximum, in
        // keeping with the search for the minimum.
        const bool noResult = std::isinf(v) || v == 0.0;
        if (!noResult && v > maximum)
            maximum = v;
        scalars->InsertNextValue(noResult ? noResultValue : v);
        // The label shows the level itself, even where the scalar holds noResultValue; the
        // precision -1 asks Qt for the shortest text that reads back as the same number.
        const QString label = QString("%1").arg(v, 0, 'g', -1);
        labels->SetValue(i, label.toStdString());
        sizes->SetValue(i, label.size());
    }
    // The cell map of the mesh (if one was built) predates the new cells.
    mesh->DeleteCells();
    mesh->Modified();
    // A cancel during the loop is reported as failure although the arrays are filled by then.
    return !cancelRequested;
}
