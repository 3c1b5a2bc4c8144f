#include "Application/QelVtkThreads.h"

// TBB, under VTK's SMP tools, has members named as Qt's emit keyword.
#pragma push_macro("emit")
#undef emit
#include <vtkSMPTools.h>
#pragma pop_macro("emit")

#include <sched.h>

#include <string>
#include <thread>

void QelVtkThreads::PinThreadBackendCount()
{
    static bool pinned = false;
    if (pinned)
        return;
    pinned = true;
    // The processors this process may run on, as TBB counts them: the
    // backend in use is refreshed with this count when it comes back below,
    // and any other count would resize its pool (under a CPU affinity mask,
    // std::thread::hardware_concurrency counts every processor).
    int processors = 0;
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0)
        processors = CPU_COUNT(&allowed);
    if (processors <= 0)
        processors = int(std::thread::hardware_concurrency());
    if (processors <= 0)
        return;
    // The count is the thread backend's own setting, taken while it is the
    // one in use; then the backend in use comes back with the number of
    // threads asked of it before (0: as many as it chooses itself). Were the
    // thread backend itself in use with no number asked, that restores its
    // own choice, and with it the reads.
    vtk::detail::smp::vtkSMPToolsAPI &tools = vtk::detail::smp::vtkSMPToolsAPI::GetInstance();
    const std::string inUse = tools.GetBackend();
    const int asked = tools.GetInternalDesiredNumberOfThread();
    if (!tools.SetBackend("STDThread"))
        return;
    tools.Initialize(processors);
    tools.SetBackend(inUse.c_str());
    tools.Initialize(asked);
}
