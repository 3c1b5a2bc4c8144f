// QelModelSpaceView: the props that others draw in the view (labels,
// legends, the pressure map) and the legend's visibility.
#include "Interfaces/QelModelSpaceView.h"

#include "Interfaces/QelScalarBarActor.h"

#include <vtkActor2D.h>
#include <vtkRenderer.h>

void QelModelSpaceView::AddVtkProp(vtkProp *prop)
{
    if (!currentRenderer || !prop)
        return;
    if (vtkActor2D *flat = vtkActor2D::SafeDownCast(prop))
        currentRenderer->AddActor2D(flat);
    else
        currentRenderer->AddViewProp(prop);
}

void QelModelSpaceView::RemoveVtkProp(vtkProp *prop)
{
    if (!currentRenderer || !prop)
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
