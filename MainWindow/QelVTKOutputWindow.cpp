#include "MainWindow/QelVTKOutputWindow.h"

#include <vtkLogger.h>
#include <vtkObjectFactory.h>

vtkStandardNewMacro(QelVTKOutputWindow);

QelVTKOutputWindow *QelVTKOutputWindow::VTKErrorInstance = nullptr;

QelVTKOutputWindow *QelVTKOutputWindow::GetInstance()
{
    if (auto *installed = QelVTKOutputWindow::SafeDownCast(vtkOutputWindow::GetInstance())) {
        if (installed != VTKErrorInstance) {
            // Installed by an earlier GetInstance whose reference was given
            // up since: hold one again, so DeleteVTKErrorInstance stays balanced.
            installed->Register(nullptr);
            DeleteVTKErrorInstance();
            VTKErrorInstance = installed;
        }
        return VTKErrorInstance;
    }
    DeleteVTKErrorInstance();
    // VTK also logs errors and warnings to standard error on its own, beside
    // the output window; that channel goes quiet as well.
    vtkLogger::SetStderrVerbosity(vtkLogger::VERBOSITY_OFF);
    VTKErrorInstance = QelVTKOutputWindow::New();
    // VTK takes its own reference; ours is released by DeleteVTKErrorInstance.
    vtkOutputWindow::SetInstance(VTKErrorInstance);
    return VTKErrorInstance;
}

void QelVTKOutputWindow::DeleteVTKErrorInstance()
{
    QelVTKOutputWindow *instance = VTKErrorInstance;
    VTKErrorInstance = nullptr;
    if (instance)
        instance->Delete();
}
