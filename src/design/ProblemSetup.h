#pragma once
// From the command line's problem to the one searched: the material files
// read, the environment of the analysis set from the options, the angles
// stored as the analysis holds them, and the problem checked.

#include <optional>
#include <ostream>

#include "design/Options.h"
#include "search/SearchControl.h"
#include "stacks/Problem.h"

namespace plyfail::design {

// Completes `problem` and checks it with the search's `control`; on a
// refusal, says why on `err` and gives the exit status.
[[nodiscard]] std::optional<int> setUpProblem(Problem& problem, const SearchControl& control,
                                              const Options& options, std::ostream& err);

}  // namespace plyfail::design
