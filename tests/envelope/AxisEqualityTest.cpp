// On the positive axes the envelope is the single-resultant analysis that
// plyfail runs: the first failure under load and the largest failure load of
// that history, to the float.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <numeric>
#include <string>
#include <vector>

#include "../../bench/Case60.h"
#include "driver/Analysis.h"
#include "envelope/Envelope.h"
#include "support/HeapCounter.h"
#include "support/LaminateFixture.h"

namespace plyfail {
namespace {

using envelope::Plane;

// The loads of the failure records under load, in the order of the history.
class LoadsUnderLoad final : public HistorySink {
 public:
  // Component 0 marks a failure that no load caused, so the record is skipped. The two vectors
  // grow together: entry i of loads and entry i of plies come from the same record.
  void failure(int component, float, float load, const Vector6&, int ply, float) override {
    if (component == 0) return;
    loads.push_back(load);
    plies.push_back(ply);
  }
  // A load drop breaks no ply, so the loads compared below come from failure records alone.
  void loadDrop(int, float, const Vector6&) override {}
  std::vector<float> loads;
  std::vector<int> plies;
};

// Each ply is a pair of material number and angle in degrees. An initializer_list does not own its
// elements; those of kLaminates last because that array has static storage, while a Laminate built
// inside an expression would outlive its plies.
struct Laminate {
  const char* name;
  std::initializer_list<std::pair<int, float>> plies;
  float deltaT;
  float deltaM;
};

// The tests below pick entries 1 and 3 by index, so a new laminate belongs at the end. In entry 3
// the 90 degree plies are numbers 2 and 5, which the cooling test expects by number.
const Laminate kLaminates[] = {
    {"cross-ply [0/90]s", {{1, 0.0f}, {1, 90.0f}, {1, 90.0f}, {1, 0.0f}}, 0.0f, 0.0f},
    {"quasi-isotropic cooled",
     {{1, 0.0f}, {1, 45.0f}, {1, -45.0f}, {1, 90.0f}, {1, 90.0f}, {1, -45.0f}, {1, 45.0f}, {1, 0.0f}},
     -155.0f,
     0.0f},
    {"angle-ply [30/-30]s, moist", {{1, 30.0f}, {1, -30.0f}, {1, -30.0f}, {1, 30.0f}}, -100.0f, 0.5f},
    // The 90 degree plies crack under the cooling alone, before any load.
    {"[0/90/0]s cooled to -40",
     {{1, 0.0f}, {1, 90.0f}, {1, 0.0f}, {1, 0.0f}, {1, 90.0f}, {1, 0.0f}},
     -217.0f,
     0.0f},
};

AnalysisState input(const Laminate& l, int criterion) {
  AnalysisState s = testing::laminate(l.plies, criterion, 0.01f, 0.01f, 0.01f);
  s.deltaT = l.deltaT;
  s.deltaM = l.deltaM;
  return s;
}

TEST(AxisEquality, FirstAndUltimateAreThoseOfTheSingleResultantHistory) {
  const Plane planes[] = {{1, 2}, {3, 1}, {2, 4}};
  for (const Laminate& l : kLaminates) {
    for (int criterion : {MAXIMUM_STRESS, TSAI_HILL, TSAI_WU}) {
      for (const Plane plane : planes) {
        // 0 degrees loads X alone, 90 degrees Y alone.
        for (const auto& [component, k] : {std::pair{plane.x, 0}, std::pair{plane.y, 90}}) {
          SCOPED_TRACE(std::string(l.name) + ", criterion " + std::to_string(criterion) + ", component " +
                       std::to_string(component));
          AnalysisState single = input(l, criterion);
          // Cleared first, so that the one component set next is the whole load.
          single.load.fill(0.0f);
          single.load(component) = 1.0f;
          LoadsUnderLoad history;
          const Ending ending = runAnalysis(single, history, nullptr);

          // The input is passed as const and the analysis runs in this state, which the caller
          // provides.
          AnalysisState work;
          const envelope::Direction d = envelope::direction(k, 360);
          const envelope::DirectionResult r = envelope::analyseDirection(input(l, criterion), plane, d, work);
          EXPECT_EQ(r.ending, ending);
          // Stops the test on a mismatch, because front() and back() below need a history with at
          // least one load.
          ASSERT_EQ(r.failedUnderLoad, !history.loads.empty());
          if (history.loads.empty()) continue;
          // A factor times the direction's component is the resultant itself. On these axes the
          // component is exactly 1, so the floats can be compared without a tolerance.
          const float along = k == 0 ? d.x : d.y;
          EXPECT_EQ(r.firstFactor * along, history.loads.front());
          // The largest load need not be the last: a history of 100, 140, 120 has first 100,
          // ultimate 140 and last 120.
          EXPECT_EQ(r.ultimateFactor * along, *std::max_element(history.loads.begin(), history.loads.end()));
          EXPECT_EQ(r.lastFactor * along, history.loads.back());
          EXPECT_EQ((k == 0 ? d.y : d.x), 0.0f);
          EXPECT_TRUE(r.firstPlies.contains(history.plies.front()));
        }
      }
    }
  }
}

TEST(AxisEquality, PliesFailedByTheCoolingAloneAreTheLaminatesOwn) {
  const AnalysisState cracked = input(kLaminates[3], MAXIMUM_STRESS);
  const envelope::Envelope e = envelope::computeEnvelope(cracked, Plane{1, 2}, 8, 2);
  for (const envelope::DirectionResult& r : e.results) {
    // With the count fixed at 2, the two checks that follow pin the set to exactly plies 2 and 5.
    ASSERT_EQ(r.hygrothermalPlies.count, 2);
    EXPECT_TRUE(r.hygrothermalPlies.contains(2));
    EXPECT_TRUE(r.hygrothermalPlies.contains(5));
    EXPECT_TRUE(r.failedUnderLoad);
    // The first failure under load is of the weakened laminate: a 0 degree ply.
    EXPECT_FALSE(r.firstPlies.contains(2) || r.firstPlies.contains(5));
  }
}

// The envelope finds the failures under temperature and moisture alone once
// and starts the other directions after them: every field must be what the
// whole analysis of each direction gives.
TEST(Directions, SharedCoolingFailuresGiveTheWholeAnalysisOfEveryDirection) {
  const AnalysisState inputs[] = {input(kLaminates[3], MAXIMUM_STRESS), input(kLaminates[3], TSAI_WU),
                                  bench::case60(MAXIMUM_STRESS), bench::case60(TSAI_HILL)};
  for (const AnalysisState& in : inputs) {
    SCOPED_TRACE(std::to_string(in.plyCount) + " plies, criterion " + std::to_string(in.criterion));
    const envelope::Envelope e = envelope::computeEnvelope(in, Plane{1, 5}, 24, 2);
    // Without failures from temperature and moisture there would be nothing to share, and the
    // comparison would pass without testing it.
    ASSERT_GT(e.hygrothermalPlies().count, 0);
    // Reused for every direction, so a result that depended on what the previous analysis left
    // here would show up as a difference.
    AnalysisState work;
    for (std::size_t k = 0; k < e.results.size(); ++k) {
      SCOPED_TRACE("direction " + std::to_string(k));
      const envelope::DirectionResult whole =
          envelope::analyseDirection(in, Plane{1, 5}, e.directions[k], work);
      const envelope::DirectionResult& shared = e.results[k];
      EXPECT_EQ(shared.ending, whole.ending);
      EXPECT_EQ(shared.failedUnderLoad, whole.failedUnderLoad);
      EXPECT_EQ(shared.firstFactor, whole.firstFactor);
      EXPECT_EQ(shared.ultimateFactor, whole.ultimateFactor);
      EXPECT_EQ(shared.lastFactor, whole.lastFactor);
      EXPECT_EQ(shared.firstPlies.ply, whole.firstPlies.ply);
      EXPECT_EQ(shared.hygrothermalPlies.ply, whole.hygrothermalPlies.ply);
    }
  }
}

TEST(Directions, AxesAreExactAndEveryDirectionHasUnitLength) {
  for (int n : {4, 8, 12, 360, 1000}) {
    for (int k = 0; k < n; ++k) {
      const envelope::Direction d = envelope::direction(k, n);
      SCOPED_TRACE(std::to_string(k) + " of " + std::to_string(n));
      // An axis falls on every quarter of n, and 4k / n is its quadrant: k = 3 of 12 gives 12 / 12
      // = 1, the positive y axis.
      if (4 * k % n == 0) {
        const float expected[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
        EXPECT_EQ(d.x, expected[4 * k / n][0]);
        EXPECT_EQ(d.y, expected[4 * k / n][1]);
        // EXPECT_EQ takes -0 and 0 as equal, so the sign of the zero component needs its own
        // check.
        EXPECT_FALSE(std::signbit(d.x == 0.0f ? d.x : d.y)) << "a negative zero";
      } else {
        // The smallest step, 1 of 1000, is 0.36 degrees with a sine near 0.0063: small, but it
        // must not be rounded to an axis.
        EXPECT_NE(d.x, 0.0f);
        EXPECT_NE(d.y, 0.0f);
      }
      // Summed in double, so the tolerance only has to cover the rounding of the two float
      // components.
      EXPECT_NEAR(double(d.x) * d.x + double(d.y) * d.y, 1.0, 1e-6);
      EXPECT_DOUBLE_EQ(d.angleDegrees, 360.0 * k / n);
    }
  }
  // 45 degrees loads both resultants alike.
  EXPECT_EQ(envelope::direction(1, 8).x, envelope::direction(1, 8).y);
}

TEST(Directions, AnalysisOfADirectionAllocatesNothing) {
  const AnalysisState quasi = input(kLaminates[1], TSAI_WU);
  AnalysisState work;
  const envelope::Direction d = envelope::direction(37, 360);
  // Declared after the input, the work state and the direction, so that only the analysis is
  // counted.
  testing::HeapCounter counter;
  const envelope::DirectionResult r = envelope::analyseDirection(quasi, Plane{1, 2}, d, work);
  // Stopped before the expectations, which may allocate themselves.
  counter.stop();
  EXPECT_EQ(counter.allocations(), 0);
  // Shows that the analysis really went through ply failures, so the count of zero is not that of
  // an idle run.
  EXPECT_TRUE(r.failedUnderLoad);
}

TEST(Directions, TheEnvelopeIsTheSameForAnyNumberOfThreads) {
  const AnalysisState quasi = input(kLaminates[1], TSAI_HILL);
  const envelope::Envelope one = envelope::computeEnvelope(quasi, Plane{1, 3}, 72, 1);
  // Two threads divide the 72 directions evenly, 5 leave a remainder, and 100 are more than there
  // are directions.
  for (int threads : {2, 5, 100}) {
    const envelope::Envelope many = envelope::computeEnvelope(quasi, Plane{1, 3}, 72, threads);
    for (std::size_t k = 0; k < one.results.size(); ++k) {
      SCOPED_TRACE(std::to_string(threads) + " threads, direction " + std::to_string(k));
      // Result k must belong to direction k whichever thread computed it, and match to the last
      // bit.
      EXPECT_EQ(many.results[k].firstFactor, one.results[k].firstFactor);
      EXPECT_EQ(many.results[k].ultimateFactor, one.results[k].ultimateFactor);
      EXPECT_EQ(many.results[k].lastFactor, one.results[k].lastFactor);
      EXPECT_EQ(many.results[k].firstPlies.ply, one.results[k].firstPlies.ply);
    }
  }
}

// A stop request (the module's Ctrl-C) lets no further direction start:
// with it set before the call, only the first direction, which every other
// starts from, is analysed, on any number of threads.
TEST(Directions, AStopRequestLetsNoFurtherDirectionStart) {
  const AnalysisState quasi = input(kLaminates[1], TSAI_HILL);
  const std::atomic<int> stop{2};
  for (int threads : {1, 3}) {
    SCOPED_TRACE(std::to_string(threads) + " threads");
    const envelope::Envelope e = envelope::computeEnvelope(quasi, Plane{1, 2}, 72, threads, &stop);
    ASSERT_EQ(e.results.size(), 72u);
    EXPECT_TRUE(e.results[0].failedUnderLoad);
    EXPECT_EQ(std::count_if(e.results.begin(), e.results.end(),
                            [](const envelope::DirectionResult& r) { return r.failedUnderLoad; }),
              1);
  }
}

// The progress hook hears of every direction once, the count of those
// finished running from 1 to all of them (in some order on several
// threads); a stop set from it, as the browser's Stop is, ends the envelope
// after the direction in hand.
TEST(Directions, ProgressCountsEveryDirectionOnceAndCanStopTheRest) {
  const AnalysisState quasi = input(kLaminates[1], TSAI_HILL);
  for (int threads : {1, 3}) {
    SCOPED_TRACE(std::to_string(threads) + " threads");
    std::mutex guard;
    std::vector<int> counts;
    envelope::computeEnvelope(quasi, Plane{1, 2}, 24, threads, nullptr, [&](int done, int total) {
      const std::lock_guard lock(guard);
      EXPECT_EQ(total, 24);
      counts.push_back(done);
    });
    std::sort(counts.begin(), counts.end());
    std::vector<int> expected(24);
    std::iota(expected.begin(), expected.end(), 1);
    EXPECT_EQ(counts, expected);
  }
  std::atomic<int> stop{0};
  std::vector<int> counts;
  const envelope::Envelope e =
      envelope::computeEnvelope(quasi, Plane{1, 2}, 24, 1, &stop, [&](int done, int) {
        counts.push_back(done);
        if (done == 5) stop = 2;
      });
  EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(std::count_if(e.results.begin(), e.results.end(),
                          [](const envelope::DirectionResult& r) { return r.failedUnderLoad; }),
            5);
}

}  // namespace
}  // namespace plyfail
