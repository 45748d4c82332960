/*
 * Checks the assembly of the laminate stiffness and its inversion. ABDMATR places the ply
 * interfaces about the mid-plane and sums the rotated ply stiffnesses between them into the ABD
 * matrix, which INVERT then inverts without exchanging rows. The stiffness tests compare with
 * closed formulas for simple stacks, using tolerances built from Q11 and powers of the thickness.
 * INVERT is tried on assembled laminates and on small matrices whose inverse, or refusal, can be
 * worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

#include "mechanics/LaminateStiffness.h"
#include "support/LaminateFixture.h"

namespace plyfail {
namespace {

using testing::kCarbon;
using testing::kGlass;
using testing::kNinety;
using testing::radians;

TEST(ABDMATR, InterfacesClimbFromTheLowerToTheUpperFace) {
  AnalysisState s;
  testing::setMaterial(s, 1, kCarbon);
  testing::setMaterial(s, 2, kGlass);
  const int materials[] = {2, 1, 1, 2, 1, 2, 2};
  // Seven plies have eight interfaces; expected[k - 1] belongs to z(k).
  double expected[8] = {};
  for (int k = 1; k <= 7; ++k) {
    s.plies.material(k) = materials[k - 1];
    // The total must be complete before ABDMATR runs, because the first interface is placed at
    // minus half of it.
    s.totalThickness += s.materials.thickness(materials[k - 1]);
  }
  s.plyCount = 7;
  expected[0] = -s.totalThickness / 2.0;
  for (int k = 1; k <= 7; ++k) expected[k] = expected[k - 1] + s.materials.thickness(materials[k - 1]);

  // qBar is left unset, since only the interface heights are judged here and not the resulting
  // stiffness.
  ABDMATR(s.plyCount, s.totalThickness, s.z, s.qBar, s.abd, s.materials.thickness, s.plies.material);
  // Halving a float of this size is exact, so the lower face must match to the bit. The later
  // interfaces add up ply thicknesses and may round.
  EXPECT_EQ(s.z(1), -s.totalThickness / 2.0f);
  for (int k = 1; k <= 8; ++k) EXPECT_NEAR(s.z(k), expected[k - 1], 1e-6 * s.totalThickness) << k;
  EXPECT_NEAR(s.z(8), s.totalThickness / 2.0, 1e-6 * s.totalThickness);
}

// n unidirectional plies form a homogeneous plate of thickness h = n t:
// A = h Q, B = 0, D = h^3 / 12 Q.
TEST(ABDMATR, UnidirectionalStackIsAHomogeneousPlate) {
  // The eight equal plies lie in mirrored pairs about the mid-plane, so their first moments cancel
  // and B vanishes.
  AnalysisState s;
  testing::layUp(s, {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f});
  ASSERT_TRUE(testing::assemble(s));
  const testing::Mat3 q = testing::reducedStiffness(kCarbon);
  const double h = 8.0 * kCarbon.thickness;
  const double q11 = q[0][0];
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) {
      SCOPED_TRACE(::testing::Message() << "entry " << i << j);
      // Even the entries expected to be zero, such as A13, are measured against Q11, because a
      // relative tolerance would allow them no rounding.
      EXPECT_NEAR(s.abd(i, j), h * q[i - 1][j - 1], 1e-6 * h * q11);
      EXPECT_NEAR(s.abd(i, j + 3), 0.0, 1e-6 * h * h * q11);
      EXPECT_NEAR(s.abd(i + 3, j + 3), h * h * h / 12.0 * q[i - 1][j - 1], 2e-6 * h * h * h * q11);
    }
}

// [0/90] about the mid-plane: B = t^2 / 2 (Q90 - Q0), D = t^3 / 3 (Q0 + Q90).
TEST(ABDMATR, CrossPlyPairCouplesStretchingAndBending) {
  AnalysisState s;
  testing::layUp(s, {0.0f, kNinety});
  ASSERT_TRUE(testing::assemble(s));
  const testing::Mat3 q0 = testing::reducedStiffness(kCarbon);
  testing::Mat3 q90 = q0;
  // Turning a ply by 90 degrees exchanges Q11 and Q22 and keeps Q12 and Q66. B12 and B66 are
  // therefore zero for this pair, while B11 and B22 are opposite.
  std::swap(q90[0][0], q90[1][1]);
  const double t = kCarbon.thickness;
  const double q11 = q0[0][0];
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) {
      SCOPED_TRACE(::testing::Message() << "entry " << i << j);
      const double sum = q0[i - 1][j - 1] + q90[i - 1][j - 1];
      const double difference = q90[i - 1][j - 1] - q0[i - 1][j - 1];
      EXPECT_NEAR(s.abd(i, j), t * sum, 1e-6 * t * q11);
      EXPECT_NEAR(s.abd(i, j + 3), t * t / 2.0 * difference, 1e-6 * t * t * q11);
      EXPECT_NEAR(s.abd(i + 3, j + 3), t * t * t / 3.0 * sum, 1e-6 * t * t * t * q11);
      // Strict equality: the lower left block must repeat the coupling block bit for bit, not
      // merely to rounding.
      EXPECT_EQ(s.abd(i + 3, j), s.abd(i, j + 3));
    }
}

// Summed in double, so that the check adds practically no rounding of its own to that of the float
// inverse.
double productEntry(const Matrix6& a, const Matrix6& b, int i, int j, int n) {
  double sum = 0.0;
  for (int k = 1; k <= n; ++k) sum += double{a(i, k)} * b(k, j);
  return sum;
}

// The five-ply stack gives a matrix with stretching and bending coupled; in the symmetric
// cross-ply the coupling block cancels.
TEST(INVERT, InvertsLaminateStiffnessesAndLeavesThemUnchanged) {
  AnalysisState unsymmetric, crossPly;
  testing::layUp(unsymmetric, {0.0f, radians(45.0f), kNinety, radians(-30.0f), radians(60.0f)});
  testing::layUp(crossPly, {0.0f, kNinety, kNinety, 0.0f});
  for (AnalysisState* s : {&unsymmetric, &crossPly}) {
    testing::assemble(*s);
    const Matrix6 original = s->abd;
    Matrix6 inverse;
    ASSERT_TRUE(INVERT(6, s->abd, inverse));
    EXPECT_EQ(s->abd, original);
    for (int i = 1; i <= 6; ++i)
      for (int j = 1; j <= 6; ++j)
        EXPECT_NEAR(productEntry(s->abd, inverse, i, j, 6), i == j ? 1.0 : 0.0, 1e-5) << i << j;
  }
}

// With no elimination to mix the entries, each result is a single float division and can be
// compared exactly. The entries -11 and 2.5e-4 show that a pivot may be negative or small.
TEST(INVERT, DiagonalMatrixGivesExactReciprocals) {
  Matrix6 diagonal, inverse;
  const float entries[] = {3.0f, 7.0f, 1.0e5f, 0.125f, -11.0f, 2.5e-4f};
  for (int i = 1; i <= 6; ++i) diagonal(i, i) = entries[i - 1];
  ASSERT_TRUE(INVERT(6, diagonal, inverse));
  for (int i = 1; i <= 6; ++i)
    for (int j = 1; j <= 6; ++j) EXPECT_EQ(inverse(i, j), i == j ? 1.0f / entries[i - 1] : 0.0f);
}

// Only the leading order x order block is read: anything outside it, even a NaN,
// must not reach the result.
TEST(INVERT, SmallerOrderUsesOnlyTheLeadingBlock) {
  Matrix6 matrix, inverse;
  // The fill must come before the leading block is written, or it would wipe it out.
  matrix.fill(std::numeric_limits<float>::quiet_NaN());
  // The determinant is 4, so the entries of the inverse are quarters: 3/4, -2/4, 1/4 and 4/4 in
  // the middle.
  const float tridiagonal[3][3] = {{2, 1, 0}, {1, 2, 1}, {0, 1, 2}};
  const double expected[3][3] = {{0.75, -0.5, 0.25}, {-0.5, 1.0, -0.5}, {0.25, -0.5, 0.75}};
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) matrix(i, j) = tridiagonal[i - 1][j - 1];
  ASSERT_TRUE(INVERT(3, matrix, inverse));
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) EXPECT_NEAR(inverse(i, j), expected[i - 1][j - 1], 1e-6) << i << j;
}

// A refusal is a false return; what the inverse then holds is not checked. In the singular case
// the second pivot is 4 - 2 x 2 / 1 = 0. The NaN reaches the second pivot because 0 x NaN is NaN.
// An infinite pivot needs its own test, since its reciprocal is a finite 0, and 1 / 1e-40 exceeds
// the float maximum of about 3.4e38.
TEST(INVERT, RefusesWhatItCannotInvertWithoutRowExchanges) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* name;
    float m[2][2];
  };
  const Case cases[] = {
      {"zero leading pivot of a regular matrix", {{0, 1}, {1, 0}}},
      {"singular: second pivot cancels to zero", {{1, 2}, {2, 4}}},
      {"NaN entry", {{1, nan}, {0, 1}}},
      {"infinite pivot", {{inf, 0}, {0, 1}}},
      {"reciprocal of a subnormal pivot overflows", {{1e-40f, 0}, {0, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Matrix6 matrix, inverse;
    for (int i = 1; i <= 2; ++i)
      for (int j = 1; j <= 2; ++j) matrix(i, j) = c.m[i - 1][j - 1];
    EXPECT_FALSE(INVERT(2, matrix, inverse));
  }
}

}  // namespace
}  // namespace plyfail
