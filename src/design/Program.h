#pragma once
// plyfail-design once its command line is understood: read the material
// files, search, report, and write the CSV table and LAMINATE if asked.

#include <ostream>
#include <string_view>

#include "design/Options.h"
#include "stacks/Problem.h"

namespace plyfail::design {

// The whole run: `problem` as the command line gives it (its environment
// is read here). Returns the exit status; messages go to `err`.
int runDesign(Problem problem, const Options& options, std::ostream& out, std::ostream& err,
              std::string_view version);

}  // namespace plyfail::design
