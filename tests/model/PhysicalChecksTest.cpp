// The physical checks at their boundaries: where 1 - nu12·nu21 reaches
// zero, where single precision can no longer square a value, what counts as
// a load factor.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "model/PhysicalChecks.h"

namespace plyfail {
namespace {

Material oneMaterial(float E11, float E22, float nu12, float G12, float thickness) {
  Material m;
  m.E11(1) = E11;
  m.E22(1) = E22;
  m.NU12(1) = nu12;
  m.G12(1) = G12;
  m.thickness(1) = thickness;
  return m;
}

// What must appear in the fault ("" for none).
void expectFault(const std::optional<std::string>& fault, const std::string& part) {
  if (part.empty()) {
    EXPECT_FALSE(fault.has_value()) << *fault;
  } else {
    ASSERT_TRUE(fault.has_value());
    EXPECT_NE(fault->find(part), std::string::npos) << *fault;
  }
}

TEST(PhysicalChecks, MaterialsAreJudgedByThePositiveDefinitenessOfTheirStiffness) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    float E11, E22, nu12, G12, thickness;
    const char* fault;
    bool stiffnessSound;  // the moduli and Poisson ratio alone, as the dialogue judges them
  } cases[] = {
      {181000, 10300, 0.28f, 7170, 0.125f, "", true},
      // E11 / E22 = 4: nu12² · E22 / E11 reaches 1 at nu12 = 2, exactly in
      // binary, so 1 - nu12·nu21 is exactly 0 there; the bound printed is
      // the largest three-digit value accepted.
      {4, 1, 1.99f, 1, 1, "", true},
      {4, 1, -1.99f, 1, 1, "", true},
      {4, 1, 2, 1, 1, "nu12 = 2 makes 1 - nu12·nu21 zero (at most 1.99 in magnitude", false},
      {4, 1, -2.5f, 1, 1, "nu12 = -2.5 makes 1 - nu12·nu21 negative", false},
      // The bound is printed rounded down, so that it is itself accepted:
      // sqrt(181000 / 10300) = 4.19200...
      {181000, 10300, 4.2f, 7170, 0.125f,
       "nu12 = 4.2 makes 1 - nu12·nu21 negative (at most 4.19 in magnitude", false},
      {181000, 10300, 4.19f, 7170, 0.125f, "", true},
      {0, 10300, 0.28f, 7170, 0.125f, "E11 = 0 is not positive", false},
      {181000, -10300, 0.28f, 7170, 0.125f, "E22 = -10300 is not positive", false},
      {181000, 10300, 0.28f, 0, 0.125f, "G12 = 0 is not positive", false},
      {181000, 10300, 0.28f, 7170, -0.125f, "thickness = -0.125 is not positive", true},
      {nan, 10300, 0.28f, 7170, 0.125f, "E11 = nan is not a finite number", false},
      {181000, 10300, nan, 7170, 0.125f, "nu12 = nan", false},
      {1e38f, 10300, 0.28f, 7170, 0.125f, "E11 = 1e+38 is too large", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.E11) + " " + std::to_string(c.E22) + " " + std::to_string(c.nu12));
    const Material m = oneMaterial(c.E11, c.E22, c.nu12, c.G12, c.thickness);
    expectFault(materialFault(m, 1), c.fault);
    EXPECT_EQ(stiffnessSound(c.E11, c.E22, c.nu12, c.G12), c.stiffnessSound);
  }
}

TEST(PhysicalChecks, TheLimitIsTheLargestMagnitudeWhoseSquareSinglePrecisionHolds) {
  // 2^64 squared is 2^128, beyond FLT_MAX = (2 - 2^-23) 2^127; the float
  // just below 2^64 squares to a finite value.
  const float limit = std::ldexp(1.0f, 64);
  const float below = std::nextafter(limit, 0.0f);
  EXPECT_EQ(limit, kLargestMagnitude);
  EXPECT_TRUE(std::isinf(limit * limit));
  EXPECT_TRUE(std::isfinite(below * below));
  expectFault(magnitudeFault("Nxx", below), "");
  expectFault(magnitudeFault("Nxx", -below), "");
  expectFault(magnitudeFault("Nxx", limit), "Nxx = 1.8446744e+19 is too large");
  expectFault(magnitudeFault("Nxx", -std::numeric_limits<float>::infinity()), "Nxx = -inf is not a finite");
}

TEST(PhysicalChecks, TheEnvironmentIsJudgedWithItsChangeOfTemperature) {
  const float big = 1.0e19f;
  expectFault(environmentFault("T0", 120, "T", 20, "M", 0.5f), "");
  expectFault(environmentFault("T0", big, "T", 0, "M", 0), "");
  expectFault(environmentFault("T0", big, "T", -big, "M", 0), "the change of temperature T - T0 = -2e+19");
  expectFault(environmentFault("T0", 0, "T", 0, "M", 2e19f), "M = 2e+19 is too large");
}

TEST(PhysicalChecks, AnglesGoOnceRoundEitherWay) {
  expectFault(angleFault(-360), "");
  expectFault(angleFault(360), "");
  expectFault(angleFault(400), "the angle 400 is not within -360 to 360 degrees");
  expectFault(angleFault(-360.5f), "-360.5");
  PlyReals angles;
  angles(1) = 45;
  angles(2) = 400;
  expectFault(stackAnglesFault(1, angles), "");
  expectFault(stackAnglesFault(2, angles), "ply 2: the angle 400");
}

TEST(PhysicalChecks, StrengthsArePositiveMagnitudes) {
  StrengthTable s;
  for (int k = 1; k <= kStrengthCount; ++k) s(k, 1) = s(k, 2) = 100;
  expectFault(allStrengthsFault(2, s), "");
  s(SIG22_MINUS, 2) = -100;
  expectFault(allStrengthsFault(2, s), "material 2: SIG22- = -100 is not positive");
  s(SIG22_MINUS, 2) = 100;
  s(SIG12, 1) = 0;
  expectFault(allStrengthsFault(2, s), "material 1: SIG12 = 0");
}

TEST(PhysicalChecks, AFactorIsAFiniteLoadBelowTheNoFailureStandIn) {
  EXPECT_TRUE(isFailureFactor(0.5f));
  EXPECT_TRUE(isFailureFactor(9.9e19f));
  EXPECT_FALSE(isFailureFactor(1.0e20f));
  EXPECT_FALSE(isFailureFactor(std::numeric_limits<float>::infinity()));
  EXPECT_FALSE(isFailureFactor(std::numeric_limits<float>::quiet_NaN()));
}

}  // namespace
}  // namespace plyfail
