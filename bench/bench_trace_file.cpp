// The trace file ("MVTraceManagement.xml") of a project with ten stored
// traces, each with an impulse response of 131,072 samples (and 2,048
// frequency points in each of its other curves and complex responses):
// - Append: one more such trace appended (AddTrace: the whole file parsed
//   and written anew), the file put back untimed before each run;
// - Recall: one stored trace recalled into the view states
//   (UpdateFrequencyTraceList: the file parsed for the index, then once more
//   for the frequency-response half);
// - PlainRead: the file's bytes read, the floor of both.
// Each operation runs back to back with a plain read of the same file, so
// the machine's load weighs on both alike. Counters: MB (the file), op_s and
// read_s (seconds per run), op_over_read (their ratio).
#include "MainWindow/QelMessageBox.h"
#include "Viewer/QelFrequencyResponse.h"
#include "Viewer/QelFrequencyResponseTrace.h"
#include "Viewer/QelHeadRoom.h"
#include "Viewer/QelHeadRoomTrace.h"
#include "Viewer/QelMeasurementViewerSettings.h"
#include "Viewer/QelMeasurementViewerXMLParser.h"
#include "Viewer/QelTraceItem.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <cmath>
#include <complex>
#include <memory>

namespace {

constexpr int kBenchImpulseSamples = 131072;
constexpr int kBenchFrequencyPoints = 2048;
constexpr int kBenchStoredTraces = 10;

QTemporaryDir &benchFolder()
{
    static QTemporaryDir dir;
    return dir;
}

QVector<float> benchCurve(int size, float scale, float offset)
{
    QVector<float> values(size);
    for (int i = 0; i < size; ++i)
        values[i] = offset + scale * std::sin(0.013f * float(i) + offset);
    return values;
}

void benchFill(QelFrequencyResponseTrace &t, QelHeadRoomTrace &h, const QString &name, int seed)
{
    const float s = float(seed);
    t.SetTraceName(name);
    h.SetTraceName(name);
    QVector<float> frequencies(kBenchFrequencyPoints);
    for (int i = 0; i < kBenchFrequencyPoints; ++i)
        frequencies[i] = 10.0f * std::pow(2000.0f, float(i) / float(kBenchFrequencyPoints - 1));
    QVector<std::complex<double>> response(kBenchFrequencyPoints);
    for (int i = 0; i < kBenchFrequencyPoints; ++i)
        response[i] = std::polar(1.0 + 0.1 * s, 0.01 * i);
    t.SetResultfreqResponse(response);
    t.SetProcessorChannelResponse(response);
    for (QelTraceItem *curve : {t.getResultAmplitude(), t.getResultPhase(), t.getRoomAmplitude(), t.getRoomPhase(),
                                t.getProcessorAmplitude(), t.getProcessorPhase(), t.getInvertedProcessorMagnitude()}) {
        curve->setXList(frequencies);
        curve->setYList(benchCurve(kBenchFrequencyPoints, 12.0f, s));
    }
    QVector<float> time(kBenchImpulseSamples);
    for (int i = 0; i < kBenchImpulseSamples; ++i)
        time[i] = float(i) / 48.0f;
    t.getIFFT()->setXList(time);
    t.getIFFT()->setYList(benchCurve(kBenchImpulseSamples, 0.5f, 0.001f * s));
    for (QelTraceItem *curve : {h.GetRMSSpectrum(), h.GetRMSSpectrum_Max(), h.GetPeakSpectrum(), h.GetPeakSpectrum_Max()})
        curve->setYList(benchCurve(kBenchFrequencyPoints, 6.0f, 90.0f + s));
    t.SetMicrophoneName(QStringLiteral("FOH"));
    t.SetVisible(true);
}

struct BenchTraceFile {
    QString path;
    QByteArray bytes;
};

// The ten-trace file, written once through the program's own appends.
const BenchTraceFile &benchTenTraces()
{
    static BenchTraceFile file;
    if (!file.path.isEmpty())
        return file;
    QelMeasurementViewerXMLParser *parser = QelMeasurementViewerXMLParser::GetInstance();
    const QString path = benchFolder().filePath(QStringLiteral("MVTraceManagement.xml"));
    parser->SetTraceManagementXmlPath(path);
    for (int i = 1; i <= kBenchStoredTraces; ++i) {
        QelFrequencyResponseTrace t;
        QelHeadRoomTrace h;
        benchFill(t, h, QStringLiteral("Trace %1").arg(i), i);
        parser->SetTraceCount(parser->GetTraceCount() + 1);
        if (!parser->AddTrace(&t, &h))
            return file;
    }
    QFile read(path);
    if (read.open(QIODevice::ReadOnly))
        file.bytes = read.readAll();
    file.path = path;
    return file;
}

bool benchRestore(const BenchTraceFile &file)
{
    QFile out(file.path);
    return out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(file.bytes) == file.bytes.size();
}

template <typename Operation>
double benchSeconds(Operation &&operation)
{
    const auto start = std::chrono::steady_clock::now();
    operation();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double benchPlainRead(const QString &path)
{
    return benchSeconds([&] {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            benchmark::DoNotOptimize(file.readAll());
    });
}

void benchReport(benchmark::State &state, const BenchTraceFile &file, double op, double read)
{
    const double runs = double(state.iterations());
    state.counters["MB"] = double(file.bytes.size()) / 1e6;
    state.counters["op_s"] = op / runs;
    state.counters["read_s"] = read / runs;
    state.counters["op_over_read"] = read > 0 ? op / read : 0;
}

void BM_PlainRead(benchmark::State &state)
{
    const BenchTraceFile &file = benchTenTraces();
    if (file.path.isEmpty()) {
        state.SkipWithError("the trace file could not be written");
        return;
    }
    for (auto _ : state)
        state.SetIterationTime(benchPlainRead(file.path));
    state.counters["MB"] = double(file.bytes.size()) / 1e6;
}

void BM_Append(benchmark::State &state)
{
    const BenchTraceFile &file = benchTenTraces();
    QelMeasurementViewerXMLParser *parser = QelMeasurementViewerXMLParser::GetInstance();
    QelFrequencyResponseTrace t;
    QelHeadRoomTrace h;
    benchFill(t, h, QStringLiteral("Trace 11"), 11);
    double op = 0, read = 0;
    for (auto _ : state) {
        if (!benchRestore(file)) {
            state.SkipWithError("the trace file could not be put back");
            break;
        }
        bool added = false;
        const double seconds = benchSeconds([&] { added = parser->AddTrace(&t, &h); });
        if (!added) {
            state.SkipWithError("the trace was not appended");
            break;
        }
        if (!benchRestore(file))
            break;
        const double plain = benchPlainRead(file.path);
        op += seconds;
        read += plain;
        state.SetIterationTime(seconds);
    }
    benchReport(state, file, op, read);
}

void BM_Recall(benchmark::State &state)
{
    const BenchTraceFile &file = benchTenTraces();
    QelMeasurementViewerXMLParser *parser = QelMeasurementViewerXMLParser::GetInstance();
    if (!benchRestore(file)) {
        state.SkipWithError("the trace file could not be put back");
        return;
    }
    QelMeasurementViewerSettings settings;
    parser->SetMeasurementViewerSettingsObject(&settings);
    double op = 0, read = 0;
    for (auto _ : state) {
        settings.getfreqResponseObj()->ClearTrace();
        settings.getHeadRoomObj()->ClearTrace();
        bool recalled = false;
        const double seconds =
            benchSeconds([&] { recalled = parser->UpdateFrequencyTraceList(QStringLiteral("Trace 1"), "Trace 6"); });
        if (!recalled || settings.getfreqResponseObj()->GetTraceByName("Trace 6")->getIFFT()->getYList().size() !=
                             kBenchImpulseSamples) {
            state.SkipWithError("the trace was not recalled whole");
            break;
        }
        const double plain = benchPlainRead(file.path);
        op += seconds;
        read += plain;
        state.SetIterationTime(seconds);
    }
    parser->SetMeasurementViewerSettingsObject(nullptr);
    benchReport(state, file, op, read);
}

} // namespace

BENCHMARK(BM_PlainRead)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Append)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Recall)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // No box may wait for a person during a run.
    QelMessageBox::SetHook([](const QelShownMessage &) { return QMessageBox::Ok; });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
