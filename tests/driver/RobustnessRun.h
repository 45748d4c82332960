#pragma once
// Runs the real plyfail executable as a child process for the robustness
// tests: with a time limit (a run that does not end is a failure, not a
// stuck test), with the peak memory of that one child, and, for the tests
// that kill it half-way, with its standard input and output on pipes.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>

#include "ProgramRun.h"

namespace plyfail::testing {

using ChildResult = ProcessResult;

inline std::size_t countOf(std::string_view text, std::string_view piece) {
  std::size_t count = 0;
  for (std::size_t at = text.find(piece); at != std::string_view::npos;
       at = text.find(piece, at + piece.size())) {
    ++count;
  }
  return count;
}

// Every file of a directory with its content ("/" for a subdirectory).
inline std::map<std::string, std::string> snapshot(const std::filesystem::path& directory) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_directory()) {
      files[name] = "/";
      continue;
    }
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    files[name] = content.str();
  }
  return files;
}

// Runs plyfail in `dir` with `input` as its whole standard input.
inline ChildResult runChild(const ScratchDirectory& dir, const std::string& input,
                            std::chrono::seconds limit = std::chrono::seconds(60)) {
  return runProcess(PLYFAIL_EXE, {}, dir.path(), StandardInput::fromText(input), limit);
}

namespace detail {

// plyfail's argument vector, for the runs that set up their own streams.
inline char* const* plyfailArguments() {
  static std::string program = PLYFAIL_EXE;
  static char* argv[] = {program.data(), nullptr};
  return argv;
}

}  // namespace detail

// The program with its standard input and output on pipes, for the tests
// that feed it step by step and kill it at a chosen moment. Its error
// output is discarded.
class PipedProgram {
 public:
  explicit PipedProgram(const ScratchDirectory& dir) {
    // Typing to a program that has already gone must not kill the test.
    ::signal(SIGPIPE, SIG_IGN);
    int toChild[2];
    int fromChild[2];
    if (::pipe2(toChild, O_CLOEXEC) != 0 || ::pipe2(fromChild, O_CLOEXEC) != 0) return;
    const int devNull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    const std::string workingDirectory = dir.path().string();
    pid_ = ::fork();
    if (pid_ == 0)
      detail::becomeProgram(workingDirectory.c_str(), toChild[0], fromChild[1], devNull,
                            detail::plyfailArguments());
    ::close(toChild[0]);
    ::close(fromChild[1]);
    ::close(devNull);
    input_ = toChild[1];
    output_ = fromChild[0];
  }
  PipedProgram(const PipedProgram&) = delete;
  PipedProgram& operator=(const PipedProgram&) = delete;
  ~PipedProgram() {
    if (pid_ > 0 && !waited_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (input_ >= 0) ::close(input_);
    if (output_ >= 0) ::close(output_);
  }

  bool started() const { return pid_ > 0; }

  void type(std::string_view text) {
    while (!text.empty()) {
      const ssize_t written = ::write(input_, text.data(), text.size());
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) return;  // the program has gone; what it read is all it gets
      text.remove_prefix(static_cast<std::size_t>(written));
    }
  }

  // Reads the output until `text` has appeared `times` times in all, or the
  // program closes its output, or the deadline passes. True if it appeared.
  bool waitForOutput(std::string_view text, std::size_t times,
                     std::chrono::milliseconds limit = std::chrono::milliseconds(20000)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (countOf(output, text) < times) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return false;
      pollfd ready{output_, POLLIN, 0};
      if (::poll(&ready, 1, static_cast<int>(left.count())) <= 0) continue;
      char block[4096];
      const ssize_t count = ::read(output_, block, sizeof block);
      if (count < 0 && errno == EINTR) continue;
      if (count <= 0) return false;
      output.append(block, static_cast<std::size_t>(count));
    }
    return true;
  }

  // What the program does once it has read everything typed so far: waits
  // for more (blocked reading its standard input), or has ended. A state
  // that the program reaches whatever the machine's speed, looked at until
  // one of the two holds; Unknown where /proc does not show a process's
  // system call.
  enum class AfterInput { WaitsForMore, Ended, Unknown };
  AfterInput afterInput() {
    for (;;) {
      int unread = 0;
      if (::ioctl(input_, FIONREAD, &unread) != 0) return AfterInput::Unknown;
      if (unread == 0) {
        std::ifstream current("/proc/" + std::to_string(pid_) + "/syscall");
        long number = -1;
        std::string descriptor;
        if (!(current >> number)) {
          if (ended()) return AfterInput::Ended;
          if (!current.is_open()) return AfterInput::Unknown;
          continue;  // "running": between two system calls
        }
        if (number == SYS_read && current >> descriptor && descriptor == "0x0")
          return AfterInput::WaitsForMore;
      }
      if (ended()) return AfterInput::Ended;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  // The exit status once the program ends (-1 if ended by a signal).
  int exitStatus() {
    while (!ended()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return exitStatus_;
  }

  void kill() {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    waited_ = true;
  }

  std::string output;

 private:
  bool ended() {
    if (waited_) return true;
    int rawStatus = 0;
    if (::waitpid(pid_, &rawStatus, WNOHANG) != pid_) return false;
    waited_ = true;
    exitStatus_ = WIFEXITED(rawStatus) ? WEXITSTATUS(rawStatus) : -1;
    return true;
  }

  pid_t pid_ = -1;
  bool waited_ = false;
  int exitStatus_ = -1;
  int input_ = -1;
  int output_ = -1;
};

// Runs the program in `dir` on `input` under ptrace, stopped at the entry
// and at the exit of every system call it makes. At each stop `check()` is
// called; once `done()` returns true the program is let go to finish on its
// own. A file only changes inside a system call, so these stops see every
// state a file can be in, which is every state a SIGKILL can leave behind.
// Returns false when the system does not allow tracing.
template <class Check, class Done>
bool traceSystemCalls(const ScratchDirectory& dir, const std::string& input, Check check, Done done,
                      ChildResult& result) {
  const ScratchDirectory io;
  io.write("stdin", input);
  const std::string inPath = (io.path() / "stdin").string();
  const int in = ::open(inPath.c_str(), O_RDONLY | O_CLOEXEC);
  const int devNull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  const std::string workingDirectory = dir.path().string();
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) ::_exit(125);
    ::raise(SIGSTOP);
    detail::becomeProgram(workingDirectory.c_str(), in, devNull, devNull, detail::plyfailArguments());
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
