// The largest prediction-plane SPL workbook (65,535 points: the header and
// one row of four numbers per point fill a sheet's 65,536 rows): written by
// the exporter, loaded back by our reader, and, as the floor, the same
// numbers written as plain text (one line per point, shortest round-trip
// form) to a file beside it.
#include "DataManager/QelDataExporter.h"
#include "DataManager/QelXlsWorkbook.h"
#include "MainWindow/QelMessageBox.h"
#include "Project/QelProjectManager.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Compares writing and loading the largest SPL workbook with writing the same numbers as text. The
// three benchmarks build identical points from one generator and use separate files in a folder
// owned by main, which must set this pointer before they run. The exporter also needs an active
// project and an answer to its message box, both arranged in main. Throughput is counted in bytes
// of the file each benchmark wrote or read.
QTemporaryDir *benchFolder = nullptr;

QList<QVector4D> SplBenchPoints()
{
    QList<QVector4D> points;
    points.reserve(QelDataExporter::kMaxSplPoints);
    // Rows of 600 points, 109 full and a last one of 135. Levels fall from 96 to about 83 and
    // repeat every 997 points, out of step with the rows, so neighbouring rows differ.
    for (int i = 0; i < QelDataExporter::kMaxSplPoints; ++i)
        points.append(QVector4D(-40.0f + 0.137f * float(i % 600), 12.5f - 0.291f * float(i / 600), 1.2f,
                                96.0f - 0.013f * float(i % 997)));
    return points;
}

QString SplBenchPath(const QString &name)
{
    return benchFolder->filePath(name);
}

void BM_WriteSplWorkbook(benchmark::State &state)
{
    const QList<QVector4D> points = SplBenchPoints();
    QelProject *project = QelProjectManager::GetCurrentInstance()->GetActiveProject();
    const QString path = SplBenchPath("spl.xls");
    for (auto _ : state) {
        QString failure;
        if (QelDataExporter::ExportPredictionSPLDataExcelSheet(project, path, points, &failure) != 0) {
            // After SkipWithError the loop must be left by hand.
            state.SkipWithError(qPrintable(failure));
            break;
        }
    }
    // The path is overwritten by each iteration, so the size of the one file times the iterations
    // gives the total.
    state.SetBytesProcessed(int64_t(state.iterations()) * QFile(path).size());
}
BENCHMARK(BM_WriteSplWorkbook)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_LoadSplWorkbook(benchmark::State &state)
{
    // Written here, outside the timed loop, under a name of its own, so this benchmark also works
    // when run by itself.
    const QString path = SplBenchPath("spl-load.xls");
    QelProject *project = QelProjectManager::GetCurrentInstance()->GetActiveProject();
    if (QelDataExporter::ExportPredictionSPLDataExcelSheet(project, path, SplBenchPoints()) != 0) {
        state.SkipWithError("the workbook could not be written");
        return;
    }
    for (auto _ : state) {
        // A new workbook per iteration makes every load start empty; its destruction is timed as
        // well.
        QelXlsWorkbook book;
        const QelXlsResult loaded = book.Load(path);
        if (!loaded.ok) {
            state.SkipWithError(qPrintable(loaded.message));
            break;
        }
        benchmark::DoNotOptimize(book.Sheet(0)->Cells().size());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * QFile(path).size());
}
BENCHMARK(BM_LoadSplWorkbook)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The floor: the same header and numbers as text, written whole the same way.
void BM_WriteSplPlainText(benchmark::State &state)
{
    const QList<QVector4D> points = SplBenchPoints();
    const QString path = SplBenchPath("spl.txt");
    for (auto _ : state) {
        QByteArray text("X\tY\tZ\tSPL Value\n");
        // Room for about 48 bytes a line avoids repeated growth; longer text would still fit, as
        // append enlarges the array.
        text.reserve(points.size() * 48);
        char line[128];
        for (const QVector4D &p : points) {
            // Nine significant digits bring any float back exactly. Four such numbers with their
            // separators stay far below 128 characters, so n is the full line length.
            const int n = std::snprintf(line, sizeof line, "%.9g\t%.9g\t%.9g\t%.9g\n", double(p.x()), double(p.y()),
                                        double(p.z()), double(p.w()));
            text.append(line, n);
        }
        QSaveFile file(path);
        // QSaveFile puts the file in place only on commit, so that step belongs to the timed work
        // and its failure counts.
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
            state.SkipWithError("the text could not be written");
            break;
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * QFile(path).size());
}
BENCHMARK(BM_WriteSplPlainText)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/.local/share")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toUtf8());
    // Must be set before QApplication, which picks its platform plugin when constructed; offscreen
    // needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    benchFolder = &dir;
    // The success message is answered without a screen.
    QelMessageBox::SetHook([](const QelShownMessage &) { return QMessageBox::Ok; });
    // The benchmarks fetch the active project from this manager, so it is created before they run.
    QelProjectManager::GetCurrentInstance()->CreateProject(QString());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // An empty hook removes the automatic answer once the benchmarks are done.
    QelMessageBox::SetHook(QelMessageBox::Hook());
    QelProjectManager::DeleteInstance();
    return 0;
}
