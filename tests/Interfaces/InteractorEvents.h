// Test helper: one mouse event at a display position, delivered through a
// render-window interactor as the windowing layer would.
#pragma once

#include <vtkCommand.h>
#include <vtkRenderWindowInteractor.h>

inline void SendEvent(vtkRenderWindowInteractor *interactor, unsigned long event, int x, int y)
{
    interactor->SetEventInformation(x, y);
    interactor->InvokeEvent(event);
}
