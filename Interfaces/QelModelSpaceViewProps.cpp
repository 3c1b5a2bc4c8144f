// QelModelSpaceView: the props that others draw in the view (labels,
// legends, the pressure map) and the legend's visibility.
#include "Interfaces/QelModelSpaceView.h"

#include "Graphics/QelViewPropAppend.h"
#include "Interfaces/QelScalarBarActor.h"

#include <vtkActor2D.h>
#include <vtkPropCollection.h>
#include <vtkRenderer.h>

void QelModelSpaceView::AddToRenderer(vtkProp *prop)
{
    AppendViewProp(currentRenderer, prop);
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
