#pragma once
// plyfail-design once its command line is understood: read the material
// files, search, report, and write the CSV table and LAMINATE if asked.

#include <ostream>
#include <string_view>

#include "design/Options.h"
#include "search/SearchControl.h"
#include "stacks/Problem.h"

namespace plyfail::design {

// The whole run: `problem` and `control` as the command line gives them
// (the problem's environment is read here; the control's stop flag and
// progress display come from `options`). Returns the exit status; messages
// go to `err`.
int runDesign(Problem problem, SearchControl control, const Options& options, std::ostream& out,
              std::ostream& err, std::string_view version);

}  // namespace plyfail::design
