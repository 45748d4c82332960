#pragma once
// How a laminate design is searched, apart from what it asks (the stack
// space's Problem): how many laminates to list, the threads, the time
// limit, the stop flag, the progress display and the clock.

#include <atomic>
#include <functional>

#include "model/Defaults.h"

namespace plyfail::design {

// Where a running search stands, for a progress display.
struct Progress {
  int plies = 0;            // the ply count being searched
  double settled = 0.0;     // share of that ply count's space settled, 0 to 1
  double bestReserve = -1;  // the best reserve factor found at that ply count (< 0: none yet)
  double seconds = 0.0;     // since the search began
  // The stacks (or, without a moment, the combinations of counts) of that
  // ply count: how many the rules allow (< 0: not counted) and how many are
  // settled; their rate since the ply count began, per second.
  double total = -1.0;
  double done = 0.0;
  double rate = 0.0;
  double secondsLeft = -1.0;  // at that rate (< 0: unknown)
};

struct SearchControl {
  int top = defaults::kTop;                 // laminates to list
  int threads = 1;                          // results are the same for any number
  double timeLimit = defaults::kTimeLimit;  // seconds of search
  // Set (to the signal's number) when the user asks the search to stop: it
  // then stops as at the time limit. May be null. Every loop of the search
  // looks at it at least every few milliseconds (at every stack analysed,
  // every partial half ruled out, every bound of the first step, every
  // combination counted, every thousand steps of an order searched), and
  // so does the buckling solver that the analysis of a stack calls.
  const std::atomic<int>* interrupt = nullptr;
  // Called now and then from the searching thread (never more than ten
  // times a second by `clock`); may be empty.
  std::function<void(const Progress&)> progress;
  // Seconds since the search began, for the time limit and the progress
  // display: empty, the steady clock. A test gives a clock that advances
  // by a fixed step at each call, so that where the search stops does not
  // depend on the machine's speed (it is read at every eighth stack or
  // partial half settled, and wherever the stop flag is looked at in the
  // other loops). Called from every searching thread.
  std::function<double()> clock;
};

}  // namespace plyfail::design
