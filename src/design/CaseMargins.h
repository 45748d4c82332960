#pragma once
// The line under each load case of the report's best laminate: the ply,
// face and mode that govern the required failure, its reserve factor and its
// margin of safety, as plyfail-laminate --margins gives them.

#include <optional>
#include <string>
#include <vector>

#include "evaluation/Result.h"
#include "search/SearchControl.h"
#include "stacks/Problem.h"
#include "wording/Language.h"

namespace plyfail::design {

// One line per case of `laminate`, in the report's language, without
// indentation.
[[nodiscard]] std::vector<std::string> caseMarginLines(const Problem& problem, const Laminate& laminate,
                                                       wording::Language language);

// For a search that proved every stack of fewer plies than its answer to
// fail: which case, ply and mode stop the strongest stack of the largest
// such count, with its reserve factor. Nothing when that count's stacks are
// too many to rank here (more than kRejectedCountStacks halves, so that the
// report never depends on the time a search takes) or none is left. The
// ranking runs on control.threads.
inline constexpr double kRejectedCountStacks = 20000;
[[nodiscard]] std::optional<std::string> rejectedCountLine(const Problem& problem,
                                                           const SearchControl& control, const Result& result,
                                                           wording::Language language);

}  // namespace plyfail::design
