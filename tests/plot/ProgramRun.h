#pragma once
// Running the programs under test in a scratch directory, with files for
// their standard streams.

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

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

inline std::string shellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

using plyfail::testing::ScratchDirectory;

struct ProgramResult {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs `program arguments` (arguments already quoted as the shell needs)
// in directory, with standard input from stdinPath (or /dev/null).
inline ProgramResult runProgram(const std::string& program, const std::string& arguments,
                                const std::filesystem::path& directory,
                                const std::string& stdinPath = "/dev/null") {
  const std::filesystem::path outPath = directory / ".test-stdout";
  const std::filesystem::path errPath = directory / ".test-stderr";
  const std::string command = "cd " + shellQuoted(directory.string()) + " && " + shellQuoted(program) + " " +
                              arguments + " < " + shellQuoted(stdinPath) + " > " +
                              shellQuoted(outPath.string()) + " 2> " + shellQuoted(errPath.string());
  const int raw = std::system(command.c_str());
  ProgramResult result;
  result.status = (raw != -1 && WIFEXITED(raw)) ? WEXITSTATUS(raw) : -1;
  result.out = readFile(outPath);
  result.err = readFile(errPath);
  std::filesystem::remove(outPath);
  std::filesystem::remove(errPath);
  return result;
}

inline ProgramResult runPlot(const std::string& arguments, const std::filesystem::path& directory,
                             const std::string& stdinPath = "/dev/null") {
  return runProgram(PLYFAIL_PLOT_EXE, arguments, directory, stdinPath);
}

inline std::filesystem::path sourcePath(const std::string& relative) {
  return std::filesystem::path(PLYFAIL_SOURCE_DIR) / relative;
}

}  // namespace plyfail::plot::testing
