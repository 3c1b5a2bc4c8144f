// Anti-aliasing of the VTK views. Every render window draws with VTK's
// multisampling (eight samples) unless the environment variable
// KELD_VIEW_SAMPLES gives another count; 0 turns it off. Software OpenGL (a
// virtual machine, a remote desktop, the window tests under Xvfb) shades each
// sample on the processor, so without multisampling it draws a view about
// three times faster, at the price of stepped edges.
//
// The count has to be in place before the first render window is made, and
// views are made from many places (model views, previews, dialogs): it is
// applied once, when the program's libraries are loaded.
#include <QtGlobal>

#include <vtkOpenGLRenderWindow.h>

namespace {

struct ViewSampling
{
    ViewSampling()
    {
        bool given = false;
        const int samples = qEnvironmentVariableIntValue("KELD_VIEW_SAMPLES", &given);
        if (given && samples >= 0 && samples <= 16)
            vtkOpenGLRenderWindow::SetGlobalMaximumNumberOfMultiSamples(samples);
    }
};

const ViewSampling viewSampling;

} // namespace
