/*
 * Ties a SketchUp reader and its renderer to one scene object and keeps two records by layer name:
 * the layer map with the geometry, and the layer list with the state that can be changed later.
 * Initialize fills the map, GetSKPLayerList copies names, visibility and colours from it into the
 * list, and Update joins both into actors. ToggleSKPLayer then changes the list and the built
 * actors together. The list has to be requested before Update, or the layers are drawn in black
 * instead of their own colours.
 */
#include "Import/QelSKPModel.h"

#include "Application/QelLogWriter.h"
#include "Application/QelVenueLimiter.h"
#include "Graphics/QelActor.h"
#include "Import/QelDrawingActors.h"
#include "Import/QelSKPParser.h"
#include "Import/QelSKPVTKRenderer.h"
#include "Layers/QelLayer.h"

#include <QElapsedTimer>

#include <vtkNew.h>
#include <vtkProperty.h>

#include <cstdio>

namespace {

QelSKPModel::Maker &maker()
{
    // Empty until ReplaceMaker sets it, and an empty function tests false, which sends Make to the
    // plain constructor.
    static QelSKPModel::Maker replaced;
    return replaced;
}

} // namespace

QelSKPModel *QelSKPModel::Make(const QString &filePath)
{
    return maker() ? maker()(filePath) : new QelSKPModel(filePath);
}

void QelSKPModel::ReplaceMaker(Maker replacement)
{
    maker() = std::move(replacement);
}

QelSKPModel::QelSKPModel(const QString &filePath)
    : filePath(filePath), renderer(new QelSKPVTKRenderer(layerMap)), parser(new QelSKPParser)
{
    QelDrawingActors::Views views = {&viewPort1Actors, &viewPort2Actors, &viewPort3Actors, &viewPort4Actors};
    built.reset(new QelDrawingActors(views));
    parser->SetVTKRendererForSKPModel(renderer.get());
    objectType = QEL_SKP_MODEL;
}

QelSKPModel::~QelSKPModel()
{
    // As the DXF drawing: the views' references go with the base object.
    built.reset();
    layerList.clear();
    // The parser holds a plain pointer to the renderer, so it goes first. The renderer's
    // destructor then frees the poly data and clears layerMap, which must still exist at that
    // point.
    parser.reset();
    renderer.reset();
}

void QelSKPModel::SetInterface(QelSKPInterface *binding)
{
    parser->SetInterface(binding);
}

// Points are scaled as they are added, so only a call before Initialize affects the model's
// geometry.
void QelSKPModel::UpdateCurrentUnit()
{
    if (renderer)
        renderer->UpdateConversionFactor();
}

bool QelSKPModel::Initialize()
{
    QelLogWriter *log = QelLogWriter::GetWriter();
    QElapsedTimer timer;
    timer.start();
    log->WriteLog(QEL_LOG_GENERAL, QStringLiteral("Started reading SKP file"));
    lastError.clear();
    // Tested apart from ReadFile, which also returns false without a library and would hide which
    // of the two reasons applies.
    if (!parser->GetInterface()) {
        lastError = QStringLiteral("SketchUp import is not available on this platform");
    } else if (!parser->ReadFile(filePath)) {
        lastError = QStringLiteral("The SketchUp model could not be opened");
    }
    if (!lastError.isEmpty()) {
        std::fprintf(stderr, "%s could not be opened.\n", qPrintable(filePath));
        log->WriteLog(QEL_LOG_ERROR, lastError + QStringLiteral(": ") + filePath);
        return false;
    }
    // Whole seconds: 2900 ms is logged as 2.
    log->WriteLog(QEL_LOG_GENERAL, QStringLiteral("Completed reading SKP file. Time elapsed to read is %1 seconds")
                                       .arg(timer.elapsed() / 1000));
    return true;
}

bool QelSKPModel::LayerShown(const std::string &layerName) const
{
    const auto found = layerList.find(layerName);
    return found == layerList.end() || found->second.visible;
}

void QelSKPModel::Update(std::vector<vtkRenderWindowInteractor *>, bool)
{
    if (IsRendered() || layerMap.empty())
        return;
    built->Release();

    double limits[6];
    QelVenueLimiter::GetLimiterInstance()->GetUserDefinedLimits(limits);
    const bool projectLayerShown = !GetLayer() || GetLayer()->visible;

    for (const auto &layer : layerMap) {
        built->AddLayer(layer.first);
        // A layer the list lacks is drawn, in black.
        const auto listed = layerList.find(layer.first);
        // The layer's own state and the project layer's must both be on; a model in no project
        // layer counts as being in a shown one.
        const bool shown = (listed == layerList.end() || listed->second.visible) && projectLayerShown;
        const int rgb[3] = {listed == layerList.end() ? 0 : listed->second.red,
                            listed == layerList.end() ? 0 : listed->second.green,
                            listed == layerList.end() ? 0 : listed->second.blue};
        for (const auto &entry : layer.second.entries) {
            if (!entry.second)
                continue;
            QelActor *actor = QelDrawingActors::NewClippedActor(entry.second, limits, nullptr, entry.first, this);
            actor->SetVisibility(shown);
            actor->GetProperty()->SetColor(rgb[0] / 255.0, rgb[1] / 255.0, rgb[2] / 255.0);
            built->Place(actor, layer.first, false, false);
        }
    }
    SetRendered(true);
}

// "ALL" reaches the actors only and leaves the list as it was. For a single layer the list stores
// its own state without the parent's, so that state survives a change of the parent.
void QelSKPModel::ToggleSKPLayer(const bool &state, const bool &parentState, const std::string &layerName,
                                 const bool &isLock)
{
    if (layerName == "ALL") {
        built->ApplyToAll(state, isLock);
        return;
    }
    auto entry = layerList.find(layerName);
    if (entry != layerList.end())
        (isLock ? entry->second.locked : entry->second.visible) = state;
    // A lock on either level locks, while visibility needs both. With state true and parentState
    // false, the layer becomes locked if isLock is set, and hidden if it is not.
    built->ApplyToLayer(layerName, isLock ? state || parentState : state && parentState, isLock);
}

void QelSKPModel::SetVisible(const bool &visible)
{
    isVisible = visible;
    built->Show(visible, [this](const std::string &layerName) { return LayerShown(layerName); });
}

void QelSKPModel::Lock(const bool &locked)
{
    // A layer missing from the list counts as unlocked here, whereas LayerShown counts it as
    // visible.
    built->Lock(locked, [this](const std::string &layerName) {
        const auto state = layerList.find(layerName);
        return state != layerList.end() && state->second.locked;
    });
}

bool QelSKPModel::GetBounds(double *bounds)
{
    if (!renderer)
        return false;
    QelDrawingActors::Bounds(viewPort1Actors, bounds);
    // True does not promise usable bounds: with nothing shown, the minimum is still above the
    // maximum.
    return true;
}

QelSKPLayerList *QelSKPModel::GetSKPLayerList()
{
    // Emptiness marks a list not yet filled. A request before the model is read leaves it empty
    // and the next one tries again; once filled, it is not overwritten, so toggled states are
    // kept.
    if (layerList.empty()) {
        for (const auto &layer : layerMap) {
            QelSKPLayerAttributes &entry = layerList[layer.first];
            entry.visible = layer.second.visible;
            entry.locked = false;
            entry.red = layer.second.colour[0];
            entry.green = layer.second.colour[1];
            entry.blue = layer.second.colour[2];
        }
    }
    return &layerList;
}

std::vector<QelActor *> QelSKPModel::GetLayerActors(const std::string &layerName) const
{
    return built->LayerActors(layerName);
}
