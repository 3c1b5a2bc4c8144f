// The cross-line marker's overlay in the middle of a model view: an
// orientation marker widget that the view's tools take down and set up again
// as the tool changes. Taking it down and setting it up walks every prop of
// the view's renderer three times (its outline is looked for, leaves the
// renderer, and is looked for again before it is appended), in a project of
// n objects 3n steps for each tool and cursor change of an open or a switch.
// GUI thread only.
#pragma once

#include "Graphics/QelViewPropAppend.h"

#include <vtkActor2D.h>
#include <vtkCamera.h>
#include <vtkOrientationMarkerWidget.h>
#include <vtkPropCollection.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>

class QelCrossLineWidget : public vtkOrientationMarkerWidget
{
public:
    static QelCrossLineWidget *New()
    {
        auto *widget = new QelCrossLineWidget;
        widget->InitializeObjectBase();
        return widget;
    }
    vtkTypeMacro(QelCrossLineWidget, vtkOrientationMarkerWidget);

    // Takes the widget down and, with on, sets it up again, as SetEnabled(0)
    // and then SetEnabled(1) do. Shown and staying shown, the widget is not
    // taken down: its outline, which the pair moves to the end of the view's
    // renderer, is moved there by one walk of the renderer's props, or by
    // none while it is still the last prop as this left it, and the rest is
    // done as the pair does it.
    void Restart(bool on)
    {
        if (on && GetEnabled() && CurrentRenderer) {
            if (!StillLastInRenderer())
                MoveOutlineToEnd();
            RestartInPlace();
        } else {
            SetEnabled(0);
            if (!on)
                return;
            SetEnabled(1);
        }
        if (GetEnabled() && CurrentRenderer)
            restarted.Set(CurrentRenderer);
    }

private:
    QelCrossLineWidget() = default;
    ~QelCrossLineWidget() override = default;

    // Unchanged since the restart, the outline is still last.
    bool StillLastInRenderer() { return GetEnabled() && restarted.StillLastIn(CurrentRenderer); }

    // The outline out of the view's renderer's props, where it is, and in
    // again at their end, as a consumer of the renderer.
    void MoveOutlineToEnd()
    {
        vtkPropCollection *props = CurrentRenderer->GetViewProps();
        if (OutlineActor->IsConsumer(CurrentRenderer)) {
            // The widget keeps the outline alive while the collection lets it go.
            props->RemoveItem(OutlineActor);
        } else {
            OutlineActor->AddConsumer(CurrentRenderer);
        }
        props->AddItem(OutlineActor);
    }

    // What the take-down and the set-up do apart from the outline's move: the
    // marker leaves its own renderer (which frees its resources) and comes
    // back, that renderer goes to the end of the window's, the viewport and
    // the projection are taken from the view again. The view's renderer is
    // the window's one interactive renderer, which the set-up finds again,
    // and the observers stay as they are: they are the same either way.
    // This follows VTK 9.1's take-down and set-up of the widget (later VTK
    // versions bind and unbind the renderers with flags of their own, which
    // this would not keep); the view's tests compare it with the real ones.
    void RestartInPlace()
    {
        InvokeEvent(vtkCommand::DisableEvent, nullptr);
        OrientationMarker->VisibilityOff();
        Renderer->RemoveViewProp(OrientationMarker);
        vtkRenderWindow *window = CurrentRenderer->GetRenderWindow();
        if (vtkWindow *parent = CurrentRenderer->GetVTKWindow())
            OutlineActor->ReleaseGraphicsResources(parent);
        if (window)
            window->RemoveRenderer(Renderer);
        UpdateInternalViewport();
        if (window) {
            window->AddRenderer(Renderer);
            if (window->GetNumberOfLayers() < 2)
                window->SetNumberOfLayers(2);
        }
        Renderer->AddViewProp(OrientationMarker);
        OrientationMarker->VisibilityOn();
        vtkCamera *viewCamera = CurrentRenderer->GetActiveCamera();
        vtkCamera *camera = Renderer->GetActiveCamera();
        if (viewCamera && camera)
            camera->SetParallelProjection(viewCamera->GetParallelProjection());
        InvokeEvent(vtkCommand::EnableEvent, nullptr);
    }

    QelLastPropsMark restarted;
};
