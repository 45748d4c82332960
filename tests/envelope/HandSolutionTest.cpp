// Directions the dialogue cannot reach (both resultants at once, a resultant
// in compression) against closed-form lamination theory: a [0/90]s cross-ply
// under the maximum stress criterion, no temperature or moisture change.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "envelope/Envelope.h"
#include "support/LaminateFixture.h"

namespace plyfail {
namespace {

using testing::kCarbon;
using testing::kCarbonStrengths;

// Strength of the ply along the sign of a stress per unit load.
double allowance(double stress, float tension, float compression) {
  if (stress == 0.0) return std::numeric_limits<double>::infinity();
  return (stress > 0.0 ? tension : compression) / std::abs(stress);
}

struct CrossPly : ::testing::Test {
  AnalysisState input = testing::laminate({{1, 0.0f}, {1, 90.0f}, {1, 90.0f}, {1, 0.0f}}, MAXIMUM_STRESS);
  // Plane-stress stiffness of the lamina and the in-plane stiffness of the
  // laminate: A11 = A22 = 2t (Q11 + Q22), A12 = 4t Q12, A16 = A26 = 0.
  testing::Mat3 q = testing::reducedStiffness(kCarbon);
  double t = kCarbon.thickness;
  double a11 = 2.0 * t * (q[0][0] + q[1][1]);
  double a12 = 4.0 * t * q[0][1];

  // The load factor at which the first plies fail under the reference load
  // (nx, ny), and which plies (0 degree: 1 and 4; 90 degree: 2 and 3).
  void firstFailure(double nx, double ny, double& factor, bool& zeroPlies, bool& ninetyPlies) const {
    const double det = a11 * a11 - a12 * a12;
    const double ex = (a11 * nx - a12 * ny) / det;
    const double ey = (a11 * ny - a12 * nx) / det;
    const auto plyFactor = [&](double e1, double e2) {
      const double s1 = q[0][0] * e1 + q[0][1] * e2;
      const double s2 = q[0][1] * e1 + q[1][1] * e2;
      return std::min(allowance(s1, kCarbonStrengths[0], kCarbonStrengths[1]),
                      allowance(s2, kCarbonStrengths[2], kCarbonStrengths[3]));
    };
    const double zero = plyFactor(ex, ey);
    const double ninety = plyFactor(ey, ex);  // its fibres along y
    factor = std::min(zero, ninety);
    zeroPlies = zero <= factor * (1.0 + 1e-6);
    ninetyPlies = ninety <= factor * (1.0 + 1e-6);
  }
};

TEST_F(CrossPly, EqualBiaxialTensionBreaksEveryPlyAtOnce) {
  // Nxx = Nyy: equal strains, so the 0 and 90 degree plies carry the same
  // stresses in their own axes, and the matrix of all four fails together.
  AnalysisState work;
  const envelope::Direction d = envelope::direction(45, 360);
  const envelope::DirectionResult r = envelope::analyseDirection(input, envelope::Plane{1, 2}, d, work);

  const double strain = kCarbonStrengths[2] / (q[0][1] + q[1][1]);
  const double resultant = (a11 + a12) * strain;  // Nxx = Nyy at failure
  ASSERT_TRUE(r.failedUnderLoad);
  EXPECT_NEAR(r.firstFactor * d.x, resultant, 2e-5 * resultant);
  EXPECT_NEAR(r.firstFactor * d.y, resultant, 2e-5 * resultant);
  EXPECT_EQ(r.firstPlies.count, 4);
  EXPECT_EQ(r.ultimateFactor, r.firstFactor);
  EXPECT_EQ(r.ending, Ending::Normal);

  double factor = 0.0;
  bool zeroPlies = false, ninetyPlies = false;
  firstFailure(1.0, 1.0, factor, zeroPlies, ninetyPlies);
  EXPECT_NEAR(factor, resultant, 1e-9 * resultant);
  EXPECT_TRUE(zeroPlies && ninetyPlies);
}

TEST_F(CrossPly, CompressionAndMixedDirectionsMatchTheClosedForm) {
  // Compression along x, then tension along x with compression along y, and
  // compression along y: the first failure of each, with its plies.
  for (int k : {180, 300, 270, 135}) {
    SCOPED_TRACE(std::to_string(k) + " degrees");
    const envelope::Direction d = envelope::direction(k, 360);
    AnalysisState work;
    const envelope::DirectionResult r = envelope::analyseDirection(input, envelope::Plane{1, 2}, d, work);
    double factor = 0.0;
    bool zeroPlies = false, ninetyPlies = false;
    firstFailure(d.x, d.y, factor, zeroPlies, ninetyPlies);
    ASSERT_TRUE(r.failedUnderLoad);
    EXPECT_NEAR(r.firstFactor, factor, 2e-5 * factor);
    EXPECT_EQ(r.firstPlies.contains(1), zeroPlies);
    EXPECT_EQ(r.firstPlies.contains(4), zeroPlies);
    EXPECT_EQ(r.firstPlies.contains(2), ninetyPlies);
    EXPECT_EQ(r.firstPlies.contains(3), ninetyPlies);
    // The resultants carry the signs of the direction.
    EXPECT_EQ(std::signbit(r.firstFactor * d.x), std::signbit(d.x));
    EXPECT_GE(r.ultimateFactor, r.firstFactor);
  }
}

}  // namespace
}  // namespace plyfail
