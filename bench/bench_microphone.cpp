// Microphone prediction of a realistic design: two hangs of 8 line-array
// cabinets, 4 subwoofers on the ground and 4 front fills (24 sources of three
// models), a microphone 30 m out, air absorption on. Pink noise (levels from
// the spectrum) and the branded test noise (levels simulated over a 53-second
// signal), with the stages that dominate them timed on their own.
#include "PredictionLibrary/FrequencyDomainFIRFilter.h"
#include "PredictionLibrary/TeskLibArrays.h"
#include "PredictionLibrary/TeskLib_initialize.h"
#include "PredictionLibrary/getIfftResponse.h"
#include "PredictionLibrary/getPelmPrediction.h"
#include "PredictionLibrary/getUpsampledFrequencyResponse.h"
#include "PredictionLibrary/getVorlSpl.h"

#include "Pol3DBenchFiles.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

// Times four paths through the prediction library: whole microphone predictions for two signal
// types, then upsampling, one inverse transform and one FIR pass on inputs of their own. The two
// microphone benchmarks share a single Design, which writes its model and signal files, fills the
// source arrays and hands them unchanged to each prediction. The library must be initialised
// before the arrays are created and terminated after they are freed, so constructor and destructor
// mirror each other.
struct Design {
    benchfiles::Folder folder;
    std::vector<std::string> modelPaths;
    std::string signalPath;
    int N = 0;
    emxArray_real_T *positions = nullptr;
    emxArray_real_T *rotations = nullptr;
    emxArray_char_T *paths = nullptr;
    emxArray_real_T *t1 = nullptr;
    emxArray_real_T *t2 = nullptr;
    emxArray_real_T *t3 = nullptr;
    emxArray_creal_T *processor = nullptr;
    emxArray_real_T *delays = nullptr;
    // Goes false at the first file that fails and stays false. The constructor still builds every
    // array after that, so the destructor needs no special case.
    bool ok = true;

    Design()
    {
        TeskLib_initialize();
        for (int m = 0; m < 3; ++m) {
            modelPaths.push_back(folder.write("model" + std::to_string(m) + ".pol3d", m, 9));
            ok = ok && !modelPaths.back().empty();
        }
        // The 53-second test noise: Gaussian, RMS 0.084.
        signalPath = folder.path() + "/vorl_48.bin";
        std::vector<double> x(VORL_SIGNAL_LENGTH);
        std::mt19937 gen(7);
        // The seed is fixed, so each run of the same build predicts from the same noise.
        std::normal_distribution<double> d(0.0, 0.084);
        for (double &v : x)
            v = d(gen);
        std::FILE *f = std::fopen(signalPath.c_str(), "wb");
        // The test of f comes before fwrite, so a failed open never reaches it. The 8 is the size
        // of a double; the file is raw samples without a header.
        ok = ok && f && std::fwrite(x.data(), 8, x.size(), f) == x.size();
        if (f)
            std::fclose(f);

        struct Place {
            double x, y, z, tilt;
            int model;
        };
        std::vector<Place> places;
        // Entries 0 to 15 are the hangs, 8 at x = -6 and 8 at x = 6. Each cabinet sits 0.35 below
        // the last and tilts 0.03 rad further: the lowest, i = 7, is at z = 6.55 with tilt -0.21.
        for (int side : {-1, 1})
            for (int i = 0; i < 8; ++i)
                places.push_back({6.0 * side, 0.0, 9.0 - 0.35 * i, -0.03 * i, 0});
        for (int i = 0; i < 4; ++i)
            places.push_back({-3.0 + 2.0 * i, 0.0, 0.5, 0.0, 1});
        for (int i = 0; i < 4; ++i)
            places.push_back({-4.5 + 3.0 * i, 1.0, 1.2, -0.2, 2});
        N = int(places.size());
        // The paths become rows of one character matrix, so its width must be that of the longest.
        size_t L = 0;
        for (const auto &p : modelPaths)
            L = std::max(L, p.size());
        positions = emxCreate_real_T(N, 3);
        const int32_T ext[3] = {N, 3, 3};
        rotations = emxCreateND_real_T(3, ext);
        paths = emxCreate_char_T(N, int(L));
        t1 = emxCreate_real_T(N, 1);
        t2 = emxCreate_real_T(N, 1);
        t3 = emxCreate_real_T(N, 1);
        processor = emxCreate_creal_T(N, 512);
        delays = emxCreate_real_T(N, 1);
        // The arrays are stored column by column, so the source index k runs fastest and a step to
        // the next column is N. With N = 24, source 2 has its x at index 2, y at 26 and z at 50.
        for (int k = 0; k < N; ++k) {
            const Place &p = places[size_t(k)];
            positions->data[k] = p.x;
            positions->data[k + N] = p.y;
            positions->data[k + 2 * N] = p.z;
            // Source axes: x toward the audience (+y), tilted down.
            const double c = std::cos(p.tilt), s = std::sin(p.tilt);
            // Each row is one source axis in room coordinates. A tilt of -0.2 gives a first row of
            // about (0, 0.98, -0.20): forward and slightly down.
            const double R[3][3] = {{0, c, s}, {-1, 0, 0}, {0, -s, c}};
            // Same layout with three dimensions: for source 2, R[0][1] lands at 2 + 24 * 3 = 74.
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j)
                    rotations->data[k + N * (i + 3 * j)] = R[i][j];
            const std::string &path = modelPaths[size_t(p.model)];
            // Shorter paths are filled up with zero characters to the full width L.
            for (size_t ch = 0; ch < L; ++ch)
                paths->data[k + N * int(ch)] = ch < path.size() ? path[ch] : '\0';
            t1->data[k] = -20.0;
            t2->data[k] = 0.0;
            t3->data[k] = -6.0;
            for (int n = 0; n < 512; ++n) {
                // A gentle shelf and some phase, as a processor output would have.
                const double f = 500.0 * std::pow(2.0, (n - 256) / 48.0);
                // The grid has 48 points per octave, from about 12 Hz at n = 0 through 500 Hz at n
                // = 256. Model 1 falls with frequency and is halved at 100 Hz; the others rise and
                // are halved at 80 Hz.
                const double g = p.model == 1 ? 1.0 / (1.0 + f / 100.0) : 1.0 / (1.0 + 80.0 / f);
                processor->data[k + N * n] = creal_T{g * std::cos(f * 1e-4), -g * std::sin(f * 1e-4)};
            }
            delays->data[k] = p.model == 1 ? 0.004 : 0.0;
        }
    }
    ~Design()
    {
        for (auto *a : {positions, rotations, t1, t2, t3, delays})
            emxDestroyArray_real_T(a);
        emxDestroyArray_char_T(paths);
        emxDestroyArray_creal_T(processor);
        TeskLib_terminate();
    }

    // The impulse and time buffers must already hold 131072 values each. Results that the
    // benchmark does not use go to the local arrays l and s and are dropped on return.
    int run(int signalType, emxArray_creal_T *response, std::vector<double> &impulse,
            std::vector<double> &time, emxArray_boolean_T *overload, emxArray_real_T *excess)
    {
        const double mic[3] = {0.0, 30.0, 1.5};
        double delay, l[8], s[4][33];
        // The length is passed beside the path and leaves out the terminating zero.
        const int32_T size[2] = {1, int32_T(signalPath.size())};
        return getPelmPrediction(positions, rotations, paths, signalType, t1, t2, t3, processor,
                                 delays, 1, mic, 20.0, 50.0, 101325.0, 1, 0, 8.0, signalPath.c_str(),
                                 size, 1, response, impulse.data(), time.data(), &delay, overload,
                                 excess, &l[0], &l[1], &l[2], &l[3], s[0], s[1], &l[4], &l[5],
                                 &l[6], &l[7], s[2], s[3]);
    }
};

// Built on the first call, then shared. The benchmark library may call a benchmark function
// several times to settle its iteration count, and the files are written just once.
Design &design()
{
    static Design d;
    return d;
}

void microphone(benchmark::State &state, int signalType)
{
    // Fetched ahead of the timed loop, so the set-up is not measured.
    Design &d = design();
    if (!d.ok) {
        state.SkipWithError("could not write the fixture files");
        return;
    }
    emxArray_creal_T *response = nullptr;
    emxInitArray_creal_T(&response, 1);
    emxArray_boolean_T *overload = nullptr;
    emxInitArray_boolean_T(&overload, 1);
    emxArray_real_T *excess = nullptr;
    emxInitArray_real_T(&excess, 1);
    std::vector<double> impulse(131072), time(131072);
    for (auto _ : state) {
        const int status = d.run(signalType, response, impulse, time, overload, excess);
        if (status != PELM_OK) {
            state.SkipWithError(pelmStatusText(status));
            // Leaves the loop rather than the function, so the arrays below are still freed.
            break;
        }
        benchmark::DoNotOptimize(impulse.data());
    }
    state.counters["sources"] = d.N;
    // Seconds per source, printed with an SI prefix (m = milliseconds).
    state.counters["s_per_source"] = benchmark::Counter(
        double(d.N) * double(state.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    emxDestroyArray_creal_T(response);
    emxDestroyArray_boolean_T(overload);
    emxDestroyArray_real_T(excess);
}

void BM_MicrophonePinkNoise(benchmark::State &state)
{
    microphone(state, 0);
}
BENCHMARK(BM_MicrophonePinkNoise)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_MicrophoneTestNoise(benchmark::State &state)
{
    microphone(state, 2);
}
// A fixed count of two replaces the search for a minimum time.
BENCHMARK(BM_MicrophoneTestNoise)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

// The upsampling of 24 sources' responses to the 65537-bin grid.
void BM_Upsampling(benchmark::State &state)
{
    const int M = int(state.range(0));
    emxArray_creal_T *H = emxCreate_creal_T(M, 512);
    emxArray_creal_T *U = nullptr;
    emxInit_creal_T(&U, 2);
    std::mt19937 gen(3);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    std::vector<creal_T> values(size_t(M) * 512);
    for (auto &v : values)
        v = creal_T{u(gen), u(gen)};
    for (auto _ : state) {
        // Size and contents are restored before every call, so each one starts from the same input
        // whatever the last left in H. The copy is part of the measured time.
        H->size[0] = M;
        H->size[1] = 512;
        std::copy(values.begin(), values.end(), H->data);
        b_getUpsampledFrequencyResponse(H, U);
        benchmark::DoNotOptimize(U->data);
    }
    emxDestroyArray_creal_T(H);
    emxFree_creal_T(&U);
}
BENCHMARK(BM_Upsampling)->Arg(1)->Arg(24)->Unit(benchmark::kMillisecond);

// One 131072-point impulse response.
void BM_ImpulseResponse(benchmark::State &state)
{
    // 65537 bins are the half spectrum, zero to Nyquist, of a real signal of 131072 points. The
    // phase falls 0.01 rad per bin, a delay of about 209 samples.
    std::vector<creal_T> H(65537);
    for (int k = 0; k < 65537; ++k)
        H[size_t(k)] = creal_T{std::cos(k * 0.01), -std::sin(k * 0.01)};
    std::vector<double> impulse(131072), time(131072);
    double delay = 0.0;
    for (auto _ : state) {
        b_getIfftResponse(H.data(), impulse.data(), time.data(), &delay);
        benchmark::DoNotOptimize(delay);
    }
}
BENCHMARK(BM_ImpulseResponse)->Unit(benchmark::kMillisecond);

// One FIR pass over the 53-second signal (the test-noise levels take two per source).
void BM_FirPass(benchmark::State &state)
{
    std::vector<double> x(VORL_SIGNAL_LENGTH), y(VORL_SIGNAL_LENGTH);
    std::mt19937 gen(9);
    std::normal_distribution<double> d(0.0, 0.1);
    for (double &v : x)
        v = d(gen);
    std::vector<creal_T> response(16384, creal_T{0.5, 0.0});
    FrequencyDomainFIRFilter fir;
    for (auto _ : state) {
        // One filter object serves all passes, and the same response array is handed over each
        // time, so all four calls repeat inside the timing.
        fir.markResponseChanged();
        fir.setResponse(response.data());
        fir.step(x.data(), int(x.size()), y.data());
        fir.reset();
        benchmark::DoNotOptimize(y.data());
    }
    // Without UseRealTime the rate is taken over CPU time, unlike the microphone counters, which
    // use elapsed time.
    state.counters["Msamples_per_s"] = benchmark::Counter(double(x.size()) * double(state.iterations()) / 1e6,
                                                          benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FirPass)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
