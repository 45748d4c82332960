// A realistic first-ply failure: a [0/90]s carbon-epoxy cross-ply under Nxx,
// its ply stresses worked out here by classical lamination theory, apart
// from the mechanics library.

#include <gtest/gtest.h>

#include <cmath>

#include "criteria/CriterionFixture.h"

namespace plyfail::testing {
namespace {

// G12 = 7170 plays no part: no ply carries shear under Nxx.
constexpr double kE11 = 181000, kE22 = 10300, kNu12 = 0.28, kThickness = 0.125;
constexpr double kXt = 1500, kXc = 1500, kYt = 40, kYc = 246, kS = 68;

struct PlyStress {
  double s1, s2;  // no shear in material axes: the plies lie along the load or across it
};

struct CrossPly {
  double epsX, epsY;
  PlyStress zero, ninety;
};

// Stresses under Nxx = 1. The stack is symmetric and balanced, so there is
// no bending and no shear coupling: A11 = A22 = 2t (Q11 + Q22), A12 = 4t Q12,
// and the strains are uniform through the thickness.
CrossPly crossPlyUnderUnitNxx() {
  const double nu21 = kNu12 * kE22 / kE11;
  const double denominator = 1 - kNu12 * nu21;
  const double q11 = kE11 / denominator, q22 = kE22 / denominator, q12 = kNu12 * kE22 / denominator;
  const double a11 = 2 * kThickness * (q11 + q22), a12 = 4 * kThickness * q12, a22 = a11;
  const double det = a11 * a22 - a12 * a12;
  CrossPly result{};
  result.epsX = a22 / det;
  result.epsY = -a12 / det;
  // 0 degrees: 1 along x. 90 degrees: 1 along y.
  result.zero = {q11 * result.epsX + q12 * result.epsY, q12 * result.epsX + q22 * result.epsY};
  result.ninety = {q11 * result.epsY + q12 * result.epsX, q12 * result.epsY + q22 * result.epsX};
  return result;
}

CriterionCase crossPlyCase(const CrossPly& laminate) {
  CriterionCase c;
  c.plyCount = 4;  // 0, 90, 90, 0 from the bottom
  c.setStrengths(1, kXt, kXc, kYt, kYc, kS);
  for (int ply = 1; ply <= 4; ++ply) {
    const PlyStress& s = (ply == 1 || ply == 4) ? laminate.zero : laminate.ninety;
    c.setReference(ply, static_cast<float>(s.s1), static_cast<float>(s.s2), 0.0f);
  }
  return c;
}

void expectNinetyDegreePliesFailed(const CriterionCase& c) {
  EXPECT_EQ(c.governingPly, 2);
  EXPECT_EQ(c.failed(1), 0);
  EXPECT_EQ(c.failed(2), 1);
  EXPECT_EQ(c.failed(3), 1);
  EXPECT_EQ(c.failed(4), 0);
}

TEST(CrossPlyLaminate, FirstPlyFailureUnderNxx) {
  const CrossPly laminate = crossPlyUnderUnitNxx();
  ASSERT_NEAR(laminate.epsX, 2.0835e-5, 1.0e-9);
  const PlyStress& ninety = laminate.ninety;
  ASSERT_GT(ninety.s2, 0.0);
  ASSERT_LT(ninety.s1, 0.0);  // Poisson contraction along the 90 degree fibres

  {
    SCOPED_TRACE("maximum stress: transverse tension of the 90 degree plies");
    CriterionCase c = crossPlyCase(laminate);
    MaximumStress::run(c);
    EXPECT_NEAR(c.failureLoad, 187.14, 0.005);
    EXPECT_NEAR(c.failureLoad, kYt / ninety.s2, 1.0e-6 * c.failureLoad);
    EXPECT_EQ(c.governingComponent, 2);
    expectNinetyDegreePliesFailed(c);
  }
  {
    SCOPED_TRACE("Tsai-Hill: 1/sqrt(A), X = XC for the compressive sigma1, no shear term");
    CriterionCase c = crossPlyCase(laminate);
    ASSERT_TRUE(TsaiHill::run(c));
    const double s1 = ninety.s1, s2 = ninety.s2;
    const double a = (s1 * s1 - s1 * s2) / (kXc * kXc) + s2 * s2 / (kYt * kYt);
    EXPECT_NEAR(c.failureLoad, 1 / std::sqrt(a), 1.0e-6 * c.failureLoad);
    expectNinetyDegreePliesFailed(c);
  }
  {
    SCOPED_TRACE("Tsai-Wu: (-B + sqrt(B^2 + 4A)) / 2A, no shear term");
    CriterionCase c = crossPlyCase(laminate);
    TsaiWu::run(c);
    const double f1 = 1 / kXt - 1 / kXc, f2 = 1 / kYt - 1 / kYc;
    const double f11 = 1 / (kXt * kXc), f22 = 1 / (kYt * kYc);
    const double f12 = -std::sqrt(f11 * f22) / 2;
    const double s1 = ninety.s1, s2 = ninety.s2;
    const double a = f11 * s1 * s1 + f22 * s2 * s2 + 2 * f12 * s1 * s2;
    const double b = f1 * s1 + f2 * s2;
    EXPECT_NEAR(c.failureLoad, (-b + std::sqrt(b * b + 4 * a)) / (2 * a), 1.0e-6 * c.failureLoad);
    expectNinetyDegreePliesFailed(c);
  }
}

}  // namespace
}  // namespace plyfail::testing
