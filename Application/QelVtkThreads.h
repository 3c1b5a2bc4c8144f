// VTK's per-thread storage (the bounds and ranges of every small mesh use it)
// asks, each time one is made, how many threads its thread backend may run.
// Unless that number was given, the C library answers by reading the kernel's
// list of online processors: an open, a read and a close of a file for each
// mesh's bounds. PinThreadBackendCount gives VTK the number it would read, once,
// so the answers come from memory. The backend in use, the number of
// threads it runs and every result stay as they were. GUI thread, before or
// between VTK's parallel loops, never inside one.
#pragma once

namespace QelVtkThreads {

// Idempotent; cheap after the first call.
void PinThreadBackendCount();

} // namespace QelVtkThreads
