#pragma once
// The look ahead: while the proof at one ply count runs out of time with no
// stack that carries, carrying stacks of more plies are searched for, to be
// listed if the proof stops first. What it finds proves nothing.

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "search/Ranking.h"
#include "search/SearchControl.h"
#include "search/Shared.h"
#include "stacks/Problem.h"
#include "stacks/Space.h"

namespace plyfail::design {

// When the clock reads this share of the time limit and no stack of the
// count being proven carries yet, one thread looks ahead for a while, at
// most kLookAheadShare of the limit, while the others go on proving.
inline constexpr double kLookAheadAt = 0.25;
inline constexpr double kLookAheadShare = 0.2;

// Carrying stacks of more plies than the count being proven, found by a
// look ahead: the listing when the proof runs out of time first.
struct Ahead {
  std::mutex guard;
  int halfPlies = 0;  // of the stacks found; 0: none found
  std::vector<Entry> entries;
  std::thread thread;  // with more than one worker, the look ahead's own
  std::atomic<bool> cancel{false};
  // Stops the look ahead and waits for it: what it found so far stands.
  void finish() {
    cancel = true;
    if (thread.joinable()) thread.join();
  }
  ~Ahead() { finish(); }
};

// The counts above `proving` (half plies), up to the largest, searched for
// stacks that carry every case, by bisection (a count where some carry
// within its time is tried lower, one where none is found higher), each
// count given half of the time that is left, the largest first; on one
// thread, showing its progress when `showsProgress`. `main` is the proof's
// shared state, whose clock and stop flag it follows.
void lookAhead(const Problem& p, const SearchControl& control, const Rules& rules, bool byCounts, int proving,
               bool showsProgress, Shared& main, Ahead& ahead);

}  // namespace plyfail::design
