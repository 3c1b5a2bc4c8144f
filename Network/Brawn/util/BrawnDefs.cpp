#include "Network/Brawn/util/BrawnDefs.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace Brawn {

namespace {
// A plain variable: concurrent writers overwrite each other, which is all a diagnostic needs.
uint32_t failedMemoryRequestSize = 0xFFFFFFFFu;
}

void Crash()
{
  std::fflush(stdout);
  std::abort();
}

void ExitWithoutCleanup(int exitCode)
{
  _exit(exitCode);
}

void SetFailedMemoryRequestSize(uint32_t numBytes)
{
  failedMemoryRequestSize = numBytes;
}

uint32_t GetAndClearFailedMemoryRequestSize()
{
  const uint32_t ret = failedMemoryRequestSize;
  failedMemoryRequestSize = 0xFFFFFFFFu;
  return ret;
}

uint64_t GetProcessMemoryUsage()
{
  // The second field of statm is the resident set, counted in pages.
  FILE* f = std::fopen("/proc/self/statm", "r");
  if (f == nullptr) {
    return 0;
  }
  unsigned long long totalPages = 0;
  unsigned long long residentPages = 0;
  const int got = std::fscanf(f, "%llu %llu", &totalPages, &residentPages);
  std::fclose(f);
  const long pageSize = sysconf(_SC_PAGESIZE);
  if (got != 2 || pageSize <= 0) {
    return 0;
  }
  return static_cast<uint64_t>(residentPages) * static_cast<uint64_t>(pageSize);
}

} // namespace Brawn
