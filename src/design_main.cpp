// plyfail-design: the symmetric laminate with the fewest plies that carries
// every load case, proven optimal, from the material data files.

#include <unistd.h>

#include <iostream>

#include "Version.h"
#include "cli/CommandLines.h"
#include "design/Program.h"

int main(int argc, char** argv) {
  plyfail::design::Problem problem;
  plyfail::design::Options options;
  if (const auto status = plyfail::cli::parseDesignCommandLine(argc, argv, problem, options)) return *status;
  options.showProgress = isatty(STDERR_FILENO) == 1;
  return plyfail::design::runDesign(problem, options, std::cout, std::cerr, plyfail::kVersion);
}
