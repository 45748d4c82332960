// plyfail: progressive failure analysis of a symmetric laminate.
// Takes no arguments: everything comes from the dialogue and the data files.

#include <iostream>

#include "driver/RunSequence.h"

int main() {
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
