#pragma once
// Microphone prediction: what one measurement position receives from all
// sources of a design. The complex frequency response on the 512-bin processor
// axis, the impulse response with its time axis and the arrival delay, the
// levels of the selected test signal, the same levels for every source driven
// at its limit (the headroom reference) and, per source, an overload flag and
// the excess of its drive level over its limit.
//
// Input-signal types: 0 pink noise, 1 the Dask test signal, 2 the Vorl test
// noise (levels simulated over its signal file); any other type has no limits.
// Not re-entrant (static working arrays, the library's random generator).

#include "PredictionLibrary/TeskLibTypes.h"

enum PelmStatus : int {
    PELM_OK = 0,
    // 1 .. 99: the directivity-file status (TeskLibPol3D.h) of the first
    // source whose file could not be read; every output stays cleared.
    PELM_BAD_INPUT = 100,          // the inputs do not agree; every output stays cleared
    PELM_SIGNAL_FILE_FAILED = 200, // 200 + the test-signal status: levels stay 0
    // PELM_SOURCE_TOO_CLOSE + k: the microphone lies within 1 m of source k (the caller's
    // row; the first such row) and every output stays cleared.
    PELM_SOURCE_TOO_CLOSE = 1000
};

// A short English sentence for a status returned by getPelmPrediction.
const char *pelmStatusText(int status);

// The caller's row of the source named by a PELM_SOURCE_TOO_CLOSE status, else -1.
int pelmTooCloseSource(int status);

// positions N x 3 (m); rotations N x 3 x 3 (world to source frame, element
// (k, i, j) is row i, column j); paths N x L (".pol3d" files, rows padded);
// level terms N each (dB, summed into the drive level); processor responses
// N x 512 on the processor axis; processor delays N (s). Outputs: frequency
// response (512), impulse and time (131072 each), delay (s), overload flags
// and excess levels (N each), A-, C-, unweighted and peak levels, RMS and peak
// third-octave spectra (33 each), and the same eight figures at the limits.
// Single levels and excess levels are rounded to 0.1 dB. A source within 1 m
// of the microphone leaves every output zero and is named by the status.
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
                      double maxPeakSpectrum[33]);
