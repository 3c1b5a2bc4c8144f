// The flown page's rig calculation on an array of a frame and 24 cabinets,
// the time of one edit of the page: the whole calculation with its
// factor-of-safety evaluation (BM_FlownRigCalculator24), and the evaluation
// alone as the calculation runs it, the temporary array with its rigging data
// built from the table and the last result, then the solver
// (BM_FlownRigFactorOfSafety24). The second's time over the first's is the
// evaluation's share of an edit. The frame is the first of the frames that
// carry factor-of-safety rules, and every model gets box data of the rigging
// tests' cases (weights, outline, rotation and pick-up points), so the solver
// works on real figures.
#include "bench/BenchCabinetModel.h"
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

#include <QSet>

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

void BenchRigSet(double *p, double x, double y, double z)
{
    p[0] = x;
    p[1] = y;
    p[2] = z;
}

// A closed box mesh from lo to hi (millimetres) and the model loaded from it.
LoudSpeakerData *BenchRigBox(const QString &model, const double *lo, const double *hi)
{
    const QString base = QStringLiteral("bench-rig-%1").arg(qHash(model));
    QFile obj(QDir(BenchModelFolder()).filePath(base + QStringLiteral(".obj")));
    if (!obj.open(QIODevice::WriteOnly))
        return nullptr;
    QString text;
    for (int k = 0; k < 8; ++k)
        text += QString::asprintf("v %g %g %g\n", (k & 1) ? hi[0] : lo[0], (k & 2) ? hi[1] : lo[1],
                                  (k & 4) ? hi[2] : lo[2]);
    const int faces[12][3] = {{1, 2, 4}, {1, 4, 3}, {5, 7, 8}, {5, 8, 6}, {1, 5, 6}, {1, 6, 2},
                              {3, 4, 8}, {3, 8, 7}, {1, 3, 7}, {1, 7, 5}, {2, 6, 8}, {2, 8, 4}};
    for (const auto &f : faces)
        text += QString::asprintf("f %d %d %d\n", f[0], f[1], f[2]);
    obj.write(text.toLatin1());
    obj.close();
    const double none[3] = {0.0, 0.0, 0.0};
    return LoadBenchCabinet(model, base, none, none, none, hi[0] - lo[0]);
}

// The frame: 20 kg, pick-ups 400 mm apart on its top edge. A cabinet: 50 kg,
// 400 x 600 x 200 mm, hung by its front top corner.
void BenchRigGiveData(const QList<QelSystemLoudSpeakerElement *> &elements)
{
    QSet<QString> done;
    for (int i = 0; i < elements.size(); ++i) {
        const QString model = elements.at(i)->getModel();
        if (done.contains(model))
            continue;
        done.insert(model);
        if (i == 0) {
            const double lo[3] = {-400, -300, 0}, hi[3] = {0, 300, 50};
            LoudSpeakerData *d = BenchRigBox(model, lo, hi);
            if (!d)
                continue;
            BenchRigSet(d->grpFlm, 0, -300, 50);
            BenchRigSet(d->grpRlm, -400, -300, 50);
            BenchRigSet(d->grpFrm, 0, 300, 0);
            BenchRigSet(d->grpRrm, -400, 300, 0);
            BenchRigSet(d->grpBAp1, 0, 0, 0);
            BenchRigSet(d->grpBAp2, -400, 0, 0);
            BenchRigSet(d->grpTAp1, 0, 0, 50);
            BenchRigSet(d->grpTAp2, -400, 0, 50);
            BenchRigSet(d->cog, -200, 0, 25);
            d->weight = 20;
            continue;
        }
        const double lo[3] = {-300, -300, -150}, hi[3] = {100, 300, 50};
        LoudSpeakerData *d = BenchRigBox(model, lo, hi);
        if (!d)
            continue;
        BenchRigSet(d->lrpFct, 100, 0, 50);
        BenchRigSet(d->lrpRct, -300, 0, 50);
        BenchRigSet(d->lrpFcb, 100, 0, -150);
        BenchRigSet(d->lrpRcb, -300, 0, -150);
        BenchRigSet(d->cog, -50, 0, -50);
        BenchRigSet(d->lrpFcRp1, 100, 0, 50);
        BenchRigSet(d->lrpFcRp2, 80, 0, 50);
        BenchRigSet(d->lrpRcRp1, -300, 0, 50);
        d->weight = 50;
        d->ecMc100 = 1.25;
        d->ecMc115 = 1.0;
        d->ecMc230 = 0.5;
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
        BenchRigGiveData(elements);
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
