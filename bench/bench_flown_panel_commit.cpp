// The flown settings panel bound to a live system of a frame and 24 cabinets:
// the time of one committed position (BM_FlownPanelCommitPosition24: the
// venue and object checks, the rig calculation with the factor of safety of
// its temporary copy, the scene object and the preview copy placed again and
// the preview fitted), against the scene object's rebuild from its record
// alone (BM_FlownPanelSceneRebuild24) and its placement from the anchor alone
// (BM_FlownPanelScenePlacement24). The commit's time over the rebuild's is
// the ratio asked for. The write-back of the rows (BM_FlownPanelWriteBack24),
// which rebuilds the scene object and the preview copy, is measured beside it. Every model gets the rigging tests' box data, so the
// solver works on real figures.
#include "bench/BenchCabinetModel.h"
#include "bench/BenchWindowMain.h"

#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "Layers/QelReturnValue.h"
#include "MainWindow/QelCanvasManager.h"
#include "MainWindow/QelCustomDoubleSpinBox.h"
#include "Panels/QelFlownLSObjectSettings.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Rigging/QelFoSLib.h"
#include "Rigging/QelRigConstraints.h"
#include "Rigging/QelRigConstraintsHash.h"
#include "SpeakerData/QelProductDefinition.h"
#include "Systems/QelFlownLoudSpeakerAnchor.h"
#include "Systems/QelFlownLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerElement.h"
#include "Systems/QelSystemObject.h"

#include <QSet>

#include <memory>

namespace {

constexpr int kBenchPanelCabinets = 24;
const QString kBenchPanelName = QStringLiteral("Bench Hang");

void BenchPanelSet(double *p, double x, double y, double z)
{
    p[0] = x;
    p[1] = y;
    p[2] = z;
}

// A closed box mesh from lo to hi (millimetres) and the model loaded from it.
LoudSpeakerData *BenchPanelBox(const QString &model, const double *lo, const double *hi)
{
    const QString base = QStringLiteral("bench-panel-%1").arg(qHash(model));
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

// The frame: 20 kg, pick-ups 400 mm apart. A cabinet: 50 kg, 400 x 600 x 200 mm.
void BenchPanelGiveData(const QStringList &models)
{
    QSet<QString> done;
    for (int i = 0; i < models.size(); ++i) {
        if (done.contains(models[i]))
            continue;
        done.insert(models[i]);
        if (i == 0) {
            const double lo[3] = {-400, -300, 0}, hi[3] = {0, 300, 50};
            LoudSpeakerData *d = BenchPanelBox(models[i], lo, hi);
            if (!d)
                continue;
            BenchPanelSet(d->grpFlm, 0, -300, 50);
            BenchPanelSet(d->grpRlm, -400, -300, 50);
            BenchPanelSet(d->grpFrm, 0, 300, 0);
            BenchPanelSet(d->grpRrm, -400, 300, 0);
            BenchPanelSet(d->grpBAp1, 0, 0, 0);
            BenchPanelSet(d->grpBAp2, -400, 0, 0);
            BenchPanelSet(d->grpTAp1, 0, 0, 50);
            BenchPanelSet(d->grpTAp2, -400, 0, 50);
            BenchPanelSet(d->cog, -200, 0, 25);
            d->weight = 20;
            continue;
        }
        const double lo[3] = {-300, -300, -150}, hi[3] = {100, 300, 50};
        LoudSpeakerData *d = BenchPanelBox(models[i], lo, hi);
        if (!d)
            continue;
        BenchPanelSet(d->lrpFct, 100, 0, 50);
        BenchPanelSet(d->lrpRct, -300, 0, 50);
        BenchPanelSet(d->lrpFcb, 100, 0, -150);
        BenchPanelSet(d->lrpRcb, -300, 0, -150);
        BenchPanelSet(d->cog, -50, 0, -50);
        BenchPanelSet(d->lrpFcRp1, 100, 0, 50);
        BenchPanelSet(d->lrpFcRp2, 80, 0, 50);
        BenchPanelSet(d->lrpRcRp1, -300, 0, 50);
        d->weight = 50;
        d->ecMc100 = 1.25;
        d->ecMc115 = 1.0;
        d->ecMc230 = 0.5;
    }
}

// The frame and 24 cabinets, each allowed below the one above (the limited
// model avoided), splays 0 degrees.
QStringList BenchPanelModels()
{
    QelRigConstraintsHash::UpdaterigConstraints();
    QelFoSLib::UpdatefactorOfSafetyRules();
    const QString limited =
        QelProductDefinition::BuiltIn().ModelsWithRole(QStringLiteral("flownAtMostTwice")).value(0);
    QStringList models{QelProductDefinition::BuiltIn().factorOfSafetyFrames.frames.first()};
    while (models.size() < kBenchPanelCabinets + 1) {
        QelRigConstraints *constraints = QelRigConstraintsHash::getRigConstraints(models.last());
        QString next;
        for (const QString &candidate :
             constraints ? constraints->getallowedNextRiggableObjectsVt() : QStringList()) {
            if (candidate != limited) {
                next = candidate;
                break;
            }
        }
        if (next.isEmpty())
            break;
        models << next;
    }
    return models;
}

struct BenchPanelSystem
{
    QelFlownLSObjectSettings panel;
    QelSystemObject *scene = nullptr;
    int cabinets = 0;

    BenchPanelSystem()
    {
        // A project of its own for every benchmark.
        QelProjectManager::DeleteInstance();
        QelProjectManager *manager = QelProjectManager::GetCurrentInstance();
        manager->CreateProject(QString());
        QelProject *project = manager->GetActiveProject();
        if (project->GetLayerNames().isEmpty()) {
            QelReturnValue result;
            project->layerManager->CreateNewLayer(result, false, false, std::string(), std::string(), false);
        }
        QelLayer *layer = project->layerManager->GetLayerList().front();
        const QStringList models = BenchPanelModels();
        BenchPanelGiveData(models);
        QList<QelSystemLoudSpeakerElement *> elements;
        QList<double> angles;
        QList<bool> lines;
        QList<QList<double>> allowed;
        QMap<QString, int> counts;
        for (int i = 0; i < models.size(); ++i) {
            elements << new QelSystemLoudSpeakerElement(models[i], i == 0 ? QStringLiteral("00")
                                                                          : QString("0") + QChar(0x00B0),
                                                        i > 0, QStringLiteral("Select Processor"),
                                                        QStringLiteral("Select Channel"));
            angles << 0.0;
            lines << (i > 0);
            allowed << QList<double>{0.0};
            counts[models[i]] += 1;
        }
        cabinets = models.size() - 1;
        auto *anchor = new QelSystemLoudSpeakerAnchor(kBenchPanelName, QStringLiteral("Flown Loudspeaker System"),
                                                      2.0, -3.0, 6.0, 0.0, 0.0, 0.0, true, true,
                                                      QEL_FOS_STANDARD_5_1, QelPickupPoints(0));
        auto *record = new QelFlownLoudSpeakerArray(anchor, new QelFlownLoudSpeakerAnchor(true, 0.0, layer->GetGUID()),
                                                    elements, counts);
        project->flownArrays.insert(kBenchPanelName, record);
        const double position[3] = {2.0, -3.0, 6.0}, rotation[3] = {0.0, 0.0, 0.0};
        project->AddLoudSpeaker(position, rotation, models, angles, layer->GetLayerName(), true, kBenchPanelName, true,
                                lines, 0, 0, 0, allowed, false, 0, QEL_SPEAKER_FLOWN);
        scene = QelSystemObject::FromObject(project->loudspeakerObjects.value(kBenchPanelName, nullptr));
        QelCanvasManager::GetCanvasManager(nullptr)->SetCurrentProject(project);
        QelCanvasManager::GetCanvasManager(nullptr)->Render(false, false, false);
        panel.resize(1005, 754);
        panel.show();
        panel.updateFlownTab(kBenchPanelName);
        QApplication::processEvents();
    }
    ~BenchPanelSystem()
    {
        panel.ResetFlownArray();
        QelCanvasManager::DeleteCanvasManager();
        QelProjectManager::DeleteInstance();
    }
    BenchPanelSystem(const BenchPanelSystem &) = delete;
    BenchPanelSystem &operator=(const BenchPanelSystem &) = delete;
};

void BenchPanelCounters(benchmark::State &state, const BenchPanelSystem &system)
{
    state.counters["cabinets"] = system.cabinets;
    state.counters["rows"] = system.panel.RowCount();
    state.counters["fosStatus"] = int(system.panel.RigStatus().getFactorOfSafetyStatus());
}

void BM_FlownPanelCommitPosition24(benchmark::State &state)
{
    BenchPanelSystem system;
    if (!system.scene || !system.panel.GetBoundSystem()) {
        state.SkipWithError("the flown system was not inserted");
        return;
    }
    auto *x = system.panel.findChild<QelCustomDoubleSpinBox *>(QStringLiteral("xRefPos"));
    double value = x->value();
    for (auto _ : state) {
        // Each commit moves the system by 1 cm and back, as typed values do.
        value = value > 2.005 ? 2.0 : 2.01;
        x->setValue(value);
    }
    BenchPanelCounters(state, system);
}

// The write-back of the rows (a splay or model pick ends in it): new element
// records, the rig calculation, the scene object and the preview copy rebuilt.
void BM_FlownPanelWriteBack24(benchmark::State &state)
{
    BenchPanelSystem system;
    if (!system.scene || !system.panel.GetBoundSystem()) {
        state.SkipWithError("the flown system was not inserted");
        return;
    }
    for (auto _ : state)
        system.panel.UpdateLsData();
    BenchPanelCounters(state, system);
}

void BM_FlownPanelSceneRebuild24(benchmark::State &state)
{
    BenchPanelSystem system;
    if (!system.scene) {
        state.SkipWithError("the flown system was not inserted");
        return;
    }
    for (auto _ : state)
        system.scene->UpdateDataWithChangeInModel();
    BenchPanelCounters(state, system);
}

void BM_FlownPanelScenePlacement24(benchmark::State &state)
{
    BenchPanelSystem system;
    if (!system.scene) {
        state.SkipWithError("the flown system was not inserted");
        return;
    }
    for (auto _ : state)
        system.scene->UpdateLSModelFromSettings();
    BenchPanelCounters(state, system);
}

BENCHMARK(BM_FlownPanelCommitPosition24)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlownPanelWriteBack24)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlownPanelSceneRebuild24)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlownPanelScenePlacement24)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return RunWindowBenchmarks(argc, argv);
}
