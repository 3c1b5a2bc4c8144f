/*
 * Simulates the summed signal of K sources and turns it into broadband and third-octave levels.
 * For each source the scaled recording passes through a drive filter, a hard clip and an acoustic
 * filter, and is then added to a running sum that starts at zero. One FrequencyDomainFIRFilter
 * serves both stages of every source, so it is loaded and reset around each use. After the last
 * source the recording is freed, and a third-octave bank analyses a stretch of the sum.
 */
#include "PredictionLibrary/getVorlSpl.h"

#include "PredictionLibrary/FrequencyDomainFIRFilter.h"
#include "PredictionLibrary/TeskLibArrays.h"
#include "PredictionLibrary/TeskLibElementwise.h"
#include "PredictionLibrary/TeskLibFileData.h"
#include "PredictionLibrary/TeskLibNonFinite.h"
#include "PredictionLibrary/TeskLibReductions.h"
#include "PredictionLibrary/getIfftResponse.h"
#include "PredictionLibrary/octaveFilterBank.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// The RMS window leaves out the first 16128 samples of the sum.
constexpr int kRmsStart = 16128;
// One second of the sum, from here, feeds the band analysis.
constexpr int kBandStart = 2464128;
constexpr int kBandLength = 48001;
// Band filters settle for 7446 samples (155 ms) before the RMS window.
constexpr int kBandSettling = 7446;
constexpr int kBandRmsLength = kBandLength - kBandSettling;

double amplitudeLevel(double amplitude)
{
    double v = amplitude;
    b_log10(&v);
    return 20.0 * v;
}

// Largest magnitude, NaN skipped; NaN when every value is NaN.
double largestMagnitude(const double *x, size_t n, size_t stride = 1)
{
    double best = rtNaN;
    for (size_t i = 0; i < n; ++i) {
        const double m = std::fabs(x[i * stride]);
        if (rtIsNaN(m))
            continue;
        // The NaN test lets the first usable value replace the NaN start; a plain comparison with
        // NaN would be false.
        if (rtIsNaN(best) || m > best)
            best = m;
    }
    return best;
}

// Row r of a K x 65537 response at every eighth bin: the 8193 bins of the
// 16384-point grid.
void everyEighthBin(const emxArray_creal_T *responses, int r, creal_T out[8193])
{
    // Storage is column-major, so bin 8k of row r lies K * 8 * k elements after the row's first: K
    // = 4, r = 1, k = 2 gives element 65. The last step, k = 8192, lands on column 65536, the
    // final one.
    const size_t K = static_cast<size_t>(responses->size[0]);
    for (size_t k = 0; k < 8193; ++k)
        out[k] = responses->data[static_cast<size_t>(r) + K * 8 * k];
}

// full must hold 16384 bins. The new response goes in before the step, and the reset afterwards
// separates this signal from the next one.
void filterThrough(FrequencyDomainFIRFilter &fir, const creal_T oneSided[8193],
                   std::vector<creal_T> &full, const double *x, int n, double *y)
{
    getCompleteFreqResponse(oneSided, full.data());
    fir.markResponseChanged();
    fir.setResponse(full.data());
    fir.step(x, n, y);
    fir.reset();
}

} // namespace

int getVorlSpl(const emxArray_creal_T *acoustic, const emxArray_creal_T *drive,
               const emxArray_real_T *peakLimits, double delay, const char_T path_data[],
               const int32_T path_size[2], double *rmsLevel, double *peakLevel,
               double bandRmsLevels[33], double bandPeakLevels[33])
{
    const int K = acoustic->size[0];
    // peakLimits may be longer than K; the surplus is not read. K = 0 with empty records passes
    // and leaves the sum at zero.
    if (emxNumel(acoustic->size, acoustic->dimensionCount) != K * 65537 || drive->size[0] != K
        || emxNumel(drive->size, drive->dimensionCount) != K * 65537
        || emxNumel(peakLimits->size, peakLimits->dimensionCount) < K)
        return VORL_BAD_INPUT;
    const double fileId = static_cast<double>(cfopen(path_data, path_size, "rb"));
    if (fileId < 0.0)
        return VORL_OPEN_FAILED;
    emxArray_real_T *signal = nullptr;
    emxInit_real_T(&signal, 1);
    h_fread(fileId, signal);
    b_fclose(fileId);
    // The file is already closed here, so this exit has only the record to free.
    if (signal->size[0] < VORL_SIGNAL_LENGTH) {
        emxFree_real_T(&signal);
        return VORL_SIGNAL_TOO_SHORT;
    }
    // The filters are causal: samples past the summed length cannot change the
    // sum, so they are not filtered at all.
    const int n = VORL_SIGNAL_LENGTH;
    double *x = signal->data;
    for (int i = 0; i < n; ++i)
        x[i] *= 7.943282347242816; // +18 dB

    std::vector<double> sum(n, 0.0);
    std::vector<double> y1(n);
    std::vector<double> y2(n);
    std::vector<creal_T> full(16384);
    creal_T bins[8193];
    auto fir = std::make_unique<FrequencyDomainFIRFilter>();

    for (int r = 0; r < K; ++r) {
        everyEighthBin(drive, r, bins);
        filterThrough(*fir, bins, full, x, n, y1.data());

        // The limit in dB becomes an amplitude, 20 dB giving 10. Clipping is not linear, so the
        // two responses around it cannot be merged into one filter. A NaN sample fails both
        // comparisons and stays.
        const double a = mpower(peakLimits->data[r] / 20.0);
        for (double &v : y1) {
            if (v > a)
                v = a;
            else if (v < -a)
                v = -a;
        }

        everyEighthBin(acoustic, r, bins);
        creal_T phasors[8193];
        // A positive phase of 2 pi f * delay advances the signal. Bin k = 1024 is 3000 Hz, so a
        // delay of 0.00025 s turns it by 0.75 of a cycle, 4.712 rad.
        for (int k = 0; k < 8193; ++k) {
            phasors[k].re = 0.0;
            phasors[k].im = 6.2831853071795862 * (static_cast<double>(k) * 48000.0 / 16384.0) * delay;
        }
        g_exp(phasors);
        for (int k = 0; k < 8193; ++k) {
            // The copy keeps the old real part, which the second product still needs after
            // bins[k].re is overwritten.
            const creal_T p = bins[k];
            bins[k].re = p.re * phasors[k].re - p.im * phasors[k].im;
            bins[k].im = p.re * phasors[k].im + p.im * phasors[k].re;
        }
        filterThrough(*fir, bins, full, y1.data(), n, y2.data());
        for (int i = 0; i < n; ++i)
            sum[i] += y2[i];
    }
    fir->release();
    emxFree_real_T(&signal);

    *rmsLevel = amplitudeLevel(rms(sum.data() + kRmsStart));
    *peakLevel = amplitudeLevel(largestMagnitude(sum.data(), sum.size()));

    octaveFilterBank bank;
    std::vector<double> bands(static_cast<size_t>(kBandLength) * 33);
    bank.step(sum.data() + kBandStart, kBandLength, bands.data());

    emxArray_real_T *squares = emxCreate_real_T(kBandRmsLength, 33);
    for (int b = 0; b < 33; ++b) {
        const double *column = bands.data() + static_cast<size_t>(b) * kBandLength;
        for (int i = 0; i < kBandRmsLength; ++i) {
            const double v = column[kBandSettling + i];
            squares->data[static_cast<size_t>(b) * kBandRmsLength + i] = v * v;
        }
    }
    double sums[33];
    colMajorFlatIter(squares, kBandRmsLength, sums);
    emxDestroyArray_real_T(squares);
    // The RMS divides by the 40555 samples after settling, while the peak search covers all 48001,
    // settling included.
    for (int b = 0; b < 33; ++b) {
        bandRmsLevels[b] = amplitudeLevel(std::sqrt(sums[b] / static_cast<double>(kBandRmsLength)));
        bandPeakLevels[b] = amplitudeLevel(
            largestMagnitude(bands.data() + static_cast<size_t>(b) * kBandLength, kBandLength));
    }
    bank.release();
    return VORL_OK;
}
