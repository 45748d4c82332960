#pragma once
// Runs the real plyfail executable as a child process for the robustness
// tests: with a time limit (a run that does not end is a failure, not a
// stuck test) and with the peak memory of that one child; and looks at the
// files a run leaves.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "ProgramRun.h"
#include "support/InteractiveProcess.h"
#include "support/SystemCallTrace.h"

namespace plyfail::testing {

using ChildResult = ProcessResult;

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

}  // namespace plyfail::testing
