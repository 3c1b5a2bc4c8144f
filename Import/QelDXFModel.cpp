#include "Import/QelDXFModel.h"

#include "Application/QelLogWriter.h"
#include "Application/QelLookupTable.h"
#include "Application/QelVenueLimiter.h"
#include "Graphics/QelActor.h"
#include "Import/QelDXF.h"
#include "Import/QelDXFLayerBlockList.h"
#include "Import/QelDXFVTKRenderer.h"
#include "Import/QelDrawingActors.h"
#include "Layers/QelLayer.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"

#include <QElapsedTimer>

#include <vtkMapper.h>
#include <vtkNew.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkProperty.h>
#include <vtkSmartPointer.h>
#include <vtkTransform.h>

#include <cstdio>

namespace {

const char *const LOOKUP_TABLE = "dxfLookupTable";

// Drawings lie in the horizontal plane unless the active project was
// imported onto the vertical one.
bool PlaneView()
{
    QelProjectManager *projects = QelProjectManager::GetCurrentInstance();
    const QelProject *project = projects ? projects->GetActiveProject() : nullptr;
    return !project || project->getIsPlaneView();
}

void MapColourNumbers(vtkMapper *mapper, vtkScalarsToColors *colours)
{
    mapper->SetColorModeToMapScalars();
    mapper->SetScalarRange(0, 255);
    mapper->SetLookupTable(colours);
}

} // namespace

QelDXFModel::QelDXFModel(const QString &filePath)
    : filePath(filePath), layerBlockList(new QelDXFLayerBlockList),
      renderer(new QelDXFVTKRenderer(*layerBlockList)), reader(new QelDXF)
{
    QelDrawingActors::Views views = {&viewPort1Actors, &viewPort2Actors, &viewPort3Actors, &viewPort4Actors};
    built.reset(new QelDrawingActors(views));
    reader->SetVtkRenderer(renderer.get());
    objectType = QEL_DXF_MODEL;
    QelLookupTable::GetInstance()->BuildLookupTable(LOOKUP_TABLE, 256, false);
}

QelDXFModel::~QelDXFModel()
{
    // The views' lists hold references of their own, which the base object
    // releases; the built actors' record and the renderer release theirs.
    built.reset();
    ReleaseIndividualActors();
    layerList.clear();
    // The reader hands records to the renderer, and the renderer owns what
    // the layer and insert list refer to: reader first, list last.
    reader.reset();
    renderer.reset();
    layerBlockList.reset();
}

bool QelDXFModel::Initialize()
{
    QelLogWriter *log = QelLogWriter::GetWriter();
    QElapsedTimer timer;
    timer.start();
    log->WriteLog(QEL_LOG_GENERAL, QStringLiteral("Started reading DXF file"));
    lastError.clear();
    ReleaseIndividualActors();
    individualActorsPending = false;
    renderer->SetConversionFactor(GetConversionFactor());
    if (!reader->ReadDxfFile(filePath)) {
        std::fprintf(stderr, "%s could not be opened.\n", qPrintable(filePath));
        lastError = reader->GetLastError();
        log->WriteLog(QEL_LOG_ERROR, lastError);
        return false;
    }
    // Nothing draws or picks them in a view: they are made when asked for.
    individualActorsPending = true;
    individualPickable = true;
    log->WriteLog(QEL_LOG_GENERAL, QStringLiteral("Completed reading DXF file. Time elapsed to read is %1 seconds")
                                       .arg(timer.elapsed() / 1000));
    return true;
}

std::vector<QelActor *> *QelDXFModel::getIndividualActorList()
{
    if (individualActorsPending)
        UpdateIndividualActorList();
    return &individualActors;
}

void QelDXFModel::UpdateIndividualActorList()
{
    ReleaseIndividualActors();
    individualActorsPending = false;
    // One mapper and actor per piece, made at once.
    individualActors.reserve(renderer->GetIndividualCount());
    for (vtkPolyData *data : renderer->getIndividualDXFList()) {
        if (!data)
            continue;
        vtkNew<vtkPolyDataMapper> mapper;
        mapper->SetInputData(data);
        QelActor *actor = QelActor::New();
        actor->SetMapper(mapper);
        actor->SetOwner(this);
        vtkNew<vtkTransform> identity;
        actor->SetUserTransform(identity);
        actor->GetProperty()->SetRepresentationToWireframe();
        actor->SetPickable(individualPickable);
        individualActors.push_back(actor);
    }
}

void QelDXFModel::SetIndividualPickable(bool pickable)
{
    individualPickable = pickable;
    for (QelActor *actor : individualActors)
        actor->SetPickable(pickable);
}

void QelDXFModel::ReleaseIndividualActors()
{
    for (QelActor *actor : individualActors)
        actor->Delete();
    individualActors.clear();
}

bool QelDXFModel::LayerShown(const std::string &layerName) const
{
    const auto found = layerList.find(layerName);
    return found == layerList.end() || found->second.visible;
}

void QelDXFModel::Update(std::vector<vtkRenderWindowInteractor *>, bool)
{
    if (IsRendered())
        return;
    built->Release();

    double limits[6];
    QelVenueLimiter::GetLimiterInstance()->GetUserDefinedLimits(limits);
    // Outside plane view the drawing's XY plane becomes the XZ plane.
    vtkNew<vtkTransform> turn;
    turn->RotateX(90.0);
    vtkTransform *turning = PlaneView() ? nullptr : turn.Get();
    vtkScalarsToColors *colours = QelLookupTable::GetInstance()->GetLookupTable(LOOKUP_TABLE);
    const bool projectLayerShown = !GetLayer() || GetLayer()->visible;

    for (const auto &layer : layerBlockList->layers) {
        built->AddLayer(layer.first);
        const bool shown = LayerShown(layer.first) && projectLayerShown;
        for (const auto &entry : layer.second.entries) {
            if (!entry.second)
                continue;
            QelActor *actor = QelDrawingActors::NewClippedActor(entry.second, limits, turning, entry.first, this);
            MapColourNumbers(actor->GetMapper(), colours);
            actor->SetVisibility(shown);
            // Arcs and placed block inserts take no picks, as insert actors take none.
            actor->SetPickable(entry.first != "ARCS" && entry.first != "INSERT");
            built->Place(actor, layer.first, false, false);
        }
    }

    // Block inserts keep their own placement, unclipped, and are never
    // picked; outside plane view they turn with the drawing. The renderer
    // keeps its reference to each.
    for (const auto &layer : layerBlockList->insertActors) {
        const bool shown = LayerShown(layer.first) && projectLayerShown;
        for (QelActor *actor : layer.second) {
            vtkMapper *mapper = actor ? actor->GetMapper() : nullptr;
            if (!mapper)
                continue;
            MapColourNumbers(mapper, colours);
            actor->GetProperty()->SetRepresentationToWireframe();
            actor->SetVisibility(shown);
            actor->SetPickable(false);
            actor->SetOwner(this);
            actor->SetUserTransform(turning);
            actor->Register(nullptr);
            built->Place(actor, layer.first, true, true);
        }
    }
    SetRendered(true);
}

void QelDXFModel::ToggleDXFLayer(const bool &state, const bool &parentState, const std::string &layerName,
                                 const bool &isLock)
{
    const bool all = layerName == "ALL";
    if (all) {
        built->ApplyToAll(state, isLock);
    } else {
        // The state is the drawing layer's even before its actors are built.
        auto entry = layerList.find(layerName);
        if (entry != layerList.end())
            (isLock ? entry->second.locked : entry->second.visible) = state;
        built->ApplyToLayer(layerName, isLock ? state || parentState : state && parentState, isLock);
    }
    // What is drawn one by one takes picks as the toggled layer allows.
    SetIndividualPickable(isLock ? !(state || (!all && parentState)) : state && (all || parentState));
}

void QelDXFModel::SetVisible(const bool &visible)
{
    isVisible = visible;
    built->Show(visible, [this](const std::string &layerName) { return LayerShown(layerName); });
    SetIndividualPickable(visible);
}

void QelDXFModel::Lock(const bool &locked)
{
    built->Lock(locked, [this](const std::string &layerName) {
        const auto state = layerList.find(layerName);
        return state != layerList.end() && state->second.locked;
    });
    SetIndividualPickable(!locked);
}

bool QelDXFModel::GetBounds(double *bounds)
{
    if (!renderer)
        return false;
    QelDrawingActors::Bounds(viewPort1Actors, bounds);
    return true;
}

bool QelDXFModel::GetDrawingBounds(double *bounds)
{
    if (!renderer)
        return false;
    // Every entry of every layer as the first view would show it without the
    // venue's clip: turned as the drawing turns outside plane view.
    vtkNew<vtkTransform> turn;
    turn->RotateX(90.0);
    vtkTransform *turning = PlaneView() ? nullptr : turn.Get();
    std::vector<vtkSmartPointer<vtkActor>> held;
    std::vector<vtkActor *> whole;
    for (const auto &layer : layerBlockList->layers) {
        for (const auto &entry : layer.second.entries) {
            if (!entry.second)
                continue;
            vtkNew<vtkPolyDataMapper> mapper;
            mapper->SetInputData(entry.second);
            auto actor = vtkSmartPointer<vtkActor>::New();
            actor->SetMapper(mapper);
            actor->SetUserTransform(turning);
            held.push_back(actor);
            whole.push_back(actor);
        }
    }
    for (const auto &layer : layerBlockList->insertActors) {
        for (QelActor *actor : layer.second) {
            if (!actor)
                continue;
            // An insert placed by its own matrix, turned after it as Update turns it.
            auto placed = vtkSmartPointer<vtkActor>::New();
            placed->SetMapper(actor->GetMapper());
            placed->SetOrigin(actor->GetOrigin());
            placed->SetPosition(actor->GetPosition());
            placed->SetOrientation(actor->GetOrientation());
            placed->SetScale(actor->GetScale());
            placed->SetUserTransform(turning);
            held.push_back(placed);
            whole.push_back(placed);
        }
    }
    QelDrawingActors::Bounds(whole, bounds);
    return true;
}

void QelDXFModel::SetCurrentUnits(const int &units)
{
    if (renderer)
        renderer->SetDXFUnits(units);
}

bool QelDXFModel::GetUnsupportedEntityPresent() const
{
    return reader && reader->GetUnSupportedEntityFound();
}

QStringList QelDXFModel::GetImportWarnings() const
{
    return reader ? reader->GetWarnings() : QStringList();
}

QelDXFLayerList *QelDXFModel::GetDXFLayerList()
{
    if (layerList.empty()) {
        for (const auto &layer : layerBlockList->layers) {
            QelDXFLayerAttributes &entry = layerList[layer.first];
            entry.visible = layer.second.on;
            entry.locked = false;
            entry.colourCode = layer.second.colourNumber;
        }
    }
    return &layerList;
}

std::vector<QelActor *> QelDXFModel::GetLayerActors(const std::string &layerName) const
{
    return built->LayerActors(layerName);
}
