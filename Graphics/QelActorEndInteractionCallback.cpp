#include "Graphics/QelActorEndInteractionCallback.h"

#include "Graphics/QelActor.h"
#include "Graphics/QelAxesIndicator.h"
#include "Project/QelProject.h"
#include "Project/QelProjectManager.h"

#include <vtkMapper.h>
#include <vtkTransform.h>

QelActorEndInteractionCallback *QelActorEndInteractionCallback::New()
{
    return new QelActorEndInteractionCallback();
}

QelActorEndInteractionCallback::QelActorEndInteractionCallback() = default;

void QelActorEndInteractionCallback::Delete()
{
    if (actor && actor->GetMapper()) {
        actor->GetMapper()->Update();
        actor->Modified();
    }
    actor = nullptr;
    vtkCommand::Delete();
}

void QelActorEndInteractionCallback::Execute(vtkObject *caller, unsigned long, void *)
{
    auto *handle = QelAxesIndicator::SafeDownCast(caller);
    if (!handle)
        return;
    QelProjectManager *projects = QelProjectManager::GetCurrentInstance();
    QelProject *project = projects ? projects->GetActiveProject() : nullptr;
    if (actor && project
        && project->RecordObjectTransformEnd(actor->GetActorID(), true, true, handle->GetDataChanged(), true, true))
        actor->SetUserTransform(handle->GetTransform());
    handle->SetDataChanged(false);
}
