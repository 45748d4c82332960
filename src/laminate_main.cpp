// plyfail-laminate: the stiffness, expansion, residual stresses and
// first-ply failure of the laminate described by the four data files, ply
// by ply.

#include <iostream>

#include "Version.h"
#include "cli/CommandLines.h"
#include "laminate/Program.h"

int main(int argc, char** argv) {
  plyfail::laminate::Options options;
  if (const auto status = plyfail::cli::parseLaminateCommandLine(argc, argv, options)) return *status;
  return plyfail::laminate::runLaminate(options, std::cout, std::cerr, plyfail::kVersion);
}
