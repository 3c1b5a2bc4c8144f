// Linked into the window tests under AddressSanitizer: keeps the OpenGL
// driver that Mesa loaded (the dri folder's llvmpipe driver under Xvfb) in
// the process until it ends. Mesa unloads the driver when Qt closes its X
// display, before LeakSanitizer looks for leaks at exit; the blocks that
// the driver's own globals still hold then look lost, and with the driver
// gone their stacks show no library a suppression could name. Kept loaded,
// its globals are scanned like every other library's.
#include <QCoreApplication>

#include <cstring>
#include <dlfcn.h>
#include <link.h>

namespace {

int KeepDriverLoaded(dl_phdr_info *info, size_t, void *)
{
    const char *name = info->dlpi_name;
    // The reference taken here is never given back: the driver cannot be
    // unloaded any more.
    if (name && std::strstr(name, "/dri/"))
        dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    return 0;
}

// Runs when the application object goes, before Qt closes its display.
void KeepGLDriversLoaded()
{
    dl_iterate_phdr(KeepDriverLoaded, nullptr);
}

const bool kGLDriversKept = [] {
    qAddPostRoutine(KeepGLDriversLoaded);
    return true;
}();

} // namespace
