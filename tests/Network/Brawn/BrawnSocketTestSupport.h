// Shared by the socket tests: the number of open descriptors (so that a test can prove it
// left none behind), a bounded wait for readability, and whether IPv6 works on loopback.
#ifndef BRAWN_TEST_SOCKETTESTSUPPORT_H
#define BRAWN_TEST_SOCKETTESTSUPPORT_H

#include <dirent.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

// Entries of /proc/self/fd, without the one the listing itself holds.
inline int CountOpenDescriptors()
{
  DIR* dir = opendir("/proc/self/fd");
  if (dir == nullptr) {
    return -1;
  }
  int count = 0;
  while (const dirent* e = readdir(dir)) {
    if (e->d_name[0] != '.') {
      ++count;
    }
  }
  closedir(dir);
  return count - 1;
}

// Whether the descriptor is open.
inline bool IsDescriptorOpen(int fd)
{
  return fd >= 0 && fcntl(fd, F_GETFD) != -1;
}

// True when something can be read within the time.
inline bool WaitReadable(int fd, int milliseconds = 2000)
{
  pollfd p{fd, POLLIN, 0};
  return poll(&p, 1, milliseconds) == 1;
}

// Whether an IPv6 socket can be bound to ::1.
inline bool HaveIPv6Loopback()
{
  const int fd = socket(AF_INET6, SOCK_DGRAM, 0);
  if (fd < 0) {
    return false;
  }
  sockaddr_in6 sa{};
  sa.sin6_family = AF_INET6;
  sa.sin6_addr = in6addr_loopback;
  const bool ok = bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof(sa)) == 0;
  close(fd);
  return ok;
}

#endif
