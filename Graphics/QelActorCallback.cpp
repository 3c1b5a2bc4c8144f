#include "Graphics/QelActorCallback.h"

#include "Graphics/QelActor.h"
#include "Graphics/QelAxesIndicator.h"
#include "Graphics/QelObject.h"
#include "Graphics/QelViewRequests.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"

#include <vtkMapper.h>
#include <vtkTransform.h>

QelActorCallback *QelActorCallback::New()
{
    return new QelActorCallback();
}

QelActorCallback::QelActorCallback()
{
    // The views refresh their display after every step, for as long as the
    // views made (or found) here live: their object ends the connection.
    QelViewRequests *views = QelViewRequests::Views();
    if (auto *viewsObject = dynamic_cast<QObject *>(views))
        connect(this, &QelActorCallback::refreshDisplay, viewsObject, [views] { views->RefreshDisplay(); });
}

void QelActorCallback::Delete()
{
    if (actor && actor->GetMapper()) {
        actor->GetMapper()->Update();
        actor->Modified();
    }
    actor = nullptr;
    vtkCommand::Delete();
}

void QelActorCallback::Execute(vtkObject *caller, unsigned long, void *)
{
    auto *handle = QelAxesIndicator::SafeDownCast(caller);
    if (!handle)
        return;
    handle->SetDataChanged(true);
    if (actor) {
        QelObject *owner = actor->GetOwner();
        if (owner && owner->GetPrimitiveType() != QEL_DXF_MODEL && owner->GetPrimitiveType() != QEL_SKP_MODEL
            && owner->IsInteractive()) {
            actor->SetUserTransform(handle->GetTransform());
            if (auto *main = QelActor::SafeDownCast(owner->GetActor())) {
                if (main->GetAxisIndicator() && main->GetAxisIndicator() != handle)
                    main->GetAxisIndicator()->SetTransform(handle->GetTransform());
                main->SetTransform(handle->GetTransform());
            }
        }
        // The project takes the step into the object's properties; a step it
        // refused (and rolled back) leaves the actor where the project put it.
        // An object rebuilt from saved properties (its reference point set as
        // it is read) leaves the panels alone: the open, undo or redo shows
        // the result once it ends, and showing every object read on the way
        // was a good part of opening a large project.
        QelProjectManager *projects = QelProjectManager::GetCurrentInstance();
        QelProject *project = projects ? projects->GetActiveProject() : nullptr;
        if (project
            && project->RecordObjectTransformEnd(actor->GetActorID(), !project->getIsObjCreatedFromSavedProp(), false,
                                                 handle->GetDataChanged(), true, false))
            actor->SetUserTransform(handle->GetTransform());
    }
    emit refreshDisplay();
}
