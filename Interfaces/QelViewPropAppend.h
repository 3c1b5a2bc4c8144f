// Putting a prop into a view's renderer without the renderer's walk of all
// its props: a renderer is a consumer of every prop it holds, so a prop that
// does not name the renderer is not there and is appended as AddViewProp
// appends it. AddViewProp walks every prop to refuse a second copy, which
// made drawing a project of n objects cost n squared steps. GUI thread only.
#pragma once

#include <vtkProp.h>
#include <vtkPropCollection.h>
#include <vtkRenderer.h>

inline void AppendViewProp(vtkRenderer *renderer, vtkProp *prop)
{
    if (!renderer || !prop)
        return;
    // Already there: AddViewProp leaves it where it is.
    if (prop->IsConsumer(renderer)) {
        renderer->AddViewProp(prop);
        return;
    }
    renderer->GetViewProps()->AddItem(prop);
    prop->AddConsumer(renderer);
}
