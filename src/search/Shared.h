#pragma once
// What the threads share while they search one ply count: the clock and
// the time limit, the stop flags, and the counters that the progress
// display, the look ahead and an early stop read.

#include <atomic>
#include <chrono>
#include <functional>
#include <limits>

namespace plyfail::design {

// atomic<double>::fetch_add of C++20, written out: not every C++ library
// that builds the programs has it yet.
inline void addRelaxed(std::atomic<double>& total, double amount) {
  double seen = total.load(std::memory_order_relaxed);
  while (!total.compare_exchange_weak(seen, seen + amount, std::memory_order_relaxed)) {
  }
}

struct Shared {
  using Clock = std::chrono::steady_clock;

  Clock::time_point start;
  double limit = 0.0;             // seconds of search
  std::function<double()> clock;  // the control's, or empty for the steady clock
  const std::atomic<int>* interrupt = nullptr;
  const std::atomic<bool>* cancelled = nullptr;  // set by the search a look ahead works beside
  std::atomic<bool> stop{false};
  std::atomic<int> chunksDone{0};
  std::atomic<double> bestReserve{-1.0};  // for the progress display only
  // Written by every thread now and then: on a cache line of its own, so
  // that the flags every step reads are not thrown out with it.
  alignas(64) std::atomic<double> settled{0.0};  // stacks of the ply count settled, for the display
  double levelStart = 0.0;                       // seconds
  alignas(64) std::atomic<int> carriers{0};      // stacks of the ply count found to carry every case
  int enoughCarriers = 0;                        // stop once this many carry (0: never)
  // The look ahead (search/LookAhead.h): asked for once, from a searching
  // thread, when the clock reads lookAheadAt and no stack of the ply count
  // being searched carries yet; by a thread that does not show the
  // progress, unless it is the only one (which then shows the look
  // ahead's: `showsProgress`). Empty: none.
  std::function<void(int halfPlies, bool showsProgress)> lookAhead;
  double lookAheadAt = std::numeric_limits<double>::infinity();
  std::atomic<bool> lookedAhead{false};

  [[nodiscard]] double seconds() const {
    if (clock) return clock();
    return std::chrono::duration<double>(Clock::now() - start).count();
  }
  // The user asked to stop, or a thread found the search must: cheap
  // enough to ask at every step.
  bool stopAsked() {
    if (stop.load(std::memory_order_relaxed)) return true;
    if (interrupt != nullptr && interrupt->load(std::memory_order_relaxed) != 0) stop = true;
    if (cancelled != nullptr && cancelled->load(std::memory_order_relaxed)) stop = true;
    return stop.load(std::memory_order_relaxed);
  }
  // The user or the time limit: the search stops as it would at the limit.
  // Once true, true for the rest of the search.
  bool expired() {
    if (stopAsked()) return true;
    if (seconds() >= limit) stop = true;
    return stop.load(std::memory_order_relaxed);
  }
  // A new ply count begins: its counters start from nothing.
  void beginLevel() {
    chunksDone = 0;
    bestReserve = -1.0;
    settled = 0;
    carriers = 0;
    levelStart = seconds();
  }
};

}  // namespace plyfail::design
