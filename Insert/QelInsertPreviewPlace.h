// The preview view the Insert Loudspeaker window's pages borrow: one view
// for every page, so a page that shows its preview first takes the view
// into its own layout (from whichever page held it) and empties its scene;
// then it puts its preview's actors in and colours them with the layer.
// Beside that, the steps every page's preview takes alike: its record's
// anchor, copies of the elements, the markers, a frame, the centre-line
// switch, the zoom and the removal of the preview object.
#pragma once

#include "Graphics/QelActor.h"
#include "Graphics/QelObject.h"
#include "Graphics/QelViewManager.h"
#include "Insert/QelInsertCommitSteps.h"
#include "Interfaces/QelModelSpaceView.h"
#include "MainWindow/QelCanvasManager.h"
#include "Layers/QelLayer.h"
#include "Layers/QelLayerManager.h"
#include "Project/QelGridLimits.h"
#include "Project/QelProject.h"
#include "Project/QelProjectSettings.h"
#include "Project/QelProjectManager.h"
#include "Systems/QelSystemLoudSpeakerAnchor.h"
#include "Systems/QelSystemLoudSpeakerArray.h"
#include "Systems/QelSystemLoudSpeakerElement.h"
#include "Systems/QelSystemObject.h"

#include <QComboBox>
#include <QLayout>
#include <QWidget>

#include <vtkActor.h>
#include <vtkCamera.h>
#include <vtkProperty.h>
#include <vtkRenderer.h>
#include <vtkTransform.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <functional>
#include <vector>

inline void PlaceInsertPreviewView(QelModelSpaceView *view, QLayout *layout)
{
    if (!view || !layout)
        return;
    if (layout->indexOf(view) < 0) {
        if (QWidget *holder = view->parentWidget()) {
            if (holder->layout())
                holder->layout()->removeWidget(view);
        }
        layout->addWidget(view);
    }
    if (vtkRenderer *renderer = view->GetCurrentRenderer())
        renderer->RemoveAllViewProps();
}

// One frame for everything a change asks of the preview, once control is
// back in the event loop; while the window is hidden (an opening before it
// shows, a close) the view draws as it is shown again.
inline void RequestInsertPreviewFrame(QelModelSpaceView *view)
{
    if (view)
        view->RequestRender();
}

// The anchor of the preview object's record; null without either.
inline QelSystemLoudSpeakerAnchor *InsertPreviewAnchor(QelSystemObject *preview)
{
    QelSystemLoudSpeakerArray *record = preview ? preview->GetLsArray() : nullptr;
    return record ? record->getAnchor() : nullptr;
}

// A preview object, its record and the record's anchor; all null unless the
// preview has an anchored record.
struct QelInsertPreviewParts
{
    QelSystemObject *preview = nullptr;
    QelSystemLoudSpeakerAnchor *anchor = nullptr;
    QelSystemLoudSpeakerArray *record = nullptr;
};
inline QelInsertPreviewParts InsertPreviewParts(QelSystemObject *preview)
{
    QelSystemLoudSpeakerAnchor *anchor = InsertPreviewAnchor(preview);
    if (!anchor)
        return {};
    return {preview, anchor, preview->GetLsArray()};
}

// A point of the preview's own frame in the world, through the preview's
// transform (the point itself without one).
inline void InsertPreviewWorldPoint(QelSystemObject *preview, const double local[3], double world[3])
{
    for (int axis = 0; axis < 3; ++axis)
        world[axis] = local[axis];
    if (vtkTransform *transform = preview ? preview->GetTransform() : nullptr) {
        transform->Update();
        QelObject::GetTransformedPoint(transform->GetMatrix(), local, world);
    }
}

// Element records of the preview's own (copies), so that a rebuild of the
// preview never leaves a snapshot with freed records.
inline QList<QelSystemLoudSpeakerElement *> InsertPreviewCopies(const QList<QelSystemLoudSpeakerElement *> &elements)
{
    QList<QelSystemLoudSpeakerElement *> copies;
    for (const QelSystemLoudSpeakerElement *element : elements) {
        if (element)
            copies << element->GetDuplicate();
    }
    return copies;
}

// A snapshot's elements as the project builds a preview from them: the
// models, the splays as values (InsertCommitSplay) and the centre lines.
inline void InsertPreviewLists(const QList<QelSystemLoudSpeakerElement *> &elements, QStringList &models,
                               QList<double> &splays, QList<bool> &centreLines)
{
    for (const QelSystemLoudSpeakerElement *element : elements) {
        models << element->getModel();
        centreLines << element->getIsCenterLine();
        splays << InsertCommitSplay(element->getSplayAngle());
    }
}

// The preview's speaker markers for the anchor point, within the project's
// grid height and with its centre-of-gravity extension.
inline void MarkInsertPreview(QelProject *project, QelSystemObject *preview, int anchorPoint)
{
    if (!project || !preview)
        return;
    const double zMin = project->gridLimits ? project->gridLimits->zMin : 0.0;
    const double zSize = project->gridLimits ? project->gridLimits->zLength : 0.0;
    const int extension = project->projectSettings ? project->projectSettings->cogExtentionSetting : 0;
    preview->UpdateSpeakerMarkers(zMin, zSize, QelCOGExtension(extension), anchorPoint);
}

// The record's centre line switched and the preview's centre lines with it,
// then a frame; false without a preview record.
inline bool ToggleInsertPreviewCentreLine(QelModelSpaceView *view, QelSystemObject *preview, bool checked)
{
    QelSystemLoudSpeakerAnchor *anchor = InsertPreviewAnchor(preview);
    if (!anchor)
        return false;
    anchor->setIsCenterLine(checked);
    preview->UpdateCenterLinesToggle();
    RequestInsertPreviewFrame(view);
    return true;
}

// The preview canvas reset to the preview's bounds (no fit of its own, see
// FitInsertPreviewView), then a frame.
inline void ZoomInsertPreviewToBounds(QelModelSpaceView *view, QelSystemObject *preview)
{
    if (!preview || !view)
        return;
    double bounds[6] = {DBL_MAX, -DBL_MAX, DBL_MAX, -DBL_MAX, DBL_MAX, -DBL_MAX};
    preview->CalculateBoundingBox(bounds);
    view->ResetPreviewCanvas(view->GetCurrentRenderer(), bounds, false, false);
    RequestInsertPreviewFrame(view);
}

// The canvas manager's preview view for a page that holds none yet, set to
// orbit and left without keys of its own. The holder is a plain or a
// guarded pointer to the view.
template <typename ViewHolder>
inline void BorrowInsertPreviewView(ViewHolder &view)
{
    if (view || !QelCanvasManager::Exists())
        return;
    QelModelSpaceView *borrowed = QelCanvasManager::GetCanvasManager(nullptr)->previewForFlownInsert;
    view = borrowed;
    if (borrowed) {
        borrowed->SetCurrentTool(QEL_TOOLS_ORBIT);
        borrowed->SetAcceptKeyPress(false);
    }
}

// The view taken into the page's layout and shown, and the preview's actors
// built for its interactor.
inline void BuildInsertPreviewInView(QelModelSpaceView *view, QLayout *layout, QelSystemObject *preview)
{
    if (!view || !preview)
        return;
    PlaceInsertPreviewView(view, layout);
    view->show();
    std::vector<vtkRenderWindowInteractor *> interactors;
    if (view->interactor())
        interactors.push_back(view->interactor());
    preview->Update(interactors, true);
}

// The object's own reference point set again, so that the actors' build
// keeps it where the record puts it.
inline void KeepInsertPreviewReference(QelSystemObject *preview)
{
    if (double *point = preview ? preview->GetReferencePoint(false) : nullptr) {
        double again[3] = {point[0], point[1], point[2]};
        preview->SetReferencePoint(again);
    }
}

// The preview's actors of the first viewport out of the view's scene.
inline void HideInsertPreviewActors(QelModelSpaceView *view, QelSystemObject *preview)
{
    if (!view || !preview)
        return;
    if (vtkRenderer *renderer = view->GetCurrentRenderer()) {
        for (vtkActor *actor : preview->GetViewPort1ActorList())
            renderer->RemoveActor(actor);
    }
}

// The preview's actors of the first viewport into the view's scene.
inline void ShowInsertPreviewActors(QelModelSpaceView *view, QelSystemObject *preview)
{
    if (!view || !preview)
        return;
    if (vtkRenderer *renderer = view->GetCurrentRenderer()) {
        for (vtkActor *actor : preview->GetViewPort1ActorList())
            renderer->AddActor(actor);
    }
}

// Whether the view's preview fit can place its camera as the project's
// first view: while a project is read (or before its views are listed) the
// canvas manager knows no view of it, and that fit leaves the camera alone.
inline bool InsertPreviewFirstViewKnown()
{
    QelProjectManager *projects = QelProjectManager::GetCurrentInstance();
    QelProject *project = projects ? projects->GetActiveProject() : nullptr;
    if (!project || !project->viewManager || !QelCanvasManager::Exists())
        return false;
    const QStringList &ids = QelCanvasManager::GetCanvasManager(nullptr)->viewIds;
    return !ids.isEmpty() && project->viewManager->GetViewportSettings(ids.first()) != nullptr;
}

// The view's camera fitted to the preview's shown actors (line actors
// aside), then a frame asked for (see QelModelSpaceView::RequestRender):
// the parallel camera of the project's first view zoomed to the box, or
// without that view a parallel camera looking at the front of the box from
// above and to the side. A preview with nothing shown leaves the camera as
// it is.
inline void FitInsertPreviewView(QelModelSpaceView *view, QelSystemObject *preview)
{
    vtkRenderer *renderer = view ? view->GetCurrentRenderer() : nullptr;
    if (!renderer || !preview)
        return;
    double bounds[6] = {DBL_MAX, -DBL_MAX, DBL_MAX, -DBL_MAX, DBL_MAX, -DBL_MAX};
    preview->CalculateBoundingBox(bounds);
    if (!(bounds[0] <= bounds[1] && bounds[2] <= bounds[3] && bounds[4] <= bounds[5]))
        return;
    if (InsertPreviewFirstViewKnown()) {
        view->ResetPreviewCanvas(renderer, bounds, false, false);
    } else if (vtkCamera *camera = renderer->GetActiveCamera()) {
        const double centre[3] = {(bounds[0] + bounds[1]) / 2.0, (bounds[2] + bounds[3]) / 2.0,
                                  (bounds[4] + bounds[5]) / 2.0};
        camera->ParallelProjectionOn();
        camera->SetFocalPoint(centre);
        camera->SetPosition(centre[0] + 1.0, centre[1] - 0.8, centre[2] + 0.6);
        camera->SetViewUp(0.0, 0.0, 1.0);
        renderer->ResetCamera(bounds);
        // The box's corners across and up the view, with a tenth to spare.
        camera->OrthogonalizeViewUp();
        double up[3], towards[3], across[3];
        camera->GetViewUp(up);
        camera->GetDirectionOfProjection(towards);
        across[0] = towards[1] * up[2] - towards[2] * up[1];
        across[1] = towards[2] * up[0] - towards[0] * up[2];
        across[2] = towards[0] * up[1] - towards[1] * up[0];
        double halfUp = 0.0, halfAcross = 0.0;
        for (int corner = 0; corner < 8; ++corner) {
            const double d[3] = {bounds[corner & 1] - centre[0], bounds[2 + ((corner >> 1) & 1)] - centre[1],
                                 bounds[4 + ((corner >> 2) & 1)] - centre[2]};
            halfUp = std::max(halfUp, std::fabs(d[0] * up[0] + d[1] * up[1] + d[2] * up[2]));
            halfAcross = std::max(halfAcross, std::fabs(d[0] * across[0] + d[1] * across[1] + d[2] * across[2]));
        }
        const int *size = renderer->GetSize();
        const double aspect = size[0] > 0 && size[1] > 0 ? double(size[0]) / size[1] : 1.0;
        const double scale = 1.1 * std::max(halfUp, halfAcross / aspect);
        if (scale > 0.0)
            camera->SetParallelScale(scale);
        renderer->ResetCameraClippingRange(bounds);
    }
    view->RequestRender();
}

// Every actor of the preview in the layer's colour, except the centre of
// gravity and cross lines; the centre lines are the page's own to redo.
inline void ColourInsertPreviewWithLayer(QelSystemObject *preview, const double *colour,
                                         const std::function<void()> &redoCentreLines)
{
    for (vtkActor *actor : preview->GetViewPort1ActorList()) {
        auto *own = dynamic_cast<QelActor *>(actor);
        if (!own)
            continue;
        const QString actorName = own->GetName();
        if (actorName == QLatin1String("centerLines")) {
            redoCentreLines();
        } else if (actorName != QLatin1String("COGLine") && actorName != QLatin1String("CrossLines")) {
            if (colour && own->GetProperty())
                own->GetProperty()->SetColor(colour[0], colour[1], colour[2]);
        }
    }
}

// The preview's centre line, reference-point markers and centre-of-gravity
// line as the project's settings show them, each also hidden with a hidden
// layer; the project's own centre-of-gravity switch follows its setting.
inline void ShowInsertPreviewMarkers(QelProject *project, QelSystemObject *preview)
{
    QelProjectSettings *settings = project ? project->projectSettings : nullptr;
    if (!settings)
        return;
    project->SetCogLineVisibility(settings->cogLineVisible);
    const bool layerVisible = !preview->GetLayer() || preview->GetLayer()->GetLayerVisibility();
    preview->ShowCenterLine(settings->centreLinesVisible);
    preview->SetLayerCenterlineVisibility(layerVisible);
    preview->ShowFOLMarker(settings->frontRPmarkerVisible);
    preview->SetLayerFOLMarkerVisibility(layerVisible);
    preview->ShowROLMarker(settings->rearRPmarkerVisible);
    preview->SetLayerROLMarkerVisibility(layerVisible);
    preview->ShowBaseMarker(settings->baseRPmarkerVisible);
    preview->SetLayerBaseMarkerVisibility(layerVisible);
    preview->ShowCOGLine(settings->cogLineVisible);
    preview->SetLayerCOGLineVisibility(layerVisible);
}

// The preview's actors out of the view, the kind's preview slot of the
// project emptied (clearSlot), the object deleted and a frame asked for.
inline void DropInsertPreview(QelModelSpaceView *view, QelSystemObject *preview, const std::function<void()> &clearSlot)
{
    if (!preview)
        return;
    HideInsertPreviewActors(view, preview);
    clearSlot();
    delete preview;
    RequestInsertPreviewFrame(view);
}

// The preview put on the layer the page's list names (found again by its
// identity) and coloured with it; the centre lines are the page's own to
// redo. False, with nothing changed, without a project, its layer manager,
// the list, that layer or the preview.
inline bool PutInsertPreviewOnLayer(QelProject *project, const QComboBox *layers, QelSystemObject *preview,
                                    const std::function<void()> &redoCentreLines)
{
    if (!project || !project->layerManager || !layers)
        return false;
    QelLayer *named = project->layerManager->GetLayerWithName(layers->currentText().toStdString());
    QelLayer *layer = named ? project->layerManager->GetLayerWithGUID(named->GetGUID().toStdString()) : nullptr;
    if (!preview || !layer)
        return false;
    preview->SetLayer(layer);
    ColourInsertPreviewWithLayer(preview, layer->GetLayerColor(), redoCentreLines);
    return true;
}

// A preview shown again (a later switch to its page in the same opening):
// the view back in the page's layout and shown with the preview's actors.
// False, with nothing done, without the preview or the view.
inline bool ShowInsertPreviewAgain(QelModelSpaceView *view, QLayout *layout, QelSystemObject *preview)
{
    if (!preview || !view)
        return false;
    PlaceInsertPreviewView(view, layout);
    view->show();
    ShowInsertPreviewActors(view, preview);
    return true;
}
