// The parts of a search merged: every share of one search of the problem,
// once each, their levels put together as one search's outcomes.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "search/Design.h"
#include "search/LevelSearch.h"
#include "search/Levels.h"

namespace plyfail::design {

namespace {

std::string shareName(int part, int parts) {
  return "part " + std::to_string(part) + "/" + std::to_string(parts);
}

// Throws std::invalid_argument unless the parts are every share of one
// search of the problem whose key is `key`, once each.
void checkShares(const std::vector<PartResult>& parts, std::uint64_t key) {
  if (parts.empty()) throw std::invalid_argument("--merge: give the files of the parts");
  const int count = parts.front().parts;
  std::vector<int> seen(static_cast<std::size_t>(count) + 1, 0);
  for (const PartResult& part : parts) {
    const std::string which = shareName(part.part, part.parts);
    if (part.problem != key)
      throw std::invalid_argument(which +
                                  " was searched for another problem (the options or the data files differ)");
    if (part.parts != count)
      throw std::invalid_argument(which + " is of a search in " + std::to_string(part.parts) +
                                  " parts, the first file's of one in " + std::to_string(count));
    if (seen[static_cast<std::size_t>(part.part)]++ > 0)
      throw std::invalid_argument(which + " is given twice");
  }
  for (int i = 1; i <= count; ++i) {
    if (seen[static_cast<std::size_t>(i)] == 0)
      throw std::invalid_argument("part " + std::to_string(i) + "/" + std::to_string(count) + " is missing");
  }
}

Entry entryOf(const PartEntry& e) {
  Entry entry;
  entry.half.size = static_cast<int>(e.half.size());
  for (std::size_t k = 0; k < e.half.size(); ++k) entry.half.angle[k] = static_cast<std::uint8_t>(e.half[k]);
  entry.carries = e.carries;
  entry.reserve = e.reserve;
  return entry;
}

// The outcome of the stacks of 2 * halfPlies plies, from every part's
// level of them: their best ranked again, their counts added.
LevelOutcome mergedLevel(const std::vector<PartResult>& parts, int top, int halfPlies) {
  LevelOutcome outcome;
  TopList best(top);
  double settled = 0.0;
  for (const PartResult& part : parts) {
    const auto level = std::find_if(part.levels.begin(), part.levels.end(),
                                    [halfPlies](const PartLevel& l) { return l.plies == 2 * halfPlies; });
    if (level == part.levels.end())
      throw std::invalid_argument(shareName(part.part, part.parts) + " did not search the stacks of " +
                                  std::to_string(2 * halfPlies) + " plies");
    for (const PartEntry& e : level->entries) best.offer(entryOf(e));
    outcome.stacks += level->stacks;
    outcome.analyses += level->analyses;
    outcome.undecided += level->undecided;
    outcome.complete = outcome.complete && level->complete;
    settled += level->settled;
  }
  outcome.top = best.entries();
  outcome.settled = outcome.complete ? 1.0 : std::min(settled, std::nextafter(1.0, 0.0));
  return outcome;
}

}  // namespace

Result mergeParts(const Problem& p, const SearchControl& control, const std::vector<PartResult>& parts) {
  if (const auto reason = checkSearch(p, control)) throw std::invalid_argument(*reason);
  checkShares(parts, problemKey(p, control));
  Shared shared;
  startClock(control, shared);
  return runLevels(p, control, shared, [&](int halfPlies, bool, bool, Shared&) {
    return mergedLevel(parts, control.top, halfPlies);
  });
}

}  // namespace plyfail::design
