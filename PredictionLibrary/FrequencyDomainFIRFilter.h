#pragma once
// Streaming FIR filter whose response is given as 16384 frequency bins (FFT
// order), run by overlap-save with a 16384-point transform: each block carries
// 255 samples of overlap and 16129 new ones, and the output lags the input by
// exactly 16129 samples, whatever the frame sizes of the steps. The response
// is applied circularly over 16384 samples, so only the first 256 taps of its
// impulse response are free of wrap-around.
//
// One thread at a time. Lifecycle: new (0) -> set up (1) at the first step ->
// released (2); a step on a released filter sets it up again.

#include "PredictionLibrary/AsyncBuffer.h"
#include "PredictionLibrary/TeskLibTypes.h"

#include <vector>

// The overlap-save engine of the filter.
class NoPartitionOS
{
public:
    static constexpr int kFftLength = 16384;
    static constexpr int kOverlap = 255;
    static constexpr int kHop = kFftLength - kOverlap; // 16129, also the latency

    NoPartitionOS();

    bool isDeleted = false;
    int lifecycleState = 0;
    bool isSetupComplete = false;
    bool tunablePropertyChanged = false;
    std::vector<creal_T> numerator;        // copy taken from the filter
    double overlap[kOverlap] = {};         // last 255 input samples of the previous block
    std::vector<creal_T> workingResponse;  // the bins actually multiplied
    AsyncBuffer inputBuffer;
    AsyncBuffer outputBuffer;

    void setup();
    void reset();
    void release();
    // n samples in u, n samples out in y.
    void step(const double *u, int n, double *y);

    // m blocks of 16129 samples x through the response R, carrying the
    // overlap state, into m * 16129 output samples.
    void NoPartitionOS_computeOutput(const double *x, int m, const creal_T *R,
                                     double state[kOverlap], double *out);

private:
    std::vector<double> m_forwardCos, m_forwardSin, m_inverseCos, m_inverseSin;
};

class FrequencyDomainFIRFilter
{
public:
    FrequencyDomainFIRFilter();
    ~FrequencyDomainFIRFilter();

    bool isDeleted = false;
    int lifecycleState = 0;
    bool isSetupComplete = false;
    bool tunablePropertyChanged = false;
    int inputSize[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    std::vector<creal_T> Numerator; // 16384 bins, 1 + 0j after construction
    NoPartitionOS engine;
    int channelMarker = -1;

    // Copies the 16384 bins of a new response. A set-up filter also needs its
    // tunable flag raised (markResponseChanged) so that the next step uses it.
    void setResponse(const creal_T response[16384]);
    void markResponseChanged();

    // x: a column of n samples; y becomes a column of n samples.
    void step(const emxArray_real_T *x, emxArray_real_T *y);
    void step(const double *x, int n, double *y);
    void reset();
    void release();
};
