// The views a project file brings with it.
#include "Project/QelProject.h"

#include "Graphics/QelCameraObject.h"
#include "Graphics/QelViewManager.h"
#include "Graphics/QelViewRequests.h"
#include "Graphics/QelViewport.h"
#include "Project/QelProjectSettings.h"

void QelProject::InsertViewPointFromSavedFile(QelViewport *view)
{
    if (!view || !viewManager)
        return;
    // Asking for the instance would make one: a project read without a
    // canvas, or while another project is shown, takes its views on itself;
    // their markers reach the model views when it is bound.
    QelViewRequests *canvases = QelViewRequests::Exist() ? QelViewRequests::Views() : nullptr;
    if (canvases && canvases->GetCurrentProject() == this)
        canvases->InsertNewView(view);
    else
        viewManager->TakeOnReadView(view);
    // The camera points were read before the views.
    if (QelCameraObject *marker = view->GetViewMarker())
        marker->ShowCamera(!projectSettings || projectSettings->viewPointsVisible);
}
