// Putting a prop into a view's renderer without the renderer's walk of all
// its props: a renderer is a consumer of every prop it holds (and of no
// other), so a prop that does not name the renderer is not there and is
// appended as AddViewProp appends it, and one that names it is there already
// and stays where it is, as AddViewProp leaves it. AddViewProp walks every
// prop to refuse a second copy, which made drawing a project of n objects,
// and every full redraw (an undo's), cost n squared steps. GUI thread only.
#pragma once

#include <vtkProp.h>
#include <vtkPropCollection.h>
#include <vtkRenderer.h>

inline void AppendViewProp(vtkRenderer *renderer, vtkProp *prop)
{
    if (!renderer || !prop)
        return;
    // Already there: left where it is, without the walk.
    if (prop->IsConsumer(renderer))
        return;
    renderer->GetViewProps()->AddItem(prop);
    prop->AddConsumer(renderer);
}

// Where props were last put at the end of a view's renderer: the renderer and
// its prop collection's time just after. The time changes with every item
// added, removed or replaced, so while it stands those props are still the
// renderer's last ones and need no walk to be found there.
struct QelLastPropsMark {
    vtkRenderer *renderer = nullptr;
    vtkMTimeType time = 0;

    void Set(vtkRenderer *at)
    {
        renderer = at;
        time = at ? at->GetViewProps()->GetMTime() : 0;
    }
    void Clear() { Set(nullptr); }
    bool StillLastIn(vtkRenderer *at) const
    {
        return at && at == renderer && at->GetViewProps()->GetMTime() == time;
    }
};
