// plyfail: progressive failure analysis of a symmetric laminate.
// With no argument, everything comes from the dialogue and the data files;
// the only options are --help and --version.

#include <iostream>
#include <string>

#include "CommandLine.h"
#include "Version.h"
#include "driver/RunSequence.h"

namespace {

constexpr const char* kDescription =
    "Progressive (ply-by-ply) failure analysis of a symmetric laminate.\n"
    "\n"
    "With no argument, plyfail asks in a dialogue (in Spanish) on the standard\n"
    "input and output for the materials, their strengths, the stiffness\n"
    "retention factors, the stacking sequence, the load, the temperature and\n"
    "moisture changes and the failure criterion.\n"
    "\n"
    "It works in the current directory: it offers to read the data files\n"
    "PROPERTY, FSTRS, REDUCE and LAMINATE, writes them back with what was\n"
    "confirmed, and writes the failure history to FAILURE.txt (plyfail-plot\n"
    "draws it).\n";

constexpr const char* kFooter =
    "To script a run, put the answers in a file, one a line in the order of the\n"
    "questions, and redirect it:\n"
    "  plyfail < examples/quasi_isotropic_t300_nxx.in\n"
    "\n"
    "Exit status: 0 at a regular end; 2 for a wrong command line, an input that\n"
    "cannot be read, or a file that cannot be read or written; 3 for a singular\n"
    "laminate stiffness matrix.";

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{kDescription, "plyfail"};
  app.set_version_flag("--version", "plyfail " + std::string(plyfail::kVersion));
  app.footer(kFooter);
  if (const auto status = plyfail::parseCommandLine(app, argc, argv)) return *status;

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
