#pragma once
// Runs a program as a child process, the one way the tests do it: the
// arguments go straight to exec (no shell, so nothing needs quoting), the
// standard streams go through files outside the working directory (so a test
// can check that the run touched no file but its own), a run that does not
// end within its time limit is killed and reported, and the child's peak
// memory is measured.

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "support/ScratchDirectory.h"

namespace plyfail::testing {

struct ProcessResult {
  bool timedOut = false;
  int status = -1;  // the exit status, or -1 when the child did not exit by itself
  int signal = 0;   // the signal that ended it, if any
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

namespace detail {

// In the child: the working directory, the three streams, then the program.
// Only async-signal-safe calls between fork and exec.
[[noreturn]] inline void becomeProgram(const char* workingDirectory, int in, int out, int err,
                                       char* const* argv) {
  if (::chdir(workingDirectory) != 0) ::_exit(126);
  ::dup2(in, STDIN_FILENO);
  ::dup2(out, STDOUT_FILENO);
  ::dup2(err, STDERR_FILENO);
  ::execvp(argv[0], argv);
  ::_exit(127);
}

// argv for exec, pointing into `words`, which must outlive it.
inline std::vector<char*> argumentVector(std::vector<std::string>& words) {
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  return argv;
}

// Waits for the child until `deadline`; kills it when the deadline passes.
inline void waitWithDeadline(pid_t pid, std::chrono::steady_clock::time_point deadline,
                             ProcessResult& result) {
  int rawStatus = 0;
  rusage usage{};
  for (;;) {
    const pid_t done = ::wait4(pid, &rawStatus, WNOHANG, &usage);
    if (done == pid) break;
    if (std::chrono::steady_clock::now() > deadline) {
      result.timedOut = true;
      ::kill(pid, SIGKILL);
      ::wait4(pid, &rawStatus, 0, &usage);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  result.peakMemoryKb = usage.ru_maxrss;
  if (WIFEXITED(rawStatus)) result.status = WEXITSTATUS(rawStatus);
  if (WIFSIGNALED(rawStatus)) result.signal = WTERMSIG(rawStatus);
}

}  // namespace detail

// Runs `program arguments...` in `directory`. A program name without a
// slash is looked up on the PATH.
inline ProcessResult runProcess(const std::string& program, const std::vector<std::string>& arguments,
                                const std::filesystem::path& directory,
                                const StandardInput& input = StandardInput::fromText(""),
                                std::chrono::seconds limit = std::chrono::seconds(120)) {
  const ScratchDirectory io;
  if (input.file.empty()) io.write("stdin", input.text);
  const std::string inPath = input.file.empty() ? (io.path() / "stdin").string() : input.file.string();
  const std::string outPath = (io.path() / "stdout").string();
  const std::string errPath = (io.path() / "stderr").string();
  std::vector<std::string> words{program};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv = detail::argumentVector(words);
  const std::string workingDirectory = directory.string();

  ProcessResult result;
  const int in = ::open(inPath.c_str(), O_RDONLY | O_CLOEXEC);
  const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (in < 0 || out < 0 || err < 0) {
    result.err = "the test could not open the standard streams of the run";
    return result;
  }
  const pid_t pid = ::fork();
  if (pid == 0) detail::becomeProgram(workingDirectory.c_str(), in, out, err, argv.data());
  ::close(in);
  ::close(out);
  ::close(err);
  if (pid < 0) return result;
  detail::waitWithDeadline(pid, std::chrono::steady_clock::now() + limit, result);
  result.out = io.read("stdout");
  result.err = io.read("stderr");
  return result;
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
