// plyfail-plot: draws the failure history that plyfail writes to FAILURE.txt
// as an SVG picture (load against a mid-plane strain or curvature).

#include <iostream>

#include "cli/CommandLines.h"
#include "plot/Program.h"

int main(int argc, char** argv) {
  plyfail::plot::Options options;
  if (const auto status = plyfail::cli::parsePlotCommandLine(argc, argv, options)) return *status;
  return plyfail::plot::runPlot(options, std::cin, std::cout, std::cerr);
}
