// The search stops when it is asked to, whatever it is doing: the time
// limit and the stop flag are looked at while the bounds rule out whole
// partial halves, while the first chunks' ceilings are computed, while the
// combinations of counts are listed; the progress display moves meanwhile.
// Every verdict here comes from an injected clock that advances by a fixed
// step at each reading, or from a stop flag set by a hook: never from the
// machine's speed.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "search/Design.h"
#include "support/DesignBruteForce.h"
#include "support/LaminateFixture.h"
#include "support/LoadCases.h"

namespace plyfail::design {
namespace {

using namespace testing;

// A clock that reads `step` seconds more at each call; `onRead(n)` (may be
// empty) is told the number of each reading, from 1.
struct SteppingClock {
  explicit SteppingClock(double step) : step(step) {}
  double step;
  std::shared_ptr<std::atomic<long long>> reads = std::make_shared<std::atomic<long long>>(0);
  std::function<void(long long)> onRead;

  std::function<double()> hook() const {
    return [reads = reads, step = step, onRead = onRead] {
      const long long n = ++*reads;
      if (onRead) onRead(n);
      return step * static_cast<double>(n);
    };
  }
};

// A clock of which each thread's readings advance its own time by `step`,
// as threads that run side by side at one speed would see it.
std::function<double()> perThreadClock(double step) {
  static std::atomic<long long> generations{0};
  const long long generation = ++generations;
  return [generation, step] {
    thread_local long long seen = 0, reads = 0;
    if (seen != generation) {
      seen = generation;
      reads = 0;
    }
    return step * static_cast<double>(++reads);
  };
}

// Bending that no stack carries below 40 plies under maximum stress, with
// the rules of the balanced, short-run panels: at most counts the bounds
// rule out every partial half and no stack is analysed at all.
Problem prunedBending() {
  Problem p;
  p.environment = plyfail::testing::laminate({{1, 0.0f}}, MAXIMUM_STRESS);
  p.loadCases = {load({{Mxx, 20000.0f}, {Nyy, 400.0f}})};
  p.angles = {0, 45, -45, 90};
  p.balanced = true;
  p.maxRun = 4;
  return p;
}

// Twelve angles and no moment: far too many combinations of counts to list
// at the larger counts.
Problem manyCombinations() {
  Problem p;
  p.environment = plyfail::testing::laminate({{1, 0.0f}}, TSAI_WU);
  p.loadCases = {load({{Nxx, 1e6f}})};
  p.angles = {0, 15, 30, 45, 60, 75, 90, -15, -30, -45, -60, -75};
  return p;
}

struct Control {
  const char* name;
  Problem problem;
  int threads = 1;
};

std::vector<Control> controls() {
  // With a plate, the ceilings of the first chunks are each a buckling
  // solve: the search stops while they are computed.
  Problem plate = prunedBending();
  plate.loadCases = {load({{Nxx, -600.0f}, {Nxy, 150.0f}})};
  plate.plate = buckling::PlateSize{500.0, 150.0};
  plate.maxRun.reset();
  plate.minShare = 10.0;
  Problem listing = manyCombinations();
  listing.exactPlies = 60;
  return {{"pruned bending", prunedBending()},
          {"pruned bending, 2 threads", prunedBending(), 2},
          {"combinations of counts", manyCombinations()},
          {"listing the combinations of 60 plies", listing},
          {"plate", plate},
          {"plate, 2 threads", plate, 2}};
}

TEST(SearchControl, TimeLimitHeldWhateverTheSearchIsDoing) {
  for (const Control& c : controls()) {
    SCOPED_TRACE(c.name);
    SteppingClock clock(1e-3);
    SearchControl control;
    control.threads = c.threads;
    control.timeLimit = 0.2;  // 200 readings
    control.clock = clock.hook();
    const Result r = design(c.problem, control);
    EXPECT_EQ(r.status, Status::TimeLimit);
    EXPECT_FALSE(r.claims.complete);
    // Once a thread reads the limit, the others stop at their next step:
    // one more reading each at most, and the one that times the search.
    EXPECT_LE(clock.reads->load(), 200 + c.threads + 1);
  }
}

TEST(SearchControl, StopFlagHeldAtOnceWhateverTheSearchIsDoing) {
  for (const Control& c : controls()) {
    SCOPED_TRACE(c.name);
    std::atomic<int> interrupt{0};
    SteppingClock clock(1e-3);
    long long askedAt = 0;
    clock.onRead = [&](long long n) {
      if (n == 120 && interrupt.load() == 0) {
        askedAt = n;
        interrupt = 15;
      }
    };
    SearchControl control;
    control.threads = c.threads;
    control.timeLimit = 1e9;
    control.clock = clock.hook();
    control.interrupt = &interrupt;
    const Result r = design(c.problem, control);
    ASSERT_EQ(askedAt, 120);
    EXPECT_EQ(r.status, Status::Interrupted);
    EXPECT_EQ(r.signal, 15);
    // The flag is looked at before the clock: after it is set, no more
    // than a reading per thread (in flight) and the one that times the
    // search.
    EXPECT_LE(clock.reads->load(), 120 + c.threads + 1);
  }
}

TEST(SearchControl, StoppedByTheClockAtTheSamePlaceEveryTime) {
  // One thread, a clock of fixed steps: where the search stops, and what it
  // settled there, is the same at every run.
  const Problem p = prunedBending();
  const auto run = [&p] {
    SteppingClock clock(1e-3);
    SearchControl control;
    control.timeLimit = 2.0;
    control.clock = clock.hook();
    return design(p, control);
  };
  const Result a = run(), b = run();
  ASSERT_EQ(a.status, Status::TimeLimit);
  EXPECT_EQ(a.plies, b.plies);
  EXPECT_EQ(a.settled, b.settled);
  EXPECT_EQ(a.stacks, b.stacks);
  EXPECT_EQ(a.analyses, b.analyses);
}

TEST(SearchControl, ProgressMovesWhileTheBoundsRuleOutEverything) {
  SteppingClock clock(0.02);  // a report every five readings at most
  SearchControl control;
  control.timeLimit = 40.0;
  control.clock = clock.hook();
  std::vector<Progress> seen;
  control.progress = [&seen](const Progress& progress) { seen.push_back(progress); };
  const Result r = design(prunedBending(), control);
  ASSERT_EQ(r.status, Status::TimeLimit);
  // The count stopped in analysed nothing, yet the display followed it: its
  // settled stacks grew from report to report.
  EXPECT_EQ(r.stacks, 0);
  std::vector<Progress> last;
  for (const Progress& s : seen) {
    if (s.plies == r.plies) last.push_back(s);
  }
  ASSERT_GE(last.size(), 3u);
  for (std::size_t i = 1; i < last.size(); ++i) {
    EXPECT_GE(last[i].done, last[i - 1].done);
    EXPECT_GT(last[i].seconds, last[i - 1].seconds);
  }
  EXPECT_GT(last.back().done, last.front().done);
  EXPECT_LT(last.back().bestReserve, 0.0);
}

// What a search that stopped before its count found a carrier, but whose
// look ahead found some, lists and claims: stacks of more plies, each
// carrying by an analysis of its own and meeting the rules, and sentences
// that prove nothing of them.
void expectCarryingStacksAhead(const Problem& p, const Result& r) {
  ASSERT_EQ(r.status, Status::TimeLimit);
  EXPECT_FALSE(r.claims.carrierFound);
  EXPECT_FALSE(r.claims.fewestProven);
  EXPECT_GT(r.claims.carrierAhead, r.claims.plies);
  ASSERT_FALSE(r.laminates.empty());
  for (const Laminate& l : r.laminates) {
    EXPECT_EQ(static_cast<int>(l.stack.size()), r.claims.carrierAhead);
    EXPECT_TRUE(l.carries);
    EXPECT_TRUE(brute_force::evaluate(p, l.half).carries);
    // The rules, on the whole stack: balanced, no run of more than 4.
    EXPECT_TRUE(brute_force::meetsRules(p, l.stack));
  }
  const auto sentences = claimSentences(r.claims, wording::Language::English);
  const auto says = [&sentences](const std::string& words) {
    return std::any_of(sentences.begin(), sentences.end(),
                       [&words](const std::string& s) { return s.find(words) != std::string::npos; });
  };
  EXPECT_TRUE(says("Found by looking ahead, not proven the fewest nor ranked: stacks of " +
                   std::to_string(r.claims.carrierAhead) + " plies"));
  EXPECT_TRUE(says("every stack of fewer than " + std::to_string(r.claims.plies) + " plies"));
  EXPECT_FALSE(says("is the fewest"));
  EXPECT_FALSE(says("best found so far are listed"));
}

TEST(SearchControl, LookAheadListsCarryingStacksWhenTheProofIsOutOfReach) {
  // The proof is at 20 plies when the clock reads a quarter of the limit,
  // with nothing that carries: a look ahead searches higher counts, and
  // what it found is listed when the limit comes.
  SteppingClock clock(1e-3);
  Problem p = prunedBending();
  p.loadCases = {load({{Mxx, 6000.0f}, {Nyy, 400.0f}})};  // 44 plies carry
  SearchControl control;
  control.timeLimit = 1.0;
  control.clock = clock.hook();
  expectCarryingStacksAhead(p, design(p, control));

  // With two workers the look ahead runs on a thread of its own beside
  // them, and races them to the limit: whatever it found by then is
  // listed, and claimed, as above.
  control.threads = 2;
  control.clock = perThreadClock(1e-3);
  control.timeLimit = 3.0;
  const Result r = design(p, control);
  ASSERT_EQ(r.status, Status::TimeLimit);
  if (r.claims.carrierAhead > 0) {
    expectCarryingStacksAhead(p, r);
  } else if (!r.claims.carrierFound) {
    EXPECT_TRUE(r.laminates.empty());
  }
}

}  // namespace
}  // namespace plyfail::design
