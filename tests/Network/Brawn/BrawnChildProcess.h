// Runs a piece of code in a forked child and reports how the child ended and what it wrote
// to standard output: the library ends the process on usage errors and on a failed start-up
// self-test, and those endings are checked from outside.
#ifndef BRAWN_TEST_CHILDPROCESS_H
#define BRAWN_TEST_CHILDPROCESS_H

#include <cstdio>
#include <functional>
#include <string>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

struct ChildEnding
{
  bool exited = false;
  int exitCode = -1;
  bool signalled = false;
  int signal = 0;
  std::string output;
};

inline ChildEnding RunInChild(const std::function<void()>& body)
{
  ChildEnding ending;
  int fds[2];
  if (pipe(fds) != 0) {
    return ending;
  }
  std::fflush(stdout);
  const pid_t pid = fork();
  if (pid == 0) {
    // An expected abort leaves no core file behind.
    struct rlimit noCore = {0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    close(fds[0]);
    dup2(fds[1], STDOUT_FILENO);
    close(fds[1]);
    body();
    std::fflush(stdout);
    _exit(0);
  }
  close(fds[1]);
  char buf[512];
  ssize_t n;
  while ((n = read(fds[0], buf, sizeof(buf))) > 0) {
    ending.output.append(buf, static_cast<size_t>(n));
  }
  close(fds[0]);
  int status = 0;
  if (pid > 0 && waitpid(pid, &status, 0) == pid) {
    ending.exited = WIFEXITED(status);
    ending.exitCode = ending.exited ? WEXITSTATUS(status) : -1;
    ending.signalled = WIFSIGNALED(status);
    ending.signal = ending.signalled ? WTERMSIG(status) : 0;
  }
  return ending;
}

#endif
