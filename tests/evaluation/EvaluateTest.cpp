// The evaluator keeps one state for every analysis of a search, and each
// ply's transformed stiffness while its angle stays: what an analysis or a
// stack leaves behind must change nothing in the next. Stacks that differ
// from the last in a ply or two (now and then in their count), each case in
// turn, stopped at the first ply or followed to the end, against an
// analysis of a fresh state of the same stack, bit for bit.

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "driver/Analysis.h"
#include "evaluation/Buckling.h"
#include "evaluation/Evaluate.h"
#include "support/LaminateFixture.h"
#include "support/LoadCases.h"

namespace plyfail::design {
namespace {

using namespace testing;

CaseFactors freshAnalysis(const Problem& p, const Half& half, int k, bool firstOnly) {
  AnalysisState s;
  layUp(p, half, s);
  s.load = p.loadCases[static_cast<std::size_t>(k)];
  CaseFactors factors;
  FactorSink sink(factors, firstOnly);
  factors.ending = runAnalysis(s, sink, nullptr);
  return factors;
}

bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(Evaluator, WhatAnAnalysisLeavesChangesNothingInTheNext) {
  for (const int criterion : {MAXIMUM_STRESS, TSAI_HILL, TSAI_WU}) {
    Problem p;
    // Retention factors that keep a failed ply's stiffness: the histories
    // run long, through load drops and failures under temperature alone.
    p.environment = plyfail::testing::laminate({{1, 0.0f}}, criterion, 0.05f, 0.1f, 0.1f);
    p.environment.deltaT = -150.0f;
    p.environment.deltaM = 0.3f;
    p.angles = {0, 45, -45, 90, 30};
    p.loadCases = {load({{Mxx, 300}, {Nyy, 80}}), load({{Nxx, -400}, {Nxy, 100}}), load({{Myy, -50}}),
                   load({{Nyy, 900}})};
    Evaluator evaluator(p, nullptr);
    std::mt19937 random(35);
    Half half;
    for (int trial = 0; trial < 120; ++trial) {
      // Mostly a change of one or two plies, as the search's stacks follow
      // one another; now and then another ply count.
      const bool anew = trial % 8 == 0;
      if (anew) half.size = 2 + static_cast<int>(random() % 9);
      const int changes = anew ? half.size : 1 + static_cast<int>(random() % 2);
      for (int i = 0; i < changes; ++i) {
        const int at = anew ? i : static_cast<int>(random() % static_cast<unsigned>(half.size));
        half.angle[static_cast<std::size_t>(at)] = static_cast<std::uint8_t>(random() % p.angles.size());
      }
      evaluator.setStack(half);
      for (int k = 0; k < static_cast<int>(p.loadCases.size()); ++k) {
        const bool firstOnly = random() % 2 == 0;
        const CaseFactors kept = evaluator.analyse(k, firstOnly);
        const CaseFactors fresh = freshAnalysis(p, half, k, firstOnly);
        EXPECT_TRUE(sameBits(kept.firstPly, fresh.firstPly))
            << criterion << " trial " << trial << " case " << k;
        EXPECT_TRUE(sameBits(kept.ultimate, fresh.ultimate))
            << criterion << " trial " << trial << " case " << k;
        EXPECT_EQ(kept.ending, fresh.ending) << criterion << " trial " << trial << " case " << k;
      }
    }
  }
}

}  // namespace
}  // namespace plyfail::design

namespace plyfail::design {
namespace {

// The design's factors take the ultimate load by the rule every program
// uses (model/UltimateLoad.h): by magnitude among the failures under load,
// the earlier on a tie, a load drop and a failure under temperature and
// moisture alone left out.
TEST(FactorSink, TakesTheUltimateLoadByTheRuleOfEveryProgram) {
  struct Event {
    int component;  // 0 under temperature and moisture alone; -1 a load drop
    float factor;
  };
  struct History {
    std::vector<Event> events;
    float firstPly, ultimate;
  };
  const std::vector<History> histories = {
      {{{1, 2.0f}, {-1, 9.0f}, {1, 3.5f}, {-1, 9.0f}, {1, 1.5f}}, 2.0f, 3.5f},
      {{{0, 0.0f}, {1, 2.0f}, {0, 0.0f}, {1, 1.0f}}, 0.0f, 2.0f},
      {{{1, 2.0f}, {1, -3.0f}, {1, 2.5f}}, 2.0f, -3.0f},
      {{{1, -1.0e-4f}, {1, 5.0e-5f}}, -1.0e-4f, -1.0e-4f},
      {{{1, 4.0f}, {1, -4.0f}}, 4.0f, 4.0f},
  };
  for (const History& h : histories) {
    CaseFactors factors;
    FactorSink sink(factors, false);
    for (const Event& e : h.events) {
      if (e.component < 0)
        sink.loadDrop(1, e.factor, Vector6{});
      else
        sink.failure(e.component, e.factor, e.factor, Vector6{}, 1, 0.0f);
    }
    EXPECT_TRUE(sameBits(factors.firstPly, h.firstPly)) << factors.firstPly << " against " << h.firstPly;
    EXPECT_TRUE(sameBits(factors.ultimate, h.ultimate)) << factors.ultimate << " against " << h.ultimate;
  }
}

}  // namespace
}  // namespace plyfail::design

namespace plyfail::design {
namespace {

// A stack's reserve is the smallest of its cases' margins, the first of
// equals governing; it carries when every case reaches F with a converged
// buckling factor. A factor that is not a number is never carried and
// governs below every margin (model/Reserve.h).
TEST(StackReserve, IsTheSmallestMarginAndCarriesWhenEveryCaseReachesF) {
  const double inf = std::numeric_limits<double>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float factor;
    double buckling = std::numeric_limits<double>::infinity();
    bool converged = true;
  };
  const struct {
    double safetyFactor;
    std::vector<Case> cases;
    double reserve;
    int governingCase;
    bool carries;
  } stacks[] = {
      {1.0, {{2.0f}, {1.5f}, {1.5f}}, 1.5, 1, true},  {2.0, {{3.0f}, {1.0f}}, 0.5, 1, false},
      {1.0, {{2.0f}, {nan}, {0.5f}}, -inf, 1, false}, {1.0, {{3.0f, 1.25}, {2.0f}}, 1.25, 0, true},
      {1.0, {{3.0f, 1.25, false}}, 1.25, 0, false},   {1.0, {{0.0f}}, 0.0, 0, false},
  };
  for (const auto& s : stacks) {
    Problem p;
    p.safetyFactor = s.safetyFactor;
    StackReserve r;
    for (int k = 0; k < static_cast<int>(s.cases.size()); ++k) {
      CaseFactors f;
      f.firstPly = s.cases[static_cast<std::size_t>(k)].factor;
      f.buckling = s.cases[static_cast<std::size_t>(k)].buckling;
      f.bucklingConverged = s.cases[static_cast<std::size_t>(k)].converged;
      (void)r.add(p, k, f);
    }
    EXPECT_EQ(r.reserve, s.reserve);
    EXPECT_EQ(r.governingCase, s.governingCase);
    EXPECT_EQ(r.carries, s.carries);
  }
}

}  // namespace
}  // namespace plyfail::design
