#pragma once
// Whether the analysis answers the load cases in single precision: tried
// before the search on the thinnest stacks (the problem's check), and on
// the listed laminates after it (unansweredCase, search/Design.h).

#include <optional>
#include <string>

#include "stacks/Problem.h"

namespace plyfail::design {

// The first load case that the stacks [a]s of the listed angles do not
// answer ("--load: load case 2: no ply fails at a load factor that ..."),
// or nothing.
[[nodiscard]] std::optional<std::string> unanswerableCase(const Problem& problem);

}  // namespace plyfail::design
