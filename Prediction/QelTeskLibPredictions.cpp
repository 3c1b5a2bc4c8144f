// The wrapper's prediction calls: the SPL map of one listening surface and the
// response of one microphone, each one library call over inputs laid out for it.
#include "Prediction/QelTeskLib.h"

#include "Application/QelLogWriter.h"
#include "Application/QelUISettings.h"
#include "PredictionLibrary/TeskLibArrays.h"
#include "PredictionLibrary/TeskLibSplMap.h"
#include "PredictionLibrary/getPelmPrediction.h"
#include "QelTestNoiseDigest.h"

#include <QCryptographicHash>
#include <QFile>

#include <algorithm>
#include <memory>
#include <new>

namespace {

// Owners of library arrays for the length of one call.
struct RealDeleter {
    // unique_ptr calls its deleter only for a non-null pointer, so none of these four needs a test
    // of its own.
    void operator()(emxArray_real_T *a) const { emxDestroyArray_real_T(a); }
};
struct ComplexDeleter {
    void operator()(emxArray_creal_T *a) const { emxDestroyArray_creal_T(a); }
};
struct CharDeleter {
    void operator()(emxArray_char_T *a) const { emxDestroyArray_char_T(a); }
};
struct BoolDeleter {
    void operator()(emxArray_boolean_T *a) const { emxDestroyArray_boolean_T(a); }
};
using RealArray = std::unique_ptr<emxArray_real_T, RealDeleter>;
using ComplexArray = std::unique_ptr<emxArray_creal_T, ComplexDeleter>;
using CharArray = std::unique_ptr<emxArray_char_T, CharDeleter>;
using BoolArray = std::unique_ptr<emxArray_boolean_T, BoolDeleter>;

// Starts as an empty one-dimensional array. The library call sizes it, so the caller learns the
// number of values from size[0] afterwards.
RealArray realOutput()
{
    emxArray_real_T *a = nullptr;
    emxInitArray_real_T(&a, 1);
    return RealArray(a);
}

BoolArray boolOutput()
{
    emxArray_boolean_T *a = nullptr;
    emxInitArray_boolean_T(&a, 1);
    return BoolArray(a);
}

// The chunk size of the map: the application setting, below 1 taken as 1 (no
// source would be summed at all).
double chunkSize()
{
    return std::max(1, QelUISettings::GetInstance()->chunkSize.load());
}

// The microphone's impulse response and time axis: too large for the stack,
// and the same size on every call.
double pelmImpulse[131072];
// Both arrays are shared by every QelTeskLib object, so two microphone predictions must not run at
// the same time; the second would overwrite the samples the first is still copying out. Their
// length must stay at least getFftSize(), which bounds that copy.
double pelmTime[131072];

} // namespace

QString QelTeskLib::testNoiseDigest()
{
    return QStringLiteral(KELD_TEST_NOISE_MD5);
}

// A file that cannot be opened or read to its end counts as not being the test noise. The digest
// is compared as text, and toHex() gives lower-case digits, so the built-in constant has to be
// lower case too.
bool QelTeskLib::isTestNoiseFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QCryptographicHash hash(QCryptographicHash::Md5);
    if (!hash.addData(&file) || file.error() != QFile::NoError)
        return false;
    return QString::fromLatin1(hash.result().toHex()) == testNoiseDigest();
}

bool QelTeskLib::computeSplMapPrediction(std::vector<double> &points, std::vector<double> &spl, QString *error)
{
    trace("Begin -> computeSplMapPrediction");
    if (!hasPreRequisites())
        return fail(error, QStringLiteral("SPL map: the sources of the prediction are not prepared."));
    // Integer division drops a trailing partial point: 8 values give 2 points.
    const int M = int(points.size() / 3);
    int status = SPLMAP_OK;
    // Declared outside the try block because it is read after the call; the other arrays are
    // released when the block ends.
    RealArray levels;
    try {
        const int32_T size[2] = {M, 3};
        RealArray listening(emxCreateND_real_T(2, size));
        for (int m = 0; m < M; ++m) {
            const double *p = points.data() + 3 * m;
            // The direction from a source is undefined at the origin itself.
            const bool origin = p[0] == 0.0 && p[1] == 0.0 && p[2] == 0.0;
            for (int c = 0; c < 3; ++c)
                listening->data[m + static_cast<std::ptrdiff_t>(M) * c] = origin ? 0.000001 : p[c];
        }
        levels = realOutput();
        BoolArray limited = boolOutput();
        RealArray excess = realOutput();
        // Read anew for every surface, so a changed setting takes effect from the next map call
        // on.
        sourceGroupParameter = chunkSize();
        status = getSplMapPrediction(splPositions, splRotations, splPaths, inputSignalType, splLevelTerm1,
                                     splLevelTerm2, splGains, splProcessor, splDelays, isCompensateGainAtMaxEq,
                                     listening.get(), bandFrequencies, &bandFrequencyCount, temperature, humidity,
                                     pressure, isEnvironmentOn, isDitheringOn, dithering, sourceGroupParameter,
                                     levels.get(), limited.get(), excess.get());
    } catch (const std::bad_alloc &) {
        return fail(error, QStringLiteral("SPL map: not enough memory for %1 points.").arg(M));
    }
    // The caller's spl has not been touched up to here, so after a failure it still holds its
    // former values, and the return value alone tells that they do not belong to these points.
    if (status != SPLMAP_OK)
        return fail(error, QStringLiteral("SPL map: %1").arg(QString::fromUtf8(splMapStatusText(status))));
    const int count = levels->size[0];
    // The vector only grows. If it holds 100 values and the library returns 60, entries 60 to 99
    // keep their old content, so the caller must go by its number of points and not by spl.size().
    if (int(spl.size()) < count)
        spl.resize(std::size_t(count));
    std::copy(levels->data, levels->data + count, spl.begin());
    trace("End <- computeSplMapPrediction");
    return true;
}

// Resets only the members. The response, excess levels and overload flags belong to the caller of
// computePelmPrediction and keep their former content when that call fails.
void QelTeskLib::clearPelmResults()
{
    for (QVector<float> *list : {&timeAxis, &impulseResponse, &rawImpulseResponse, &rmsSpectrum, &peakSpectrum,
                                 &rmsSpectrumMax, &peakSpectrumMax})
        list->clear();
    impulseDelay = 0.0;
    peakImpulse = 0.0;
    avgSplA = avgSplC = avgSplZ = 0.0;
    linearPeakSpl = 0.0;
    std::fill(std::begin(furtherFigures), std::end(furtherFigures), 0.0);
    maxLinearPeakSpl = 0.0;
    tooCloseSource = -1;
}

bool QelTeskLib::computePelmPrediction(int N, const QVector<double> *positions,
                                       const QVector<QVector<QVector<double>>> &rotations,
                                       const QVector<QString> &paths, const QVector<double> &levelTerm1,
                                       const QVector<double> &levelTerm2, const QVector<double> &gains,
                                       const QVector<QVector<std::complex<double>>> &processor,
                                       const QVector<double> &delays, const double *micPosition,
                                       double /*soundSpeed*/, QVector<std::complex<double>> &response,
                                       std::vector<double> &excessLevels, std::vector<bool> &overloads,
                                       const QString &signalFilePath, QString *error)
{
    trace("Begin -> computePelmPrediction");
    // No figure of an earlier call survives a failed one.
    clearPelmResults();
    // N and micPosition are tested first because sourceListsComplete accepts a negative N. The 512
    // is the number of processor values per source, and it matches the width given to
    // initialiseProcessorData below.
    if (N < 0 || !micPosition
        || !sourceListsComplete(N, 512, positions, rotations, paths, levelTerm1, levelTerm2, gains, processor, delays))
        return fail(error, QStringLiteral("Microphone prediction: a source list holds fewer than %1 entries, or "
                                          "there is no microphone position.").arg(N));

    // For any type other than 2 the file is not opened and counts as verified. A digest that does
    // not match is no failure here; the result is handed to the library, whose status decides.
    const bool verified = inputSignalType != 2 || isTestNoiseFile(signalFilePath);
    const QByteArray signalPath = signalFilePath.toUtf8();
    // One row, with the length in UTF-8 bytes, not characters. signalPath must stay alive until
    // the call returns, as the library gets a pointer into it.
    const int32_T signalPathSize[2] = {1, signalPath.size()};

    int status = PELM_OK;
    double delay = 0.0;
    // Indexes 0 to 3 are the A, C and Z levels and the linear peak, 4 to 6 the further figures and
    // 7 the maximum linear peak. The order is fixed only by the argument list of the call, so that
    // list and the copies at the end must change together.
    double levels[8] = {};
    double spectra[4][33] = {};
    ComplexArray frequencyResponse;
    BoolArray flags;
    RealArray excess;
    try {
        // Each input is owned from the moment it is created, so running out of memory halfway
        // through releases the earlier ones.
        RealArray p(initialiseSpeakerPosition(N, *positions));
        RealArray r(initialiseSpeakerRotationMatrix(N, rotations));
        CharArray f(initialisePolFilesPaths(N, paths));
        ComplexArray h(initialiseProcessorData(N, 512, processor));
        RealArray d(initialiseDoubleArray(N, delays));
        RealArray t1(initialiseDoubleArray(N, levelTerm1));
        RealArray t2(initialiseDoubleArray(N, levelTerm2));
        RealArray g(initialiseDoubleArray(N, gains));
        emxArray_creal_T *out = nullptr;
        emxInitArray_creal_T(&out, 1);
        frequencyResponse.reset(out);
        flags = boolOutput();
        excess = realOutput();
        status = getPelmPrediction(p.get(), r.get(), f.get(), inputSignalType, t1.get(), t2.get(), g.get(), h.get(),
                                   d.get(), isCompensateGainAtMaxEq, micPosition, temperature, humidity, pressure,
                                   isEnvironmentOn, isDitheringOn, dithering, signalPath.constData(),
                                   signalPathSize, verified, frequencyResponse.get(), pelmImpulse, pelmTime, &delay,
                                   flags.get(), excess.get(), &levels[0], &levels[1], &levels[2], &levels[3],
                                   spectra[0], spectra[1], &levels[4], &levels[5], &levels[6], &levels[7],
                                   spectra[2], spectra[3]);
    } catch (const std::bad_alloc &) {
        return fail(error, QStringLiteral("Microphone prediction: not enough memory for %1 sources.").arg(N));
    }
    // A source within 1 m leaves the library's documented zeros, which are
    // this microphone's result; the caller says it was not calculated.
    tooCloseSource = pelmTooCloseSource(status);
    // A source that is too close also gives a status other than PELM_OK, but its row is 0 or
    // higher, so the call carries on, copies the zeros and returns true. Any other bad status
    // leaves the members as clearPelmResults set them.
    if (status != PELM_OK && tooCloseSource < 0)
        return fail(error, QStringLiteral("Microphone prediction: %1").arg(QString::fromUtf8(pelmStatusText(status))));

    response.resize(512);
    // Relies on the library having returned at least 512 values; the array's size is not
    // consulted.
    for (int n = 0; n < 512; ++n)
        response[n] = std::complex<double>(frequencyResponse->data[n].re, frequencyResponse->data[n].im);

    timeAxis.clear();
    impulseResponse.clear();
    rawImpulseResponse.clear();
    // Reserving the full length first avoids repeated reallocation during the 131072 appends to
    // each list.
    timeAxis.reserve(getFftSize());
    impulseResponse.reserve(getFftSize());
    rawImpulseResponse.reserve(getFftSize());
    for (int i = 0; i < getFftSize(); ++i) {
        // Both lists start out equal. applyPelmDelayToImpulseResponse later derives the shifted
        // one from the raw one, so the raw list has to keep the unshifted samples.
        impulseResponse.append(float(pelmImpulse[i]));
        timeAxis.append(float(pelmTime[i] * 1000.0));
        rawImpulseResponse.append(float(pelmImpulse[i]));
    }
    // Scaled to milliseconds and kept to two decimals: a delay of 0.0123456 becomes 12.3456 and
    // then 12.35. peakImpulse takes over the rounded value.
    impulseDelay = roundDecimal(delay * 1000.0, 2);
    peakImpulse = impulseDelay;

    // The order must match the rows of spectra as passed to the library: row 0 is RMS, 1 peak, 2
    // maximum RMS and 3 maximum peak.
    QVector<float> *spectrumMembers[4] = {&rmsSpectrum, &peakSpectrum, &rmsSpectrumMax, &peakSpectrumMax};
    for (int s = 0; s < 4; ++s) {
        spectrumMembers[s]->clear();
        for (double v : spectra[s])
            spectrumMembers[s]->append(float(v));
    }
    avgSplA = levels[0];
    avgSplC = levels[1];
    avgSplZ = levels[2];
    linearPeakSpl = levels[3];
    for (int i = 0; i < 3; ++i)
        furtherFigures[i] = levels[4 + i];
    maxLinearPeakSpl = levels[7];

    // The number of sources comes from the returned array, not from N. The flags are read with the
    // same count, so the library has to return both arrays equally long. assign() discards
    // whatever the caller's vectors held.
    const int sources = excess->size[0];
    excessLevels.assign(excess->data, excess->data + sources);
    overloads.assign(std::size_t(sources), false);
    for (int k = 0; k < sources; ++k)
        overloads[std::size_t(k)] = flags->data[k] != 0;
    trace("End <- computePelmPrediction");
    return true;
}
