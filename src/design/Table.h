#pragma once
// A design's answer as a CSV table.

#include <ostream>
#include <string_view>

#include "evaluation/Result.h"
#include "stacks/Problem.h"

namespace plyfail::design {

// `#` lines (the problem, what was proven), a header row and one row per
// laminate: rank, plies, stack, compact, reserve_factor, governing_case,
// carries, then first_ply_k and ultimate_k for each load case k (with a
// plate buckling_k and governs_k too), then d16_ratio, d26_ratio and
// coupling_order (9 significant digits, enough to give every float back
// exactly).
void writeCsv(std::ostream& out, const Problem& problem, const Result& result, std::string_view version);

}  // namespace plyfail::design
