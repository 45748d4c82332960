/*
 * Reads and writes whole files in binary mode, so that carriage returns survive, and runs the
 * input dialogue on typed text with its screen captured.
 */
#include "DialogueTestSupport.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "textio/Console.h"

namespace plyfail::testing {

std::string readFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + path.string());
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void writeFile(const std::filesystem::path& path, std::string_view content) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << content;
  if (!file) throw std::runtime_error("cannot write " + path.string());
}

void DialogueTest::runInput(const std::string& typed) {
  std::istringstream in(typed);
  std::ostringstream out;
  std::ostringstream err;
  LineChannel channel(in, kConsoleInputUnit, kConsoleInputName);
  Console console{channel, out, err};
  DialogueContext context{console, directory.path()};
  try {
    readAnalysisInput(context, state);
  } catch (...) {
    // The screen is kept before the error goes on, so a test that expects a fatal end can still
    // check what was printed up to then.
    screen = out.str();
    throw;
  }
  screen = out.str();
}

}  // namespace plyfail::testing
