#pragma once
// Starting a program as a child process, the part every runner of the tests
// shares: the command line and the environment are made before the fork,
// so that the child makes only async-signal-safe calls before exec; and
// whether a child is blocked reading its standard input, a state that it
// reaches whatever the machine's speed.

#include <sys/syscall.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace plyfail::testing {

// Variables added to the test's own environment for one run (replacing any
// of the same name).
using Environment = std::vector<std::pair<std::string, std::string>>;

namespace detail {

// A command line and an environment as exec takes them.
class ExecImage {
 public:
  ExecImage(const std::string& program, const std::vector<std::string>& arguments, const Environment& added) {
    words_.push_back(program);
    words_.insert(words_.end(), arguments.begin(), arguments.end());
    for (char** variable = environ; *variable != nullptr; ++variable) {
      const std::string text = *variable;
      if (!replaced(text, added)) variables_.push_back(text);
    }
    for (const auto& [name, value] : added) variables_.push_back(name + "=" + value);
    argv_ = pointersInto(words_);
    envp_ = pointersInto(variables_);
  }
  ExecImage(const ExecImage&) = delete;
  ExecImage& operator=(const ExecImage&) = delete;

  char* const* argv() const { return argv_.data(); }
  char* const* envp() const { return envp_.data(); }

 private:
  static bool replaced(const std::string& variable, const Environment& added) {
    for (const auto& entry : added) {
      if (variable.size() > entry.first.size() && variable.compare(0, entry.first.size(), entry.first) == 0 &&
          variable[entry.first.size()] == '=')
        return true;
    }
    return false;
  }
  static std::vector<char*> pointersInto(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
  }

  std::vector<std::string> words_;
  std::vector<std::string> variables_;
  std::vector<char*> argv_;
  std::vector<char*> envp_;
};

// In the child: the working directory, the three streams, then the program
// (looked up on the PATH when its name has no slash).
[[noreturn]] inline void becomeProgram(const char* workingDirectory, int in, int out, int err,
                                       const ExecImage& image) {
  if (::chdir(workingDirectory) != 0) ::_exit(126);
  ::dup2(in, STDIN_FILENO);
  ::dup2(out, STDOUT_FILENO);
  ::dup2(err, STDERR_FILENO);
  ::execvpe(image.argv()[0], image.argv(), image.envp());
  ::_exit(127);
}

// What a child is doing, as /proc shows it.
enum class ChildActivity {
  ReadsItsInput,  // blocked in a read of its standard input
  Other,          // running, or in another system call
  Unseen          // /proc does not show the process's system call
};

inline ChildActivity activityOf(pid_t pid) {
  std::ifstream current("/proc/" + std::to_string(pid) + "/syscall");
  if (!current.is_open()) return ChildActivity::Unseen;
  long number = -1;
  std::string descriptor;
  if (!(current >> number)) return ChildActivity::Other;  // "running": between two system calls
  if (number == SYS_read && current >> descriptor && descriptor == "0x0") return ChildActivity::ReadsItsInput;
  return ChildActivity::Other;
}

}  // namespace detail
}  // namespace plyfail::testing
