#pragma once
// A level: every allowed half of one ply count, cut into chunks by their
// first plies so that threads can share them. The search chooses the order
// of the chunks; within a chunk the halves are visited depth-first in the
// order of the list of angles, outermost ply first.

#include <array>
#include <cstdint>
#include <span>

#include "stacks/Half.h"
#include "stacks/Rules.h"

namespace plyfail::design {

class Level {
 public:
  Level(const Rules& rules, int halfPlies, int wantedChunks);
  int halfPlies() const { return halfPlies_; }
  int chunkCount() const { return chunkCount_; }
  // Calls visit(half) for every allowed half of chunk c in order, until it
  // returns false; false when it was stopped so. `ruledOut(partial)` is
  // asked for every partial half beyond the chunk's first plies (the full
  // half included) before it is extended: when it says yes, none of its
  // completions is visited.
  template <class Visit, class RuledOut>
  bool visit(int c, Visit&& visit, RuledOut&& ruledOut) const;
  // The chunk's first plies (fewer when the half is shorter).
  Half chunkPrefix(int c) const;
  template <class Visit>
  bool visit(int c, Visit&& visit) const {
    return this->visit(c, visit, [](const Half&) { return false; });
  }

 private:
  template <class Visit, class RuledOut>
  bool extend(Half& half, std::array<int, 64>& counts, int run, Visit& visit, RuledOut& ruledOut) const;
  // Places the chunk's first plies (c written in base angleCount, first ply
  // first) and their counts and run; false when they break a rule.
  bool placePrefix(int c, Half& half, std::array<int, 64>& counts, int& run) const;
  // Whether a whole half, with its innermost run, meets the rules that only
  // a whole half can be judged by.
  bool wholeAllowed(const Half& half, const std::array<int, 64>& counts, int run) const {
    return rules_.middleRunAllowed(run) &&
           rules_.countsAllowed(std::span<const int>(counts.data(), rules_.angleCount()), halfPlies_) &&
           rules_.endAllowed(half);
  }

  const Rules& rules_;
  int halfPlies_;
  int prefix_;  // plies fixed by the chunk
  int chunkCount_;
};

// ---- implementation of the templates --------------------------------------

template <class Visit, class RuledOut>
bool Level::extend(Half& half, std::array<int, 64>& counts, int run, Visit& visit, RuledOut& ruledOut) const {
  const int placed = half.size;
  if (placed == halfPlies_) return !wholeAllowed(half, counts, run) || visit(static_cast<const Half&>(half));
  for (int a = 0; a < rules_.angleCount(); ++a) {
    const int nextRun = placed > 0 && half.angle[placed - 1] == a ? run + 1 : 1;
    if (!rules_.runAllowed(nextRun)) continue;
    half.angle[placed] = static_cast<std::uint8_t>(a);
    half.size = placed + 1;
    if (!rules_.placeAllowed(half, placed)) {
      half.size = placed;
      continue;
    }
    ++counts[a];
    const bool go = !rules_.completable(std::span<const int>(counts.data(), rules_.angleCount()), placed + 1,
                                        halfPlies_) ||
                    ruledOut(static_cast<const Half&>(half)) ||
                    extend(half, counts, nextRun, visit, ruledOut);
    --counts[a];
    half.size = placed;
    if (!go) return false;
  }
  return true;
}

template <class Visit, class RuledOut>
bool Level::visit(int c, Visit&& visit, RuledOut&& ruledOut) const {
  Half half;
  std::array<int, 64> counts{};
  int run = 0;
  if (!placePrefix(c, half, counts, run)) return true;
  if (prefix_ > 0 && ruledOut(static_cast<const Half&>(half))) return true;
  return extend(half, counts, run, visit, ruledOut);
}

}  // namespace plyfail::design
