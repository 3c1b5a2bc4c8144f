// Start-up with a large "catalog.json": the main window built, as start-up
// builds it, while the application-data folder holds a catalogue of n
// loudspeaker models whose files are not installed (a catalogue read before
// the files were downloaded). Start-up reads the installed product data,
// with every catalogue model named by its prefix and looked for among the
// files, then builds the forms and pages. 25,000, 50,000 and 100,000 models
// (the last about 6 MB, inside the catalogue's 16 MiB bound): the time grows
// with the models, linearly. Counters: "models" the catalogue's models and
// "missing" the models start-up listed as missing (every catalogue model).
#include "bench/BenchWindowMain.h"

#include "Application/QelUISettings.h"
#include "MainWindow/QelHomePage.h"
#include "Project/QelProjectManager.h"
#include "SpeakerData/QelSystemObjectManager.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <memory>

namespace {

// The catalogue of count models in one family, each with a prefix and the
// checksums of a mesh and physical data, and no rigging parts.
QByteArray CatalogueOf(int count)
{
    QByteArray speakers;
    speakers.reserve(count * 110);
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            speakers += ",\n";
        speakers += QStringLiteral("{\"name\":\"Bench Model %1\",\"prefix\":\"bench-model-%1\","
                                   "\"obj\":{\"checksum\":\"%2\"},\"phy\":{\"checksum\":\"%3\"}}")
                        .arg(i)
                        .arg(i % 0x10000, 4, 16, QLatin1Char('0'))
                        .arg((i * 7) % 0x10000, 4, 16, QLatin1Char('0'))
                        .toUtf8();
    }
    return "{\"catalog\":{\"rigging\":{\"name\":\"Bench Rigging\",\"parts\":[]},"
           "\"speaker_families\":[{\"name\":\"Bench\",\"speakers\":[\n" +
           speakers + "]}]}}\n";
}

void StartUpWithCatalogue(benchmark::State &state)
{
    const int count = int(state.range(0));
    const QString path = QDir(QelUISettings::GetInstance()->getAppDataLocalDir()).filePath(QStringLiteral("catalog.json"));
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QByteArray catalogue = CatalogueOf(count);
    if (catalogue.size() > 16 * 1024 * 1024) {
        state.SkipWithError("the catalogue is larger than the reader's bound");
        return;
    }
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(catalogue) != catalogue.size()) {
            state.SkipWithError("the catalogue could not be written");
            return;
        }
    }
    int missing = 0;
    for (auto _ : state) {
        // Each start begins as the program's first: no loaded product data.
        QelSystemObjectManager::DeleteSystemObjectManagerInstance();
        QElapsedTimer timer;
        timer.start();
        auto window = std::make_unique<QelHomePage>(nullptr);
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        state.PauseTiming();
        missing = QelSystemObjectManager::GetCurrentInstance()->missingModelList.size();
        window.reset();
        QelProjectManager::DeleteInstance();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    QFile::remove(path);
    QelSystemObjectManager::DeleteSystemObjectManagerInstance();
    state.counters["models"] = count;
    state.counters["missing"] = missing;
    state.counters["catalogue_MB"] = double(catalogue.size()) / 1e6;
}

// A start without a catalogue first (the cold start of the process), then
// the catalogue at 1x, 2x and 4x.
BENCHMARK(StartUpWithCatalogue)
    ->Name("StartUpCatalogue")
    ->Arg(0)
    ->Arg(25000)
    ->Arg(50000)
    ->Arg(100000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return RunWindowBenchmarks(argc, argv);
}
