// A minimum stiffness that no stack of the search can have is refused
// before the search, with the proven most named; one just within it is
// searched. The most, by hand: D11 of n plies all at 0 is Q11 h^3 / 12
// (h = n t, Q11 = E11 / (1 - nu12^2 E22 / E11)); Ex never exceeds Q11, the
// largest Qbar11 over the angles; Gxy never exceeds Qbar66(45) = (Q11 + Q22
// - 2 Q12) / 4.

#include <gtest/gtest.h>

#include <string>

#include "search/Design.h"
#include "support/LaminateFixture.h"
#include "support/LoadCases.h"

namespace plyfail::design {
namespace {

using namespace testing;

TEST(StiffnessReach, ARequirementBeyondEveryStackIsRefusedWithTheBound) {
  const double E11 = 181000.0, E22 = 10300.0, nu12 = 0.28, t = 0.125;
  const double d = 1.0 - nu12 * nu12 * E22 / E11;
  const double Q11 = E11 / d, Q22 = E22 / d, Q12 = nu12 * E22 / d, G12 = 7170.0;
  const double h = 24 * t;
  const double D11 = Q11 * h * h * h / 12.0;
  const double Gxy = (Q11 + Q22 - 2.0 * Q12) / 4.0;
  Problem base;
  base.environment = plyfail::testing::laminate({{1, 0.0f}}, MAXIMUM_STRESS);
  base.loadCases = {load({{Nxx, 100}})};
  base.angles = {0, 45, -45, 90};
  base.maxPlies = 24;
  ASSERT_GT(Gxy, G12);  // 45 degrees, not 0, sets the most of Gxy
  const struct {
    const char* what;
    Problem::MinStiffness wanted;
    const char* refusal;  // nullptr: accepted
  } cases[] = {
      {"D11 of 1e30", {.D11 = 1e30}, "D11 is at most 409075 (24 plies, all at 0)"},
      {"D11 just above the most", {.D11 = D11 * 1.001}, "(24 plies, all at 0)"},
      {"D11 just below", {.D11 = D11 * 0.999}, nullptr},
      {"D22 above, set by 90", {.D22 = D11 * 1.001}, "(24 plies, all at 90)"},
      {"Ex above Q11", {.Ex = Q11 * 1.001}, "Ex is at most 181811"},
      {"Ex of the 0-degree stack", {.Ex = E11}, nullptr},
      {"Gxy above Qbar66(45)", {.Gxy = Gxy * 1.001}, "every ply at 45, for any count"},
      {"Gxy below it", {.Gxy = Gxy * 0.999}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Problem p = base;
    p.minStiffness = c.wanted;
    const auto reason = checkProblem(p);
    if (c.refusal == nullptr) {
      EXPECT_FALSE(reason) << *reason;
    } else {
      ASSERT_TRUE(reason);
      EXPECT_EQ(reason->rfind("--min-stiffness: ", 0), 0u) << *reason;
      EXPECT_NE(reason->find(c.refusal), std::string::npos) << *reason;
    }
  }
}

}  // namespace
}  // namespace plyfail::design
