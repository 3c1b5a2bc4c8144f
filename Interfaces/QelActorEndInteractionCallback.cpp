/*
 * Resets the data-changed flag of an axes indicator when an observed event fires, and refreshes
 * the actor's mapper on Delete.
 */
#include "Interfaces/QelActorEndInteractionCallback.h"

#include "Graphics/QelActor.h"
#include "Interfaces/QelAxesIndicator.h"

#include <vtkMapper.h>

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
    // Dropped before the base call, which releases a reference and may destroy this object.
    actor = nullptr;
    vtkCommand::Delete();
}

void QelActorEndInteractionCallback::Execute(vtkObject *caller, unsigned long, void *)
{
    auto *handle = QelAxesIndicator::SafeDownCast(caller);
    if (!handle)
        return;
    handle->SetDataChanged(false);
}
