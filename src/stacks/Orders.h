#pragma once
// Orders of given ply counts that meet the rules: the first, or the one of
// smallest coupling; and one order for every combination of counts.

#include <functional>
#include <span>
#include <vector>

#include "stacks/Half.h"
#include "stacks/Rules.h"

namespace plyfail::design {

// An order of given ply counts that meets the rules.
struct Order {
  bool found = false;     // some order meets them
  Half half;              // that order
  double coupling = 0.0;  // its c
  bool exact = true;      // the search ended by itself (not by the budget or the time)
};

// The first order of `counts` (plies per angle in a half of `halfPlies`)
// in the order of the list of angles that meets the rules, or with
// `smallest` the one of smallest coupling, the first of equals. The search
// for the smallest stops after about `budget` steps once it has an order
// (then not exact); every search stops when `expired` says so (then not
// exact).
Order orderOf(const Rules& rules, std::span<const int> counts, int halfPlies, bool smallest, long long budget,
              const std::function<bool()>& expired);

// Every allowed combination of ply counts of `halfPlies`, each with the
// first half (in the order of the list of angles) that has those counts and
// meets the rules, sorted as halves are; combinations that no order allows
// are left out. `expired` is asked now and then: when it says yes, the list
// is left incomplete and `complete` false.
std::vector<Half> countRepresentatives(const Rules& rules, int halfPlies,
                                       const std::function<bool()>& expired, bool& complete);

}  // namespace plyfail::design
