/*
 * Checks the two steps from elastic constants to ply stiffness in laminate axes. QUEW turns the
 * moduli of each material into an intact and a degraded matrix, and QBAR picks one of them by the
 * ply's failed flag and rotates it by the ply angle. runQuew and runQbar prepare the inputs in
 * that order, and QBAR depends on the result of QUEW. Results are compared in double with
 * independently derived matrices, or bit for bit where the routines promise exact values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "mechanics/PlyStiffness.h"
#include "support/LaminateFixture.h"

namespace plyfail {
namespace {

using testing::kCarbon;
using testing::kGlass;
using testing::kNinety;
using testing::Mat3;
using testing::radians;

// Values of the last index of the material stiffness array, which counts from 1.
constexpr int kIntact = 1;
constexpr int kDegraded = 2;

// The tolerance follows the largest expected entry, so zero entries still have room for rounding.
// For an all-zero expectation it becomes 0 and the result must be exactly zero.
void expectMatrixNear(const StiffnessByMaterial& q, int m, int state, const Mat3& expected) {
  const double tolerance = 1e-6 * testing::maxAbs(expected);
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j)
      EXPECT_NEAR(q(i, j, m, state), expected[i - 1][j - 1], tolerance) << "entry " << i << j;
}

// Materials are numbered from 1, so laminae[0] becomes material 1. The factors f, g and s scale
// E11, E22 and G12 in the degraded state only.
StiffnessByMaterial runQuew(const std::vector<testing::Lamina>& laminae, float f, float g, float s) {
  AnalysisState st;
  for (int m = 1; m <= static_cast<int>(laminae.size()); ++m) testing::setMaterial(st, m, laminae[m - 1]);
  st.reduction(1) = f;
  st.reduction(2) = g;
  st.reduction(3) = s;
  QUEW(st.materials.E11, st.materials.E22, st.materials.NU12, st.materials.G12, st.q, st.materialCount,
       st.reduction);
  return st.q;
}

TEST(QUEW, IntactStiffnessInvertsThePlaneStressCompliance) {
  const StiffnessByMaterial q = runQuew({kCarbon, kGlass}, 0.5f, 0.5f, 0.5f);
  expectMatrixNear(q, 1, kIntact, testing::reducedStiffness(kCarbon));
  expectMatrixNear(q, 2, kIntact, testing::reducedStiffness(kGlass));
  // In its own axes a ply has no coupling between stretching and shear, so these entries must be
  // exact zeros and not small remainders.
  EXPECT_EQ(q(1, 3, 1, kIntact), 0.0f);
  EXPECT_EQ(q(2, 3, 1, kIntact), 0.0f);
  EXPECT_EQ(q(2, 1, 2, kIntact), q(1, 2, 2, kIntact));
}

// Keeping NU12 while the moduli shrink changes the other Poisson ratio, NU12 g E22 / (f E11), and
// with it the common denominator 1 - NU12^2 g E22 / (f E11). The degraded matrix is therefore not
// the intact one scaled entry by entry, unless f = g and s match.
TEST(QUEW, DegradedStiffnessUsesTheScaledModuliWithTheSamePoissonRatio) {
  const double e1 = kCarbon.E11, e2 = kCarbon.E22, g12 = kCarbon.G12;
  struct Case {
    float f, g, s;
    Mat3 expected;
  };
  const Case cases[] = {
      {0.5f, 0.2f, 0.3f, testing::reducedStiffness(0.5 * e1, 0.2 * e2, kCarbon.NU12, 0.3 * g12)},
      {1.0f, 0.1f, 0.1f, testing::reducedStiffness(e1, 0.1 * e2, kCarbon.NU12, 0.1 * g12)},
      // No transverse stiffness left: no Poisson coupling either.
      {0.9f, 0.0f, 0.5f, Mat3{{{0.9 * e1, 0.0, 0.0}, {0.0, 0.0, 0.0}, {0.0, 0.0, 0.5 * g12}}}},
      // No fibre stiffness left: the limit of the formulas as f -> 0, only shear.
      {0.0f, 0.2f, 0.3f, Mat3{{{0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}, {0.0, 0.0, 0.3 * g12}}}},
      {0.0f, 0.0f, 0.0f, Mat3{}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "factors " << c.f << " " << c.g << " " << c.s);
    // Carbon stands second, behind glass, so an index fixed at material 1 would be noticed.
    const StiffnessByMaterial q = runQuew({kGlass, kCarbon}, c.f, c.g, c.s);
    expectMatrixNear(q, 2, kDegraded, c.expected);
    // With f = 0 the denominator divides by zero, so evaluating the plain formulas could give a
    // NaN or an infinity in place of the limit.
    for (int i = 1; i <= 3; ++i)
      for (int j = 1; j <= 3; ++j) EXPECT_TRUE(std::isfinite(q(i, j, 2, kDegraded)));
    // Without transverse stiffness these terms must be exactly zero; being within the tolerance is
    // not enough.
    if (c.expected[1][1] == 0.0) {
      EXPECT_EQ(q(1, 2, 2, kDegraded), 0.0f);
      EXPECT_EQ(q(2, 2, 2, kDegraded), 0.0f);
    }
    // The reduction factors must leave the intact state alone, whatever their values.
    expectMatrixNear(q, 2, kIntact, testing::reducedStiffness(kCarbon));
  }
}

// Multiplying by 1 is exact, so both states must come out identical to the bit.
TEST(QUEW, UnitFactorsLeaveTheDegradedStateIdentical) {
  const StiffnessByMaterial q = runQuew({kCarbon, kGlass}, 1.0f, 1.0f, 1.0f);
  for (int m = 1; m <= 2; ++m)
    for (int i = 1; i <= 3; ++i)
      for (int j = 1; j <= 3; ++j) EXPECT_EQ(q(i, j, m, kDegraded), q(i, j, m, kIntact));
}

// Here the modulus itself is zero, so even the intact state, which uses no factors, has to take
// the limit; only G12 survives, halved in the degraded state.
TEST(QUEW, ZeroFibreModulusGivesTheShearOnlyLimitInBothStates) {
  testing::Lamina noFibre = kCarbon;
  noFibre.E11 = 0.0f;
  const StiffnessByMaterial q = runQuew({noFibre}, 0.5f, 0.5f, 0.5f);
  const double g12 = kCarbon.G12;
  expectMatrixNear(q, 1, kIntact, Mat3{{{0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}, {0.0, 0.0, g12}}});
  expectMatrixNear(q, 1, kDegraded, Mat3{{{0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}, {0.0, 0.0, 0.5 * g12}}});
}

// ---- QBAR ------------------------------------------------------------------

struct QbarRun {
  // The QUEW result is kept beside the rotated one, so that tests can compare QBAR's output with
  // the very floats it was given.
  StiffnessByMaterial q;
  StiffnessByPly qBar;
};

// Plies of carbon (material 1) at the given angles with the given failed flags;
// the degraded state differs from the intact one.
QbarRun runQbar(const std::vector<float>& angles, const std::vector<int>& flags) {
  QbarRun run;
  run.q = runQuew({kCarbon}, 0.5f, 0.2f, 0.3f);
  PlyReals angleRadians;
  PlyInts material, failed;
  const int n = static_cast<int>(angles.size());
  for (int k = 1; k <= n; ++k) {
    angleRadians(k) = angles[k - 1];
    material(k) = 1;
    // An empty list means all plies are intact; otherwise it needs one flag for each angle.
    failed(k) = flags.empty() ? 0 : flags[k - 1];
  }
  QBAR(run.q, run.qBar, angleRadians, material, n, failed);
  return run;
}

// Copies material 1 into the 0-based double matrix that the rotation helper takes.
Mat3 intactOf(const QbarRun& run) {
  Mat3 q{};
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) q[i - 1][j - 1] = run.q(i, j, 1, kIntact);
  return q;
}

TEST(QBAR, EqualsTheTensorRotationOfTheLaminaStiffness) {
  // The angles go beyond the first quadrant, to 135, 200 and -90 degrees, so sine and cosine
  // appear with different signs.
  const std::vector<float> angles = {radians(15.0f),  radians(30.0f),  radians(-30.0f), radians(60.0f),
                                     radians(135.0f), radians(-90.0f), radians(200.0f)};
  const QbarRun run = runQbar(angles, {});
  const Mat3 q = intactOf(run);
  for (int k = 1; k <= static_cast<int>(angles.size()); ++k) {
    SCOPED_TRACE(::testing::Message() << "angle " << angles[k - 1]);
    const Mat3 expected = testing::transformedStiffness(q, angles[k - 1]);
    for (int i = 1; i <= 3; ++i)
      for (int j = 1; j <= 3; ++j) {
        EXPECT_NEAR(run.qBar(i, j, k), expected[i - 1][j - 1], 2e-6 * q[0][0]) << "entry " << i << j;
        // Symmetry is required exactly, although the values themselves are only compared within a
        // tolerance.
        EXPECT_EQ(run.qBar(i, j, k), run.qBar(j, i, k));
      }
  }
}

// At kNinety the direct terms change places and the shear terms are true zeros. A float cosine of
// pi/2 is about -4.4e-8, which would leave a remainder, so QBAR has to treat this angle specially;
// EXPANS does not.
TEST(QBAR, ZeroAndNinetyDegreesAreExact) {
  const QbarRun run = runQbar({0.0f, kNinety}, {});
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) EXPECT_EQ(run.qBar(i, j, 1), run.q(i, j, 1, kIntact));

  EXPECT_EQ(run.qBar(1, 1, 2), run.q(2, 2, 1, kIntact));
  EXPECT_EQ(run.qBar(2, 2, 2), run.q(1, 1, 1, kIntact));
  EXPECT_EQ(run.qBar(1, 2, 2), run.q(1, 2, 1, kIntact));
  EXPECT_EQ(run.qBar(3, 3, 2), run.q(3, 3, 1, kIntact));
  EXPECT_EQ(run.qBar(1, 3, 2), 0.0f);
  EXPECT_EQ(run.qBar(2, 3, 2), 0.0f);
}

// The exact treatment covers +90 degrees only. At -90 the rounded cosine goes through the general
// formulas and leaves a shear term that is not zero but stays below a millionth of Q11.
TEST(QBAR, MinusNinetyDegreesKeepsATinyShearCoupling) {
  const QbarRun run = runQbar({-kNinety}, {});
  const float q11 = run.q(1, 1, 1, kIntact);
  EXPECT_NE(run.qBar(1, 3, 1), 0.0f);
  EXPECT_NE(run.qBar(2, 3, 1), 0.0f);
  EXPECT_LT(std::fabs(run.qBar(1, 3, 1)), 1e-6f * q11);
  EXPECT_LT(std::fabs(run.qBar(2, 3, 1)), 1e-6f * q11);
  EXPECT_NEAR(run.qBar(1, 1, 1), run.q(2, 2, 1, kIntact), 1e-6 * q11);
}

TEST(QBAR, FortyFiveDegreesBalancesTheTwoDirections) {
  const QbarRun run = runQbar({radians(45.0f), radians(-45.0f)}, {});
  // At 45 degrees sine and cosine are equal, so Q12 and Q66 drop out of the shear coupling and
  // (Q11 - Q22) / 4 remains. Being odd in the angle, it changes sign at -45.
  const double quarterDifference = (double{run.q(1, 1, 1, kIntact)} - run.q(2, 2, 1, kIntact)) / 4.0;
  const double tolerance = 1e-6 * run.q(1, 1, 1, kIntact);
  for (int k = 1; k <= 2; ++k) {
    const double sign = k == 1 ? 1.0 : -1.0;
    EXPECT_NEAR(run.qBar(1, 1, k), run.qBar(2, 2, k), tolerance);
    EXPECT_NEAR(run.qBar(1, 3, k), sign * quarterDifference, tolerance);
    EXPECT_NEAR(run.qBar(2, 3, k), sign * quarterDifference, tolerance);
  }
}

// The three plies share one angle and differ only in their flag, so a difference between them
// comes from the chosen state. Flag 2 must select the same matrix as flag 1, to the bit.
TEST(QBAR, AnyFailedFlagSelectsTheDegradedStiffness) {
  const float angle = radians(30.0f);
  const QbarRun run = runQbar({angle, angle, angle}, {0, 1, 2});
  Mat3 degraded{};
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) degraded[i - 1][j - 1] = run.q(i, j, 1, kDegraded);
  const Mat3 expectedIntact = testing::transformedStiffness(intactOf(run), angle);
  const Mat3 expectedDegraded = testing::transformedStiffness(degraded, angle);
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) {
      EXPECT_NEAR(run.qBar(i, j, 1), expectedIntact[i - 1][j - 1], 2e-6 * expectedIntact[0][0]);
      // Still measured against the intact stiffness, which gives both states the same absolute
      // tolerance.
      EXPECT_NEAR(run.qBar(i, j, 2), expectedDegraded[i - 1][j - 1], 2e-6 * expectedIntact[0][0]);
      EXPECT_EQ(run.qBar(i, j, 3), run.qBar(i, j, 2));
    }
}

}  // namespace
}  // namespace plyfail
