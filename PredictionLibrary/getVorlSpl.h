#pragma once
// Levels of the branded broadband test noise at a microphone, simulated in
// the time domain: per source the recorded noise (+18 dB) is filtered through
// the source's drive response, clipped at its peak limit, filtered through its
// acoustic path with the arrival delay removed, and summed; the broadband and
// third-octave RMS and peak levels are measured on the sum.
//
// The signal file: little-endian doubles, one channel, 48 kHz, no header, at
// least 2,544,004 samples (53 s); samples beyond that do not reach the sum.

#include "PredictionLibrary/TeskLibTypes.h"

enum VorlSplStatus : int {
    VORL_OK = 0,
    VORL_OPEN_FAILED,   // the signal file cannot be opened
    VORL_SIGNAL_TOO_SHORT, // fewer than 2,544,004 samples
    VORL_BAD_INPUT         // responses or limits do not agree in size
};

constexpr int VORL_SIGNAL_LENGTH = 2544004;

// acoustic and drive: K x 65537 responses on k * 48000/131072 Hz; peakLimits:
// K values in dB (20 log10 of the largest input amplitude); delay in seconds.
// Levels are 20 log10 of amplitudes in the units of the responses. On a
// status other than VORL_OK the outputs are left untouched.
int getVorlSpl(const emxArray_creal_T *acoustic, const emxArray_creal_T *drive,
               const emxArray_real_T *peakLimits, double delay, const char_T path_data[],
               const int32_T path_size[2], double *rmsLevel, double *peakLevel,
               double bandRmsLevels[33], double bandPeakLevels[33]);
