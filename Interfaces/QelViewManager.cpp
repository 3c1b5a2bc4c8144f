#include "Interfaces/QelViewManager.h"

#include "Interfaces/QelCameraObject.h"

void QelViewManager::SetCameraVisibility(const bool &visible)
{
    for (QelCameraObject *marker : qAsConst(viewMarkers))
        marker->ShowCamera(visible);
}
