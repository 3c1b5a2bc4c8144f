// The processor part of the project file with many processors and snapshots:
// writing it, and reading it with the element index against the same read
// that searches a processor's children for every value.
//
// Arguments: processors in the project (each with three snapshots, so the
// part holds four times as many configurations). Counters: elements (elements
// in the part) and, in the ratio run, the linear read's time over the indexed
// read's, measured back to back, in wall time (linear_over_indexed) and in
// process CPU time (cpu_linear_over_indexed, steadier on a loaded machine).
#include "MainWindow/QelMessageBox.h"
#include "Processor/QelDeviceConfigurationSettings.h"
#include "Processor/QelDeviceConfigurationXMLParser.h"
#include "Processor/QelProcessorSettingsInit.h"
#include "Processor/QelProcessorSnapShot.h"
#include "Project/QelProject.h"
#include "Project/QelProjectSettings.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <time.h>

#include <chrono>
#include <memory>

namespace {

using Lookup = QelDeviceConfigurationXMLParser::ElementLookup;

const QStringList TYPES{"Zephan 616", "CIRROX 816", "Orbel 616", "KOL 64", "Zephan 616 AES", "CIRROX 408"};

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

void Fill(QelProject &project, int processors)
{
    for (int i = 0; i < processors; ++i) {
        const QString name = QStringLiteral("Processor %1").arg(i + 1);
        project.CreateProcessor(TYPES[i % TYPES.size()], name);
        QelDeviceConfigurationSettings *settings = project.GetProcessorByName(name);
        std::vector<QelProcessorSnapShot *> library;
        for (int s = 1; s <= 3; ++s) {
            auto *copy = project.GetDeviceObject(settings->getDeviceType(), name);
            copy->copyFrom(settings);
            auto *snapshot = new QelProcessorSnapShot(copy);
            snapshot->setId(s);
            snapshot->setName(QStringLiteral("Snapshot %1").arg(s));
            library.push_back(snapshot);
        }
        settings->setSnapShotLibrary(library);
    }
}

// The part of a project of that many processors, written once per size.
QString Part(int processors)
{
    static QMap<int, QString> written;
    if (written.contains(processors))
        return written.value(processors);
    QelProject project;
    Fill(project, processors);
    const QString path = folder().filePath(QStringLiteral("deviceconfiguration-%1.xml").arg(processors));
    if (!QelDeviceConfigurationXMLParser().SaveXMLFile(project, path))
        return QString();
    written.insert(processors, path);
    return path;
}

double ElementCount(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    return double(file.readAll().count("</"));
}

double CpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// One read into a fresh project; the project's construction is left out.
// Wall seconds, or -1 when the part could not be read; CPU seconds in *cpu.
double TimedRead(const QString &path, Lookup lookup, double *cpu = nullptr)
{
    QelProject project;
    project.projectSettings->applicationMode = 0;
    const double cpuStart = CpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    const bool read = QelDeviceConfigurationXMLParser(lookup).ReadXMLData(project, path);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    if (cpu != nullptr)
        *cpu = CpuSeconds() - cpuStart;
    return read ? took.count() : -1.0;
}

void BM_Write(benchmark::State &state)
{
    QelProject project;
    Fill(project, int(state.range(0)));
    const QString path = folder().filePath(QStringLiteral("written.xml"));
    for (auto _ : state)
        if (!QelDeviceConfigurationXMLParser().SaveXMLFile(project, path))
            state.SkipWithError("the part could not be written");
    state.counters["elements"] = ElementCount(path);
}

void Read(benchmark::State &state, Lookup lookup)
{
    const QString path = Part(int(state.range(0)));
    if (path.isEmpty()) {
        state.SkipWithError("the part could not be written");
        return;
    }
    for (auto _ : state) {
        const double seconds = TimedRead(path, lookup);
        if (seconds < 0)
            state.SkipWithError("the part could not be read");
        state.SetIterationTime(seconds);
    }
    state.counters["elements"] = ElementCount(path);
}

void BM_ReadIndexed(benchmark::State &state) { Read(state, Lookup::Indexed); }
void BM_ReadLinear(benchmark::State &state) { Read(state, Lookup::Linear); }

// Both reads back to back in each iteration, so that the machine's load
// weighs on both alike.
void BM_ReadRatio(benchmark::State &state)
{
    const QString path = Part(int(state.range(0)));
    double indexed = 0, linear = 0, indexedCpu = 0, linearCpu = 0;
    for (auto _ : state) {
        double cpuIndexed = 0, cpuLinear = 0;
        const double wallIndexed = TimedRead(path, Lookup::Indexed, &cpuIndexed);
        const double wallLinear = TimedRead(path, Lookup::Linear, &cpuLinear);
        indexed += wallIndexed;
        linear += wallLinear;
        indexedCpu += cpuIndexed;
        linearCpu += cpuLinear;
        state.SetIterationTime(wallIndexed + wallLinear);
    }
    state.counters["linear_over_indexed"] = indexed > 0 ? linear / indexed : 0;
    state.counters["cpu_linear_over_indexed"] = indexedCpu > 0 ? linearCpu / indexedCpu : 0;
    state.counters["indexed_s"] = indexed / double(state.iterations());
    state.counters["linear_s"] = linear / double(state.iterations());
}

} // namespace

// The linear read grows with the square of a processor's element count and
// takes minutes from a dozen processors on: sizes stay small.
BENCHMARK(BM_Write)->Arg(12)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadIndexed)->Arg(2)->Arg(12)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadLinear)->Arg(2)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadRatio)->Arg(6)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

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
