#pragma once
// A program run as a child with its standard input and output on pipes, for
// the tests that type to it step by step, read what it shows in between and
// kill it at a moment they choose. Its error output is discarded.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "support/ChildLaunch.h"

namespace plyfail::testing {

// How many times `piece` occurs in `text`, the occurrences not overlapping.
inline std::size_t countOf(std::string_view text, std::string_view piece) {
  std::size_t count = 0;
  for (std::size_t at = text.find(piece); at != std::string_view::npos;
       at = text.find(piece, at + piece.size())) {
    ++count;
  }
  return count;
}

class InteractiveProcess {
 public:
  InteractiveProcess(const std::string& program, const std::vector<std::string>& arguments,
                     const std::filesystem::path& directory) {
    // Typing to a program that has already gone must not kill the test.
    ::signal(SIGPIPE, SIG_IGN);
    int toChild[2];
    int fromChild[2];
    if (::pipe2(toChild, O_CLOEXEC) != 0 || ::pipe2(fromChild, O_CLOEXEC) != 0) return;
    const int devNull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    const detail::ExecImage image(program, arguments, {});
    const std::string workingDirectory = directory.string();
    pid_ = ::fork();
    if (pid_ == 0) detail::becomeProgram(workingDirectory.c_str(), toChild[0], fromChild[1], devNull, image);
    ::close(toChild[0]);
    ::close(fromChild[1]);
    ::close(devNull);
    input_ = toChild[1];
    output_ = fromChild[0];
  }
  InteractiveProcess(const InteractiveProcess&) = delete;
  InteractiveProcess& operator=(const InteractiveProcess&) = delete;
  ~InteractiveProcess() {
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
        const detail::ChildActivity activity = detail::activityOf(pid_);
        if (activity == detail::ChildActivity::ReadsItsInput) return AfterInput::WaitsForMore;
        if (ended()) return AfterInput::Ended;
        if (activity == detail::ChildActivity::Unseen) return AfterInput::Unknown;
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

}  // namespace plyfail::testing
