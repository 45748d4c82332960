// The search against brute force: on small spaces, every stack of the space
// analysed through the front door, the layup rules checked on the whole
// stack, the answer read off the list. The search must find the same
// fewest-ply count and the same best reserve factor, list only stacks that
// meet the rules, and give each the factors of its own analysis and the
// bending-twisting coupling of a lamination-theory calculation of its own.
// Without a moment, the order listed for a combination of counts must be
// one of least coupling among the orders that meet the rules.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <vector>

#include "search/Design.h"
#include "stacks/Space.h"
#include "support/DesignBruteForce.h"
#include "support/LaminateFixture.h"
#include "support/LoadCases.h"
#include "support/SearchControls.h"

namespace plyfail::design {
namespace {

using namespace testing;
using brute_force::coupling;
using brute_force::Evaluated;
using brute_force::meetsRules;
using brute_force::wholeStack;

const SearchControl kControl = plyfail::testing::answerControl();

struct Case {
  const char* name = "";
  int criterion = TSAI_WU;
  Requirement requirement = Requirement::FirstPly;
  std::vector<float> angles{};
  std::vector<Vector6> loads{};
  double safetyFactor = 1.0;
  bool balanced = false;
  std::optional<double> minShare{};
  std::optional<int> maxRun{};
  std::vector<float> surface{};
  bool pairs = false;
  std::optional<double> disorientation{};
  std::optional<double> maxCoupling{};
  int maxPlies = 12;
  std::optional<int> exactPlies{};
  float deltaT = 0.0f;
  float fibreRetention = 1.0f;
  DiscountRule discount = DiscountRule::AllModuli;
  bool governingChanges = false;   // the stacks of the answer's ply count are governed by different cases
  bool laterFailureLower = false;  // some stack of the answer's count fails last at a lower load than before
  bool ruledOut = false;           // the bounds rule out stacks of the answer's ply count unanalysed
  // The answer's factor is F to within single precision: without the
  // rounding allowance the bound rules out the very stacks to be listed.
  bool needsAllowance = false;
};

Problem problemOf(const Case& c) {
  Problem p;
  p.environment = plyfail::testing::laminate({{1, 0.0f}}, c.criterion);
  p.environment.deltaT = c.deltaT;
  p.environment.reduction(1) = c.fibreRetention;
  p.environment.discount = c.discount;
  p.loadCases = c.loads;
  p.requirement = c.requirement;
  p.safetyFactor = c.safetyFactor;
  p.angles = c.angles;
  p.balanced = c.balanced;
  p.minShare = c.minShare;
  p.maxRun = c.maxRun;
  p.surface = c.surface;
  p.pairs = c.pairs;
  p.disorientation = c.disorientation;
  p.maxCoupling = c.maxCoupling;
  p.maxPlies = c.maxPlies;
  p.exactPlies = c.exactPlies;
  return p;
}

const std::vector<Case>& cases() {
  static const std::vector<Case> table = {
      {.name = "FirstPlyBending",
       .criterion = TSAI_WU,
       .requirement = Requirement::FirstPly,
       .angles = {0, 45, -45, 90},
       .loads = {load({{Mxx, 200}, {Nxx, 300}})},
       .needsAllowance = true},
      {.name = "UltimateBendingBalanced",
       .criterion = TSAI_WU,
       .requirement = Requirement::Ultimate,
       .angles = {0, 45, -45, 90},
       .loads = {load({{Mxx, 600}, {Myy, 200}})},
       .balanced = true},
      {.name = "TwoMomentsRunsAndShares",
       .criterion = MAXIMUM_STRESS,
       .requirement = Requirement::FirstPly,
       .angles = {0, 45, -45, 90},
       .loads = {load({{Mxx, 100}}), load({{Myy, 60}, {Nxy, 60}})},
       .minShare = 10.0,
       .maxRun = 3},
      {.name = "InPlaneFirstPlyShares",
       .criterion = TSAI_WU,
       .requirement = Requirement::FirstPly,
       .angles = {0, 45, -45, 90},
       .loads = {load({{Nxx, 300}, {Nxy, 90}})},
       .safetyFactor = 1.2,
       .minShare = 10.0},
      {.name = "InPlaneUltimateGoverningChanges",
       .criterion = TSAI_HILL,
       .requirement = Requirement::Ultimate,
       .angles = {0, 90, 30, -30},
       .loads = {load({{Nxx, 700}}), load({{Nyy, 400}, {Nxy, -80}})},
       .maxRun = 2,
       .governingChanges = true},
      {.name = "CooledBendingTwoCases",
       .criterion = TSAI_WU,
       .requirement = Requirement::FirstPly,
       .angles = {0, 60, -60, 90},
       .loads = {load({{Mxx, 20}}), load({{Nyy, 100}})},
       .balanced = true,
       .maxRun = 4,
       .deltaT = -150.0f},
      {.name = "RankedPliesUltimate",
       .criterion = MAXIMUM_STRESS,
       .requirement = Requirement::Ultimate,
       .angles = {0, 45, -45, 90},
       .loads = {load({{Mxx, 80}, {Nyy, 40}})},
       .safetyFactor = 1.5,
       .exactPlies = 8},
      {.name = "SurfaceUnderBending",
       .criterion = TSAI_WU,
       .angles = {0, 45, -45, 90},
       .loads = {load({{Mxx, 150}, {Nyy, 100}})},
       .surface = {45, -45}},
      {.name = "PairsUnderBendingUltimate",
       .criterion = MAXIMUM_STRESS,
       .requirement = Requirement::Ultimate,
       .angles = {0, 45, -45, 90},
       .loads = {load({{Mxx, 100}, {Nxy, 80}})},
       .pairs = true},
      {.name = "DisorientationUnderTwoMoments",
       .criterion = TSAI_HILL,
       .angles = {0, 45, -45, 90},
       .loads = {load({{Mxx, 60}}), load({{Myy, 40}})},
       .disorientation = 45.0},
      {.name = "CouplingLimitUnderBending",
       .criterion = TSAI_WU,
       .angles = {0, 30, -30, 90},
       .loads = {load({{Mxx, 120}, {Nxy, 60}})},
       .maxCoupling = 0.05},
      {.name = "EveryPracticeRuleInPlane",
       .criterion = TSAI_WU,
       .requirement = Requirement::Ultimate,
       .angles = {0, 30, -30, 90},
       .loads = {load({{Nxx, 500}, {Nxy, 150}})},
       .balanced = true,
       .surface = {30, -30},
       .pairs = true,
       .disorientation = 60.0},
      {.name = "CouplingLimitInPlane",
       .criterion = MAXIMUM_STRESS,
       .angles = {0, 30, -30, 90},
       .loads = {load({{Nxx, 300}, {Nyy, 100}})},
       .maxCoupling = 0.02,
       .maxPlies = 14},
      {.name = "LeastCouplingInPlaneWithRuns",
       .criterion = TSAI_WU,
       .angles = {0, 45, -45, 90},
       .loads = {load({{Nxx, 400}, {Nyy, 300}, {Nxy, 200}})},
       .maxRun = 2,
       .maxPlies = 16},
      {.name = "ShareMetExactly",
       .criterion = TSAI_WU,
       .angles = {0, 45, -45, 90},
       .loads = {load({{Mxx, 80}, {Nxx, 200}})},
       .minShare = 25.0,
       .exactPlies = 8},
      {.name = "OnlyTwistingMoment",
       .criterion = TSAI_WU,
       .angles = {0, 45, -45, 90},
       .loads = {load({{Mxy, 40}})},
       .maxPlies = 10},
      {.name = "OnlyMyy",
       .criterion = MAXIMUM_STRESS,
       .angles = {0, 45, -45, 90},
       .loads = {load({{Myy, 30}})},
       .maxPlies = 10},
      {.name = "UltimateAfterALowerLaterFailure",
       .criterion = MAXIMUM_STRESS,
       .requirement = Requirement::Ultimate,
       .angles = {0, 90},
       .loads = {load({{Nxx, -900}})},
       .exactPlies = 8,
       .fibreRetention = 0.01f,
       .laterFailureLower = true},
      // Bending under the maximum-stress criterion, where partial halves
      // are ruled out by their bound: with temperature, every rule, several
      // cases, a safety factor, a ranking and no carrying stack.
      {.name = "MaximumStressBendingCooledBalancedRuns",
       .criterion = MAXIMUM_STRESS,
       .requirement = Requirement::FirstPly,
       .angles = {0, 45, -45, 90},
       .loads = {load({{Mxx, 150}, {Nyy, 60}})},
       .balanced = true,
       .maxRun = 3,
       .maxPlies = 14,
       .deltaT = -100.0f,
       .ruledOut = true},
      {.name = "MaximumStressTwoBendingCasesSharesWarmed",
       .criterion = MAXIMUM_STRESS,
       .requirement = Requirement::FirstPly,
       .angles = {0, 30, -30, 90},
       .loads = {load({{Mxx, 80}, {Nxy, 40}}), load({{Myy, 50}, {Nxx, -100}})},
       .safetyFactor = 1.2,
       .minShare = 10.0,
       .maxPlies = 14,
       .deltaT = 40.0f,
       .ruledOut = true},
      {.name = "MaximumStressRankedTwisting",
       .criterion = MAXIMUM_STRESS,
       .requirement = Requirement::FirstPly,
       .angles = {0, 45, -45, 90},
       .loads = {load({{Mxy, 30}, {Nxx, 100}})},
       .exactPlies = 10,
       .deltaT = -60.0f,
       .ruledOut = true},
      {.name = "MaximumStressBendingNoneCarries",
       .criterion = MAXIMUM_STRESS,
       .requirement = Requirement::FirstPly,
       .angles = {0, 90, 45},
       .loads = {load({{Mxx, 3000}})},
       .maxPlies = 12,
       .ruledOut = true},
      // The criteria by mode have no bound: the search analyses every
      // stack, and must still rank them as the brute force does.
      {.name = "PuckFirstPlyBendingCooled",
       .criterion = PUCK,
       .requirement = Requirement::FirstPly,
       .angles = {0, 45, -45, 90},
       .loads = {load({{Mxx, 200}, {Nyy, -150}})},
       .deltaT = -100.0f},
      {.name = "HashinUltimateByMode",
       .criterion = HASHIN,
       .requirement = Requirement::Ultimate,
       .angles = {0, 90, 30, -30},
       .loads = {load({{Nxx, 700}}), load({{Nyy, 400}, {Nxy, -80}})},
       .fibreRetention = 0.1f,
       .discount = DiscountRule::ByMode},
      {.name = "MaximumStrainTwoCases",
       .criterion = MAXIMUM_STRAIN,
       .requirement = Requirement::FirstPly,
       .angles = {0, 45, -45, 90},
       .loads = {load({{Nxx, 300}, {Nyy, 300}}), load({{Nxy, 150}})},
       .balanced = true},
      {.name = "NoneCarries",
       .criterion = TSAI_WU,
       .requirement = Requirement::FirstPly,
       .angles = {0, 90, 45},
       .loads = {load({{Mxx, 5000}})},
       .maxPlies = 6},
  };
  return table;
}

// The maximum-stress cases whose partial halves are ruled out, again under
// the quadratic criteria, whose bounds rule them out too.
std::vector<Case> underQuadraticCriteria() {
  const struct {
    const char* from;
    const char* name;
    int criterion;
  } copies[] = {
      {"MaximumStressBendingCooledBalancedRuns", "TsaiWuBendingCooledBalancedRuns", TSAI_WU},
      {"MaximumStressTwoBendingCasesSharesWarmed", "TsaiHillTwoBendingCasesSharesWarmed", TSAI_HILL},
      {"MaximumStressRankedTwisting", "TsaiWuRankedTwisting", TSAI_WU},
      {"MaximumStressBendingNoneCarries", "TsaiHillBendingNoneCarries", TSAI_HILL}};
  std::vector<Case> all = cases();
  for (const auto& copy : copies) {
    const auto from =
        std::find_if(all.begin(), all.end(), [&](const Case& c) { return std::string(c.name) == copy.from; });
    Case c = *from;
    c.name = copy.name;
    c.criterion = copy.criterion;
    all.push_back(c);
  }
  return all;
}

class AgainstBruteForce : public ::testing::TestWithParam<Case> {};

// How the search is run: with its bounds (as the programs run it), with
// every stack analysed, and with the bounds' rounding allowance taken away,
// which must change nothing on these cases either (the allowance is a
// safeguard, not what makes the answers agree).
struct Variant {
  const char* name;
  bool bounds;
  double allowance;
};
const Variant kVariants[] = {{"bounds", true, Problem{}.roundingAllowance},
                             {"exhaustive", false, Problem{}.roundingAllowance},
                             {"no rounding allowance", true, 0.0}};

TEST_P(AgainstBruteForce, SameAnswer) {
  const Case& c = GetParam();
  Problem p = problemOf(c);
  ASSERT_EQ(checkProblem(p), std::nullopt);
  // In-plane loads: the search keeps one stack per combination of counts,
  // whose factors agree with every other order's to rounding.
  const bool byCounts = orderFree(p);
  const double tolerance = byCounts ? 1e-5 : 0.0;

  // The brute-force answer: fewest plies first.
  const brute_force::Answer answer = brute_force::fewestPlies(p);
  const int plies = answer.plies;
  const std::vector<Evaluated>& level = answer.ranked;
  const bool found = answer.found();
  if (c.laterFailureLower) {
    EXPECT_TRUE(
        std::any_of(level.begin(), level.end(), [](const Evaluated& e) { return e.laterFailureLower; }));
  }
  if (c.governingChanges) {
    EXPECT_TRUE(std::any_of(level.begin(), level.end(),
                            [&](const Evaluated& e) { return e.governing != level.front().governing; }));
  }
  const Status expected = c.exactPlies ? Status::Ranked : found ? Status::Optimum : Status::NoneCarries;

  for (const Variant& variant : kVariants) {
    SCOPED_TRACE(variant.name);
    p.bounds = variant.bounds;
    p.roundingAllowance = variant.allowance;
    const Result r = design(p, kControl);
    if (c.needsAllowance && variant.bounds && variant.allowance == 0.0) {
      // A bound without its allowance is caught: it loses the answer.
      EXPECT_TRUE(r.plies != plies || r.laminates.empty() || r.laminates.front().half != level.front().half);
      continue;
    }
    EXPECT_EQ(r.byCounts, byCounts);
    ASSERT_EQ(r.status, expected);
    EXPECT_EQ(r.plies, plies);
    ASSERT_FALSE(r.laminates.empty());
    EXPECT_NEAR(r.laminates.front().reserve, level.front().reserve, tolerance * level.front().reserve);
    if (!byCounts) {
      // The list is the brute force's own top of the ranking; without the
      // bounds every stack of the ply count was analysed.
      if (!variant.bounds) {
        EXPECT_EQ(r.stacks, static_cast<long long>(level.size()));
      } else if (c.ruledOut) {
        EXPECT_LT(r.stacks, static_cast<long long>(level.size()));
      }
      EXPECT_LE(r.stacks, static_cast<long long>(level.size()));
      ASSERT_LE(r.laminates.size(), level.size());
      for (std::size_t i = 0; i < r.laminates.size(); ++i) EXPECT_EQ(r.laminates[i].half, level[i].half) << i;
    }
    for (const Laminate& l : r.laminates) {
      EXPECT_TRUE(meetsRules(p, l.stack));
      EXPECT_EQ(static_cast<int>(l.stack.size()), plies);
      // The factors printed are the stack's own.
      const Evaluated own = brute_force::evaluate(p, l.half);
      EXPECT_EQ(l.carries, own.carries);
      EXPECT_EQ(l.reserve, own.reserve);
      for (std::size_t k = 0; k < own.factors.size(); ++k) {
        const CaseFactors& f = l.cases[k];
        EXPECT_EQ(c.requirement == Requirement::FirstPly ? f.firstPly : f.ultimate, own.factors[k]);
      }
      if (found && !c.exactPlies) {
        EXPECT_TRUE(l.carries);
      }
      const brute_force::Ratios ratios = coupling(l.stack);
      EXPECT_NEAR(l.d16Ratio, ratios.d16, 1e-9 + 1e-9 * ratios.d16);
      EXPECT_NEAR(l.d26Ratio, ratios.d26, 1e-9 + 1e-9 * ratios.d26);
      if (byCounts) {
        // Of the orders of the same counts that meet the rules, none has
        // less coupling than the one listed.
        EXPECT_TRUE(l.orderByCoupling);
        EXPECT_TRUE(l.smallestCoupling);
        std::vector<int> counts(c.angles.size(), 0);
        for (int a : l.half) ++counts[static_cast<std::size_t>(a)];
        for (const Evaluated& e : level) {
          std::vector<int> other(c.angles.size(), 0);
          for (int a : e.half) ++other[static_cast<std::size_t>(a)];
          if (other != counts) continue;
          EXPECT_GE(coupling(wholeStack(p, e.half)).c(), ratios.c() - 1e-12)
              << ::testing::PrintToString(e.half);
        }
      }
    }
  }
}

// Under bending the order of the plies decides: of [0/90]s and [90/0]s,
// which have the same counts, only the one with its 0 degree plies outside
// carries Mxx, although 90 comes first in the list of angles.
TEST(Design, OrderOfThePliesDecidesUnderBending) {
  Problem p = problemOf({.angles = {90, 0}, .loads = {load({{Mxx, 20}, {Myy, 3}})}, .maxPlies = 4});
  const Result r = design(p, kControl);
  EXPECT_FALSE(r.byCounts);
  ASSERT_EQ(r.status, Status::Optimum);
  ASSERT_EQ(r.plies, 4);
  ASSERT_EQ(r.laminates.size(), 1u);
  EXPECT_EQ(r.laminates[0].stack, (std::vector<float>{0, 90, 90, 0}));
  p.exactPlies = 4;
  const Result all = design(p, kControl);
  ASSERT_EQ(all.laminates.size(), 4u);
  EXPECT_EQ(all.laminates[0].stack, (std::vector<float>{0, 90, 90, 0}));
  const auto other = std::find_if(all.laminates.begin(), all.laminates.end(), [](const Laminate& l) {
    return l.stack == std::vector<float>{90, 0, 0, 90};
  });
  ASSERT_NE(other, all.laminates.end());
  EXPECT_FALSE(other->carries);
}

// The number of stacks of a ply count that the progress display and the
// settled share rest on is counted from the rules, not listed: it must be
// the number of halves that meet them, listed here one by one (the
// coupling limit aside, which the search judges stack by stack).
TEST(Design, StacksOfACountAreCountedNotListed) {
  std::vector<Case> rules = cases();
  rules.push_back({.angles = {0, 45, -45, 90}, .balanced = true, .minShare = 20.0, .maxRun = 2});
  rules.push_back({.angles = {0, 30, -30, 60, -60, 90}, .pairs = true, .disorientation = 30.0});
  for (Case c : rules) {
    c.maxCoupling.reset();
    for (int size = 1; size <= 5; ++size) {
      const Problem p = problemOf(c);
      const auto listed = static_cast<double>(brute_force::stacksOf(p, 2 * size));
      EXPECT_EQ(countHalves(Rules(p), size), listed) << c.name << ", " << 2 * size << " plies";
    }
  }
}

// The order of least coupling is claimed only when its search ends by
// itself; cut short by its step budget it is the least found, and says so.
TEST(Design, LeastCoupledOrderIsProvenOnlyWhenItsSearchEnds) {
  Case c{.angles = {0, 30, -30, 60, -60, 90}};
  const Problem p = problemOf(c);
  const Rules rules(p);
  const std::vector<int> counts = {2, 2, 1, 1, 2, 2};  // a half of 10 plies
  const Order whole = orderOf(rules, counts, 10, true, 1'000'000'000, {});
  const Order cut = orderOf(rules, counts, 10, true, 1, {});
  ASSERT_TRUE(whole.found && cut.found);
  EXPECT_TRUE(whole.exact);
  EXPECT_FALSE(cut.exact);
  EXPECT_LT(whole.coupling, cut.coupling);
  // The least over every order of those counts, listed one by one.
  std::vector<int> half = {0, 0, 1, 1, 2, 3, 4, 4, 5, 5};
  double least = 1e300;
  do {
    least = std::min(least, coupling(wholeStack(p, half)).c());
  } while (std::next_permutation(half.begin(), half.end()));
  EXPECT_NEAR(whole.coupling, least, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(SmallSpaces, AgainstBruteForce, ::testing::ValuesIn(underQuadraticCriteria()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace plyfail::design
