// Daemon support of MiscUtility.h: detaching into a daemon, the crash handler and the
// standard keyword arguments a program built on the library may honour.
#include "Network/Brawn/util/Diagnostics.h"
#include "Network/Brawn/util/HostNameResolution.h"
#include "Network/Brawn/util/IPAddress.h"
#include "Network/Brawn/util/Message.h"
#include "Network/Brawn/util/MiscUtility.h"
#include "Network/Brawn/util/NetworkInterfaceInfo.h"
#include "Network/Brawn/util/TimeUtilityFunctions.h"
#include "Network/Brawn/util/TypeCodes.h"

#include <atomic>
#include <cstdint>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Brawn {

namespace {

std::atomic<bool> g_isDaemonProcess{false};

const int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGABRT, SIGFPE};

// The descriptor now leads to /dev/null. A closed standard descriptor would be handed to the
// next file the process opens, and everything printed would land in that file.
void SendToNullDevice(int fd)
{
  const int nullFd = open("/dev/null", O_RDWR | O_CLOEXEC);
  if (nullFd >= 0) {
    if (nullFd != fd) {
      dup2(nullFd, fd);  // the copy is inherited by programs started later
      close(nullFd);
    } else {
      // The descriptor was free and the open took its number, close-on-exec included: a
      // program started later would find it closed.
      fcntl(fd, F_SETFD, 0);
    }
  } else {
    close(fd);
  }
}

bool HasKeyword(const Message& args, const char* keyword)
{
  return args.GetMessageField(String(keyword), TYPE_CODE_ANY) != nullptr;
}

// The first string value of the keyword; false when it has none.
bool FindKeywordValue(const Message& args, const char* keyword, String& retValue)
{
  return args.FindString(String(keyword), 0, retValue).IsOK();
}

// 0 when absent, 5 when given without a value, else the value read as a number.
int PriorityStep(const Message& args, const char* keyword)
{
  if (!HasKeyword(args, keyword)) {
    return 0;
  }
  String value;
  if (!FindKeywordValue(args, keyword, value) || value.IsEmpty()) {
    return 5;
  }
  return std::atoi(value.Cstr());
}

void InstallCrashHandlers(void (*handler)(int))
{
  for (int sig : kCrashSignals) {
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(sig, &action, nullptr);
  }
}

} // namespace

bool IsDaemonProcess()
{
  return g_isDaemonProcess.load();
}

Status SpawnDaemonProcess(bool& returningAsParent, const char* optNewDir, const char* optOutputTo,
                          bool createIfNecessary)
{
  const pid_t first = fork();
  if (first < 0) {
    return STATUS_FAILED;
  }
  if (first > 0) {
    returningAsParent = true;
    return STATUS_OK;
  }

  returningAsParent = false;
  setsid();  // no controlling terminal from here on
  signal(SIGHUP, SIG_IGN);
  const pid_t second = fork();
  if (second < 0) {
    return STATUS_FAILED;
  }
  if (second > 0) {
    ExitWithoutCleanup(0);
  }

  // The grandchild: not a session leader, so it can never gain a terminal again.
  if (optNewDir != nullptr && chdir(optNewDir) != 0) {
    return STATUS_FAILED;
  }
  // Files the daemon creates are never writable by others.
  umask(022);
  SendToNullDevice(STDIN_FILENO);
  if (optOutputTo != nullptr) {
    // Appended, so that an existing log keeps what it held and is never half overwritten.
    const int outFd = open(optOutputTo, O_WRONLY | O_APPEND | (createIfNecessary ? O_CREAT : 0), 0644);
    if (outFd >= 0) {
      dup2(outFd, STDOUT_FILENO);
      dup2(outFd, STDERR_FILENO);
      if (outFd != STDOUT_FILENO && outFd != STDERR_FILENO) {
        close(outFd);
      }
    }
  }
  g_isDaemonProcess.store(true);
  return STATUS_OK;
}

Status BecomeDaemonProcess(const char* optNewDir, const char* optOutputTo, bool createIfNecessary)
{
  bool isParent = false;
  const Status ret = SpawnDaemonProcess(isParent, optNewDir, optOutputTo, createIfNecessary);
  if (ret.IsOK() && isParent) {
    ExitWithoutCleanup(0);
  }
  return ret;
}

void CrashSignalHandler(int sig)
{
  InstallCrashHandlers(SIG_DFL);
  printf("BRAWN CrashSignalHandler called with signal %i... I'm going to print a stack trace, then kill the "
         "process.\n",
         sig);
  printf("Crashed BRAWN process aborting now.... bye!\n");
  fflush(stdout);
  abort();
}

void HandleStandardDaemonArgs(const Message& args)
{
  if (HasKeyword(args, "disablestderr")) {
    SendToNullDevice(STDERR_FILENO);
  }
  if (HasKeyword(args, "disablestdout")) {
    SendToNullDevice(STDOUT_FILENO);
  }

  String value;
  if (FindKeywordValue(args, "daemon", value)) {
    bool isParent = false;
    const char* outputTo = value.HasChars() ? value.Cstr() : "/dev/null";
    if (SpawnDaemonProcess(isParent, nullptr, outputTo, true).IsError()) {
      ExitWithoutCleanup(10);
    }
    if (isParent) {
      ExitWithoutCleanup(0);
    }
  }

  if (FindKeywordValue(args, "localhost", value)) {
    const IPAddress ip = Inet_AtoN(value.Cstr());
    if (ip.IsValid() || ip.GetInterfaceIndex() != 0) {
      SetLocalHostIPOverride(ip);
    }
  }

  if (FindKeywordValue(args, "dnscache", value)) {
    const uint64_t expiration = ParseHumanReadableTimeIntervalString(value);
    if (expiration != 0) {
      uint32_t maxEntries = 1024;
      if (FindKeywordValue(args, "dnscachesize", value)) {
        // A negative size keeps nothing; a size beyond the counter keeps as many as it can.
        const long size = std::atol(value.Cstr());
        maxEntries = (size <= 0) ? 0 : (static_cast<unsigned long>(size) > UINT32_MAX) ? UINT32_MAX
                                                                                        : static_cast<uint32_t>(size);
      }
      SetHostNameCacheSettings(maxEntries, expiration);
    }
  }

  if (HasKeyword(args, "debugcrashes") || HasKeyword(args, "debugcrash")) {
    InstallCrashHandlers(CrashSignalHandler);
  }

  const int priorityChange = PriorityStep(args, "nice") - PriorityStep(args, "mean");
  if (priorityChange != 0) {
    (void)!nice(priorityChange);
  }

  if (HasKeyword(args, "catchsignals")) {
    SetMainReflectServerCatchSignals(true);
  }

  if (HasKeyword(args, "printnetworkinterfaces")) {
    Queue<NetworkInterfaceInfo> infos;
    const GNIIFlags flags(GNII_WANT_IPV4, GNII_WANT_IPV6, GNII_WANT_LOOPBACK, GNII_WANT_NON_LOOPBACK,
                          GNII_WANT_ENABLED, GNII_WANT_DISABLED, GNII_LOOPBACK_IF_NONE_FOUND);
    if (GetNetworkInterfaceInfos(infos, flags).IsOK()) {
      printf("--- Network interfaces on this machine are as follows: ---\n");
      for (uint32_t i = 0; i < infos.GetNumItems(); ++i) {
        printf("  %s\n", infos[i].ToString().Cstr());
      }
      printf("--- (end of list) ---\n");
    }
  }
}

} // namespace Brawn
