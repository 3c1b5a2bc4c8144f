/*
 * Filters a sample stream by multiplying spectra, in blocks of 16129 new samples, and returns as
 * many samples per step as it receives. The outer filter holds the caller's response and handles
 * setup and release; its engine collects input in one ring buffer, transforms complete blocks and
 * queues surplus results in another. A new response travels from Numerator through
 * engine.numerator to workingResponse, carried on by setup or by the changed flags. Engine setup
 * has to be followed by engine reset, which queues the zeros that form the latency.
 */
#include "PredictionLibrary/FrequencyDomainFIRFilter.h"

#include "PredictionLibrary/TeskLibArrays.h"
#include "PredictionLibrary/fft.h"

#include <algorithm>

// A response of all ones is the spectrum of a unit impulse, so until another one is set the engine
// only delays its input.
NoPartitionOS::NoPartitionOS()
    : numerator(kFftLength, creal_T{1.0, 0.0})
    , workingResponse(kFftLength, creal_T{1.0, 0.0})
    , m_forwardCos(kFftLength / 2 + 1)
    , m_forwardSin(kFftLength / 2 + 1)
    , m_inverseCos(kFftLength / 2 + 1)
    , m_inverseSin(kFftLength / 2 + 1)
{
    // The tables depend only on the length: built once per engine.
    fftTwiddleTables(kFftLength, false, m_forwardCos.data(), m_forwardSin.data());
    b_generate_twiddle_tables(m_inverseCos.data(), m_inverseSin.data());
}

void NoPartitionOS::setup()
{
    lifecycleState = 1;
    isSetupComplete = false;
    workingResponse = numerator;
    inputBuffer.setup();
    outputBuffer.setup();
    std::fill(overlap, overlap + kOverlap, 0.0);
    isSetupComplete = true;
    tunablePropertyChanged = false;
}

// Restarts the stream but keeps the response. Afterwards the unread samples of both rings add up
// to 16129 (none in, 16129 out), a sum that step preserves.
void NoPartitionOS::reset()
{
    std::fill(overlap, overlap + kOverlap, 0.0);
    inputBuffer.reset();
    if (!outputBuffer.isSetUp())
        outputBuffer.setup();
    outputBuffer.reset();
    outputBuffer.writeZeroFrame();
}

void NoPartitionOS::release()
{
    if (lifecycleState == 1) {
        lifecycleState = 2;
        inputBuffer.release();
        outputBuffer.release();
    }
}

void NoPartitionOS::NoPartitionOS_computeOutput(const double *x, int m, const creal_T *R,
                                                double state[kOverlap], double *out)
{
    if (m <= 0)
        return;
    const double scale = 1.0 / static_cast<double>(kFftLength);
    // Each block's overlap is the 255 input samples before it (the stored
    // state for the first), so the blocks are independent and run in parallel
    // with results identical to a serial run.
#pragma omp parallel if (m > 1)
    {
        // Each thread has its own work arrays. The shared input, tables and state are only read
        // here, and each block writes its own 16129 outputs.
        std::vector<double> frame(kFftLength);
        std::vector<creal_T> spectrum(kFftLength);
        std::vector<creal_T> product(kFftLength);
        std::vector<creal_T> block(kFftLength);
#pragma omp for schedule(static)
        for (int h = 0; h < m; ++h) {
            const double *fresh = x + static_cast<size_t>(h) * kHop;
            if (h == 0)
                std::copy(state, state + kOverlap, frame.begin());
            else
                std::copy(fresh - kOverlap, fresh, frame.begin());
            std::copy(fresh, fresh + kHop, frame.begin() + kOverlap);

            fftRadix2Real(frame.data(), kFftLength, kFftLength, m_forwardCos.data(),
                          m_forwardSin.data(), spectrum.data());
            for (int k = 0; k < kFftLength; ++k) {
                const creal_T &a = spectrum[k];
                const creal_T &b = R[k];
                product[k].re = a.re * b.re - a.im * b.im;
                product[k].im = a.re * b.im + a.im * b.re;
            }
            fftRadix2Complex(product.data(), kFftLength, kFftLength, m_inverseCos.data(),
                             m_inverseSin.data(), block.data());
            double *o = out + static_cast<size_t>(h) * kHop;
            // The first 255 results of a block are spoiled by circular wrap-around and are
            // dropped. The factor 1/16384 of the inverse transform is applied here, to the kept
            // samples only.
            for (int i = 0; i < kHop; ++i)
                o[i] = block[kOverlap + i].re * scale;
        }
    }
    // The last 255 samples of the last frame become the new state.
    const double *end = x + static_cast<size_t>(m) * kHop;
    // Written after the loop because block 0 reads the old state. A block is longer than 255
    // samples, so this does not reach back before x.
    std::copy(end - kOverlap, end, state);
}

// y must not overlap u: y is zeroed before the blocks are computed, and these may read u in place.
void NoPartitionOS::step(const double *u, int n, double *y)
{
    if (lifecycleState != 1) {
        setup();
        reset();
    }
    // The new response applies to every block completed from now on, including input already
    // waiting; results already queued keep the old one.
    if (tunablePropertyChanged) {
        tunablePropertyChanged = false;
        workingResponse = numerator;
    }
    if (n <= 0)
        return;

    const int f = inputBuffer.numUnreadSamples();
    // Example: with f = 10000 and n = 10000, m is 20000 / 16129 = 1. The block takes the 10000
    // buffered samples and 6129 of u; the remaining 3871 go to inputBuffer.
    const int m = static_cast<int>((static_cast<long long>(n) + std::min(f, kHop)) / kHop);
    const size_t t = static_cast<size_t>(m) * kHop;

    // Block input: buffered samples first, then the head of u. Without
    // buffered samples the blocks read u in place.
    std::vector<double> gathered;
    const double *x = u;
    int fromBuffer = 0;
    if (m >= 1 && f >= 1) {
        fromBuffer = static_cast<int>(std::min<size_t>(t, static_cast<size_t>(f)));
        gathered.resize(t);
        inputBuffer.read(fromBuffer, gathered.data());
        std::copy(u, u + (t - static_cast<size_t>(fromBuffer)), gathered.begin() + fromBuffer);
        x = gathered.data();
    }
    const size_t fromInput = m >= 1 ? t - static_cast<size_t>(fromBuffer) : 0;
    inputBuffer.write(u + fromInput, n - static_cast<int>(fromInput));

    std::fill(y, y + n, 0.0);
    int D = 0;
    const int w = outputBuffer.numUnreadSamples();
    if (w >= 1) {
        D = std::min(w, n);
        outputBuffer.read(D, y);
    }
    if (m >= 1) {
        std::vector<double> out(t);
        NoPartitionOS_computeOutput(x, m, workingResponse.data(), overlap, out.data());
        // In the same example 6129 results were queued, so D = 6129, 3871 new results go straight
        // to y and 12258 are queued. Waiting input plus queued output is again 3871 + 12258 =
        // 16129. This balance guarantees that the new results suffice to fill y and that the rest
        // fits the ring.
        const size_t direct = static_cast<size_t>(n - D);
        std::copy(out.begin(), out.begin() + direct, y + D);
        outputBuffer.write(out.data() + direct, static_cast<int>(t - direct));
    }
}

FrequencyDomainFIRFilter::FrequencyDomainFIRFilter()
    : Numerator(NoPartitionOS::kFftLength, creal_T{1.0, 0.0})
{
}

FrequencyDomainFIRFilter::~FrequencyDomainFIRFilter()
{
    if (!isDeleted) {
        isDeleted = true;
        release();
        engine.isDeleted = true;
    }
}

void FrequencyDomainFIRFilter::setResponse(const creal_T response[16384])
{
    std::copy(response, response + NoPartitionOS::kFftLength, Numerator.begin());
}

void FrequencyDomainFIRFilter::markResponseChanged()
{
    if (lifecycleState == 1)
        tunablePropertyChanged = true;
}

void FrequencyDomainFIRFilter::step(const double *x, int n, double *y)
{
    if (lifecycleState != 1) {
        isSetupComplete = false;
        lifecycleState = 1;
        inputSize[0] = n;
        for (int i = 1; i < 8; ++i)
            inputSize[i] = 1;
        channelMarker = 1;
        // The order matters: engine.setup copies the numerator into workingResponse, and
        // engine.reset then writes the latency zeros into the prepared output ring.
        engine.numerator = Numerator;
        engine.setup();
        isSetupComplete = true;
        tunablePropertyChanged = false;
        engine.reset();
    } else if (tunablePropertyChanged) {
        tunablePropertyChanged = false;
        engine.tunablePropertyChanged = true;
        engine.numerator = Numerator;
    }
    if (inputSize[0] != n)
        inputSize[0] = n;
    engine.step(x, n, y);
}

void FrequencyDomainFIRFilter::step(const emxArray_real_T *x, emxArray_real_T *y)
{
    const int n = x->size[0];
    const int oldCount = y->size[0];
    y->size[0] = n;
    emxEnsureCapacity_real_T(y, oldCount);
    step(x->data, n, y->data);
}

void FrequencyDomainFIRFilter::reset()
{
    // A filter that is not set up needs no reset, since its next step runs setup and reset itself.
    if (lifecycleState == 1 && engine.lifecycleState == 1)
        engine.reset();
}

void FrequencyDomainFIRFilter::release()
{
    if (lifecycleState == 1) {
        lifecycleState = 2;
        if (isSetupComplete) {
            engine.release();
            channelMarker = -1;
        }
    }
}
