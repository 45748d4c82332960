#pragma once
// Runs a program under ptrace, stopped at the entry and at the exit of every
// system call it makes, for the tests that look at its files at each of
// those moments: a file only changes inside a system call, so these stops
// see every state a file can be in, which is every state a SIGKILL can
// leave behind.

#include <fcntl.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/ChildLaunch.h"
#include "support/ProcessRun.h"
#include "support/ScratchDirectory.h"

namespace plyfail::testing {

// Runs `program` in `directory` on `input` (its outputs discarded). At each
// stop `check()` is called; once `done()` returns true the program is let go
// to finish on its own. Returns false when the system does not allow
// tracing.
template <class Check, class Done>
bool traceSystemCalls(const std::string& program, const std::filesystem::path& directory,
                      const std::string& input, Check check, Done done, ProcessResult& result) {
  const ScratchDirectory io;
  io.write("stdin", input);
  const int in = ::open((io / "stdin").c_str(), O_RDONLY | O_CLOEXEC);
  const int devNull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  const detail::ExecImage image(program, {}, {});
  const std::string workingDirectory = directory.string();
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) ::_exit(125);
    ::raise(SIGSTOP);
    detail::becomeProgram(workingDirectory.c_str(), in, devNull, devNull, image);
  }
  ::close(in);
  ::close(devNull);
  if (pid < 0) return false;

  int rawStatus = 0;
  ::waitpid(pid, &rawStatus, 0);
  if (WIFEXITED(rawStatus)) return false;  // tracing refused
  ::ptrace(PTRACE_SETOPTIONS, pid, nullptr,
           reinterpret_cast<void*>(PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL | PTRACE_O_TRACEEXEC));
  int pendingSignal = 0;
  for (;;) {
    ::ptrace(PTRACE_SYSCALL, pid, nullptr, reinterpret_cast<void*>(static_cast<long>(pendingSignal)));
    pendingSignal = 0;
    ::waitpid(pid, &rawStatus, 0);
    if (WIFEXITED(rawStatus) || WIFSIGNALED(rawStatus)) break;
    const int stopSignal = WSTOPSIG(rawStatus);
    if (stopSignal == (SIGTRAP | 0x80)) {
      check();
      if (done()) {
        ::ptrace(PTRACE_DETACH, pid, nullptr, nullptr);
        ::waitpid(pid, &rawStatus, 0);
        break;
      }
    } else if (stopSignal != SIGTRAP) {
      pendingSignal = stopSignal;  // the program's own signals go through
    }
  }
  if (WIFEXITED(rawStatus)) result.status = WEXITSTATUS(rawStatus);
  if (WIFSIGNALED(rawStatus)) result.signal = WTERMSIG(rawStatus);
  return true;
}

}  // namespace plyfail::testing
