// plyfail: progressive failure analysis of a symmetric laminate.
// With no argument, everything comes from the dialogue and the data files;
// the only options are --help and --version.

#include <iostream>

#include "cli/CommandLines.h"
#include "driver/RunSequence.h"

int main(int argc, char** argv) {
  if (const auto status = plyfail::cli::parsePlyfailCommandLine(argc, argv)) return *status;

  std::ios::sync_with_stdio(false);
  // The channel flushes the prompts itself before a read that may wait; the
  // tie would flush them before every line, even those a script supplies.
  std::cin.tie(nullptr);
  plyfail::LineChannel input(std::cin, plyfail::kConsoleInputUnit, plyfail::kConsoleInputName, &std::cout);
  plyfail::Console console{input, std::cout, std::cerr};
  const int status = plyfail::runPlyfail(console, ".");
  std::cout.flush();
  return status;
}
