// The search's front doors: the whole search, the search of one part's
// share, and whether the counts of the angles alone decide.

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "search/Design.h"
#include "search/LevelSearch.h"
#include "search/Levels.h"

namespace plyfail::design {

namespace {

PartEntry partEntryOf(const Entry& e) {
  PartEntry entry;
  entry.half.assign(e.half.angle.begin(), e.half.angle.begin() + e.half.size);
  entry.carries = e.carries;
  entry.reserve = e.reserve;
  return entry;
}

// What a part's share of a ply count settled, as its file gives it.
PartLevel partLevelOf(int halfPlies, const LevelOutcome& outcome) {
  PartLevel level;
  level.plies = 2 * halfPlies;
  level.complete = outcome.complete;
  level.settled = outcome.settled;
  level.stacks = outcome.stacks;
  level.analyses = outcome.analyses;
  level.undecided = outcome.undecided;
  for (const Entry& e : outcome.top) level.entries.push_back(partEntryOf(e));
  return level;
}

}  // namespace

bool orderFree(const Problem& p) {
  // A plate's buckling and D's stiffness depend on the order of the plies.
  if (p.plate || p.minStiffness.bending()) return false;
  return std::all_of(p.loadCases.begin(), p.loadCases.end(), [](const Vector6& load) {
    return load(4) == 0.0f && load(5) == 0.0f && load(6) == 0.0f;
  });
}

Result design(const Problem& p, const SearchControl& control) {
  if (const auto reason = checkSearch(p, control)) throw std::invalid_argument(*reason);
  Shared shared;
  startClock(control, shared);
  const Rules rules(p);
  return runLevels(
      p, control, shared,
      [&](int halfPlies, bool carryingOnly, bool byCounts, Shared& s) {
        LevelSearch search(p, control, rules, halfPlies, carryingOnly, byCounts, s);
        return search.run();
      },
      true);
}

PartResult designPart(const Problem& p, const SearchControl& control, int part, int parts) {
  if (const auto reason = checkSearch(p, control)) throw std::invalid_argument(*reason);
  if (parts < 1 || part < 1 || part > parts || parts > kMaxShares)
    throw std::invalid_argument("--part: give I/N with 1 <= I <= N <= " + std::to_string(kMaxShares));
  Shared shared;
  startClock(control, shared);
  const Rules rules(p);
  PartResult result;
  result.part = part;
  result.parts = parts;
  result.problem = problemKey(p, control);
  (void)runLevels(p, control, shared, [&](int halfPlies, bool carryingOnly, bool byCounts, Shared& s) {
    LevelSearch search(p, control, rules, halfPlies, carryingOnly, byCounts, s);
    const LevelOutcome outcome = search.run(part - 1, parts);
    result.levels.push_back(partLevelOf(halfPlies, outcome));
    return outcome;
  });
  return result;
}

}  // namespace plyfail::design
