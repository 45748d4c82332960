#pragma once
// Runs a program as a child process, the one way the tests do it: the
// arguments go straight to exec (no shell, so nothing needs quoting), the
// standard input is a file or a pipe and the outputs go to pipes (so a test
// can check that the run touched no file of its working directory), the
// environment may be added to, a run that does not end within its time
// limit is killed and reported, and the child's peak memory is measured.
//
// A signal may be sent once, at a point that the run reaches whatever the
// machine's speed: once its output (or error output) shows a given text,
// or once it has read all of its input and is blocked waiting for more.
// No sleep and no clock decides when.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "support/ChildLaunch.h"
#include "support/ScratchDirectory.h"

namespace plyfail::testing {

// How the signal of a run went.
enum class Signalled {
  NotAsked,
  Sent,
  NotReached,  // the run ended before its point
  Unseen       // the point cannot be seen on this system (/proc shows no system call)
};

struct ProcessResult {
  bool timedOut = false;
  int status = -1;  // the exit status, or -1 when the child did not exit by itself
  int signal = 0;   // the signal that ended it, if any
  Signalled signalled = Signalled::NotAsked;
  long peakMemoryKb = 0;
  std::string out;
  std::string err;
};

// The standard input of a run: a text, or an existing file.
struct StandardInput {
  std::string text;
  std::filesystem::path file;  // used when not empty

  static StandardInput fromText(std::string text) { return {std::move(text), {}}; }
  static StandardInput fromFile(std::filesystem::path file) { return {{}, std::move(file)}; }
};

// Where in a run its signal is sent.
struct SignalPoint {
  enum class When {
    OutputShows,    // the standard output has shown `text`
    ErrorShows,     // the error output has shown `text`
    WaitsForInput,  // all of the input is read and the program is blocked reading more
  };
  int signal = SIGTERM;
  When when = When::OutputShows;
  std::string text{};
};

struct ProcessRun {
  std::string program;  // a name without a slash is looked up on the PATH
  std::vector<std::string> arguments{};
  std::filesystem::path directory{};
  StandardInput input = StandardInput::fromText("");
  Environment environment{};
  bool errorToTerminal = false;  // the error output is a terminal, as a user's is
  std::optional<SignalPoint> signal{};
  std::chrono::seconds limit{120};
};

namespace detail {

// One end of a pipe (or a terminal's master side) that the test reads from
// or writes to while the child runs.
struct Channel {
  int fd = -1;
  std::string text;  // read so far, or still to write

  bool open() const { return fd >= 0; }
  void close() {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
  // Reads what is there; closes at the end of the stream (EIO: the
  // terminal's other side is closed).
  void drain() {
    char block[4096];
    while (open()) {
      const ssize_t count = ::read(fd, block, sizeof block);
      if (count > 0) {
        text.append(block, static_cast<std::size_t>(count));
      } else if (count < 0 && errno == EINTR) {
        continue;
      } else {
        if (count == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) close();
        return;
      }
    }
  }
  // Writes what the pipe takes now.
  void feed() {
    while (open() && !text.empty()) {
      const ssize_t count = ::write(fd, text.data(), text.size());
      if (count < 0 && errno == EINTR) continue;
      if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
      if (count <= 0) {  // the program has gone: what it read is all it gets
        text.clear();
        return;
      }
      text.erase(0, static_cast<std::size_t>(count));
    }
  }
};

inline void nonBlocking(int fd) { ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK); }

// A pipe whose test end is non-blocking: {child's end, test's end}.
inline bool pipeFor(bool childReads, int& childEnd, Channel& testEnd) {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return false;
  childEnd = childReads ? ends[0] : ends[1];
  testEnd.fd = childReads ? ends[1] : ends[0];
  nonBlocking(testEnd.fd);
  return true;
}

// A terminal whose slave side the child writes to, passing bytes through
// unchanged (no "\r" added before each "\n").
inline bool terminalFor(int& childEnd, Channel& testEnd) {
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) return false;
  char name[128];
  if (::ptsname_r(master, name, sizeof name) != 0) return false;
  childEnd = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (childEnd < 0) return false;
  termios raw{};
  ::tcgetattr(childEnd, &raw);
  ::cfmakeraw(&raw);
  ::tcsetattr(childEnd, TCSANOW, &raw);
  testEnd.fd = master;
  nonBlocking(master);
  return true;
}

// Whether the run has reached its signal's point.
inline bool atPoint(const SignalPoint& point, pid_t pid, const Channel& out, const Channel& err,
                    const Channel& in, Signalled& signalled) {
  switch (point.when) {
    case SignalPoint::When::OutputShows:
      return out.text.find(point.text) != std::string::npos;
    case SignalPoint::When::ErrorShows:
      return err.text.find(point.text) != std::string::npos;
    case SignalPoint::When::WaitsForInput: {
      int unread = 0;
      if (!in.text.empty() || ::ioctl(in.fd, FIONREAD, &unread) != 0 || unread != 0) return false;
      const ChildActivity activity = activityOf(pid);
      if (activity == ChildActivity::Unseen) signalled = Signalled::Unseen;
      return activity == ChildActivity::ReadsItsInput;
    }
  }
  return false;
}

inline void recordEnd(int rawStatus, const rusage& usage, ProcessResult& result) {
  result.peakMemoryKb = usage.ru_maxrss;
  if (WIFEXITED(rawStatus)) result.status = WEXITSTATUS(rawStatus);
  if (WIFSIGNALED(rawStatus)) result.signal = WTERMSIG(rawStatus);
}

}  // namespace detail

// Runs the program of `run` to its end (or its time limit).
inline ProcessResult runProcess(const ProcessRun& run) {
  using detail::Channel;
  ProcessResult result;
  const bool waitsForInput =
      run.signal && run.signal->when == SignalPoint::When::WaitsForInput && run.input.file.empty();
  if (run.signal) result.signalled = Signalled::NotReached;
  // Typing to a program that has already gone must not kill the test.
  ::signal(SIGPIPE, SIG_IGN);

  Channel in, out, err;
  int childIn = -1, childOut = -1, childErr = -1;
  const ScratchDirectory io;
  bool ready = false;
  if (waitsForInput) {
    // A pipe left open to the end: what the program does after the signal
    // does not hang on whether an end of input came first.
    ready = detail::pipeFor(true, childIn, in);
    in.text = run.input.text;
  } else {
    if (run.input.file.empty()) io.write("stdin", run.input.text);
    const std::filesystem::path file = run.input.file.empty() ? io / "stdin" : run.input.file;
    childIn = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    ready = childIn >= 0;
  }
  ready = ready && detail::pipeFor(false, childOut, out) &&
          (run.errorToTerminal ? detail::terminalFor(childErr, err) : detail::pipeFor(false, childErr, err));
  if (!ready) {
    result.err = "the test could not open the standard streams of the run";
    return result;
  }

  const detail::ExecImage image(run.program, run.arguments, run.environment);
  const std::string workingDirectory = run.directory.string();
  const pid_t pid = ::fork();
  if (pid == 0) detail::becomeProgram(workingDirectory.c_str(), childIn, childOut, childErr, image);
  for (const int fd : {childIn, childOut, childErr}) ::close(fd);
  if (pid < 0) return result;

  const auto deadline = std::chrono::steady_clock::now() + run.limit;
  int rawStatus = 0;
  rusage usage{};
  for (;;) {
    pollfd watched[] = {{out.fd, POLLIN, 0}, {err.fd, POLLIN, 0}, {in.text.empty() ? -1 : in.fd, POLLOUT, 0}};
    ::poll(watched, 3, 2);
    out.drain();
    err.drain();
    in.feed();
    if (result.signalled == Signalled::NotReached &&
        detail::atPoint(*run.signal, pid, out, err, in, result.signalled)) {
      ::kill(pid, run.signal->signal);
      result.signalled = Signalled::Sent;
    }
    if (::wait4(pid, &rawStatus, WNOHANG, &usage) == pid) break;
    if (std::chrono::steady_clock::now() > deadline) {
      result.timedOut = true;
      ::kill(pid, SIGKILL);
      ::wait4(pid, &rawStatus, 0, &usage);
      break;
    }
  }
  detail::recordEnd(rawStatus, usage, result);
  // What the program wrote just before it ended may reach a terminal's
  // master side a moment later: read both outputs to their end (end of
  // file, or EIO once the terminal's other side is closed), not just what
  // is there now. A descendant that keeps an output open is waited for at
  // most a few seconds.
  const auto lastWords = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while ((out.open() || err.open()) && std::chrono::steady_clock::now() < lastWords) {
    pollfd ending[] = {{out.fd, POLLIN, 0}, {err.fd, POLLIN, 0}};
    ::poll(ending, 2, 100);
    out.drain();
    err.drain();
  }
  for (Channel* channel : {&in, &out, &err}) channel->close();
  result.out = std::move(out.text);
  result.err = std::move(err.text);
  return result;
}

// Runs `program arguments...` in `directory`.
inline ProcessResult runProcess(const std::string& program, const std::vector<std::string>& arguments,
                                const std::filesystem::path& directory,
                                const StandardInput& input = StandardInput::fromText(""),
                                std::chrono::seconds limit = std::chrono::seconds(120)) {
  return runProcess(ProcessRun{
      .program = program, .arguments = arguments, .directory = directory, .input = input, .limit = limit});
}

// Words separated by blanks, for command lines written out in a test
// (none of whose arguments holds a blank).
inline std::vector<std::string> words(std::string_view text) {
  std::vector<std::string> list;
  std::istringstream in{std::string(text)};
  for (std::string word; in >> word;) list.push_back(word);
  return list;
}

// Whether `name` is an executable file on the PATH.
inline bool haveTool(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::istringstream directories(path == nullptr ? "" : path);
  for (std::string directory; std::getline(directories, directory, ':');) {
    const std::filesystem::path candidate = std::filesystem::path(directory.empty() ? "." : directory) / name;
    if (::access(candidate.c_str(), X_OK) == 0) return true;
  }
  return false;
}

}  // namespace plyfail::testing
