// The processor window as the program meets it: built and shown with a
// processor chosen (at start and on every project opened), and a choice of
// another processor in a shown window. Both include the paint that follows.
#include "Processor/QelProcessorSettings.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "ui_QelProcessorSettings.h"
#include "bench/BenchOffscreenMain.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

const char *const kBenchNetworked = "Bench networked rack";
const char *const kBenchZephan = "Bench Zephan rack";

void BenchWindowProject()
{
    static bool made = false;
    if (made)
        return;
    made = true;
    QelProjectManager *manager = QelProjectManager::GetCurrentInstance();
    manager->CreateProject(QString());
    QelProject *project = manager->GetActiveProject();
    project->CreateProcessor(QStringLiteral("CIRROX 816"), QString::fromLatin1(kBenchNetworked));
    project->CreateProcessor(QStringLiteral("Zephan 616"), QString::fromLatin1(kBenchZephan));
}

void BM_ProcessorWindowOpen(benchmark::State &state)
{
    BenchWindowProject();
    for (auto _ : state) {
        auto window = std::make_unique<QelProcessorSettings>();
        window->resize(1400, 900);
        window->show();
        window->AddSignalProcessor(QString::fromLatin1(kBenchNetworked));
        window->on_opProcessingButton_clicked();
        window->UpdateOutputChannelOnSelect(2);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_ProcessorWindowOpen)->Unit(benchmark::kMillisecond);

void BM_ProcessorChoice(benchmark::State &state)
{
    BenchWindowProject();
    auto window = std::make_unique<QelProcessorSettings>();
    window->resize(1400, 900);
    window->show();
    window->AddSignalProcessor(QString::fromLatin1(kBenchNetworked));
    window->AddSignalProcessor(QString::fromLatin1(kBenchZephan));
    QApplication::processEvents();
    // The combo lists both; each pick shows the other processor.
    int next = 0;
    for (auto _ : state) {
        window->ui->deviceNameComboBox->setCurrentIndex(next);
        next = 1 - next;
        QApplication::processEvents();
    }
}
BENCHMARK(BM_ProcessorChoice)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return RunOffscreenBenchmarks(argc, argv);
}
