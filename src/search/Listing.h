#pragma once
// The laminates that a search lists: each ranked stack described by its
// analyses and its coupling; a stack that stands for a combination of
// counts laid up in the order of least bending-twisting coupling.

#include <vector>

#include "evaluation/Result.h"
#include "search/Ranking.h"
#include "search/Shared.h"
#include "stacks/Problem.h"
#include "stacks/Space.h"

namespace plyfail::design {

// The laminates of `entries`, in their order (with `carryingOnly`, only
// those that carry every case); `byCounts`: each entry stands for its
// combination of counts. The order searches stop when `shared` expires.
[[nodiscard]] std::vector<Laminate> describeAll(const Problem& p, const Rules& rules,
                                                const std::vector<Entry>& entries, bool carryingOnly,
                                                bool byCounts, Shared& shared);

}  // namespace plyfail::design
