// The flown page's rig calculation on an array of a frame and 24 cabinets,
// the time of one edit of the page: the whole calculation with its
// factor-of-safety evaluation (BM_FlownRigCalculator24), and the evaluation
// alone as the calculation runs it, the temporary array with its rigging data
// built from the table and the last result, then the solver
// (BM_FlownRigFactorOfSafety24). The second's time over the first's is the
// evaluation's share of an edit. The frame is the first of the frames that
// carry factor-of-safety rules, so the solver really runs.
#include "bench/BenchWindowMain.h"

#include "Insert/QelFlownLSInsert.h"
#include "Layers/QelLayerManager.h"
#include "Layers/QelReturnValue.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Rigging/QelFoSLib.h"
#include "Rigging/QelRigConstraints.h"
#include "Rigging/QelRigConstraintsHash.h"
#include "Rigging/QelRiggingCalculation.h"
#include "SpeakerData/QelProductDefinition.h"
#include "Systems/QelFlownLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerElement.h"

#include <memory>

namespace {

constexpr int kBenchRigCabinets = 24;

void BenchRigProject()
{
    QelProjectManager *manager = QelProjectManager::GetCurrentInstance();
    if (!manager->GetActiveProject())
        manager->CreateProject(QString());
    QelProject *project = manager->GetActiveProject();
    if (project->GetLayerNames().isEmpty()) {
        QelReturnValue result;
        project->layerManager->CreateNewLayer(result, false, false, std::string(), std::string(), false);
    }
}

// The frame and 24 cabinets, each the first model the row above allows,
// splays 0 degrees.
QList<QelSystemLoudSpeakerElement *> BenchRigElements()
{
    QelRigConstraintsHash::UpdaterigConstraints();
    QelFoSLib::UpdatefactorOfSafetyRules();
    QList<QelSystemLoudSpeakerElement *> elements;
    QString model = QelProductDefinition::BuiltIn().factorOfSafetyFrames.frames.first();
    elements << new QelSystemLoudSpeakerElement(model, QString(), false, QStringLiteral("Select Processor"),
                                                QStringLiteral("Select Channel"));
    while (elements.size() < kBenchRigCabinets + 1) {
        QelRigConstraints *constraints = QelRigConstraintsHash::getRigConstraints(model);
        const QStringList next = constraints ? constraints->getallowedNextRiggableObjectsVt() : QStringList();
        if (next.isEmpty())
            break;
        // The limited model may stand at most twice: take another when there is one.
        model = next.size() > 1 && elements.size() > 1 ? next.at(1) : next.first();
        elements << new QelSystemLoudSpeakerElement(model, QString("0") + QChar(0x00B0), true,
                                                    QStringLiteral("Select Processor"),
                                                    QStringLiteral("Select Channel"));
    }
    return elements;
}

struct BenchRigPage
{
    QelFlownLSInsert window;
    QList<QelSystemLoudSpeakerElement *> elements;
    BenchRigPage()
    {
        BenchRigProject();
        elements = BenchRigElements();
        // The evaluation needs a name and a layer of the project, as the opened window has.
        window.SetLayerVal();
        window.UpdateElementsTable(elements.size(), elements);
        QApplication::processEvents();
        window.RigCalculator();
    }
    ~BenchRigPage() { qDeleteAll(elements); }
};

void BenchRigCounters(benchmark::State &state, const QelFlownLSInsert &window)
{
    state.counters["rows"] = window.ElementRowCount();
    state.counters["fosEntries"] = window.RigResult().individualModelWeight.size();
    state.counters["fosStatus"] = int(window.FactorOfSafety().getFactorOfSafetyStatus());
    state.counters["minimumFos"] = window.FactorOfSafety().getMinimumSafetyFactor();
}

void BM_FlownRigCalculator24(benchmark::State &state)
{
    BenchRigPage page;
    for (auto _ : state)
        page.window.RigCalculator();
    BenchRigCounters(state, page.window);
}

void BM_FlownRigFactorOfSafety24(benchmark::State &state)
{
    BenchRigPage page;
    const QelRigCalculatorResult &r = page.window.RigResult();
    int elementFactors = 0;
    for (auto _ : state) {
        std::unique_ptr<QelFlownLoudSpeakerArray> array = page.window.RiggingReportArray();
        if (!array) {
            state.SkipWithError("no temporary array: the page has no name or layer");
            break;
        }
        QelRiggingCalculation calculation;
        QList<QVector2D> elementFos = r.elementFOS;
        QList<QVector2D> overallFos = r.element_FOS_Overall;
        QelFactorOfSafetyResult result;
        double rear = r.rearRiggingLoad;
        double front = r.frontRiggingLoad;
        benchmark::DoNotOptimize(
            calculation.CalculateFoS(array.get(), elementFos, overallFos, result, rear, front, QEL_FOS_STANDARD_5_1));
        elementFactors = elementFos.size();
    }
    BenchRigCounters(state, page.window);
    state.counters["elementFactors"] = elementFactors;
}

BENCHMARK(BM_FlownRigCalculator24)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlownRigFactorOfSafety24)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return RunWindowBenchmarks(argc, argv, nullptr, [] { QelProjectManager::DeleteInstance(); });
}
