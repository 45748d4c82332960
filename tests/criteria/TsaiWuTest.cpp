// Tsai-Wu: the closed form for equal strengths, the envelope reached for
// unequal ones (and its dependence on the sign of the load), and a negative
// root competing by magnitude.

#include <gtest/gtest.h>

#include <cmath>

#include "criteria/CriterionFixture.h"

namespace plyfail::testing {
namespace {

struct Strengths {
  double xt, xc, yt, yc, s;
};

// The Tsai-Wu index, with the interaction coefficient -sqrt(F11 F22) / 2.
double tsaiWuIndex(const Strengths& k, double sigma1, double sigma2, double tau12) {
  const double f1 = 1 / k.xt - 1 / k.xc, f2 = 1 / k.yt - 1 / k.yc;
  const double f11 = 1 / (k.xt * k.xc), f22 = 1 / (k.yt * k.yc), f66 = 1 / (k.s * k.s);
  const double f12 = -std::sqrt(f11 * f22) / 2;
  return f1 * sigma1 + f2 * sigma2 + f11 * sigma1 * sigma1 + f22 * sigma2 * sigma2 + f66 * tau12 * tau12 +
         2 * f12 * sigma1 * sigma2;
}

CriterionCase onePly(const Strengths& k) {
  CriterionCase c;
  c.setStrengths(1, static_cast<float>(k.xt), static_cast<float>(k.xc), static_cast<float>(k.yt),
                 static_cast<float>(k.yc), static_cast<float>(k.s));
  return c;
}

TEST(TsaiWu, EqualStrengthsGiveTheClosedForm) {
  // F1 = F2 = 0 and F12 = -1 / (2 X Y): with no hygrothermal stress the load
  // is 1 / sqrt(s1^2/X^2 + s2^2/Y^2 + s6^2/S^2 - s1 s2 / (X Y)), the same for
  // either sign of the load. A zero shear stress simply drops its term.
  const Strengths k{1500, 1500, 40, 40, 68};
  struct Row {
    float s1, s2, s6;
  };
  const Row rows[] = {
      {10.0f, 0.5f, 2.0f}, {-10.0f, -0.5f, -2.0f}, {-10.0f, 0.5f, 2.0f},
      {10.0f, 0.5f, 0.0f}, {0.0f, 0.0f, 2.0f},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.s1 << ", " << row.s2 << ", " << row.s6);
    CriterionCase c = onePly(k);
    c.setReference(1, row.s1, row.s2, row.s6);
    TsaiWu::run(c);
    const double s1 = row.s1, s2 = row.s2, s6 = row.s6;
    const double expected = 1 / std::sqrt(s1 * s1 / (k.xt * k.xt) + s2 * s2 / (k.yt * k.yt) +
                                          s6 * s6 / (k.s * k.s) - s1 * s2 / (k.xt * k.yt));
    EXPECT_NEAR(c.failureLoad, expected, 1.0e-6 * expected);
    EXPECT_EQ(c.failed(1), 1);
  }
}

TEST(TsaiWu, UnequalStrengthsReachTheEnvelopeAtLoadsThatDependOnTheSign) {
  const Strengths k{1500, 1200, 40, 246, 68};
  struct Row {
    float s1, s2, s6, h1, h2, h6;
  };
  const Row rows[] = {
      {10.0f, 0.5f, 0.2f, 0.0f, 0.0f, 0.0f},
      {-10.0f, -0.5f, -0.2f, 0.0f, 0.0f, 0.0f},
      {10.0f, 0.5f, 0.2f, -100.0f, 10.0f, 15.0f},
      {-10.0f, -0.5f, -0.2f, -100.0f, 10.0f, 15.0f},
  };
  float loads[4] = {};
  for (int i = 0; i < 4; ++i) {
    const Row& row = rows[i];
    SCOPED_TRACE(i);
    CriterionCase c = onePly(k);
    c.setReference(1, row.s1, row.s2, row.s6);
    c.setHygro(1, row.h1, row.h2, row.h6);
    TsaiWu::run(c);
    const double load = loads[i] = c.failureLoad;
    EXPECT_GT(load, 0.0);
    EXPECT_NEAR(tsaiWuIndex(k, row.h1 + load * row.s1, row.h2 + load * row.s2, row.h6 + load * row.s6), 1.0,
                1.0e-6);
  }
  // Transverse tension is the weak direction: reversing the load raises it.
  EXPECT_LT(loads[0] * 1.5f, loads[1]);
  EXPECT_LT(loads[2] * 1.5f, loads[3]);
}

TEST(TsaiWu, NegativeRootCompetesByMagnitude) {
  // A ply beyond XT = 2048 that the load drives further out has the root
  // XT - h1 < 0. Minimum, per-ply load and band all work on magnitudes.
  CriterionCase c = fibreOnlyCase(5);
  setFibreStress(c, 1, 1.0f, kFibreXt - 100.0f);       // 100
  setFibreStress(c, 2, 1.0f, kFibreXt + 10.0f);        // -10, governs
  setFibreStress(c, 3, 1.0f, kFibreXt - 10.3f);        // 10.3, within 5 % of |-10|
  c.setHygroFace(3, 2, kFibreXt + 20.0f, 0.0f, 0.0f);  // -20 at face 2 does not replace it
  setFibreStress(c, 4, 1.0f, kFibreXt + 10.6f);        // -10.6, larger in magnitude
  setFibreStress(c, 5, 1.0f, kFibreXt - 10.6f);        // 10.6
  TsaiWu::run(c);
  EXPECT_FLOAT_EQ(c.failureLoad, -10.0f);
  EXPECT_EQ(c.governingPly, 2);
  EXPECT_NEAR(c.plyFailureLoad(3), 10.3f, 1.0e-3f);
  EXPECT_NEAR(c.plyFailureLoad(4), -10.6f, 1.0e-3f);
  const int expectedFlags[] = {0, 1, 1, 0, 0};
  for (int ply = 1; ply <= 5; ++ply) EXPECT_EQ(c.failed(ply), expectedFlags[ply - 1]) << "ply " << ply;
}

}  // namespace
}  // namespace plyfail::testing
