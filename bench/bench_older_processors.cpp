// Reading the processors of an older product's scenario: n processors of
// sixteen outputs at their addresses, and a filter entry for every output of
// every processor, read into a fresh project as the older-project import
// reads them. 250, 500 and 1,000 processors (the cap): each output's entry
// was found by a walk of every entry, so the read grew with n squared.
// Counters: "processors" the project's processors after the read.
#include "bench/BenchWindowMain.h"

#include "Import/QelKeldXTParser.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDomDocument>
#include <QElapsedTimer>

namespace {

constexpr int kOutputs = 16;

QByteArray OlderScenario(int count)
{
    QByteArray configurations = "<snapShot><SnapShotID>1</SnapShotID><SnapShotName>Show</SnapShotName>";
    QByteArray filters;
    for (int address = 0; address < count; ++address) {
        const QByteArray index = QByteArray::number(address);
        configurations += "<processorConfiguration><processorAddressIndex>" + index +
                          "</processorAddressIndex><processorType>cirrox</processorType><processorChannels>";
        for (int j = 0; j < kOutputs; ++j) {
            configurations += "<processorChannel><name>Out " + QByteArray::number(j) + "</name></processorChannel>";
            filters += "<pathexFilter><processorAddressIndex>" + index +
                       "</processorAddressIndex><processorChannelIndex>" + QByteArray::number(j) +
                       "</processorChannelIndex><delay>1.5</delay></pathexFilter>";
        }
        configurations += "</processorChannels></processorConfiguration>";
    }
    configurations += "</snapShot>";
    return "<ns2:scenario><deviceConfiguration>" + configurations + "</deviceConfiguration><pathexFilters>" + filters +
           "</pathexFilters></ns2:scenario>";
}

void ReadOlderProcessors(benchmark::State &state)
{
    const int count = int(state.range(0));
    QDomDocument document;
    if (!document.setContent(OlderScenario(count))) {
        state.SkipWithError("the scenario could not be parsed");
        return;
    }
    const QDomElement root = document.documentElement();
    QelProjectManager *manager = QelProjectManager::GetCurrentInstance();
    int processors = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QelProjectManager::DeleteInstance();
        manager = QelProjectManager::GetCurrentInstance();
        manager->CreateProject(QString());
        QelProject *project = manager->GetActiveProject();
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        QelKeldXTParser().ReadDeviceConfigurationData(root.firstChildElement(QStringLiteral("deviceConfiguration")),
                                                      root.firstChildElement(QStringLiteral("pathexFilters")),
                                                      *project);
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        processors = project->processors.size();
    }
    state.counters["processors"] = processors;
    QelProjectManager::DeleteInstance();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

BENCHMARK(ReadOlderProcessors)
    ->Name("OlderProjectProcessors")
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return RunWindowBenchmarks(argc, argv);
}
