#include "Graphics/QelActorStartInteractionCallback.h"

#include "Graphics/QelActor.h"
#include "Graphics/QelAxesIndicator.h"
#include "Graphics/QelObject.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"

#include <vtkMapper.h>
#include <vtkTransform.h>

QelActorStartInteractionCallback *QelActorStartInteractionCallback::New()
{
    return new QelActorStartInteractionCallback();
}

QelActorStartInteractionCallback::QelActorStartInteractionCallback() = default;

void QelActorStartInteractionCallback::Delete()
{
    if (actor && actor->GetMapper()) {
        actor->GetMapper()->Update();
        actor->Modified();
    }
    actor = nullptr;
    vtkCommand::Delete();
}

void QelActorStartInteractionCallback::Execute(vtkObject *caller, unsigned long, void *)
{
    auto *handle = QelAxesIndicator::SafeDownCast(caller);
    if (!handle || !actor)
        return;
    handle->SetDataChanged(false);
    actor->SetUserTransform(handle->GetTransform());
    QelObject *owner = actor->GetOwner();
    auto *main = owner ? QelActor::SafeDownCast(owner->GetActor()) : nullptr;
    if (main) {
        main->SetTransform(handle->GetTransform());
        if (main->GetAxisIndicator() && main->GetAxisIndicator() != handle)
            main->GetAxisIndicator()->SetTransform(handle->GetTransform());
        QelProjectManager *projects = QelProjectManager::GetCurrentInstance();
        if (QelProject *project = projects ? projects->GetActiveProject() : nullptr)
            project->RecordObjectTransformBegin(actor->GetActorID(), true);
    }
}
