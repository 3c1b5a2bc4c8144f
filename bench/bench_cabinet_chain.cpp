// The flown build of a 24-cabinet array whose cabinet meshes have about 40,000
// triangles each, against the least the same work can cost: transforming each
// of the 24 meshes once and appending them. The ratio of the two shows what
// the chain's lookups, rules, records and copies add to the mesh work.
// Then the same array on the project's paths, on the same thread with the
// same data: inserted from the builder's arguments (the chain, the new scene
// object on its layer, its registrations and its undo record), and rebuilt
// in place by its scene object. Their ratios to the chain's build show what
// the scene object adds to it.
// Reported counter "triangles" is the size of the built mesh.
#include "BenchCabinetModel.h"

#include "Application/QelVenueLimiter.h"
#include "MainWindow/QelMessageBox.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Rigging/QelRigConstraintsHash.h"
#include "SpeakerData/QelProductDefinition.h"
#include "SpeakerData/QelSystemObjectManager.h"
#include "Systems/QelCabinetChain.h"
#include "Systems/QelFlownLoudSpeakerAnchor.h"
#include "Systems/QelFlownLoudSpeakerArray.h"
#include "Systems/QelSpeakerSystemMathModel.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerElement.h"
#include "Systems/QelSystemObject.h"
#include "Undo/QelActionExecution.h"
#include "Undo/QelActionHistory.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <vtkAppendPolyData.h>
#include <vtkNew.h>
#include <vtkPolyData.h>
#include <vtkSphereSource.h>
#include <vtkTransform.h>
#include <vtkTransformFilter.h>

#include <memory>

namespace {

constexpr int kCabinets = 24;

// A cabinet of the product line with rules of its own (joined to its own
// kind by a data-defined point), so that the rules run too.
QString CabinetModel()
{
    return QelProductDefinition::BuiltIn().ModelsWithRole(QStringLiteral("flownCabinetGroup8")).value(0);
}

// An OBJ sphere of about 40,000 triangles, 500 mm across, and physical data
// with the points the chain reads, in the development folder.
bool WriteModel(const QString &model)
{
    vtkNew<vtkSphereSource> sphere;
    sphere->SetRadius(250.0);
    sphere->SetThetaResolution(200);
    sphere->SetPhiResolution(102);
    sphere->Update();
    vtkPolyData *mesh = sphere->GetOutput();
    QFile obj(QDir(BenchModelFolder()).filePath(QStringLiteral("bench-cabinet.obj")));
    if (!obj.open(QIODevice::WriteOnly))
        return false;
    QTextStream out(&obj);
    for (vtkIdType i = 0; i < mesh->GetNumberOfPoints(); ++i) {
        const double *p = mesh->GetPoint(i);
        out << "v " << p[0] << ' ' << p[1] << ' ' << p[2] << '\n';
    }
    vtkCellArray *polys = mesh->GetPolys();
    polys->InitTraversal();
    vtkIdType n;
    const vtkIdType *ids;
    while (polys->GetNextCell(n, ids)) {
        out << 'f';
        for (vtkIdType k = 0; k < n; ++k)
            out << ' ' << ids[k] + 1;
        out << '\n';
    }
    obj.close();
    const double fcb[3] = {0.0, 0.0, -500.0}, rp1[3] = {0.0, 0.0, 0.0}, ddf[3] = {-40.0, 0.0, -500.0};
    return LoadBenchCabinet(model, QStringLiteral("bench-cabinet"), fcb, rp1, ddf, 500.0) != nullptr;
}

const double kPosition[3] = {0.0, 0.0, 10.0};

// The splay value of cabinet i in the record (the builder's angle negated).
int RecordSplay(int i)
{
    return i % 7;
}

QList<QelSystemLoudSpeakerElement *> Cabinets(const QString &model)
{
    QList<QelSystemLoudSpeakerElement *> elements;
    for (int i = 0; i < kCabinets; ++i)
        elements << new QelSystemLoudSpeakerElement(model, QStringLiteral("%1\u00B0").arg(RecordSplay(i)), true,
                                                    QString(), QString());
    return elements;
}

QelSystemLoudSpeakerAnchor *NewAnchor()
{
    return new QelSystemLoudSpeakerAnchor(QStringLiteral("Bench"), QStringLiteral("System"), kPosition[0],
                                          kPosition[1], kPosition[2], 0.0, 0.0, 0.0, true, false,
                                          QEL_FOS_STANDARD_5_1, QEL_PICKUP_POINTS_2);
}

struct Array
{
    QList<QelSystemLoudSpeakerElement *> elements;
    std::unique_ptr<QelSystemLoudSpeakerAnchor> anchor{NewAnchor()};
    explicit Array(const QString &model) : elements(Cabinets(model)) {}
    ~Array() { qDeleteAll(elements); }
};

void FlownRebuild(benchmark::State &state)
{
    const QString model = CabinetModel();
    Array array(model);
    vtkIdType triangles = 0;
    for (auto _ : state) {
        QelCabinetChain chain(array.elements, array.anchor.get());
        QelCabinetChainResult result = chain.BuildFlown();
        triangles = result.mesh->GetNumberOfCells();
        benchmark::DoNotOptimize(result.records.size());
    }
    state.counters["triangles"] = static_cast<double>(triangles);
}
BENCHMARK(FlownRebuild)->Unit(benchmark::kMillisecond);

// The project's insertion path, as the flown insert page takes it: the
// record filed under the array's name, then the builder. Filing the record
// and removing the object again are not timed.
bool InsertArray(QelProject *project, const QString &model)
{
    QStringList models;
    QList<double> angles;
    QList<bool> centreLines;
    for (int i = 0; i < kCabinets; ++i) {
        models << model;
        angles << -RecordSplay(i);
        centreLines << true;
    }
    const QString name = QStringLiteral("Bench");
    project->flownArrays.insert(name, new QelFlownLoudSpeakerArray(NewAnchor(),
                                                                   new QelFlownLoudSpeakerAnchor(true, 0.0, QString()),
                                                                   Cabinets(model), {}));
    const double rotation[3] = {0.0, 0.0, 0.0};
    return project->AddLoudSpeaker(kPosition, rotation, models, angles, std::string(), true, name, true, centreLines,
                                   0.0, 0.0, 0.0, {}, false, 0, QEL_SPEAKER_FLOWN);
}

// Takes the inserted array out again: unregistered, deleted with its record,
// its acoustic centres and undo record dropped.
void RemoveArray(QelProject *project)
{
    const QString name = QStringLiteral("Bench");
    QelSystemObject *object = QelSystemObject::FromObject(project->loudspeakerObjects.value(name, nullptr));
    project->ClearSystemObjectData(name, QEL_SPEAKER_FLOWN, false);
    if (object && !project->DeleteObject(object, false))
        delete object;
    project->speakerPositionList.clear();
    project->getActionExe()->GetActionHistory()->ClearHistory();
}

QelProject *ActiveProject()
{
    return QelProjectManager::GetCurrentInstance()->GetActiveProject();
}

void FlownInsertion(benchmark::State &state)
{
    QelProject *project = ActiveProject();
    const QString model = CabinetModel();
    vtkIdType triangles = 0;
    for (auto _ : state) {
        state.PauseTiming();
        RemoveArray(project);
        state.ResumeTiming();
        if (!InsertArray(project, model)) {
            state.SkipWithError("the array was refused");
            break;
        }
        state.PauseTiming();
        QelSystemObject *object = QelSystemObject::FromObject(project->loudspeakerObjects.value(QStringLiteral("Bench"), nullptr));
        triangles = object ? vtkPolyData::SafeDownCast(object->GetDataAsItIs())->GetNumberOfCells() : 0;
        state.ResumeTiming();
    }
    RemoveArray(project);
    state.counters["triangles"] = static_cast<double>(triangles);
}
BENCHMARK(FlownInsertion)->Unit(benchmark::kMillisecond);

// The inserted array rebuilt in place by its scene object from its record.
void FlownObjectRebuild(benchmark::State &state)
{
    QelProject *project = ActiveProject();
    RemoveArray(project);
    if (!InsertArray(project, CabinetModel())) {
        state.SkipWithError("the array was refused");
        return;
    }
    QelSystemObject *object = QelSystemObject::FromObject(project->loudspeakerObjects.value(QStringLiteral("Bench"), nullptr));
    for (auto _ : state)
        object->UpdateDataWithChangeInModel();
    state.counters["triangles"] = static_cast<double>(
        vtkPolyData::SafeDownCast(object->GetDataAsItIs())->GetNumberOfCells());
    RemoveArray(project);
}
BENCHMARK(FlownObjectRebuild)->Unit(benchmark::kMillisecond);

// The floor: each mesh through one transform filter into one appender.
void TransformAndAppendOnce(benchmark::State &state)
{
    vtkPolyData *mesh = QelSystemObjectManager::GetCurrentInstance()->Getval(CabinetModel())->polyData;
    vtkIdType triangles = 0;
    for (auto _ : state) {
        vtkNew<vtkAppendPolyData> append;
        for (int i = 0; i < kCabinets; ++i) {
            vtkNew<vtkTransform> t;
            t->RotateY(i);
            t->Scale(0.001, 0.001, 0.001);
            vtkNew<vtkTransformFilter> filter;
            filter->SetTransform(t);
            filter->SetInputData(mesh);
            filter->Update();
            append->AddInputData(vtkPolyData::SafeDownCast(filter->GetOutput()));
        }
        append->Update();
        triangles = append->GetOutput()->GetNumberOfCells();
        benchmark::DoNotOptimize(triangles);
    }
    state.counters["triangles"] = static_cast<double>(triangles);
}
BENCHMARK(TransformAndAppendOnce)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // A private data folder: the benchmark's model files go nowhere else.
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/.local/share")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toUtf8());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QelRigConstraintsHash::UpdaterigConstraints();
    if (!WriteModel(CabinetModel()))
        return 1;
    // A project in a venue that holds the array, and no box left waiting for
    // a user.
    QelProjectManager::GetCurrentInstance()->CreateProject(QString());
    double limits[6] = {-500, 500, -500, 500, -500, 500};
    QelVenueLimiter::GetLimiterInstance()->SetUserDefinedLimits(limits);
    QelMessageBox::SetHook([](const QelShownMessage &) { return QMessageBox::No; });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    QelMessageBox::SetHook(QelMessageBox::Hook());
    QelProjectManager::DeleteInstance();
    QelVenueLimiter::DeleteLimiterInstance();
    QelSystemObjectManager::DeleteSystemObjectManagerInstance();
    return 0;
}
