/*
 * Checks how free thermal and moisture strains become laminate loads: EXPANS rotates the
 * coefficients into laminate axes, THERMAL sums stiffness times strain through the thickness, and
 * RESTNTS recovers the applied loads from the solved strains. The EXPANS tests fill the ply arrays
 * by hand, while the others lay up an AnalysisState and must assemble it before qBar, alphaBar,
 * betaBar and z can be used. Expected values are worked out in double from closed formulas, and
 * most tolerances scale with the largest term because the routines work in float.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>

#include "mechanics/Hygrothermal.h"
#include "support/LaminateFixture.h"

namespace plyfail {
namespace {

using testing::kCarbon;
using testing::kNinety;
using testing::radians;
using testing::Vec3;

// The third component is the engineering shear 2 sin cos (a1 - a2). At 45 degrees 2 sin cos is 1,
// so it equals the full difference, and it changes sign with the angle.
TEST(EXPANS, RotatesTheFreeStrainIntoLaminateAxes) {
  const float a1 = kCarbon.ALFA11;
  const float a2 = kCarbon.ALFA22;
  const double half = (double{a1} + a2) / 2.0;
  const double difference = double{a1} - a2;
  struct Case {
    float angle;
    Vec3 expected;
  };
  // At -120 degrees sine and cosine are both negative, so their product, and with it the sign of
  // the shear term, is that of a first-quadrant angle.
  const Case cases[] = {
      {0.0f, {a1, a2, 0.0}},
      {kNinety, {a2, a1, 0.0}},
      {radians(45.0f), {half, half, difference}},
      {radians(-45.0f), {half, half, -difference}},
      {radians(30.0f), testing::transformedExpansion(a1, a2, radians(30.0f))},
      {radians(-120.0f), testing::transformedExpansion(a1, a2, radians(-120.0f))},
  };
  // The coefficients sit under material 2 and slot 1 is left unset, so a lookup that ignored the
  // material number would fail.
  MaterialReals along, across;
  along(2) = a1;
  across(2) = a2;
  PlyReals angles;
  PlyInts material;
  const int n = static_cast<int>(std::size(cases));
  for (int k = 1; k <= n; ++k) {
    angles(k) = cases[k - 1].angle;
    material(k) = 2;
  }
  PlyVectors transformed;
  EXPANS(along, across, angles, transformed, material, n);

  for (int k = 1; k <= n; ++k) {
    SCOPED_TRACE(::testing::Message() << "angle " << cases[k - 1].angle);
    // The tolerance is absolute, tied to a2, because some expected shear terms are zero and a
    // relative one would reject the float residue at 90 degrees.
    for (int i = 1; i <= 3; ++i) EXPECT_NEAR(transformed(i, k), cases[k - 1].expected[i - 1], 1e-6 * a2);
  }
  // 0 degrees is exact; 90 degrees is not substituted, so the float cosine of
  // pi/2 leaves a shear term, tiny but not zero.
  EXPECT_EQ(transformed(1, 1), a1);
  EXPECT_EQ(transformed(2, 1), a2);
  EXPECT_EQ(transformed(3, 1), 0.0f);
  EXPECT_NE(transformed(3, 2), 0.0f);
}

// With a1 = a2 the shear term has the exact factor zero, hence the strict comparison at any angle.
// The direct terms go through cos^2 + sin^2 and may round; 1e-12 is about one float step at 12e-6.
TEST(EXPANS, EqualCoefficientsAreTheSameInEveryDirection) {
  MaterialReals along, across;
  along(1) = across(1) = 12.0e-6f;
  PlyReals angles;
  PlyInts material;
  const float degrees[] = {0.0f, 17.0f, 90.0f, -63.0f, 145.0f};
  for (int k = 1; k <= 5; ++k) {
    angles(k) = radians(degrees[k - 1]);
    material(k) = 1;
  }
  PlyVectors transformed;
  EXPANS(along, across, angles, transformed, material, 5);
  for (int k = 1; k <= 5; ++k) {
    EXPECT_NEAR(transformed(1, k), 12.0e-6, 1e-12);
    EXPECT_NEAR(transformed(2, k), 12.0e-6, 1e-12);
    EXPECT_EQ(transformed(3, k), 0.0f);
  }
}

// A stack of one material at one angle: every ply has the same qBar and
// expansion, so N = d H qBar e and, the stack being symmetric, M = 0.
TEST(THERMAL, SingleAngleStackGivesThicknessTimesRestrainedStress) {
  struct Case {
    const char* name;
    float change;
    bool moisture;
  };
  // A moisture change of 0.5 means 0.5 %: the coefficients act per percent.
  const Case cases[] = {{"cooling", -150.0f, false}, {"heating", 80.0f, false}, {"moisture", 0.5f, true}};
  const float angle = radians(30.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AnalysisState s;
    testing::layUp(s, {angle, angle, angle, angle});
    ASSERT_TRUE(testing::assemble(s));
    // THERMAL serves both effects: the caller selects the pairing, a temperature change with
    // alphaBar or a moisture change with betaBar.
    const PlyVectors& coefficients = c.moisture ? s.betaBar : s.alphaBar;
    Vector6 resultants;
    // A nonzero start shows that THERMAL overwrites its output; adding to it would leave 99 in the
    // sums.
    resultants.fill(99.0f);
    THERMAL(s.plyCount, c.change, s.qBar, coefficients, s.z, resultants);

    const testing::Mat3 qBar = testing::transformedStiffness(testing::reducedStiffness(kCarbon), angle);
    const Vec3 e = c.moisture ? testing::transformedExpansion(kCarbon.BETA11, kCarbon.BETA22, angle)
                              : testing::transformedExpansion(kCarbon.ALFA11, kCarbon.ALFA22, angle);
    const Vec3 restrained = testing::multiply(qBar, e);
    const double height = 4.0 * kCarbon.thickness;
    // One scale for all three components, the largest expected force. The moments are measured
    // against that force times the height, since their expected value is zero.
    double scale = 0.0;
    for (double v : restrained) scale = std::fmax(scale, std::fabs(c.change * height * v));
    for (int i = 1; i <= 3; ++i) {
      EXPECT_NEAR(resultants(i), c.change * height * restrained[i - 1], 2e-6 * scale);
      EXPECT_NEAR(resultants(i + 3), 0.0, 1e-6 * scale * height);
    }
  }
}

// [0/90]: the plies lie at -t..0 and 0..t, so
// N = d t (Q0 a0 + Q90 a90) and M = d t^2 / 2 (Q90 a90 - Q0 a0).
TEST(THERMAL, CrossPlyPairHasAMomentFromTheOffsetPlies) {
  AnalysisState s;
  testing::layUp(s, {0.0f, kNinety});
  ASSERT_TRUE(testing::assemble(s));
  const float deltaT = -150.0f;
  Vector6 resultants;
  THERMAL(s.plyCount, deltaT, s.qBar, s.alphaBar, s.z, resultants);

  const testing::Mat3 q = testing::reducedStiffness(kCarbon);
  const Vec3 bottom = testing::multiply(q, Vec3{kCarbon.ALFA11, kCarbon.ALFA22, 0.0});
  const Vec3 top = {bottom[1], bottom[0], 0.0};  // the 90 degree ply swaps the axes
  const double t = kCarbon.thickness;
  // top[0] is the transverse product of the 0 degree ply, here turned into the x direction.
  const double scale = std::fabs(deltaT * t * top[0]);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_NEAR(resultants(i), deltaT * t * (bottom[i - 1] + top[i - 1]), 2e-6 * scale);
    EXPECT_NEAR(resultants(i + 3), deltaT * t * t / 2.0 * (top[i - 1] - bottom[i - 1]), 2e-6 * scale * t);
  }
  // Makes sure the moment is really there: if both plies gave nearly equal products, the
  // comparisons above would hold with moments close to zero and prove little.
  EXPECT_GT(std::fabs(resultants(4)), 0.1 * scale * t);
}

// A round trip: solve turns load plus hygrothermal resultants into strains, and RESTNTS multiplies
// by the ABD matrix and takes those resultants off again. Five different angles without symmetry
// bring the coupling block into play.
TEST(RESTNTS, GivesBackTheResultantsThatProducedTheStrains) {
  AnalysisState s;
  testing::layUp(s, {0.0f, radians(45.0f), kNinety, radians(-30.0f), radians(60.0f)});
  ASSERT_TRUE(testing::assemble(s));
  s.deltaT = -150.0f;
  s.deltaM = 0.5f;
  const float applied[] = {100.0f, -50.0f, 20.0f, 5.0f, -3.0f, 1.0f};
  for (int i = 1; i <= 6; ++i) s.load(i) = applied[i - 1];
  testing::solve(s);

  // The first argument works both ways: it enters holding the mid-plane strains and leaves holding
  // the resultants.
  Vector6 loadBack = s.midplane;
  Vector6 deformation;
  RESTNTS(loadBack, s.thermalResultants, s.moistureResultants, s.abd, deformation);

  // Exact, because the strains are only handed over before their place is taken by the loads.
  EXPECT_EQ(deformation, s.midplane);
  // Rounding scales with the largest term summed in each row.
  for (int i = 1; i <= 6; ++i) {
    double scale = std::fabs(s.thermalResultants(i)) + std::fabs(s.moistureResultants(i));
    for (int j = 1; j <= 6; ++j) scale += std::fabs(double{s.abd(i, j)} * s.midplane(j));
    EXPECT_NEAR(loadBack(i), applied[i - 1], 1e-5 * scale) << "resultant " << i;
  }
}

}  // namespace
}  // namespace plyfail
