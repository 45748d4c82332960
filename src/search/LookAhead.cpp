#include "search/LookAhead.h"

#include <algorithm>

#include "search/LevelSearch.h"

namespace plyfail::design {

namespace {

// The stacks of 2 * halfPlies plies searched, until `control.top` of them
// carry or half of the time from `now` to `end` is gone; true when some
// carry (kept in `ahead`).
bool carriersFound(const Problem& p, const SearchControl& control, const Rules& rules, bool byCounts,
                   int halfPlies, double now, double end, Shared& main, Ahead& ahead) {
  Shared s;
  s.start = main.start;
  s.clock = main.clock;
  s.interrupt = main.interrupt;
  s.cancelled = &ahead.cancel;
  s.limit = now + (end - now) / 2;
  s.levelStart = now;
  s.enoughCarriers = control.top;
  LevelSearch search(p, control, rules, halfPlies, true, byCounts, s);
  const LevelOutcome outcome = search.run();
  const bool carries = !outcome.top.empty() && outcome.top.front().carries;
  if (carries) {
    const std::lock_guard<std::mutex> lock(ahead.guard);
    ahead.halfPlies = halfPlies;
    ahead.entries = outcome.top;
  }
  return carries;
}

}  // namespace

void lookAhead(const Problem& p, const SearchControl& control, const Rules& rules, bool byCounts, int proving,
               bool showsProgress, Shared& main, Ahead& ahead) {
  const double end = std::min(main.limit, main.seconds() + kLookAheadShare * main.limit);
  SearchControl one = control;
  one.threads = 1;
  if (!showsProgress) one.progress = {};
  int low = proving + 1, high = p.maxPlies / 2;
  bool fromTop = true;
  while (low <= high && !main.stopAsked()) {
    const int halfPlies = fromTop ? high : low + (high - low) / 2;
    const double now = main.seconds();
    if (now >= end || ahead.cancel.load()) return;
    const bool possible = rules.countsPossible(halfPlies);
    if (possible && carriersFound(p, one, rules, byCounts, halfPlies, now, end, main, ahead)) {
      high = halfPlies - 1;
      fromTop = false;
    } else if (fromTop) {
      --high;  // no count above carries within its time: the next lower is the top
      if (!possible) continue;
      return;
    } else {
      low = halfPlies + 1;
    }
  }
}

}  // namespace plyfail::design
