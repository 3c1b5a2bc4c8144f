#include "Interfaces/QelRenderer.h"

#include "Application/QelLogWriter.h"
#include "Application/QelVenueLimiter.h"
#include "Graphics/QelActor.h"
#include "Graphics/QelCameraObject.h"
#include "Graphics/QelObject.h"
#include "Graphics/QelViewManager.h"
#include "Interfaces/QelModelSpaceView.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "Project/QelProject.h"

#include <vtkActor.h>
#include <vtkRenderWindowInteractor.h>

#include <cfloat>

QelRenderer *QelRenderer::instance = nullptr;

namespace {

// The first layer in order, found without the manager's stored cursor.
QelLayer *FirstLayer(QelLayerManager *layers)
{
    if (!layers)
        return nullptr;
    const std::vector<QelLayer *> list = layers->GetLayerList();
    return list.empty() ? nullptr : list.front();
}

QelLayer *NextLayer(QelLayerManager *layers, const QelLayer *layer)
{
    return layers->GetLayerNextToGivenLayer(layer->GetOrderNumber());
}

// One object of the manager's insertion list that stands on a layer: its
// identity, and whether it was already drawn and is the layer's own (by the
// layer's address, not only its name) when the list was taken.
struct InsertedEntry
{
    QString id;
    bool drawnHere = false;
};

// The layer's objects in the order they were inserted, as
// QelLayer::GetInsertionObjectIDList lists them (an object whose layer bears
// the layer's name), with what the walk needs to pass drawn ones by; from
// the entry of that place in the list on.
std::vector<InsertedEntry> InsertedOnLayer(const QList<QelObject *> &inserted, QelLayer *layer, int from)
{
    std::vector<InsertedEntry> entries;
    if (from >= inserted.size())
        return entries;
    entries.reserve(size_t(inserted.size() - from));
    const std::string name = layer->GetLayerName();
    for (int at = from; at < inserted.size(); ++at) {
        QelObject *object = inserted.at(at);
        QelLayer *owner = object ? object->GetLayer() : nullptr;
        if (!owner || (owner != layer && owner->GetLayerName() != name))
            continue;
        const QString id = object->GetObjectGUID();
        // The layer keys each object it holds by the object's identity
        // (QelLayer::InsertObject), so the lookup below finds this object.
        const bool drawnHere = owner == layer && object->IsRendered();
        entries.push_back({id, drawnHere});
    }
    return entries;
}

// The place of the first entry from that place on that is not a drawn object
// on a layer: the walks of a rebuild pass the entries before it by, as they
// pass every drawn object of its own layer (layer names are unique, so no
// other layer holds it by its name). An imported drawing ends the run: the
// project marks it not drawn from outside, to have it drawn again.
int DrawnLeadFrom(const QList<QelObject *> &inserted, int from)
{
    int at = from;
    while (at < inserted.size()) {
        QelObject *object = inserted.at(at);
        if (!object || !object->GetLayer() || !object->IsRendered() ||
            object->GetPrimitiveType() == QEL_DXF_MODEL || object->GetPrimitiveType() == QEL_SKP_MODEL)
            break;
        ++at;
    }
    return at;
}

std::vector<vtkActor *> ActorList(QelObject *object, int view)
{
    switch (view) {
    case 0: return object->GetViewPort1ActorList();
    case 1: return object->GetViewPort2ActorList();
    case 2: return object->GetViewPort3ActorList();
    case 3: return object->GetViewPort4ActorList();
    default: return {};
    }
}

bool HasListeningSurface(QelObject *object)
{
    return object->GetPrimitiveType() == QEL_SYSTEM_OBJECT || object->ContainsPrediction();
}

// The objects' actors and text actors out of the views as ShowObject takes
// one object's out, each view in one pass: taken out one by one, in the
// layers' order rather than the views', every removal walked the view's
// lists, and clearing a large project cost its size squared.
void HideObjects(const std::vector<QelObject *> &objects, const QList<QelModelSpaceView *> &views)
{
    for (int view = 0; view < views.size(); ++view) {
        QelModelSpaceView *canvas = views.at(view);
        if (!canvas)
            continue;
        std::vector<vtkActor *> actors;
        std::vector<vtkProp *> texts;
        for (QelObject *object : objects) {
            if (view < 4) {
                for (vtkActor *actor : ActorList(object, view)) {
                    if (actor)
                        actors.push_back(actor);
                }
            }
            const std::vector<vtkProp *> labels = object->GetTextActorList();
            if (labels.size() == static_cast<size_t>(views.size()) && labels[static_cast<size_t>(view)])
                texts.push_back(labels[static_cast<size_t>(view)]);
        }
        canvas->RemoveActors(actors, texts);
    }
}

} // namespace

QelRenderer *QelRenderer::GetRendererInstance()
{
    if (!instance)
        instance = new QelRenderer;
    return instance;
}

void QelRenderer::DeleteRendererInstance()
{
    delete instance;
    instance = nullptr;
}

QelLayer *QelRenderer::LayerHolding(QelLayerManager *layers, const QString &id)
{
    for (QelLayer *layer = FirstLayer(layers); layer; layer = NextLayer(layers, layer)) {
        if (layer->GetObjectWithId(id))
            return layer;
    }
    return nullptr;
}

void QelRenderer::UpdateActorInRenderWindow(bool add, const std::vector<vtkActor *> &actors, QelModelSpaceView *view,
                                            bool skipRender)
{
    if (!view)
        return;
    for (vtkActor *actor : actors) {
        if (!actor)
            continue;
        if (add)
            view->AddActor(actor, false, skipRender);
        else
            view->RemoveActor(actor);
    }
}

void QelRenderer::AddTextActor(bool add, const std::vector<vtkProp *> &textActors,
                               const QList<QelModelSpaceView *> &views)
{
    if (textActors.empty() || views.isEmpty() || textActors.size() != static_cast<size_t>(views.size()))
        return;
    for (int i = 0; i < views.size(); ++i) {
        QelModelSpaceView *view = views.at(i);
        if (!view)
            continue;
        if (add)
            view->AddVtkProp(textActors[static_cast<size_t>(i)]);
        else
            view->RemoveVtkProp(textActors[static_cast<size_t>(i)]);
    }
}

void QelRenderer::ShowObject(QelObject *object, bool show, const QList<QelModelSpaceView *> &views, bool skipRender)
{
    for (int view = 0; view < views.size() && view < 4; ++view)
        UpdateActorInRenderWindow(show, ActorList(object, view), views.at(view), skipRender);
    AddTextActor(show, object->GetTextActorList(), views);
}

bool QelRenderer::Render(QelProject *project, const QList<QelModelSpaceView *> &views, const bool &redrawRendered,
                         const bool &skipRender)
{
    if (!project || views.isEmpty())
        return false;
    std::vector<vtkRenderWindowInteractor *> interactors;
    for (QelModelSpaceView *view : views)
        interactors.push_back(view ? view->interactor() : nullptr);
    QelLayerManager *layers = project->layerManager;
    if (!layers)
        return true;
    // While a project is rebuilt from saved properties and drawn objects are
    // not redrawn, the walk passes every drawn object by (below); the leading
    // run of them found by the last such walk is not walked again, so that
    // each object read costs the same however many were read before it. Any
    // other walk starts the run afresh.
    const auto passesDrawn = [&] { return !redrawRendered && project->getIsObjCreatedFromSavedProp(); };
    if (!passesDrawn())
        layers->SetDrawnLead(0);
    for (QelLayer *layer = FirstLayer(layers); layer; layer = NextLayer(layers, layer)) {
        const bool layerVisible = layer->GetLayerVisibility();
        // Taken for each layer: drawing an object may insert others. A
        // rebuild ended by an object of an earlier layer walks the whole list.
        const int from = passesDrawn() ? layers->GetDrawnLead() : 0;
        for (const InsertedEntry &entry : InsertedOnLayer(layers->GetInsertionList(), layer, from)) {
            // A drawn object of its own layer is left as it is while a project
            // is rebuilt from saved properties and drawn objects are not
            // redrawn (the branch below does nothing to it then): the rebuild
            // renders once per object read, and looking every drawn object up
            // again made opening n objects cost n * n lookups.
            if (entry.drawnHere && !redrawRendered && project->getIsObjCreatedFromSavedProp())
                continue;
            const QString &id = entry.id;
            QelObject *object = layer->GetObjectWithId(id);
            if (!object)
                continue;
            // Read each time: building an object may end a rebuild from saved properties.
            const bool rebuilding = project->getIsObjCreatedFromSavedProp();
            if (object->IsRendered()) {
                if (redrawRendered) {
                    if (!object->IsGrouped()) {
                        double bounds[6] = {DBL_MAX, -DBL_MAX, DBL_MAX, -DBL_MAX, DBL_MAX, -DBL_MAX};
                        object->CalculateBoundingBox(bounds);
                        if (QelVenueLimiter::GetLimiterInstance()->IsValidBounds(bounds) && object->IsVisible())
                            object->SetVisible(layerVisible);
                    }
                    // A group member is drawn by its group. The views are
                    // drawn once after the walk (the canvas manager refreshes
                    // them); drawing them for every actor put back made a
                    // redraw of n objects cost n whole renders.
                    ShowObject(object, !object->IsGrouped() && !object->IsHidden(), views, true);
                }
                if (!rebuilding && object->IsVisible())
                    object->SetVisible(layerVisible);
                continue;
            }
            if (object->IsInteractive()) {
                object->Update(interactors, false);
                object->UpdateTextActors();
            } else {
                object->Update({}, false);
            }
            // While a project is rebuilt from saved properties the object keeps
            // the visibility its reader gave it: the saved state is the reader's
            // to restore, and hiding it here would lose it (a reopened and saved
            // project would come back with its systems hidden).
            if (!object->IsGrouped() && !rebuilding)
                object->SetVisible(layerVisible);
            // A rebuild from saved properties draws the views once, when it
            // ends; drawing them for each object read made opening a project
            // of n objects cost n renders of the whole scene in every view.
            ShowObject(object, !object->IsGrouped() && !object->IsHidden(), views,
                       skipRender || project->getIsObjCreatedFromSavedProp());
        }
    }
    // The objects the walk drew may lengthen the run.
    layers->SetDrawnLead(passesDrawn() ? DrawnLeadFrom(layers->GetInsertionList(), layers->GetDrawnLead()) : 0);
    return true;
}

bool QelRenderer::Clear(QelProject *project, const QList<QelModelSpaceView *> &views, const bool &pickedOnly,
                        const bool &deleteListeningSurfaces)
{
    if (!project || views.contains(nullptr))
        return false;
    QelLayerManager *layers = project->layerManager;
    std::vector<QelObject *> objects;
    if (pickedOnly) {
        for (const QString &id : project->getPickedIdList()) {
            QelLayer *layer = LayerHolding(layers, id);
            if (!layer || layer->IsLocked())
                continue;
            if (QelObject *object = layer->GetObjectWithId(id))
                objects.push_back(object);
        }
    } else {
        for (QelLayer *layer = FirstLayer(layers); layer; layer = NextLayer(layers, layer)) {
            for (const QString &id : layer->GetObjectIDList()) {
                if (QelObject *object = layer->GetObjectWithId(id))
                    objects.push_back(object);
            }
        }
    }
    HideObjects(objects, views);
    if (!pickedOnly && deleteListeningSurfaces) {
        for (QelObject *object : objects) {
            for (int face = 0; face < object->GetNumberOfFaces(); ++face) {
                object->DeleteListeningSurface(face, false, true);
                object->DeleteListeningSurface(face, true, true);
            }
        }
    }
    if (project->viewManager) {
        for (QelCameraObject *camera : project->viewManager->getViewpointsList())
            RemoveViewPoint(camera, views);
    }
    return true;
}

bool QelRenderer::ClearByIds(QelProject *project, const QList<QelModelSpaceView *> &views,
                             const std::vector<QString> &ids, bool &predictionAffected)
{
    if (!project) {
        QelLogWriter::GetWriter()->WriteLog(QEL_LOG_ERROR, QStringLiteral("ERROR: Project file might be corrupted"));
        return false;
    }
    if (views.contains(nullptr)) {
        QelLogWriter::GetWriter()->WriteLog(QEL_LOG_ERROR,
                                            QStringLiteral("ERROR: One of the render window is not initialized"));
        return false;
    }
    std::vector<QelObject *> objects;
    for (const QString &id : ids) {
        QelLayer *layer = LayerHolding(project->layerManager, id);
        if (!layer || layer->IsLocked())
            continue;
        QelObject *object = layer->GetObjectWithId(id);
        if (!object)
            continue;
        objects.push_back(object);
        if (HasListeningSurface(object))
            predictionAffected = true;
    }
    HideObjects(objects, views);
    return true;
}

namespace {

// Marker actor i to (from) view i, only when there is one actor per view.
void PairMarker(QelCameraObject *camera, const QList<QelModelSpaceView *> &views, bool add)
{
    if (!camera)
        return;
    const QList<vtkActor *> actors = camera->GetCameraActorList();
    if (actors.isEmpty() || actors.size() != views.size())
        return;
    for (int i = 0; i < views.size(); ++i) {
        if (!views.at(i) || !actors.at(i))
            continue;
        if (add)
            views.at(i)->AddActor(actors.at(i), false, false);
        else
            views.at(i)->RemoveActor(actors.at(i));
    }
}

} // namespace

void QelRenderer::AddViewPoint(QelCameraObject *camera, const QList<QelModelSpaceView *> &views)
{
    PairMarker(camera, views, true);
}

void QelRenderer::RemoveViewPoint(QelCameraObject *camera, const QList<QelModelSpaceView *> &views)
{
    PairMarker(camera, views, false);
}

void QelRenderer::RestoreViewPoints(QelProject *project, const QList<QelModelSpaceView *> &views)
{
    if (!project || !project->viewManager)
        return;
    for (QelCameraObject *camera : project->viewManager->getViewpointsList())
        AddViewPoint(camera, views);
}

void QelRenderer::AddListeningSurfaceActor(QelActor *actor, QelModelSpaceView *view)
{
    if (actor && view)
        view->AddActor(actor, false, false);
}

void QelRenderer::RemoveListeningSurfaceActor(QelActor *actor, QelModelSpaceView *view)
{
    if (actor && view)
        view->RemoveActor(actor);
}

namespace {

// The drawing walk uses the manager's stored cursor: only the first layer
// holding a drawing of the kind is handled.
QelObject *FirstDrawing(QelLayerManager *layers, bool sketchUp)
{
    if (!layers)
        return nullptr;
    for (QelLayer *layer = layers->GetFirstLayer(); layer; layer = layers->GetNextLayer()) {
        if (sketchUp ? layer->HasSKPModel() : layer->HasDXFModel())
            return sketchUp ? layer->GetSKPObject() : layer->GetDXFObject();
    }
    return nullptr;
}

} // namespace

void QelRenderer::RebuildFirstDrawing(QelProject *project, const QList<QelModelSpaceView *> &views, bool sketchUp,
                                      bool skipRender)
{
    if (!project || views.isEmpty())
        return;
    QelObject *drawing = FirstDrawing(project->layerManager, sketchUp);
    if (!drawing)
        return;
    for (int view = 0; view < views.size() && view < 4; ++view)
        UpdateActorInRenderWindow(false, ActorList(drawing, view), views.at(view), false);
    // Rebuilt from the sublayers' current state.
    drawing->ClearActorList();
    drawing->SetRendered(false);
    drawing->Update({}, false);
    for (int view = 0; view < views.size() && view < 4; ++view)
        UpdateActorInRenderWindow(true, ActorList(drawing, view), views.at(view), skipRender);
}

void QelRenderer::UpdateDXFModelVisibility(QelProject *project, const QList<QelModelSpaceView *> &views,
                                           const bool &skipRender)
{
    RebuildFirstDrawing(project, views, false, skipRender);
}

void QelRenderer::UpdateSKPModelVisibility(QelProject *project, const QList<QelModelSpaceView *> &views)
{
    RebuildFirstDrawing(project, views, true, false);
}
