// What a search that does not finish may claim: with --plies, nothing of
// other ply counts; stopped once a stack of the count being searched
// carries every case, that count is the fewest, though its ranking is open.

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "search/Design.h"
#include "support/LaminateFixture.h"

namespace plyfail::design::claimstest {
namespace {

Problem bending(float mxx) {
  Problem p;
  p.environment = plyfail::testing::laminate({{1, 0.0f}}, MAXIMUM_STRESS);
  Vector6 load;
  load(4) = mxx;
  load(2) = 100.0f;
  p.loadCases = {load};
  p.angles = {0, 45, -45, 90};
  // Every stack analysed, so that a ply count takes long enough to be
  // stopped in the middle.
  p.bounds = false;
  return p;
}

SearchControl threeOnTwoThreads() {
  SearchControl c;
  c.top = 3;
  c.threads = 2;
  return c;
}

// A clock that reads a millisecond more at each call: the time limit and
// the progress display follow the search's own steps, not the machine's
// speed.
std::function<double()> steppingClock() {
  auto reads = std::make_shared<std::atomic<long long>>(0);
  return [reads] { return 1e-3 * static_cast<double>(++*reads); };
}

bool mentions(const std::vector<std::string>& sentences, const std::string& words) {
  for (const std::string& s : sentences) {
    if (s.find(words) != std::string::npos) return true;
  }
  return false;
}

TEST(Claims, OneCountUnderTheTimeLimitClaimsNothingOfOtherCounts) {
  Problem p = bending(400.0f);
  p.exactPlies = 28;  // 4^14 stacks: far more than 50 readings of the clock settle
  SearchControl c = threeOnTwoThreads();
  c.timeLimit = 0.05;
  c.clock = steppingClock();
  const Result r = design(p, c);
  ASSERT_EQ(r.status, Status::TimeLimit);
  EXPECT_TRUE(r.claims.oneCount);
  EXPECT_EQ(r.claims.failsBelow, 0);
  EXPECT_FALSE(r.claims.fewestProven);
  EXPECT_FALSE(r.claims.complete);
  EXPECT_LT(r.claims.settled, 1.0);
  const auto sentences = claimSentences(r.claims, wording::Language::English);
  EXPECT_FALSE(mentions(sentences, "fewer than"));
  EXPECT_FALSE(mentions(sentences, "fewest"));
  EXPECT_TRUE(mentions(sentences, "nothing is claimed about other ply counts"));
}

TEST(Claims, FewestCountProvenWhileItsRankingIsOpen) {
  // Stopped as soon as the progress display shows a stack that carries
  // every case at the count being searched: below the last count only such
  // stacks are kept, so that count is the fewest.
  Problem p = bending(900.0f);
  p.maxPlies = 60;
  std::atomic<int> interrupt{0};
  int stoppedAt = 0;
  Progress seen;
  SearchControl c = threeOnTwoThreads();
  c.interrupt = &interrupt;
  c.clock = steppingClock();
  c.progress = [&](const Progress& progress) {
    if (progress.bestReserve >= 1.0 && interrupt.load() == 0) {
      stoppedAt = progress.plies;
      seen = progress;
      interrupt = 2;
    }
  };
  const Result r = design(p, c);
  ASSERT_EQ(r.status, Status::Interrupted) << "the search ended before a progress report";
  EXPECT_EQ(r.signal, 2);
  EXPECT_EQ(r.plies, stoppedAt);
  EXPECT_TRUE(r.claims.carrierFound);
  EXPECT_TRUE(r.claims.fewestProven);
  EXPECT_FALSE(r.claims.complete);
  EXPECT_EQ(r.claims.failsBelow, r.plies);
  ASSERT_FALSE(r.laminates.empty());
  for (const Laminate& l : r.laminates) EXPECT_TRUE(l.carries);
  const auto sentences = claimSentences(r.claims, wording::Language::English);
  EXPECT_TRUE(mentions(sentences, std::to_string(r.plies) + " plies is the fewest"));
  EXPECT_TRUE(mentions(sentences, "not finished"));

  // The display counted the stacks of that count from the rules: with no
  // rule but symmetry, 4 angles on each of the half's plies.
  EXPECT_EQ(seen.total, std::pow(4.0, stoppedAt / 2));
  EXPECT_GT(seen.done, 0.0);
  EXPECT_LT(seen.done, seen.total);
  EXPECT_DOUBLE_EQ(seen.settled, seen.done / seen.total);
  EXPECT_GT(seen.rate, 0.0);
  EXPECT_NEAR(seen.secondsLeft, (seen.total - seen.done) / seen.rate, 1e-9 * seen.secondsLeft);
  EXPECT_LE(r.claims.settled, 1.0 - 1.0 / seen.total);

  // The whole search agrees: that count is the fewest.
  Problem whole = bending(900.0f);
  whole.maxPlies = r.plies;
  const Result complete = design(whole, threeOnTwoThreads());
  ASSERT_EQ(complete.status, Status::Optimum);
  EXPECT_EQ(complete.plies, r.plies);
}

TEST(Claims, SettledShareNeverReadsWholeWhenItIsNot) {
  EXPECT_EQ(settledPercent(0.99999), "99.9");
  EXPECT_EQ(settledPercent(1.0), "100.0");
  EXPECT_EQ(settledPercent(0.0004), "0.0");
  EXPECT_EQ(settledPercent(0.125), "12.5");
}

}  // namespace
}  // namespace plyfail::design::claimstest
