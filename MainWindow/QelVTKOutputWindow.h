// VTK's process-wide output window made silent: errors, warnings and debug
// texts of VTK never reach the console or a window. Callers that care about a
// VTK object's complaints attach a QelObserveVTKError to it instead. Installed
// once by the main window (GetInstance); DeleteVTKErrorInstance gives up only
// our own reference. Reference-counted like every VTK object.
#pragma once

#include <vtkOutputWindow.h>

class QelVTKOutputWindow : public vtkOutputWindow
{
public:
    static QelVTKOutputWindow *New();
    vtkTypeMacro(QelVTKOutputWindow, vtkOutputWindow);

    // The installed silent window; the first call installs it as VTK's global
    // output window, later calls find it there.
    static QelVTKOutputWindow *GetInstance();
    // Releases the reference GetInstance took; VTK keeps its own until it
    // installs another window.
    static void DeleteVTKErrorInstance();

    void DisplayText(const char *) override {}
    void DisplayErrorText(const char *) override {}
    void DisplayWarningText(const char *) override {}
    void DisplayGenericWarningText(const char *) override {}
    void DisplayDebugText(const char *) override {}

    // Null before GetInstance and after DeleteVTKErrorInstance.
    static QelVTKOutputWindow *VTKErrorInstance;

protected:
    QelVTKOutputWindow() = default;
    ~QelVTKOutputWindow() override = default;

private:
    QelVTKOutputWindow(const QelVTKOutputWindow &) = delete;
    void operator=(const QelVTKOutputWindow &) = delete;
};
