// The failure index of a stress state under temperature and moisture alone,
// against hand values. The strengths differ in tension and compression so
// that taking the wrong one shows.

#include <gtest/gtest.h>

#include "criteria/HygrothermalCheck.h"

namespace plyfail {
namespace {

StrengthTable strengthsOfMaterial2() {
  StrengthTable strengths;
  const float values[kStrengthCount] = {1500.0f, 1200.0f, 40.0f, 246.0f, 68.0f};  // XT XC YT YC S
  for (int k = 1; k <= kStrengthCount; ++k) strengths(k, 2) = values[k - 1];
  return strengths;
}

TEST(HygrothermalIndex, MatchesHandValuesUnderEachCriterion) {
  struct Case {
    const char* what;
    int criterion;
    float sigma1, sigma2, tau12;
    double expected;
  };
  const Case cases[] = {
      // (s1/XC)^2 + (s2/YT)^2 + (t/S)^2 - s1 s2 / XC^2: compression picks XC, and
      // the interaction term adds 1/120 here.
      {"Tsai-Hill, sigma1 compressive", TSAI_HILL, -600.0f, 20.0f, 30.0f, 0.70297001153},
      {"Tsai-Hill, sigma1 tensile", TSAI_HILL, 600.0f, 20.0f, 30.0f, 0.59930367166},
      // F1 s1 + F2 s2 + F11 s1^2 + F22 s2^2 + F66 t^2 + 2 F12 s1 s2 with
      // F12 = -sqrt(F11 F22)/2; the interaction term alone is +0.7514.
      {"Tsai-Wu", TSAI_WU, 1000.0f, -100.0f, 30.0f, 0.25768115695},
      // The largest ratio that has reached its strength.
      {"maximum stress, sigma1 compressive", MAXIMUM_STRESS, -1300.0f, 10.0f, 30.0f, 1300.0 / 1200.0},
      {"maximum stress, sigma2 tensile", MAXIMUM_STRESS, -1300.0f, 50.0f, 30.0f, 50.0 / 40.0},
      {"maximum stress, nothing reached", MAXIMUM_STRESS, 1400.0f, -200.0f, 60.0f, 0.0},
  };
  const StrengthTable strengths = strengthsOfMaterial2();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const float index = hygrothermalIndex(c.criterion, c.sigma1, c.sigma2, c.tau12, strengths, 2);
    EXPECT_NEAR(index, c.expected, 2.0e-6 * (1.0 + c.expected));
  }
}

}  // namespace
}  // namespace plyfail
