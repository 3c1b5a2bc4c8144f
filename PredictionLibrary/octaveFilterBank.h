#pragma once
// Bank of 33 one-third-octave band-pass filters (centres 10^(k/10) Hz,
// k = 11 .. 43) that splits one signal into 33 band signals, sample by
// sample. Each band is an order-4 IIR filter (a second-order Butterworth
// prototype mapped to a band-pass by the bilinear transform) run in direct
// form II transposed; a band that reaches half the sample rate becomes a
// second-order high-pass. The design runs once, at the first step.
//
// The bank holds all its state in itself; one thread at a time. Lifecycle:
// new (0) -> set up (1) at the first step -> released (2).

#include "PredictionLibrary/TeskLibTypes.h"

// Order-4 IIR filtering of x (n samples) into y, from state zi to state zf.
// b and a are normalised in place by a0 when a0 is finite and neither 0 nor 1.
void filter(double b[5], double a[5], const double *x, int n, const double zi[4], double *y,
            double zf[4]);

// Second-order high-pass at w (corner / half the sample rate, clamped to
// 0 .. 1): five feed-forward and four feedback values (a1 .. a4).
void designParamEQ(double w, double b[5], double a[4]);

class FilterBankParallelBase
{
public:
    bool isDeleted = false;
    int lifecycleState = 0;
    bool isSetupComplete = false;
    bool tunablePropertyChanged = false;
    int inputSize[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    double SampleRate = 48000.0;
    double designSampleRate = 48000.0;
    double channelMarker = -1.0;
    double numerators[33][5] = {};
    double denominators[33][5] = {};
    double states[33][4] = {};

    // Designs the 33 rows for the current sample rate; centres receives the
    // band centres (the last one moved when the top band is a high-pass) and
    // centreCount how many bands lie below half the sample rate.
    void c_FilterBankParallelBase_design(double centres[33], int *centreCount,
                                         double num[33][5],
                                         double den[33][5]) const;

    // Filters n samples through every band: Y is n x 33, column-major.
    void FilterBankParallelBase_stepImpl(const double *x, int n, double *Y);
};

class octaveFilterBank : public FilterBankParallelBase
{
public:
    octaveFilterBank() = default;
    ~octaveFilterBank();

    // x: a column of n samples; Y becomes n x 33. Sets the bank up first when needed.
    void step(const emxArray_real_T *x, emxArray_real_T *Y);
    void step(const double *x, int n, double *Y);
    // Zeroes the band states of a set-up bank.
    void reset();
    void release();

private:
    void setup(int rows);
};

// Band plan: centre and lower edge of row r (band number r + 11), in Hz.
double octaveBandCentre(int row);
double octaveBandLowerEdge(int row);
