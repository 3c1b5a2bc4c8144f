#include "Graphics/QelViewStyle.h"

#include <vtkInteractorObserver.h>
#include <vtkRenderWindowInteractor.h>

QelViewStyle *QelViewStyle::Of(vtkRenderWindowInteractor *interactor)
{
    return interactor ? dynamic_cast<QelViewStyle *>(interactor->GetInteractorStyle()) : nullptr;
}
