// Saving and opening a large design as a project file, each against its floor
// on the same design, data and thread:
// - Save: the whole save (every part and side file written, then the
//   archive); SaveFloor: a plain deflate, at the archive's level, of the very
//   files that save puts into the archive (the save leaves none of them in
//   the working folder, so they are unpacked once into a folder of their own);
// - Open: the whole open into a new project (unpacking, parsing, rebuilding
//   every venue object, system and view); OpenFloor: unpacking the same
//   archive and parsing its XML parts and its shape side file, without
//   building anything.
// The design: 2,000 cuboids on two layers, 200 flown loudspeaker systems of
// 1 to 16 cabinets (1,668 cabinets), one modified object whose surface has
// exactly 200,000 triangles (a sphere, with its shape), and two saved views.
// Counters: "cuboids", "systems", "cabinets" and "triangles" count what the
// design holds, "bytes" the archive (or the floor's zip).
#include "BenchFlownDesign.h"

#include "Application/QelVenueLimiter.h"
#include "Graphics/QelObject.h"
#include "Graphics/QelObjectFactory.h"
#include "Graphics/QelPrimitiveProperties.h"
#include "Interfaces/QelViewManager.h"
#include "Interfaces/QelViewport.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "Layers/QelReturnValue.h"
#include "MainWindow/QelMessageBox.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Project/QelProjectZipCreator.h"
#include "Rigging/QelRigConstraintsHash.h"
#include "SpeakerData/QelProductDefinition.h"
#include "SpeakerData/QelSystemObjectManager.h"
#include "Systems/QelFlownLoudSpeakerAnchor.h"
#include "Systems/QelFlownLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerElement.h"

#include <benchmark/benchmark.h>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>
#include <zlib.h>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QVector3D>

#include <BRepPrimAPI_MakeSphere.hxx>
#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <TopoDS_Shape.hxx>
#include <vtkNew.h>
#include <vtkPolyData.h>
#include <vtkSphereSource.h>

#include <cstdio>
#include <sstream>
#include <string>

namespace {

constexpr int kCuboids = 2000;
constexpr int kSystems = 200;
constexpr int kMostCabinets = 16;
// A sphere source of t around and p from pole to pole makes 2 t (p - 2)
// triangles: 500 x 202 gives 200,000.
constexpr int kTheta = 500;
constexpr int kPhi = 202;

QTemporaryDir *folder = nullptr;
int cuboids = 0;
int systems = 0;
int cabinets = 0;
vtkIdType triangles = 0;

QString ArchivePath()
{
    return folder->filePath(QStringLiteral("Large.keld"));
}

// The members of the archive, unpacked once for the save's floor.
QString FloorSource()
{
    return folder->filePath(QStringLiteral("members"));
}

QelProjectManager *Projects()
{
    return QelProjectManager::GetCurrentInstance();
}

// Progress of the set-up, with the seconds since the start.
void Say(const char *what)
{
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    fprintf(stderr, "%7.1f s  %s\n", clock.elapsed() / 1000.0, what);
}

// The dome: a sphere of 4 m radius at (30, 0, 5) as the modified-object
// command leaves one, its surface 200,000 triangles of the sphere.
void AddModifiedObject(QelLayer *layer)
{
    const gp_Pnt centre(30, 0, 5);
    const TopoDS_Shape sphere = BRepPrimAPI_MakeSphere(centre, 4.0).Shape();
    vtkNew<vtkSphereSource> source;
    source->SetCenter(centre.X(), centre.Y(), centre.Z());
    source->SetRadius(4.0);
    source->SetThetaResolution(kTheta);
    source->SetPhiResolution(kPhi);
    source->Update();
    vtkPolyData *surface = source->GetOutput();
    triangles = surface->GetNumberOfPolys();
    Say("dome surface made");
    QelObject *object = QelObjectFactory::CreateObject(QEL_MODIFIED_OBJECT, false);
    object->SetName(QStringLiteral("Dome"));
    object->SetInput(surface);
    object->CalculateFaces();
    Say("dome faces found");
    object->ComputeFaceNormals();
    object->SetShape(&sphere);
    object->UpdateOCCShape();
    layer->InsertObject(object);
    object->SetLayer(layer);
    // Placed at its own centre, so that its transform stays the identity.
    const QVector3D at(float(centre.X()), float(centre.Y()), float(centre.Z()));
    if (QelPrimitiveProperties *properties = object->GetPrimitiveProperties()) {
        properties->setX(at.x());
        properties->setY(at.y());
        properties->setZ(at.z());
    }
    object->SetCenterPosition(at);
    object->UpdateMappers();
    object->Update(QelProject::ModelViewInteractors(), false);
    object->ApplyPrimitiveProperties(true, false);
}

// The design as the active project, saved once; the archive's members are
// then unpacked for the save's floor. False when anything was refused.
bool BuildDesign()
{
    QelProjectManager::DeleteInstance();
    Projects()->CreateProject(QString());
    double limits[6] = {-100, 100, -100, 100, -100, 100};
    QelVenueLimiter::GetLimiterInstance()->SetUserDefinedLimits(limits);
    QelProject *project = Projects()->GetActiveProject();
    QelReturnValue result;
    QelLayer *first = project->layerManager->CreateNewLayer(result, false, false, std::string(), std::string(), false);
    QelLayer *second = project->layerManager->CreateNewLayer(result, false, false, std::string(), std::string(), false);
    // 1 m cubes on a grid of 50 by 40, 1.5 m apart, well inside the grid's
    // limits (x -20 to 80, y -50 to 50).
    for (int i = 0; i < kCuboids; ++i) {
        QelLayer *layer = i % 2 ? second : first;
        if (project->AddPrimitive(-15.0 + 1.5 * (i % 50), -45.0 + 2.2 * (i / 50), 0.5, QEL_CUBOID,
                                  layer->GetLayerName()))
            ++cuboids;
    }
    for (QelLayer *layer : {first, second}) {
        for (const QString &id : layer->GetObjectIDList()) {
            QelObject *object = layer->GetObjectWithId(id);
            if (object && !object->GetActor())
                object->Update(QelProject::ModelViewInteractors(), false);
        }
    }
    Say("cuboids inserted");
    const QString model = BenchFlownCabinetModel();
    for (int n = 0; n < kSystems; ++n) {
        if (const int added = AddBenchFlownSystem(project, model, second, n, kMostCabinets)) {
            cabinets += added;
            ++systems;
        }
    }
    Say("systems inserted");
    AddModifiedObject(first);
    Say("dome drawn");
    QelViewport *camera = project->viewManager->CreateViewport(QEL_VIEW_TYPES_FRONT, QStringLiteral("Balcony"), false);
    camera->isStandardView = false;
    QelViewport *unsaved =
        project->viewManager->CreateViewport(QEL_VIEW_TYPES_ISOMETRIC_1, QStringLiteral("Unsaved View 1"), true);
    unsaved->isStandardView = false;
    unsaved->isUnsavedView = true;
    if (cuboids != kCuboids || systems != kSystems) {
        fprintf(stderr, "design refused: %d of %d cuboids, %d of %d systems\n", cuboids, kCuboids, systems, kSystems);
        return false;
    }
    const QelProjectFileResult written = Projects()->SaveProject(ArchivePath(), false);
    if (!written.ok) {
        fprintf(stderr, "first save failed: %s\n", qPrintable(written.message));
        return false;
    }
    Say("design saved");

    QuaZip zip(ArchivePath());
    if (!zip.open(QuaZip::mdUnzip))
        return false;
    QDir().mkpath(FloorSource());
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        QuaZipFile member(&zip);
        QFile out(QDir(FloorSource()).filePath(zip.getCurrentFileName()));
        if (!member.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly) || out.write(member.readAll()) < 0)
            return false;
    }
    return true;
}

// No box may wait for a user: each is reported and answered.
void AnswerMessages()
{
    QelMessageBox::SetHook([](const QelShownMessage &message) {
        fprintf(stderr, "message: %s\n", qPrintable(message.text));
        return QMessageBox::No;
    });
}

void DesignCounters(benchmark::State &state)
{
    state.counters["cuboids"] = cuboids;
    state.counters["systems"] = systems;
    state.counters["cabinets"] = cabinets;
    state.counters["triangles"] = double(triangles);
}

void Save(benchmark::State &state)
{
    for (auto _ : state) {
        const QelProjectFileResult written = Projects()->SaveProject(ArchivePath(), false);
        if (!written.ok) {
            state.SkipWithError(written.message.toUtf8().constData());
            break;
        }
    }
    DesignCounters(state);
    state.counters["bytes"] = double(QFile(ArchivePath()).size());
}

void SaveFloor(benchmark::State &state)
{
    const QString source = FloorSource();
    const QString target = folder->filePath(QStringLiteral("floor.zip"));
    for (auto _ : state) {
        QuaZip zip(target);
        if (!zip.open(QuaZip::mdCreate)) {
            state.SkipWithError("the floor's zip could not be made");
            break;
        }
        QDirIterator it(source, QDir::Files);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile in(path);
            in.open(QIODevice::ReadOnly);
            QuaZipFile out(&zip);
            out.open(QIODevice::WriteOnly, QuaZipNewInfo(it.fileName(), path), nullptr, 0, Z_DEFLATED,
                     Z_DEFAULT_COMPRESSION);
            out.write(in.readAll());
            out.close();
        }
        zip.close();
    }
    state.counters["bytes"] = double(QFile(target).size());
}

void Open(benchmark::State &state)
{
    int rebuilt = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Projects()->CreateProject(QString());
        QelProject *project = Projects()->GetActiveProject();
        state.ResumeTiming();
        const QelProjectFileResult opened = Projects()->OpenProject(*project, ArchivePath());
        state.PauseTiming();
        if (!opened.ok || !opened.unreadableParts.isEmpty()) {
            state.SkipWithError((opened.message + opened.unreadableParts.join(QLatin1Char(' '))).toUtf8().constData());
            break;
        }
        rebuilt = project->loudspeakerObjects.size();
        Projects()->CloseProject(project->projectName, false);
        state.ResumeTiming();
    }
    DesignCounters(state);
    state.counters["rebuiltSystems"] = rebuilt;
}

void OpenFloor(benchmark::State &state)
{
    for (auto _ : state) {
        QuaZip zip(ArchivePath());
        if (!zip.open(QuaZip::mdUnzip)) {
            state.SkipWithError("the archive could not be opened");
            break;
        }
        for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
            QuaZipFile member(&zip);
            member.open(QIODevice::ReadOnly);
            const QByteArray bytes = member.readAll();
            const QString name = zip.getCurrentFileName();
            if (name.endsWith(QLatin1String(".xml"))) {
                QDomDocument document;
                document.setContent(bytes);
                benchmark::DoNotOptimize(document);
            } else if (name.endsWith(QLatin1String(".brep"))) {
                std::istringstream text(std::string(bytes.constData(), size_t(bytes.size())));
                TopoDS_Shape shape;
                BRep_Builder builder;
                BRepTools::Read(shape, text, builder);
                benchmark::DoNotOptimize(shape);
            }
            benchmark::DoNotOptimize(bytes.constData());
        }
    }
}

} // namespace

BENCHMARK(Save)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SaveFloor)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Open)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(OpenFloor)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    // A private data folder: the benchmark's model files go nowhere else.
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/.local/share")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toUtf8());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    folder = &dir;
    AnswerMessages();
    QelRigConstraintsHash::UpdaterigConstraints();
    if (!LoadBenchBoxCabinet(BenchFlownCabinetModel())) {
        Say("the cabinet model could not be loaded");
        return 1;
    }
    if (!BuildDesign())
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    QelMessageBox::SetHook(QelMessageBox::Hook());
    QelProjectManager::DeleteInstance();
    QelVenueLimiter::DeleteLimiterInstance();
    QelSystemObjectManager::DeleteSystemObjectManagerInstance();
    return 0;
}
