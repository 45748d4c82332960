// The bound that rules out partial halves, against every completion: for
// random partial halves of small problems, under each criterion that has a
// bound, every stack that completes one (and meets the rules) is analysed
// through the front door, and its reserve factor must not exceed the bound;
// for a whole half the bound must be that factor up to the rounding
// allowance, so that it is not merely large. A bound weakened by a tenth of
// a percent must be caught.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "bounds/Bound.h"
#include "evaluation/Buckling.h"
#include "evaluation/Evaluate.h"
#include "search/Design.h"
#include "support/LaminateFixture.h"
#include "support/LoadCases.h"

namespace plyfail::design {
namespace {

using namespace testing;

struct BoundCase {
  const char* name;
  std::vector<float> angles;
  std::vector<Vector6> loads;
  float deltaT = 0.0f;
  float deltaM = 0.0f;
  bool balanced = false;
  std::optional<double> minShare{};
  double safetyFactor = 1.0;
};

Problem boundProblem(const BoundCase& c, int criterion) {
  Problem p;
  p.environment = plyfail::testing::laminate({{1, 0.0f}}, criterion);
  p.environment.deltaT = c.deltaT;
  p.environment.deltaM = c.deltaM;
  p.loadCases = c.loads;
  p.angles = c.angles;
  p.balanced = c.balanced;
  p.minShare = c.minShare;
  p.safetyFactor = c.safetyFactor;
  return p;
}

double reserveOf(const Problem& p, Evaluator& evaluator, const Half& half) {
  evaluator.setStack(half);
  double reserve = std::numeric_limits<double>::infinity();
  for (int k = 0; k < static_cast<int>(p.loadCases.size()); ++k) {
    const float factor = requiredFactor(evaluator.analyse(k, true), Requirement::FirstPly);
    reserve = std::min(reserve, factor / p.safetyFactor);
  }
  return reserve;
}

// Calls visit(half) for every half of `size` plies that begins with `partial`.
template <class Visit>
void eachCompletion(Half half, int size, int angles, Visit&& visit) {
  if (half.size == size) {
    visit(half);
    return;
  }
  for (int a = 0; a < angles; ++a) {
    Half next = half;
    next.angle[static_cast<std::size_t>(next.size++)] = static_cast<std::uint8_t>(a);
    eachCompletion(next, size, angles, visit);
  }
}

// Where the bound fails to hold over the completions of random partial
// halves (the first `size` plies' halves of the problem): none, for a sound
// bound that is also close for whole halves.
struct Check {
  int violations = 0;  // completions whose reserve exceeds their partial half's bound
  int loose = 0;       // whole halves whose bound exceeds their reserve beyond the allowance
  int trials = 0;
};

Check checkBound(const Problem& p, PartialBound& bound, int size) {
  const double tightness =
      (p.environment.criterion == MAXIMUM_STRESS ? 5.0 : 20.0) * std::fabs(p.roundingAllowance);
  const Rules rules(p);
  Evaluator evaluator(p, nullptr);
  const int angles = static_cast<int>(p.angles.size());
  std::mt19937 random(27);
  Check check;
  for (int trial = 0; trial < 40; ++trial) {
    Half partial;
    partial.size = 1 + static_cast<int>(random() % size);
    for (int k = 0; k < partial.size; ++k)
      partial.angle[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(random() % angles);
    const double ceiling = bound.reserveCeiling(partial, -std::numeric_limits<double>::infinity());
    bool anyAllowed = false;
    eachCompletion(partial, size, angles, [&](const Half& half) {
      if (!rules.allows(half)) return;
      anyAllowed = true;
      const double reserve = reserveOf(p, evaluator, half);
      if (reserve > ceiling) ++check.violations;
      // Exact theory in double precision, widened by the allowance only.
      // The quadratic criteria feel the widening of the weak transverse
      // stress more, and a face within the widening of failing under
      // temperature and moisture alone gives no ceiling (a small reserve).
      if (partial.size == size && ceiling > reserve * (1.0 + tightness) &&
          (p.environment.criterion == MAXIMUM_STRESS || reserve >= 0.5))
        ++check.loose;
    });
    if (!anyAllowed && partial.size == size) {
      EXPECT_EQ(ceiling, -std::numeric_limits<double>::infinity());
    }
    ++check.trials;
  }
  return check;
}

class BoundHolds : public ::testing::TestWithParam<std::tuple<int, BoundCase>> {};

TEST_P(BoundHolds, ForEveryCompletion) {
  const auto& [criterion, c] = GetParam();
  const Problem p = boundProblem(c, criterion);
  ASSERT_EQ(checkProblem(p), std::nullopt);
  const int size = 6;
  auto bounds = partialBounds(p, size, p.roundingAllowance);
  ASSERT_EQ(bounds.size(), 1u);
  const Check check = checkBound(p, *bounds.front(), size);
  EXPECT_EQ(check.violations, 0);
  EXPECT_EQ(check.loose, 0);
}

const BoundCase kBoundCases[] = {
    BoundCase{.name = "Bending", .angles = {0, 45, -45, 90}, .loads = {load({{Mxx, 60}})}},
    BoundCase{.name = "BendingAndTensionCooledBalanced",
              .angles = {0, 45, -45, 90},
              .loads = {load({{Mxx, 40}, {Nyy, 60}})},
              .deltaT = -120.0f,
              .balanced = true},
    BoundCase{.name = "TwistAndShearMoistWarm",
              .angles = {0, 30, -30, 60, -60, 90},
              .loads = {load({{Mxy, 15}, {Nxy, 50}})},
              .deltaT = 60.0f,
              .deltaM = 0.5f},
    BoundCase{.name = "TwoCasesSharesSafety",
              .angles = {90, 0, 45},
              .loads = {load({{Myy, 30}, {Nxx, -80}}), load({{Mxx, -25}, {Nxy, 30}})},
              .deltaT = -80.0f,
              .minShare = 20.0,
              .safetyFactor = 1.4}};

std::string criterionName(int criterion) {
  return criterion == MAXIMUM_STRESS ? "MaximumStress" : criterion == TSAI_HILL ? "TsaiHill" : "TsaiWu";
}

// The same bounds lowered by a tenth of a percent (a negative allowance) are
// exceeded by some completion under each criterion (every stack of some
// cases fails under temperature and moisture alone, which shows nothing).
TEST(BoundWeakened, IsExceededUnderEachCriterion) {
  for (const int criterion : {MAXIMUM_STRESS, TSAI_HILL, TSAI_WU}) {
    int violations = 0;
    for (const BoundCase& c : kBoundCases) {
      const Problem p = boundProblem(c, criterion);
      auto weakened = partialBounds(p, 6, -p.roundingAllowance);
      ASSERT_EQ(weakened.size(), 1u);
      violations += checkBound(p, *weakened.front(), 6).violations;
    }
    EXPECT_GT(violations, 0) << criterionName(criterion);
  }
}

INSTANTIATE_TEST_SUITE_P(Criteria, BoundHolds,
                         ::testing::Combine(::testing::Values(MAXIMUM_STRESS, TSAI_HILL, TSAI_WU),
                                            ::testing::ValuesIn(kBoundCases)),
                         [](const ::testing::TestParamInfo<std::tuple<int, BoundCase>>& info) {
                           return criterionName(std::get<0>(info.param)) + std::get<1>(info.param).name;
                         });

}  // namespace
}  // namespace plyfail::design
