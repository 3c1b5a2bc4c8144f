// A small program for the daemon test: the test starts it, it applies the daemon operations
// to itself, and writes what it then observes to a report file the test reads. Everything
// that detaches, closes standard streams or changes priority happens here, never inside the
// test process.
//
// brawn_daemon_probe <report file> handle <argument>...   HandleStandardDaemonArgs
// brawn_daemon_probe <report file> spawn <folder> <output>  SpawnDaemonProcess
// brawn_daemon_probe <report file> become <output>          BecomeDaemonProcess
// brawn_daemon_probe <report file> crash <argument>...      the arguments, then a fault
// brawn_daemon_probe <report file> handleclosed <argument>... "handle" with standard output
//                                                           closed first
// brawn_daemon_probe - streams                              exit 0 when 0, 1 and 2 are open
//
// The report holds one "key=value" line each; it is written under another name and renamed
// when complete, so its appearance means the process has finished observing.
#include "Network/Brawn/util/Diagnostics.h"
#include "Network/Brawn/util/HostNameResolution.h"
#include "Network/Brawn/util/Message.h"
#include "Network/Brawn/util/MiscUtility.h"

#include <arpa/inet.h>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <netdb.h>
#include <netinet/in.h>
#include <unistd.h>

using namespace Brawn;

namespace {

// Answers every name with 10.0.0.1 and counts how often the system would have been asked.
class CountingLookupSource : public HostNameLookupSource
{
public:
  int GetAddressInfo(const char*, const addrinfo&, addrinfo** retList) override
  {
    ++numLookups;
    auto* entry = new Entry();
    entry->address.sin_family = AF_INET;
    entry->address.sin_addr.s_addr = htonl(0x0A000001);
    entry->info.ai_family = AF_INET;
    entry->info.ai_addr = reinterpret_cast<sockaddr*>(&entry->address);
    entry->info.ai_addrlen = sizeof(entry->address);
    *retList = &entry->info;
    return 0;
  }
  void FreeAddressInfo(addrinfo* list) override { delete reinterpret_cast<Entry*>(list); }

  int numLookups = 0;

private:
  struct Entry
  {
    addrinfo info = {};  // first, so the list's address is the entry's
    sockaddr_in address = {};
  };
};

// How many of the most recently resolved names the host-name cache still answers without
// asking the system: 0 when the cache is off, else its size (up to 2000).
long CachedNameCapacity()
{
  CountingLookupSource source;
  HostNameLookupSource* previous = SetHostNameLookupSource(&source);
  const int numNames = 2000;
  for (int i = 0; i < numNames; ++i) {
    GetHostByName(("n" + std::to_string(i) + ".invalid").c_str());
  }
  long kept = 0;
  for (int i = numNames - 1; i >= 0; --i) {
    const int before = source.numLookups;
    GetHostByName(("n" + std::to_string(i) + ".invalid").c_str());
    if (source.numLookups != before) {
      break;
    }
    ++kept;
  }
  SetHostNameLookupSource(previous);
  return kept;
}

std::string Where(int fd)
{
  char link[64];
  std::snprintf(link, sizeof(link), "/proc/self/fd/%d", fd);
  char target[PATH_MAX];
  const ssize_t len = readlink(link, target, sizeof(target) - 1);
  if (len < 0) {
    return "closed";
  }
  target[len] = '\0';
  return target;
}

int CrashHandlersInstalled()
{
  int count = 0;
  for (int sig : {SIGSEGV, SIGBUS, SIGILL, SIGABRT, SIGFPE}) {
    struct sigaction action;
    if (sigaction(sig, nullptr, &action) == 0 && action.sa_handler == &CrashSignalHandler) {
      ++count;
    }
  }
  return count;
}

bool StandardStreamsOpen()
{
  return fcntl(STDIN_FILENO, F_GETFD) >= 0 && fcntl(STDOUT_FILENO, F_GETFD) >= 0 && fcntl(STDERR_FILENO, F_GETFD) >= 0;
}

// Whether a program this process starts finds the standard descriptors open.
long ChildSeesStandardStreams()
{
  const pid_t child = fork();
  if (child == 0) {
    execl("/proc/self/exe", "brawn_daemon_probe", "-", "streams", static_cast<char*>(nullptr));
    _exit(3);
  }
  int status = 0;
  return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

struct Report
{
  std::string text;
  void Add(const char* key, const std::string& value) { text += std::string(key) + "=" + value + "\n"; }
  void Add(const char* key, long value) { Add(key, std::to_string(value)); }
};

int WriteReport(const char* path, const Report& report)
{
  const std::string partial = std::string(path) + ".part";
  FILE* f = std::fopen(partial.c_str(), "w");
  if (f == nullptr) {
    return 2;
  }
  std::fputs(report.text.c_str(), f);
  if (std::fclose(f) != 0 || std::rename(partial.c_str(), path) != 0) {
    return 2;
  }
  return 0;
}

void Observe(Report& report, int niceBefore)
{
  report.Add("pid", long(getpid()));
  report.Add("ppid", long(getppid()));
  report.Add("sid", long(getsid(0)));
  report.Add("daemon", long(IsDaemonProcess()));
  report.Add("stdin", Where(STDIN_FILENO));
  report.Add("stdout", Where(STDOUT_FILENO));
  report.Add("stderr", Where(STDERR_FILENO));
  char cwd[PATH_MAX];
  report.Add("cwd", getcwd(cwd, sizeof(cwd)) ? std::string(cwd) : std::string("?"));
  const mode_t mask = umask(0);
  umask(mask);
  report.Add("umask", long(mask));
  report.Add("nicebefore", long(niceBefore));
  report.Add("nicechange", long(getpriority(PRIO_PROCESS, 0) - niceBefore));
  report.Add("crashhandlers", long(CrashHandlersInstalled()));
  report.Add("catchsignals", long(GetMainReflectServerCatchSignals()));
  report.Add("localhost", GetLocalHostIPOverride().ToString().Cstr());
  report.Add("dnscache", CachedNameCapacity());
  // A standard descriptor left free would be handed to the next file opened.
  const int nextFd = open("/dev/null", O_RDONLY);
  report.Add("streamreused", long(nextFd >= 0 && nextFd <= STDERR_FILENO));
  report.Add("childstreams", ChildSeesStandardStreams());
  // Lines that show where the standard streams lead, in this order.
  std::printf("probe output %ld\n", long(getpid()));
  std::fflush(stdout);
  std::fprintf(stderr, "probe error output %ld\n", long(getpid()));
}

} // namespace

int main(int argc, char** argv)
{
  if (argc == 3 && std::strcmp(argv[2], "streams") == 0) {
    return StandardStreamsOpen() ? 0 : 1;
  }
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <report file> handle|handleclosed|spawn|become|crash ...\n", argv[0]);
    return 2;
  }
  const char* reportPath = argv[1];
  const std::string action = argv[2];
  const int niceBefore = getpriority(PRIO_PROCESS, 0);
  Report report;

  if (action == "handle" || action == "handleclosed" || action == "crash") {
    if (action == "handleclosed") {
      close(STDOUT_FILENO);
    }
    Message args;
    if (ParseArgs(argc - 3, argv + 3, args).IsError()) {
      return 2;
    }
    HandleStandardDaemonArgs(args);
    if (action == "crash") {
      std::raise(SIGSEGV);
      return 3;  // only when no handler ended the process
    }
  } else if (action == "spawn" && argc == 5) {
    bool isParent = true;
    const Status status = SpawnDaemonProcess(isParent, argv[3], argv[4], true);
    if (isParent) {
      // The caller reports its own side under a name of its own.
      Report parentReport;
      parentReport.Add("status", long(status.IsOK()));
      parentReport.Add("daemon", long(IsDaemonProcess()));
      return WriteReport((std::string(reportPath) + ".parent").c_str(), parentReport);
    }
    report.Add("status", long(status.IsOK()));
  } else if (action == "become" && argc == 4) {
    report.Add("status", long(BecomeDaemonProcess(nullptr, argv[3], true).IsOK()));
  } else {
    return 2;
  }
  Observe(report, niceBefore);
  return WriteReport(reportPath, report);
}
