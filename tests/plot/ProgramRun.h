#pragma once
// Running the programs under test in a scratch directory.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "support/ProcessRun.h"
#include "support/ScratchDirectory.h"

namespace plyfail::plot::testing {

inline std::string readFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

inline void writeFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << text;
}

using plyfail::testing::haveTool;
using plyfail::testing::ProcessResult;
using plyfail::testing::ScratchDirectory;
using plyfail::testing::StandardInput;
using plyfail::testing::words;
using ProgramResult = ProcessResult;

// Runs `program arguments...` in directory, with standard input from
// stdinPath (or nothing).
inline ProgramResult runProgram(const std::string& program, const std::vector<std::string>& arguments,
                                const std::filesystem::path& directory, const std::string& stdinPath = "") {
  return plyfail::testing::runProcess(
      program, arguments, directory,
      stdinPath.empty() ? StandardInput::fromText("") : StandardInput::fromFile(stdinPath));
}

// A command line written out in the test, its words separated by blanks.
inline ProgramResult runProgram(const std::string& program, std::string_view arguments,
                                const std::filesystem::path& directory, const std::string& stdinPath = "") {
  return runProgram(program, words(arguments), directory, stdinPath);
}

inline ProgramResult runPlot(const std::vector<std::string>& arguments,
                             const std::filesystem::path& directory, const std::string& stdinPath = "") {
  return runProgram(PLYFAIL_PLOT_EXE, arguments, directory, stdinPath);
}

// A command line written out in the test, its words separated by blanks.
inline ProgramResult runPlot(std::string_view arguments, const std::filesystem::path& directory,
                             const std::string& stdinPath = "") {
  return runPlot(words(arguments), directory, stdinPath);
}

inline std::filesystem::path sourcePath(const std::string& relative) {
  return std::filesystem::path(PLYFAIL_SOURCE_DIR) / relative;
}

}  // namespace plyfail::plot::testing
