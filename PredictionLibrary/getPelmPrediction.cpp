#include "PredictionLibrary/getPelmPrediction.h"

#include "PredictionLibrary/TeskLibAir.h"
#include "PredictionLibrary/TeskLibArrays.h"
#include "PredictionLibrary/TeskLibElementwise.h"
#include "PredictionLibrary/TeskLibNonFinite.h"
#include "PredictionLibrary/TeskLibPol3D.h"
#include "PredictionLibrary/TeskLibRandom.h"
#include "PredictionLibrary/TeskLibScalar.h"
#include "PredictionLibrary/TeskLibSort.h"
#include "PredictionLibrary/frequencyTables.h"
#include "PredictionLibrary/getIfftResponse.h"
#include "PredictionLibrary/getSpectrum.h"
#include "PredictionLibrary/getUpsampledFrequencyResponse.h"
#include "PredictionLibrary/getVorlSpl.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

const double kPelmTwoPi = 6.2831853071795862;

// The uniform grid, its absorption and the summed response, rewritten by every call.
double g_pelmUniformGrid[65537];
double g_uniformAbsorption[65537];
creal_T g_summedResponse[65537];

// One source in processing order.
struct Source {
    int index = 0;          // the caller's row
    double distance = 0.0;  // r, m
    double azimuth = 0.0;   // whole degrees, 0 .. 359
    double polar = 0.0;     // whole degrees, 0 .. 180
    double fileDelay = 0.0; // s
    double referenceDistance = 0.0;
    double gainLimits[3] = {0.0, 0.0, 0.0};
    double peakLimit = 0.0;
    creal_T directivity[512];
    double driveLevel = 0.0; // G, dB
    double limit = 0.0;      // lambda, dB
    double totalDelay = 0.0; // Delta, s
    double spreading = 0.0;  // D / r
};

void clearColumn(emxArray_real_T *a, int n)
{
    const int old = emxNumel(a->size, a->dimensionCount);
    a->size[0] = n;
    for (int i = 1; i < a->dimensionCount; ++i)
        a->size[i] = 1;
    emxEnsureCapacity_real_T(a, old);
    std::fill(a->data, a->data + n, 0.0);
}

void clearColumn(emxArray_boolean_T *a, int n)
{
    const int old = emxNumel(a->size, a->dimensionCount);
    a->size[0] = n;
    for (int i = 1; i < a->dimensionCount; ++i)
        a->size[i] = 1;
    emxEnsureCapacity_boolean_T(a, old);
    std::fill(a->data, a->data + n, boolean_T{0});
}

void clearColumn(emxArray_creal_T *a, int n)
{
    const int old = emxNumel(a->size, a->dimensionCount);
    a->size[0] = n;
    for (int i = 1; i < a->dimensionCount; ++i)
        a->size[i] = 1;
    emxEnsureCapacity_creal_T(a, old);
    std::fill(a->data, a->data + n, creal_T{0.0, 0.0});
}

double roundedToTenth(double x)
{
    return rt_roundd_snf(10.0 * x) / 10.0;
}

double degrees(double radians)
{
    return radians * 57.295779513082323;
}

// E(f) = s e^(-j 2 pi f Delta), times 10^(-alpha r / 20) with the environment on.
creal_T propagation(const Source &s, double f, double alpha, bool environment)
{
    creal_T e{0.0, -kPelmTwoPi * f * s.totalDelay};
    c_exp(&e);
    double factor = s.spreading;
    if (environment)
        factor *= rt_powd_snf(10.0, -alpha * s.distance / 20.0);
    return creal_T{e.re * factor, e.im * factor};
}

inline creal_T pelmTimes(const creal_T &a, const creal_T &b)
{
    return creal_T{a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}

bool inputsAgree(int N, const emxArray_real_T *positions, const emxArray_real_T *rotations,
                 const emxArray_char_T *paths, const emxArray_real_T *t1,
                 const emxArray_real_T *t2, const emxArray_real_T *t3,
                 const emxArray_creal_T *responses, const emxArray_real_T *delays)
{
    if (N == 0)
        return true;
    auto numel = [](const auto *a) { return emxNumel(a->size, a->dimensionCount); };
    return numel(positions) == 3 * N && numel(rotations) == 9 * N && paths->size[0] == N
           && paths->dimensionCount >= 2 && numel(t1) == N && numel(t2) == N && numel(t3) == N
           && numel(responses) == 512 * N && numel(delays) == N;
}

} // namespace

const char *pelmStatusText(int status)
{
    if (status == PELM_OK)
        return "The microphone prediction was computed.";
    if (status == PELM_BAD_INPUT)
        return "The microphone prediction inputs do not agree.";
    if (status == PELM_SIGNAL_FILE_FAILED + VORL_OPEN_FAILED)
        return "The test-signal file cannot be opened.";
    if (status == PELM_SIGNAL_FILE_FAILED + VORL_SIGNAL_TOO_SHORT)
        return "The test-signal file is too short.";
    if (status == PELM_SIGNAL_FILE_FAILED + VORL_BAD_INPUT)
        return "The test-signal inputs do not agree.";
    if (pelmTooCloseSource(status) >= 0)
        return "The microphone lies within 1 m of a source.";
    return pol3DStatusText(status);
}

int pelmTooCloseSource(int status)
{
    return status >= PELM_SOURCE_TOO_CLOSE ? status - PELM_SOURCE_TOO_CLOSE : -1;
}

int getPelmPrediction(const emxArray_real_T *positions, const emxArray_real_T *rotations,
                      const emxArray_char_T *paths, int signalType,
                      const emxArray_real_T *levelTerm1, const emxArray_real_T *levelTerm2,
                      const emxArray_real_T *levelTerm3, const emxArray_creal_T *processorResponses,
                      const emxArray_real_T *processorDelays, unsigned char compensateGainAtMaxEq,
                      const double micPosition[3], double temperature, double humidity,
                      double pressure, unsigned char environmentOn, unsigned char ditheringOn,
                      double ditheringAmount, const char_T signalPath_data[],
                      const int32_T signalPath_size[2], unsigned char signalFileVerified,
                      emxArray_creal_T *frequencyResponse, double impulse[131072],
                      double time[131072], double *delay, emxArray_boolean_T *overload,
                      emxArray_real_T *excessLevels, double *levelA, double *levelC,
                      double *levelZ, double *levelPeak, double spectrum[33],
                      double peakSpectrum[33], double *maxLevelA, double *maxLevelC,
                      double *maxLevelZ, double *maxLevelPeak, double maxSpectrum[33],
                      double maxPeakSpectrum[33])
{
    // Every output cleared first, so that whatever fails below leaves no result behind.
    const double c = getSoundSpeed(temperature, humidity, pressure);
    const int N = positions->size[0];
    std::fill(impulse, impulse + 131072, 0.0);
    std::fill(time, time + 131072, 0.0);
    *delay = 0.0;
    *levelA = *levelC = *levelZ = *levelPeak = 0.0;
    *maxLevelA = *maxLevelC = *maxLevelZ = *maxLevelPeak = 0.0;
    for (double *s : {spectrum, peakSpectrum, maxSpectrum, maxPeakSpectrum})
        std::fill(s, s + 33, 0.0);
    clearColumn(frequencyResponse, 512);
    clearColumn(overload, N);
    clearColumn(excessLevels, N);
    if (!inputsAgree(N, positions, rotations, paths, levelTerm1, levelTerm2, levelTerm3,
                     processorResponses, processorDelays))
        return PELM_BAD_INPUT;
    // Without sources there is nothing to hear: everything stays zero.
    if (N == 0)
        return PELM_OK;

    // Processing order: ascending path rows, equal paths in their given order. The sums and the
    // dithering's draws go source by source in this order.
    const int L = paths->size[1];
    std::vector<int32_T> columns(static_cast<size_t>(L));
    for (int col = 0; col < L; ++col)
        columns[col] = col + 1;
    const int32_T columnsSize[2] = {1, L};
    std::vector<int> order(static_cast<size_t>(N));
    for (int k = 0; k < N; ++k)
        order[k] = k;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return !sortLE(paths, columns.data(), columnsSize, b + 1, a + 1);
    });

    // Distance and direction (azimuth, polar) of the microphone from each source, in the
    // source's own frame.
    std::vector<Source> sources(static_cast<size_t>(N));
    int tooClose = -1; // the lowest caller's row within the gate
    for (int i = 0; i < N; ++i) {
        Source &s = sources[i];
        const int k = order[i];
        s.index = k;
        double d[3];
        for (int j = 0; j < 3; ++j)
            d[j] = micPosition[j] - positions->data[k + N * j];
        s.distance = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        double q[3];
        for (int row = 0; row < 3; ++row) {
            q[row] = 0.0;
            for (int col = 0; col < 3; ++col)
                q[row] += rotations->data[k + N * (row + 3 * col)] * d[col];
        }
        double azimuth = rt_roundd_snf(degrees(rt_atan2d_snf(q[1], q[0])));
        if (azimuth < 0.0)
            azimuth += 360.0;
        // Rounding can push the cosine just past +-1 on a source's own axis.
        const double cosine = std::max(-1.0, std::min(1.0, q[2] / s.distance));
        s.azimuth = azimuth;
        s.polar = rt_roundd_snf(degrees(std::acos(cosine)));
        if (!(s.distance > 1.0) && (tooClose < 0 || k < tooClose))
            tooClose = k;
    }
    const double *axis = processorFrequencyAxis();
    double axisAbsorption[512];
    getAirAtenuationCoeff(axis, temperature, humidity, pressure, axisAbsorption);

    // A source within 1 m of the microphone: the outputs stay cleared, and the caller learns why
    // and which source.
    if (tooClose >= 0)
        return PELM_SOURCE_TOO_CLOSE + tooClose;

    // Each source's directivity in the direction of the microphone, with its file's delay,
    // reference distance and limits.
    std::vector<char_T> row(static_cast<size_t>(L > 0 ? L : 1));
    const int32_T rowSize[2] = {1, L};
    for (Source &s : sources) {
        for (int col = 0; col < L; ++col)
            row[col] = paths->data[s.index + N * col];
        const int status = b_readPol3DFileForPelm(row.data(), rowSize, s.azimuth, s.polar,
                                                  &s.fileDelay, &s.referenceDistance,
                                                  s.gainLimits, &s.peakLimit, s.directivity);
        if (status != POL3D_OK)
            return status;
    }

    // Drive level and limit: a drive above its file's limit for the signal is held to it and the
    // source flagged.
    const bool limited = signalType >= 0 && signalType <= 2;
    for (Source &s : sources) {
        const int k = s.index;
        s.driveLevel = levelTerm1->data[k] + levelTerm2->data[k] + levelTerm3->data[k];
        s.limit = 0.0;
        if (!limited)
            continue;
        s.limit = s.gainLimits[signalType];
        if (compensateGainAtMaxEq) {
            double largest = rtNaN;
            for (int n = 0; n < 512; ++n) {
                const creal_T p = processorResponses->data[k + N * n];
                if (rtIsNaN(p.re) || rtIsNaN(p.im))
                    continue;
                const double m = rt_hypotd_snf(p.re, p.im);
                if (rtIsNaN(largest) || m > largest)
                    largest = m;
            }
            double boost = largest;
            b_log10(&boost);
            s.driveLevel += 20.0 * boost;
        }
        excessLevels->data[k] = s.driveLevel - s.limit;
        if (s.driveLevel > s.limit) {
            overload->data[k] = 1;
            s.driveLevel = s.limit;
        }
    }

    // Dithering, source by source in processing order, bin by bin: the draws come in that order.
    if (ditheringOn) {
        const double fraction = ditheringAmount / 100.0;
        for (Source &s : sources) {
            for (creal_T &b : s.directivity) {
                const double phi = kPelmTwoPi * b_rand();
                const double m = fraction * rt_hypotd_snf(b.re, b.im);
                b.re += m * std::cos(phi);
                b.im += m * std::sin(phi);
            }
        }
    }

    // Linear drive and limit gains, and each source's delay and spreading to the microphone.
    const bool environment = environmentOn != 0;
    std::vector<double> driveGain(static_cast<size_t>(N)), limitGain(static_cast<size_t>(N));
    for (int i = 0; i < N; ++i) {
        Source &s = sources[i];
        driveGain[i] = rt_powd_snf(10.0, s.driveLevel / 20.0);
        limitGain[i] = rt_powd_snf(10.0, s.limit / 20.0);
        s.totalDelay = s.fileDelay + processorDelays->data[s.index] + (s.distance - s.referenceDistance) / c;
        s.spreading = s.referenceDistance / s.distance;
    }

    // The summed response and its maximum on the processor's 512 bins; the drives and the
    // directivities are kept for their upsampling below.
    emxArray_creal_T *drive = emxCreate_creal_T(N, 512);
    emxArray_creal_T *directivity = emxCreate_creal_T(N, 512);
    emxArray_creal_T *maximum = emxCreate_creal_T(1, 512);
    for (int n = 0; n < 512; ++n) {
        creal_T total{0.0, 0.0};
        double top = 0.0;
        for (int i = 0; i < N; ++i) {
            const Source &s = sources[i];
            const creal_T p = processorResponses->data[s.index + N * n];
            const creal_T dr{driveGain[i] * p.re, driveGain[i] * p.im};
            drive->data[i + N * n] = dr;
            directivity->data[i + N * n] = s.directivity[n];
            const creal_T e = propagation(s, axis[n], axisAbsorption[n], environment);
            const creal_T v = pelmTimes(pelmTimes(s.directivity[n], dr), e);
            total.re += v.re;
            total.im += v.im;
            top += rt_hypotd_snf(s.directivity[n].re, s.directivity[n].im) * limitGain[i]
                   * rt_hypotd_snf(e.re, e.im);
        }
        frequencyResponse->data[n] = total;
        maximum->data[n] = creal_T{top, 0.0};
    }

    // Drives and directivities upsampled to the uniform axis of the impulse response.
    emxArray_creal_T *upDrive = nullptr;
    emxArray_creal_T *upDirectivity = nullptr;
    emxInit_creal_T(&upDrive, 2);
    emxInit_creal_T(&upDirectivity, 2);
    b_getUpsampledFrequencyResponse(drive, upDrive);
    b_getUpsampledFrequencyResponse(directivity, upDirectivity);
    emxDestroyArray_creal_T(drive);
    emxDestroyArray_creal_T(directivity);
    for (int m = 0; m < 65537; ++m)
        g_pelmUniformGrid[m] = static_cast<double>(m) * 0.3662109375;
    b_getAirAtenuationCoeff(g_pelmUniformGrid, temperature, humidity, pressure, g_uniformAbsorption);

    // A_k = U_dir E_k is kept for the test-signal levels; each bin is independent.
    emxArray_creal_T *acoustic = emxCreate_creal_T(N, 65537);
#pragma omp parallel for schedule(static)
    for (int m = 0; m < 65537; ++m) {
        creal_T total{0.0, 0.0};
        for (int i = 0; i < N; ++i) {
            const size_t at = static_cast<size_t>(i) + static_cast<size_t>(N) * m;
            const creal_T e = propagation(sources[i], g_pelmUniformGrid[m], g_uniformAbsorption[m], environment);
            const creal_T a = pelmTimes(upDirectivity->data[at], e);
            acoustic->data[at] = a;
            const creal_T v = pelmTimes(a, upDrive->data[at]);
            total.re += v.re;
            total.im += v.im;
        }
        g_summedResponse[m] = total;
    }
    emxFree_creal_T(&upDirectivity);

    // Impulse response and delay.
    b_getIfftResponse(g_summedResponse, impulse, time, delay);

    // Levels: for the Vorl test noise simulated over its signal file (once verified), for the
    // other signals from the spectrum of the summed response and of its maximum.
    int status = PELM_OK;
    if (signalType == 2) {
        if (signalFileVerified) {
            emxArray_real_T *peakLimits = emxCreate_real_T(N, 1);
            for (int i = 0; i < N; ++i)
                peakLimits->data[i] = sources[i].peakLimit;
            const int vorl = getVorlSpl(acoustic, upDrive, peakLimits, *delay, signalPath_data,
                                        signalPath_size, levelZ, levelPeak, spectrum, peakSpectrum);
            emxDestroyArray_real_T(peakLimits);
            if (vorl != VORL_OK)
                status = PELM_SIGNAL_FILE_FAILED + vorl;
        }
    } else {
        b_getSpectrum(frequencyResponse, signalType, levelA, levelC, levelZ, levelPeak, spectrum,
                      peakSpectrum);
        b_getSpectrum(maximum, signalType, maxLevelA, maxLevelC, maxLevelZ, maxLevelPeak,
                      maxSpectrum, maxPeakSpectrum);
    }
    emxDestroyArray_creal_T(acoustic);
    emxFree_creal_T(&upDrive);
    emxDestroyArray_creal_T(maximum);

    // Excess levels and levels as the program shows them, rounded to 0.1 dB.
    for (int k = 0; k < N; ++k)
        excessLevels->data[k] = roundedToTenth(excessLevels->data[k]);
    for (double *level : {levelA, levelC, levelZ, levelPeak, maxLevelA, maxLevelC, maxLevelZ, maxLevelPeak})
        *level = roundedToTenth(*level);
    return status;
}
