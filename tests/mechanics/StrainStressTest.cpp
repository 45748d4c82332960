#include <gtest/gtest.h>

#include <cmath>
#include <iterator>

#include "mechanics/StrainStress.h"
#include "support/LaminateFixture.h"

namespace plyfail {
namespace {

using testing::kCarbon;
using testing::kNinety;
using testing::radians;

constexpr int kLower = 1;
constexpr int kUpper = 2;

// Poison every output so that a routine that forgets to overwrite shows it.
void poisonOutputs(AnalysisState& s) {
  s.midplane.fill(7.0f);
  s.interfaceStrains.fill(7.0f);
  s.stressLaminate.fill(7.0f);
  s.stressMaterial.fill(7.0f);
}

// A plate of one material at one angle is homogeneous: whatever the angle,
// a force resultant N gives the uniform stress N / H and a moment M the
// linear stress 12 M z / H^3, as for an isotropic plate.
TEST(StressChain, HomogeneousPlateCarriesUniformForceAndLinearBendingStress) {
  const float values[] = {100.0f, -60.0f, 25.0f, 4.0f, -3.0f, 1.5f};
  for (float degrees : {0.0f, 30.0f, -55.0f}) {
    for (int component = 1; component <= 6; ++component) {
      SCOPED_TRACE(::testing::Message() << degrees << " degrees, resultant " << component);
      AnalysisState s;
      const float angle = radians(degrees);
      testing::layUp(s, {angle, angle, angle, angle, angle});
      ASSERT_TRUE(testing::assemble(s));
      poisonOutputs(s);
      s.load(component) = values[component - 1];
      testing::solve(s);

      const double h = s.totalThickness;
      const bool bending = component > 3;
      const int stressComponent = bending ? component - 3 : component;
      const double value = values[component - 1];
      const double scale = bending ? 6.0 * std::fabs(value) / (h * h) : std::fabs(value) / h;
      for (int k = 1; k <= s.plyCount; ++k)
        for (int face = kLower; face <= kUpper; ++face) {
          const double z = -h / 2.0 + (k - 1 + face - 1) * kCarbon.thickness;
          const double expected = bending ? 12.0 * value * z / (h * h * h) : value / h;
          for (int i = 1; i <= 3; ++i)
            EXPECT_NEAR(s.stressLaminate(i, k, face), i == stressComponent ? expected : 0.0, 1e-5 * scale)
                << "ply " << k << " face " << face << " component " << i;
        }
    }
  }
}

// On a symmetric stack a moment only bends: no mid-plane strain, and the
// outer faces carry equal and opposite stresses.
TEST(StressChain, MomentOnASymmetricStackBendsAboutTheMidPlane) {
  AnalysisState s;
  testing::layUp(s, {0.0f, radians(45.0f), kNinety, kNinety, radians(45.0f), 0.0f});
  ASSERT_TRUE(testing::assemble(s));
  poisonOutputs(s);
  s.load(4) = 10.0f;
  s.load(6) = -2.0f;
  testing::solve(s);

  const double halfHeight = s.totalThickness / 2.0;
  double curvature = 0.0;
  for (int i = 4; i <= 6; ++i) curvature = std::fmax(curvature, std::fabs(s.midplane(i)));
  ASSERT_GT(curvature, 0.0);
  for (int i = 1; i <= 3; ++i) EXPECT_NEAR(s.midplane(i), 0.0, 1e-6 * curvature * halfHeight);

  const int n = s.plyCount;
  for (int i = 1; i <= 3; ++i) {
    const float bottom = s.stressLaminate(i, 1, kLower);
    const float top = s.stressLaminate(i, n, kUpper);
    EXPECT_NEAR(bottom, -top, 1e-5 * std::fabs(top)) << "component " << i;
    EXPECT_NE(top, 0.0f);
  }
}

// Plies of one material and one angle all expand alike, so nothing restrains
// them: the plate takes the free strain and no stress arises.
TEST(StressChain, FreeHygrothermalExpansionIsStressFree) {
  struct Case {
    float degrees, deltaT, deltaM;
  };
  const Case cases[] = {{0.0f, -150.0f, 0.0f},
                        {30.0f, -150.0f, 0.5f},
                        {90.0f, 80.0f, 1.2f},
                        {-45.0f, 0.0f, 0.5f},
                        {60.0f, 0.0f, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.degrees << " degrees, dT " << c.deltaT << ", dM " << c.deltaM);
    AnalysisState s;
    const float angle = radians(c.degrees);
    testing::layUp(s, {angle, angle, angle, angle});
    ASSERT_TRUE(testing::assemble(s));
    poisonOutputs(s);
    s.deltaT = c.deltaT;
    s.deltaM = c.deltaM;
    testing::solve(s);

    const testing::Vec3 free = [&] {
      const testing::Vec3 a = testing::transformedExpansion(kCarbon.ALFA11, kCarbon.ALFA22, angle);
      const testing::Vec3 b = testing::transformedExpansion(kCarbon.BETA11, kCarbon.BETA22, angle);
      return testing::Vec3{c.deltaT * a[0] + c.deltaM * b[0], c.deltaT * a[1] + c.deltaM * b[1],
                           c.deltaT * a[2] + c.deltaM * b[2]};
    }();
    double strainScale = 0.0;
    for (double e : free) strainScale = std::fmax(strainScale, std::fabs(e));
    const double stressScale = strainScale * kCarbon.E11;

    for (int i = 1; i <= 3; ++i) {
      EXPECT_NEAR(s.midplane(i), free[i - 1], 1e-5 * strainScale);
      EXPECT_NEAR(s.midplane(i + 3), 0.0, 1e-5 * strainScale / s.totalThickness);
    }
    for (int k = 1; k <= s.plyCount; ++k)
      for (int face = kLower; face <= kUpper; ++face)
        for (int i = 1; i <= 3; ++i) {
          EXPECT_NEAR(s.stressLaminate(i, k, face), 0.0, 1e-5 * stressScale);
          EXPECT_NEAR(s.stressMaterial(i, k, face), 0.0, 1e-5 * stressScale);
        }
  }
}

TEST(STRAIN, InterfaceStrainsVaryLinearlyThroughTheThickness) {
  Vector6 midplane;
  const float values[] = {1e-3f, -2e-4f, 5e-4f, 0.02f, -0.01f, 0.004f};
  for (int i = 1; i <= 6; ++i) midplane(i) = values[i - 1];
  InterfaceCoordinates z;
  const float coordinates[] = {-0.5f, -0.25f, 0.0f, 0.3f, 0.5f};
  for (int k = 1; k <= 5; ++k) z(k) = coordinates[k - 1];
  InterfaceStrains strains;
  STRAIN(4, midplane, z, strains);
  for (int k = 1; k <= 5; ++k)
    for (int i = 1; i <= 3; ++i)
      EXPECT_NEAR(strains(i, k), double{values[i - 1]} + double{coordinates[k - 1]} * values[i + 2], 1e-9);
}

// sigma_material = T(theta) sigma_laminate, the stress rotation into the fibre axes.
TEST(ROTATE, TurnsLaminateStressesIntoFibreAxes) {
  const float degrees[] = {0.0f, 30.0f, 45.0f, -45.0f, 90.0f, 120.0f};
  const float faceStress[2][3] = {{100.0f, -40.0f, 25.0f}, {-7.0f, 3.0f, 11.0f}};
  PlyReals angles;
  PlyFaceStresses laminate, material;
  material.fill(7.0f);
  const int n = static_cast<int>(std::size(degrees));
  for (int k = 1; k <= n; ++k) {
    angles(k) = degrees[k - 1] == 90.0f ? kNinety : radians(degrees[k - 1]);
    for (int face = kLower; face <= kUpper; ++face)
      for (int i = 1; i <= 3; ++i) laminate(i, k, face) = faceStress[face - 1][i - 1];
  }
  ROTATE(n, angles, laminate, material);

  for (int k = 1; k <= n; ++k) {
    SCOPED_TRACE(::testing::Message() << degrees[k - 1] << " degrees");
    const testing::Mat3 rotation = testing::stressRotation(angles(k));
    for (int face = kLower; face <= kUpper; ++face) {
      const testing::Vec3 sigma = {faceStress[face - 1][0], faceStress[face - 1][1], faceStress[face - 1][2]};
      const testing::Vec3 expected = testing::multiply(rotation, sigma);
      for (int i = 1; i <= 3; ++i) EXPECT_NEAR(material(i, k, face), expected[i - 1], 1e-6 * 100.0);
    }
  }
  // At 0 degrees the rotation is the identity, exactly.
  for (int face = kLower; face <= kUpper; ++face)
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(material(i, 1, face), laminate(i, 1, face));
  // At 90 degrees sigma1 = sigma_y, sigma2 = sigma_x, tau12 = -tau_xy.
  const int ninety = 5;
  EXPECT_NEAR(material(1, ninety, kLower), -40.0f, 1e-5);
  EXPECT_NEAR(material(2, ninety, kLower), 100.0f, 1e-5);
  EXPECT_NEAR(material(3, ninety, kLower), -25.0f, 1e-5);
}

// A discounted ply that keeps only its fibre stiffness cannot carry stress
// across the fibres or in shear, whatever the load and temperature.
TEST(StressChain, PlyWithoutMatrixAndShearStiffnessCarriesOnlyFibreStress) {
  AnalysisState s;
  testing::layUp(s, {0.0f, radians(45.0f), kNinety, kNinety, radians(45.0f), 0.0f});
  s.reduction(1) = 0.5f;
  s.reduction(2) = 0.0f;
  s.reduction(3) = 0.0f;
  s.plies.failed(2) = 2;
  s.plies.failed(3) = 1;
  s.plies.failed(4) = 2;
  s.plies.failed(5) = 1;
  ASSERT_TRUE(testing::assemble(s));
  s.deltaT = -150.0f;
  s.deltaM = 0.5f;
  const float applied[] = {100.0f, 50.0f, 10.0f, 2.0f, 0.0f, 0.0f};
  for (int i = 1; i <= 6; ++i) s.load(i) = applied[i - 1];
  testing::solve(s);

  double fibreScale = 0.0;
  for (int k = 2; k <= 5; ++k)
    for (int face = kLower; face <= kUpper; ++face)
      fibreScale = std::fmax(fibreScale, std::fabs(s.stressMaterial(1, k, face)));
  ASSERT_GT(fibreScale, 0.0);
  for (int k = 2; k <= 5; ++k)
    for (int face = kLower; face <= kUpper; ++face) {
      EXPECT_NEAR(s.stressMaterial(2, k, face), 0.0, 1e-6 * fibreScale) << "ply " << k;
      EXPECT_NEAR(s.stressMaterial(3, k, face), 0.0, 1e-6 * fibreScale) << "ply " << k;
    }
  // The intact 0 degree plies still carry transverse stress.
  EXPECT_GT(std::fabs(s.stressMaterial(2, 1, kLower)), 1e-3 * fibreScale);
}

}  // namespace
}  // namespace plyfail
