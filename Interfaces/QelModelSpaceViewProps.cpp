// QelModelSpaceView: the props that others draw in the view (labels,
// legends, the pressure map) and the legend's visibility.
#include "Interfaces/QelModelSpaceView.h"

#include "Interfaces/QelScalarBarActor.h"

#include <vtkActor2D.h>
#include <vtkPropCollection.h>
#include <vtkRenderer.h>

void QelModelSpaceView::AddToRenderer(vtkProp *prop)
{
    // A renderer is a consumer of every prop it holds. Its own AddViewProp
    // walks all its props to refuse a second copy, which made drawing a
    // project of n objects cost n squared steps; a prop that does not name
    // the renderer is not there and is appended as AddViewProp appends it.
    if (prop->IsConsumer(currentRenderer)) {
        currentRenderer->AddViewProp(prop);
        return;
    }
    currentRenderer->GetViewProps()->AddItem(prop);
    prop->AddConsumer(currentRenderer);
}

void QelModelSpaceView::AddVtkProp(vtkProp *prop)
{
    if (!currentRenderer || !prop)
        return;
    AddToRenderer(prop);
}

void QelModelSpaceView::RemoveVtkProp(vtkProp *prop)
{
    // Not there: nothing to walk the renderer's props for.
    if (!currentRenderer || !prop || !prop->IsConsumer(currentRenderer))
        return;
    if (vtkActor2D *flat = vtkActor2D::SafeDownCast(prop))
        currentRenderer->RemoveActor2D(flat);
    else
        currentRenderer->RemoveViewProp(prop);
}

void QelModelSpaceView::ShowColorBar(const bool &show)
{
    if (colourBarActor)
        colourBarActor->SetVisibility(show);
    // A hidden legend stands for a cleared map: its levels go too.
    if (!show)
        emit clearSplValues();
}
