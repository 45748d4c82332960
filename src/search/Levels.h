#pragma once
// The ply counts of a search in turn, fewest first, as far as their
// outcomes decide: the status, the claims and the laminates listed.

#include <functional>

#include "evaluation/Result.h"
#include "search/LevelSearch.h"
#include "search/SearchControl.h"
#include "search/Shared.h"
#include "stacks/Problem.h"

namespace plyfail::design {

// Where the outcome of each ply count comes from: a search of its chunks
// (of one part), or the files of the parts.
using LevelSource =
    std::function<LevelOutcome(int halfPlies, bool carryingOnly, bool byCounts, Shared& shared)>;

// Starts `shared`'s clock, with the control's clock, stop flag and limit.
void startClock(const SearchControl& control, Shared& shared);

// The whole search over the counts, each count's outcome from `source`.
// `lookAheadAllowed`: a search of every share (not a part, nor a merge),
// which may look ahead when the proof runs out of time.
[[nodiscard]] Result runLevels(const Problem& p, const SearchControl& control, Shared& shared,
                               const LevelSource& source, bool lookAheadAllowed = false);

}  // namespace plyfail::design
