// The control-software project file ("patheximport.xml") of a large design,
// against the processor part ("deviceconfiguration.xml") of the same
// processors written on the same thread: both are written at every project
// save, so the first should cost no more than the second.
//
// Arguments: processors in the project (factory configurations of 16 outputs,
// the three address vocabularies mixed, every field away from its default).
// Counters: points (Address/Value pairs) or elements in the file, bytes, and in
// the ratio run the two writes back to back in each iteration, in wall time
// (pathex_over_device) and in process CPU time (cpu_pathex_over_device).
#include "MainWindow/QelMessageBox.h"
#include "Processor/QelChannelSettingsItem.h"
#include "Processor/QelDeviceConfigurationSettings.h"
#include "Processor/QelDeviceConfigurationXMLParser.h"
#include "Processor/QelOutputChannel.h"
#include "Processor/QelOutputProcessingItem.h"
#include "Processor/QelPathexXMLParser.h"
#include "Project/QelProject.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <time.h>

#include <chrono>

namespace {

const QStringList TYPES{"Zephan 616", "CIRROX 816", "Orbel 616", "KOL 64", "Zephan 616 AES", "CIRROX 816 AES"};
const QStringList UNITS{"milliseconds",   "feet",           "meters",          "frames (24fps)",
                        "frames (25fps)", "frames (30fps)", "samples (48kHz)", "samples (96kHz)"};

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
        QelOutputProcessingItem *outputs = project.GetProcessorByName(name)->getOutputProcessing();
        for (int key = 0; key < outputs->getChannelListSize(); ++key) {
            QelOutputChannel *output = outputs->GetChannelAt(key);
            QelChannelSettingsItem *s = output->getChannelSettings();
            s->setLabel(QStringLiteral("Fill %1 <%2>").arg(i + 1).arg(key + 1));
            s->setGain(-0.5f * key);
            s->setDelay(1.25f * key + 0.1f * i);
            s->setdelayTimeUnit(UNITS[key % UNITS.size()]);
            s->setIsMuted(key % 3 == 0);
            s->setAtmosCorrectionDistance1(12.5f + key);
            s->setAtmosGainFactor(QStringLiteral("%1%").arg(10 * (1 + key % 10)));
            output->setIsEqualisationEnabled(key % 2 == 0);
        }
    }
}

double CpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double Count(const QString &path, const char *what)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? double(file.readAll().count(what)) : 0.0;
}

double Bytes(const QString &path) { return double(QFile(path).size()); }

// One write; wall seconds, or -1 when it failed; CPU seconds in *cpu.
template <typename Writer> double Timed(Writer write, double *cpu = nullptr)
{
    const double cpuStart = CpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    const bool written = write();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    if (cpu)
        *cpu = CpuSeconds() - cpuStart;
    return written ? took.count() : -1.0;
}

QString PathexPath() { return folder().filePath(QStringLiteral("patheximport.xml")); }
QString DevicePath() { return folder().filePath(QStringLiteral("deviceconfiguration.xml")); }

bool WritePathex(QelProject &project) { return QelPathexXMLParser().SaveXMLFile(project, PathexPath()); }
bool WriteDevice(QelProject &project) { return QelDeviceConfigurationXMLParser().SaveXMLFile(project, DevicePath()); }

void BM_WritePathex(benchmark::State &state)
{
    QelProject project;
    Fill(project, int(state.range(0)));
    for (auto _ : state)
        if (!WritePathex(project))
            state.SkipWithError("the control-software file could not be written");
    state.counters["points"] = Count(PathexPath(), "</Address>");
    state.counters["bytes"] = Bytes(PathexPath());
}

void BM_WriteDeviceConfiguration(benchmark::State &state)
{
    QelProject project;
    Fill(project, int(state.range(0)));
    for (auto _ : state)
        if (!WriteDevice(project))
            state.SkipWithError("the processor part could not be written");
    state.counters["elements"] = Count(DevicePath(), "</");
    state.counters["bytes"] = Bytes(DevicePath());
}

// Both writes back to back in each iteration, so that the machine's load
// weighs on both alike.
void BM_WriteRatio(benchmark::State &state)
{
    QelProject project;
    Fill(project, int(state.range(0)));
    double pathex = 0, device = 0, pathexCpu = 0, deviceCpu = 0;
    for (auto _ : state) {
        double cpuPathex = 0, cpuDevice = 0;
        const double wallPathex = Timed([&] { return WritePathex(project); }, &cpuPathex);
        const double wallDevice = Timed([&] { return WriteDevice(project); }, &cpuDevice);
        if (wallPathex < 0 || wallDevice < 0)
            state.SkipWithError("a file could not be written");
        pathex += wallPathex;
        device += wallDevice;
        pathexCpu += cpuPathex;
        deviceCpu += cpuDevice;
        state.SetIterationTime(wallPathex + wallDevice);
    }
    const double n = double(state.iterations());
    state.counters["pathex_ms"] = 1e3 * pathex / n;
    state.counters["device_ms"] = 1e3 * device / n;
    state.counters["pathex_over_device"] = device > 0 ? pathex / device : 0;
    state.counters["cpu_pathex_over_device"] = deviceCpu > 0 ? pathexCpu / deviceCpu : 0;
}

} // namespace

BENCHMARK(BM_WritePathex)->Arg(32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteDeviceConfiguration)->Arg(32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteRatio)->Arg(32)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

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
