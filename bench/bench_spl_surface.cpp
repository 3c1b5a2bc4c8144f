// One listening surface of 20,000 points under 48 sources (six hangs of eight
// cabinets of four product-line models, a third of an octave at 1 kHz),
// predicted the way a run does it: the sources handed to the wrapper once, then
// the surface's levels written onto its mesh. Reports the time spent outside
// the library's map call (coordinates gathered, levels, labels and cells
// written) as a ratio of the call's own time, which is measured on the same
// inputs calling the library directly (and, as wrapper_call_s, the wrapper's
// map call alone). Argument: dithering off (0) or on (1).
//
// The run keeps its application data (settings, directivity files) in a
// temporary folder.
#include "Application/QelUISettings.h"
#include "Prediction/ProcessorChannelDetails.h"
#include "Prediction/ProcessorChannelResponse.h"
#include "Prediction/QelCalculation.h"
#include "Prediction/QelTeskLib.h"
#include "PredictionLibrary/TeskLibArrays.h"
#include "PredictionLibrary/TeskLibSplMap.h"
#include "SpeakerData/QelProductNames.h"
#include "tests/Prediction/SparseDirectivityFile.h"

#include <benchmark/benchmark.h>

#include <vtkNew.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkSmartPointer.h>
#include <vtkTransform.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace {

// Measures what a surface prediction costs beyond the library map call inside it. A fixture, built
// once on first use, writes the directivity files and holds the sources, processor outputs and
// points. It feeds both the calculation singleton, prepared before the timed loop, and a second
// set of library arrays laid out by hand from the same values. Each iteration times the wrapper's
// map call, then the complete surface step and the direct library call in alternating order; the
// comparisons come out as counters. The application folders must be redirected before the fixture
// is built, as its files go there.
constexpr int kHangs = 6;
constexpr int kPerHang = 8;
constexpr int kSources = kHangs * kPerHang;
constexpr int kAcross = 200;
constexpr int kRows = 100;
// With 17 bins the band covers 296 to 312, with 304 in the middle. The bins index the 512-value
// responses below, so kFirstBin + kBins must not exceed 512.
constexpr int kFirstBin = 296;
constexpr int kBins = 17;

// The raw pointers in transformPointers are kept alive by the smart pointers in transforms. When
// ok is false the source lists stay empty, so check it before reading them.
struct Design {
    QVector<ProcessorChannelDetails> details;
    QVector<ProcessorChannelResponse> responses;
    QVector<double> positions;
    std::vector<vtkSmartPointer<vtkTransform>> transforms;
    std::vector<vtkTransform *> transformPointers;
    QVector<QString> paths; // absolute, per source
    vtkSmartPointer<vtkPoints> points;
    bool ok = true;

    Design()
    {
        const QString folder = QelUISettings::GetInstance()->getAppDataLocalDir() + "/Development Speaker Data";
        QDir().mkpath(folder);
        const QStringList prefixes = QelProductNames().filePrefixMap.keys();
        // Indexes 0 to 3 are used below, so fewer than four names must stop the build here.
        ok = prefixes.size() >= 4;
        // The first failed write ends the loop and leaves ok false. Shifting the bin by m gives
        // each model a different pattern.
        for (int m = 0; m < 4 && ok; ++m)
            ok = sparsepol::write(folder + "/" + prefixes[m] + ".pol3d", 1.0 + 0.5 * m,
                                  sparsepol::binRange(kFirstBin, kBins), {},
                                  [m](int b, int d, bool phase) { return sparsepol::patternWord(b + m, d, phase); });
        // Three processor outputs.
        for (int o = 0; o < 3; ++o) {
            ProcessorChannelResponse r;
            // Magnitude and phase slope differ per output: at bin 296 output 0 has magnitude 0.848
            // and phase 2.96 rad, output 2 has 1.248 and 8.88 rad.
            for (int b = 0; b < 512; ++b)
                r.response.append(std::polar(0.7 + 0.2 * o + 0.0005 * b, 0.01 * b * (o + 1)));
            responses.append(r);
        }
        for (int s = 0; ok && s < kSources; ++s) {
            const int hang = s / kPerHang;
            const int k = s % kPerHang;
            ProcessorChannelDetails d;
            // Steps of three modulo four give 0, 3, 2, 1 and repeat, so neighbouring cabinets
            // differ and a hang of eight holds each model twice.
            d.polFileName = prefixes[(s * 3) % 4] + ".pol3d";
            d.responseIndex = hang % 3;
            // In milliseconds, 0 for the first hang to 4.0 for the last; DirectCall divides by
            // 1000 for the library.
            d.delay = 0.8 * hang;
            // A linear factor of about 0.708, which DirectCall turns back into -3 dB.
            d.gain = std::pow(10.0, -3.0 / 20.0);
            details.append(d);
            paths.append(folder + "/" + d.polFileName);
            // Hangs stand from x = -15 to 15, cabinets go down from z = 12 to 9.2. The same
            // numbers go into positions and the transform, which must agree.
            const double x = -15.0 + 6.0 * hang;
            const double z = 12.0 - 0.4 * k;
            positions << x << 0.0 << z;
            auto t = vtkSmartPointer<vtkTransform>::New();
            // vtkTransform premultiplies by default, so a point is turned about Y first, then
            // about Z, and moved last. Another order of calls would swing the cabinet around the
            // origin.
            t->Translate(x, 0.0, z);
            // Subtracting 2.5 centres the six hangs: the angles run from 80 to 100 degrees, evenly
            // about 90.
            t->RotateZ(90.0 + 4.0 * (hang - 2.5));
            t->RotateY(2.0 * k);
            transforms.push_back(t);
            transformPointers.push_back(t);
        }
        // The audience: 60 m across, 60 m deep, the floor rising to the back.
        points = vtkSmartPointer<vtkPoints>::New();
        for (int i = 0; i < kAcross * kRows; ++i) {
            // The index runs across first: point 200 starts the second row. Dividing by count
            // minus one puts the last point on the far edge, here x = 30 and y = 62.
            const int ix = i % kAcross;
            const int iy = i / kAcross;
            points->InsertNextPoint(-30.0 + 60.0 * ix / (kAcross - 1), 2.0 + 60.0 * iy / (kRows - 1),
                                    3.0 * iy / (kRows - 1));
        }
    }

    // Each call gives a mesh with its own copy of the points, so levels written onto one mesh
    // reach neither the shared design nor the next iteration.
    vtkSmartPointer<vtkPolyData> surface() const
    {
        auto mesh = vtkSmartPointer<vtkPolyData>::New();
        auto copy = vtkSmartPointer<vtkPoints>::New();
        copy->DeepCopy(points);
        mesh->SetPoints(copy);
        return mesh;
    }
};

const Design &design()
{
    // Built at the first call and shared by both arguments, so the files are written once; a
    // failed build is not tried again.
    static const Design d;
    return d;
}

// The library call alone, on the inputs the wrapper lays out for this design.
struct DirectCall {
    // These arrays belong to this object: the constructor creates them, run only passes them on,
    // and the destructor frees them.
    emxArray_real_T *positions = nullptr;
    emxArray_real_T *rotations = nullptr;
    emxArray_char_T *paths = nullptr;
    emxArray_creal_T *band = nullptr;
    emxArray_real_T *delays = nullptr;
    emxArray_real_T *terms[3] = {};
    emxArray_real_T *points = nullptr;
    double freqs[kBins];

    explicit DirectCall(const Design &d)
    {
        QVector<QVector<QVector<double>>> rows;
        QVector<QVector<std::complex<double>>> values;
        QVector<double> delayList;
        QVector<double> gains;
        for (int s = 0; s < kSources; ++s) {
            // Starts as the three unit axes; the transform is applied to them in place, and each
            // resulting vector becomes one row of the source's rotation matrix.
            double a[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
            QelCalculation::TransformBaseVector(d.transformPointers[std::size_t(s)], a[0], a[1], a[2]);
            rows.append({{a[0][0], a[0][1], a[0][2]}, {a[1][0], a[1][1], a[1][2]}, {a[2][0], a[2][1], a[2][2]}});
            QVector<std::complex<double>> v;
            // Only the band is copied, so entry 0 of a source's list is bin 296 of the output it
            // is fed from.
            for (int b = 0; b < kBins; ++b)
                v.append(d.responses[d.details[s].responseIndex].response[kFirstBin + b]);
            values.append(v);
            delayList.append(d.details[s].delay / 1000.0);
            gains.append(20.0 * std::log10(d.details[s].gain));
        }
        positions = QelTeskLib::initialiseSpeakerPosition(kSources, d.positions);
        rotations = QelTeskLib::initialiseSpeakerRotationMatrix(kSources, rows);
        paths = QelTeskLib::initialisePolFilesPaths(kSources, d.paths);
        band = QelTeskLib::initialiseProcessorData(kSources, kBins, values);
        delays = QelTeskLib::initialiseDoubleArray(kSources, delayList);
        // The first two level terms are zero, leaving the gain in decibels as the only one that
        // counts.
        terms[0] = QelTeskLib::initialiseDoubleArray(kSources, QVector<double>(kSources, 0.0));
        terms[1] = QelTeskLib::initialiseDoubleArray(kSources, QVector<double>(kSources, 0.0));
        terms[2] = QelTeskLib::initialiseDoubleArray(kSources, gains);
        const int M = int(d.points->GetNumberOfPoints());
        const int32_T size[2] = {M, 3};
        // Stored column by column, all x, then all y, then all z: with 20,000 points the y of
        // point 5 is at index 20,005.
        points = emxCreateND_real_T(2, size);
        for (int m = 0; m < M; ++m) {
            double p[3];
            d.points->GetPoint(m, p);
            for (int c = 0; c < 3; ++c)
                points->data[m + std::ptrdiff_t(M) * c] = p[c];
        }
        for (int b = 0; b < kBins; ++b)
            freqs[b] = QelCalculation::ExactAxisFrequency(kFirstBin + b);
    }
    ~DirectCall()
    {
        for (emxArray_real_T *a : {positions, rotations, delays, terms[0], terms[1], terms[2], points})
            emxDestroyArray_real_T(a);
        emxDestroyArray_char_T(paths);
        emxDestroyArray_creal_T(band);
    }

    // Environment and dithering settings are read from the wrapper at each call, so both timed
    // calls work under the same ones. Creating and freeing the outputs falls within the caller's
    // timing too.
    int run(const QelTeskLib &lib)
    {
        emxArray_real_T *levels = nullptr;
        emxArray_boolean_T *limited = nullptr;
        emxArray_real_T *excess = nullptr;
        emxInitArray_real_T(&levels, 1);
        emxInitArray_boolean_T(&limited, 1);
        emxInitArray_real_T(&excess, 1);
        // The library takes the number of frequencies by address, hence a local variable.
        const int32_T count = kBins;
        const int status = getSplMapPrediction(
            positions, rotations, paths, lib.inputSignalType, terms[0], terms[1], terms[2], band, delays,
            lib.isCompensateGainAtMaxEq, points, freqs, &count, lib.temperature, lib.humidity, lib.pressure,
            lib.isEnvironmentOn, lib.isDitheringOn, lib.dithering, 5.0, levels, limited, excess);
        emxDestroyArray_real_T(levels);
        emxDestroyArray_boolean_T(limited);
        emxDestroyArray_real_T(excess);
        return status;
    }
};

void BM_SurfaceOutsideRatio(benchmark::State &state)
{
    const Design &d = design();
    if (!d.ok) {
        state.SkipWithError("the design's directivity files could not be written");
        return;
    }
    QelCalculation *calc = QelCalculation::GetInstance();
    calc->teskLib->SetDitheringParameters(8.0, state.range(0) != 0);
    // The preparation takes pointers to changeable data, so it gets copies and the shared design
    // stays const.
    QVector<double> positions = d.positions;
    std::vector<vtkTransform *> speakers = d.transformPointers;
    std::vector<vtkTransform *> mirrors;
    QEL_SPL_ATT scale = QEL_SPL;
    double base = 0.0;
    QString error;
    QElapsedTimer clock;
    clock.start();
    // The calculation object outlives a benchmark, so positions left by the previous argument are
    // emptied first.
    calc->virtualSpeakerPositions->clear();
    if (!calc->preRequisiteForSplMapPrediction(&positions, d.details, d.responses, 1000.0, 3, scale, nullptr, base,
                                               0.0, speakers, mirrors, nullptr, &error)) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    // Read before DirectCall is built, so the counter holds the wrapper's preparation alone.
    const double preparation = clock.nsecsElapsed() * 1e-9;
    DirectCall direct(d);

    double surfaceTime = 0.0;
    double libraryTime = 0.0;
    double wrapperTime = 0.0;
    // Processor time of all threads, less moved by other work on the machine
    // than the wall time.
    double surfaceCpu = 0.0;
    double libraryCpu = 0.0;
    // The fastest of each: least disturbed by other work on the machine.
    double surfaceBest = 1e9;
    double libraryBest = 1e9;
    // The two calls take turns at going first, so that neither always finds
    // the files and the memory the other has just warmed.
    bool surfaceFirst = true;
    for (auto _ : state) {
        vtkSmartPointer<vtkPolyData> mesh = d.surface();
        double maximum = -1000.0;
        double minimum = 0.0;
        double surface = 0.0;
        double library = 0.0;
        bool ok = true;
        int status = SPLMAP_OK;
        double wrapper = 0.0;
        {
            // Gathering the coordinates stays ahead of the clock's restart, as the counter is for
            // the map call alone. The block frees both buffers before the two compared calls
            // begin.
            std::vector<double> coords(3 * std::size_t(d.points->GetNumberOfPoints()));
            for (vtkIdType i = 0; i < d.points->GetNumberOfPoints(); ++i)
                d.points->GetPoint(i, coords.data() + 3 * i);
            std::vector<double> spl;
            clock.restart();
            calc->teskLib->computeSplMapPrediction(coords, spl);
            wrapper = clock.nsecsElapsed() * 1e-9;
        }
        wrapperTime += wrapper;
        for (int turn = 0; turn < 2; ++turn) {
            clock.restart();
            const std::clock_t cpuStart = std::clock();
            // With surfaceFirst true, turn 0 runs the surface and turn 1 the library; with it
            // false the two swap. Each runs exactly once per iteration.
            if ((turn == 0) == surfaceFirst) {
                ok = calc->MultiPointSourceCalculation(mesh, maximum, nullptr, base, 0.0, minimum, &error);
                surface = clock.nsecsElapsed() * 1e-9;
                surfaceCpu += double(std::clock() - cpuStart) / CLOCKS_PER_SEC;
            } else {
                status = direct.run(*calc->teskLib);
                library = clock.nsecsElapsed() * 1e-9;
                libraryCpu += double(std::clock() - cpuStart) / CLOCKS_PER_SEC;
            }
        }
        surfaceFirst = !surfaceFirst;
        if (!ok || status != SPLMAP_OK) {
            state.SkipWithError("the surface was not predicted");
            return;
        }
        surfaceTime += surface;
        libraryTime += library;
        surfaceBest = std::min(surfaceBest, surface);
        libraryBest = std::min(libraryBest, library);
        // UseManualTime makes this the reported time, so the other two calls of the iteration do
        // not enter it.
        state.SetIterationTime(surface);
    }
    const double n = double(state.iterations());
    state.counters["surface_s"] = surfaceTime / n;
    state.counters["library_call_s"] = libraryTime / n;
    // A surface of 1.1 s over a call of 1.0 s gives 0.1. Being a difference of two separate
    // measurements, it can dip below zero when the outside share is small.
    state.counters["outside_over_call"] = libraryTime > 0 ? (surfaceTime - libraryTime) / libraryTime : 0.0;
    // The two minima may come from different iterations.
    state.counters["outside_over_call_best"] = libraryBest > 0 ? (surfaceBest - libraryBest) / libraryBest : 0.0;
    state.counters["cpu_outside_over_call"] = libraryCpu > 0 ? (surfaceCpu - libraryCpu) / libraryCpu : 0.0;
    state.counters["preparation_s"] = preparation;
    state.counters["wrapper_call_s"] = wrapperTime / n;
    // All iterations share the prepared inputs, so they are released only after the loop.
    calc->teskLib->freePreRequisites();
}

} // namespace

// An even number of iterations lets each of the two calls go first equally often, five times each.
BENCHMARK(BM_SurfaceOutsideRatio)->Arg(0)->Arg(1)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // Settings and directivity files of the run stay in a folder of its own.
    QTemporaryDir home;
    // Without its own folder the run would write into the user's real one, so it stops here.
    if (!home.isValid())
        return 1;
    // Set before the application object and the first call of design(), which looks up the data
    // folder.
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + "/.local/share").toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/.config").toUtf8());
    qputenv("XDG_CACHE_HOME", (home.path() + "/.cache").toUtf8());
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Deleted while the application object and the temporary folder still exist.
    QelCalculation::DeleteCalculationInstance();
    return 0;
}
