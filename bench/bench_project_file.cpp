// Saving and opening a large design as a project file, each against its floor
// on the same design and thread:
// - Save: the whole save (every part written, then the archive);
//   SaveFloor: a plain deflate of the same working folder into one zip;
// - Open: the whole open into a new project (unpacking, parsing, rebuilding
//   every object); OpenFloor: unpacking the same archive and parsing its XML
//   parts, without building anything.
// The design: 2,000 cuboids on two layers and one modified object of at
// least 200,000 triangles (a finely tessellated sphere with its shape), plus
// two saved views.
#include "Application/QelVenueLimiter.h"
#include "Graphics/QelObject.h"
#include "Graphics/QelObjectFactory.h"
#include "Graphics/QelShapeConversionUtil.h"
#include "Interfaces/QelViewManager.h"
#include "Interfaces/QelViewport.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "Layers/QelReturnValue.h"
#include "MainWindow/QelMessageBox.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"
#include "Project/QelProjectZipCreator.h"

#include <benchmark/benchmark.h>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>
#include <QVector3D>

#include <BRepPrimAPI_MakeSphere.hxx>
#include <TopoDS_Shape.hxx>
#include <vtkNew.h>
#include <vtkPolyData.h>

#include <cstdio>

namespace {

constexpr int kCuboids = 2000;
constexpr vtkIdType kTriangles = 200000;

QTemporaryDir *folder = nullptr;
vtkIdType modifiedTriangles = 0;

QString ArchivePath()
{
    return folder->filePath(QStringLiteral("Large.keld"));
}

QelProjectManager *Projects()
{
    return QelProjectManager::GetCurrentInstance();
}

void AddModifiedObject(QelLayer *layer)
{
    const TopoDS_Shape sphere = BRepPrimAPI_MakeSphere(gp_Pnt(0, 0, 5), 4.0).Shape();
    vtkNew<vtkPolyData> surface;
    for (double deflection = 0.01; deflection > 1e-6; deflection /= 2) {
        surface->Initialize();
        QelShapeConversionUtil::ConvertOCCTToVTK(sphere, surface, deflection);
        if (surface->GetNumberOfPolys() >= kTriangles)
            break;
    }
    modifiedTriangles = surface->GetNumberOfPolys();
    QelObject *object = QelObjectFactory::CreateObject(QEL_MODIFIED_OBJECT, false);
    object->SetName(QStringLiteral("Dome"));
    object->SetInput(surface);
    object->CalculateFaces();
    object->ComputeFaceNormals();
    object->SetShape(&sphere);
    object->UpdateOCCShape();
    object->UpdateMappers();
    object->SetCenterPosition(QVector3D(0, 0, 5));
    object->SetLayer(layer);
    layer->InsertObject(object);
}

// The design as the active project, saved once so that its working folder
// holds every part and side file.
void BuildDesign()
{
    QelProjectManager::DeleteInstance();
    double limits[6] = {-1000, 1000, -1000, 1000, -1000, 1000};
    QelVenueLimiter::GetLimiterInstance()->SetUserDefinedLimits(limits);
    Projects()->CreateProject(QString());
    QelProject *project = Projects()->GetActiveProject();
    QelReturnValue result;
    QelLayer *first = project->layerManager->CreateNewLayer(result, false, false, std::string(), std::string(), false);
    QelLayer *second = project->layerManager->CreateNewLayer(result, false, false, std::string(), std::string(), false);
    for (int i = 0; i < kCuboids; ++i) {
        QelLayer *layer = i % 2 ? second : first;
        project->AddPrimitive(float(i % 50) * 0.8f - 20.0f, float(i / 50) * 0.8f - 16.0f, 0.0f, QEL_CUBOID,
                              layer->GetLayerName());
    }
    for (QelLayer *layer : {first, second}) {
        for (const QString &id : layer->GetObjectIDList()) {
            QelObject *object = layer->GetObjectWithId(id);
            if (object && !object->GetActor())
                object->Update({nullptr, nullptr, nullptr, nullptr}, false);
        }
    }
    AddModifiedObject(first);
    QelViewport *camera = project->viewManager->CreateViewport(QEL_VIEW_TYPES_FRONT, QStringLiteral("Balcony"), false);
    camera->isStandardView = false;
    QelViewport *unsaved =
        project->viewManager->CreateViewport(QEL_VIEW_TYPES_ISOMETRIC_1, QStringLiteral("Unsaved View 1"), true);
    unsaved->isStandardView = false;
    unsaved->isUnsavedView = true;
    Projects()->SaveProject(ArchivePath(), false);
}

// No box may wait for a user: each is reported and answered.
void AnswerMessages()
{
    QelMessageBox::SetHook([](const QelShownMessage &message) {
        fprintf(stderr, "message: %s\n", qPrintable(message.text));
        return QMessageBox::Ok;
    });
}

void Save(benchmark::State &state)
{
    for (auto _ : state) {
        const QelProjectFileResult written = Projects()->SaveProject(ArchivePath(), false);
        if (!written.ok)
            state.SkipWithError(written.message.toUtf8().constData());
    }
    state.counters["cuboids"] = kCuboids;
    state.counters["triangles"] = double(modifiedTriangles);
    state.counters["bytes"] = double(QFile(ArchivePath()).size());
}

void SaveFloor(benchmark::State &state)
{
    const QString working = Projects()->GetActiveProject()->workingFolder;
    const QString target = folder->filePath(QStringLiteral("floor.zip"));
    for (auto _ : state) {
        QuaZip zip(target);
        zip.open(QuaZip::mdCreate);
        QDirIterator it(working, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile in(path);
            in.open(QIODevice::ReadOnly);
            QuaZipFile out(&zip);
            out.open(QIODevice::WriteOnly, QuaZipNewInfo(QDir(working).relativeFilePath(path)));
            out.write(in.readAll());
            out.close();
        }
        zip.close();
    }
    state.counters["bytes"] = double(QFile(target).size());
}

void Open(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        Projects()->CreateProject(QString());
        QelProject *project = Projects()->GetActiveProject();
        state.ResumeTiming();
        const QelProjectFileResult opened = Projects()->OpenProject(*project, ArchivePath());
        if (!opened.ok)
            state.SkipWithError(opened.message.toUtf8().constData());
        state.PauseTiming();
        Projects()->CloseProject(project->projectName, false);
        state.ResumeTiming();
    }
}

void OpenFloor(benchmark::State &state)
{
    for (auto _ : state) {
        QuaZip zip(ArchivePath());
        zip.open(QuaZip::mdUnzip);
        for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
            QuaZipFile member(&zip);
            member.open(QIODevice::ReadOnly);
            const QByteArray bytes = member.readAll();
            if (zip.getCurrentFileName().endsWith(QLatin1String(".xml"))) {
                QDomDocument document;
                document.setContent(bytes);
                benchmark::DoNotOptimize(document);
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
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    folder = &dir;
    AnswerMessages();
    BuildDesign();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    QelProjectManager::DeleteInstance();
    return 0;
}
