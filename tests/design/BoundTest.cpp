// The bound that rules out partial halves, against every completion: for
// random partial halves of small problems, every stack that completes one
// (and meets the rules) is analysed through the front door, and its reserve
// factor must not exceed the bound; for a whole half the bound must be that
// factor up to the rounding allowance, so that it is not merely large.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "LoadCases.h"
#include "design/Bound.h"
#include "design/Design.h"
#include "design/Evaluate.h"
#include "support/LaminateFixture.h"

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

Problem boundProblem(const BoundCase& c) {
  Problem p;
  p.environment = plyfail::testing::laminate({{1, 0.0f}}, MAXIMUM_STRESS);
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

class BoundHolds : public ::testing::TestWithParam<BoundCase> {};

TEST_P(BoundHolds, ForEveryCompletion) {
  const Problem p = boundProblem(GetParam());
  ASSERT_EQ(checkProblem(p), std::nullopt);
  const Rules rules(p);
  Evaluator evaluator(p);
  const int size = 6;
  const int angles = static_cast<int>(p.angles.size());
  auto bounds = partialBounds(p, size, p.roundingAllowance);
  ASSERT_EQ(bounds.size(), 1u);
  PartialBound& bound = *bounds.front();
  std::mt19937 random(27);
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
      EXPECT_LE(reserve, ceiling) << "partial half of " << partial.size << " plies, trial " << trial;
      if (partial.size == size) {
        // Exact theory in double precision, widened by the allowance only.
        EXPECT_LE(ceiling, reserve * (1.0 + 5.0 * p.roundingAllowance)) << "trial " << trial;
      }
    });
    if (!anyAllowed) {
      EXPECT_TRUE(ceiling == -std::numeric_limits<double>::infinity() || partial.size < size);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    MaximumStress, BoundHolds,
    ::testing::Values(BoundCase{.name = "Bending", .angles = {0, 45, -45, 90}, .loads = {load({{Mxx, 60}})}},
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
                                .safetyFactor = 1.4}),
    [](const ::testing::TestParamInfo<BoundCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace plyfail::design
