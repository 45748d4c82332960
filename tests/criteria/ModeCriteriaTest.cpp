// Maximum strain, Hashin and Puck: the load factor against closed forms
// where each criterion reduces to one, Puck's inter-fibre modes against the
// action-plane search that they are the closed form of, and the factor with
// residual stresses against a brute-force search along the load line over
// the same index.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "criteria/ModeCriteria.h"

namespace plyfail::testing::mode_criteria {
namespace {

constexpr double kDegree = 3.14159265358979323846 / 180.0;

// T300/BSL914C of the World-Wide Failure Exercise (MPa). With Puck's
// default p(-) = 0.25, R_A = S = 80 exactly: sqrt(1 + 2 * 0.25 * 200 / 80) = 1.5.
constexpr double kE11 = 138000, kE22 = 11000, kNu12 = 0.28;
constexpr double kXt = 1500, kXc = 900, kYt = 27, kYc = 200, kS = 80;

ModeAllowables allowables(int criterion, PuckSlopes slopes = {}) {
  StrengthTable strengths;
  Material m;
  strengths(SIG11_PLUS, 1) = kXt;
  strengths(SIG11_MINUS, 1) = kXc;
  strengths(SIG22_PLUS, 1) = kYt;
  strengths(SIG22_MINUS, 1) = kYc;
  strengths(SIG12, 1) = kS;
  m.E11(1) = kE11;
  m.E22(1) = kE22;
  m.NU12(1) = kNu12;
  m.G12(1) = 5500;
  return modeAllowables(criterion, strengths, m, slopes, 1);
}

struct Stress {
  double s1, s2, s6;
};

// Face 1 of ply 1 under h + factor x s.
ModeFaceFailure failureAlong(const ModeAllowables& a, Stress h, Stress s) {
  PlyFaceStresses reference;
  PlyFaceStresses hygro;
  const double hs[] = {h.s1, h.s2, h.s6};
  const double ss[] = {s.s1, s.s2, s.s6};
  for (int c = 1; c <= 3; ++c) {
    hygro(c, 1, 1) = static_cast<float>(hs[c - 1]);
    reference(c, 1, 1) = static_cast<float>(ss[c - 1]);
  }
  return modeFaceFailure(a, reference, hygro, 1, 1);
}

const char* nameOf(int criterion) {
  return criterion == MAXIMUM_STRAIN ? "maximum strain" : criterion == HASHIN ? "Hashin" : "Puck";
}

void expectFactor(const ModeFaceFailure& f, double expected, FailureMode mode) {
  ASSERT_TRUE(f.found);
  EXPECT_NEAR(f.factor, expected, 1e-6 * expected);
  EXPECT_EQ(static_cast<int>(f.mode), static_cast<int>(mode));
}

// A stress along one material axis, or pure shear, fails at that strength
// under all three: maximum strain compares the strain with strength over
// modulus, and the Poisson strains of a uniaxial stress stay far below
// their own allowables.
TEST(ModeCriteria, UniaxialStressAndPureShearFailAtTheStrength) {
  using M = FailureMode;
  struct Case {
    Stress s;
    double strength;
    M strain, hashin, puck;
  };
  const Case cases[] = {
      {{3, 0, 0}, kXt, M::FibreTension, M::FibreTension, M::FibreTension},
      {{-3, 0, 0}, kXc, M::FibreCompression, M::FibreCompression, M::FibreCompression},
      {{0, 3, 0}, kYt, M::MatrixTension, M::MatrixTension, M::MatrixA},
      {{0, -3, 0}, kYc, M::MatrixCompression, M::MatrixCompression, M::MatrixC},
      {{0, 0, 3}, kS, M::Shear, M::MatrixTension, M::MatrixA},
      {{0, 0, -3}, kS, M::Shear, M::MatrixTension, M::MatrixA},
  };
  for (const Case& c : cases) {
    for (const auto& [criterion, mode] :
         {std::pair{MAXIMUM_STRAIN, c.strain}, std::pair{HASHIN, c.hashin}, std::pair{PUCK, c.puck}}) {
      SCOPED_TRACE(std::string(nameOf(criterion)) + ", s = " + std::to_string(c.s.s1) + ", " +
                   std::to_string(c.s.s2) + ", " + std::to_string(c.s.s6));
      expectFactor(failureAlong(allowables(criterion), {0, 0, 0}, c.s), c.strength / 3.0, mode);
    }
  }
}

TEST(ModeCriteria, CombinedStressesMeetTheirClosedForms) {
  using M = FailureMode;
  // Equal biaxial stress: E22 eps2 = sigma (1 - nu21) reaches Y first.
  const double nu21 = kNu12 * kE22 / kE11;
  expectFactor(failureAlong(allowables(MAXIMUM_STRAIN), {0, 0, 0}, {1, 1, 0}), kYt / (1.0 - nu21),
               M::MatrixTension);
  // The same with a compressive sigma2: E11 eps1 = sigma (1 + nu12) against X.
  expectFactor(failureAlong(allowables(MAXIMUM_STRAIN), {0, 0, 0}, {10, -1, 0}), kXt / (10.0 + kNu12),
               M::FibreTension);
  // Hashin's quadratic modes: (a/Y)^2 + (b/S)^2 = 1 / factor^2.
  expectFactor(failureAlong(allowables(HASHIN), {0, 0, 0}, {0, 1, 2}), 1.0 / std::hypot(1.0 / kYt, 2.0 / kS),
               M::MatrixTension);
  expectFactor(failureAlong(allowables(HASHIN), {0, 0, 0}, {0, -20, 1}),
               1.0 / std::hypot(20.0 / kYc, 1.0 / kS), M::MatrixCompression);
  expectFactor(failureAlong(allowables(HASHIN), {0, 0, 0}, {100, 0, 1}),
               1.0 / std::hypot(100.0 / kXt, 1.0 / kS), M::FibreTension);
  // Puck's mode A: sqrt((2/S)^2 + ((1 - p Y/S)/Y)^2) + p/S = 1 / factor.
  const double p = 0.30;
  expectFactor(failureAlong(allowables(PUCK), {0, 0, 0}, {0, 1, 2}),
               1.0 / (std::hypot(2.0 / kS, (1.0 - p * kYt / kS) / kYt) + p / kS), M::MatrixA);
  // Mode B (|sigma2| tau_c <= R_A |tau12|, R_A = 80, tau_c = 80 sqrt(1.5)):
  // factor (sqrt(4 + 0.25^2) - 0.25) = S.
  expectFactor(failureAlong(allowables(PUCK), {0, 0, 0}, {0, -1, 2}), kS / (std::sqrt(4.0625) - 0.25),
               M::MatrixB);
  // Mode C: (tau / (2.5 S))^2 + (sigma2 / Y')^2 = -sigma2 / Y' at tau = f,
  // sigma2 = -2 f: f (1 + 4) / 40000 = 2 / 200, f = 80; there
  // cos^2 theta = ((80 / (80 * 2))^2 + 1) / 2.5 = 1/2.
  const ModeFaceFailure c = failureAlong(allowables(PUCK), {0, 0, 0}, {0, -2, 1});
  expectFactor(c, 80.0, M::MatrixC);
  EXPECT_NEAR(c.fractureAngle, 45.0, 1e-4);
}

// At the boundary of modes B and C (sigma2 = -R_A, tau12 = tau_c, the point
// where mode B's parabola meets mode C's ellipse) both give the index 1,
// and on either side of it they are one continuous index.
TEST(ModeCriteria, PuckModesBAndCMeetAtTheBoundaryWithOneValue) {
  for (const PuckSlopes slopes :
       {PuckSlopes{0.30f, 0.25f}, PuckSlopes{0.35f, 0.30f}, PuckSlopes{0.2f, 0.0f}}) {
    SCOPED_TRACE("p- = " + std::to_string(slopes.compression));
    const ModeAllowables a = allowables(PUCK, slopes);
    // R_A from the compression strength it must reproduce.
    EXPECT_NEAR(2.0 * (1.0 + a.pTransverse) * a.rTransverse, kYc, 1e-9 * kYc);
    const double corner = std::atan2(a.rTransverse, a.tauC);  // the boundary's angle from the shear axis
    const ModeFaceFailure f = failureAlong(a, {0, 0, 0}, {0, -a.rTransverse, a.tauC});
    ASSERT_TRUE(f.found);
    EXPECT_NEAR(f.factor, 1.0, 1e-6);
    for (const double side : {-1e-7, 1e-7}) {
      const double angle = corner + side;
      const ModeIndex i = modeIndex(a, 0.0, -std::sin(angle), std::cos(angle));
      EXPECT_EQ(static_cast<int>(i.mode),
                static_cast<int>(side < 0 ? FailureMode::MatrixB : FailureMode::MatrixC));
      const double unit = 1.0 / std::hypot(a.rTransverse, a.tauC);
      EXPECT_NEAR(i.index, unit, 1e-6 * unit);
    }
  }
}

// Puck's compressive modes are the plane-stress closed form of a search
// over the planes parallel to the fibres: on the plane at theta,
// sigma_n = sigma2 cos^2, tau_nt = -sigma2 sin cos, tau_n1 = tau12 cos, and
// with p_TT / R_A = p(-) / S the exposure there is
// sqrt((tau_nt / R_A)^2 + (tau_n1 / S)^2 + (c sigma_n)^2) + c sigma_n,
// c = p(-) / S. The largest over theta is the index, and where it is
// largest the fracture plane.
TEST(ModeCriteria, PuckFractureAngleIsTheActionPlaneOfLargestExposure) {
  for (const PuckSlopes slopes : {PuckSlopes{0.30f, 0.25f}, PuckSlopes{0.35f, 0.30f}}) {
    const ModeAllowables a = allowables(PUCK, slopes);
    const double c = a.pCompression / a.s;
    for (const double tau : {0.0, 0.1, 0.3, 0.6, 1.0, 1.2, 3.0}) {
      SCOPED_TRACE("tau12 / -sigma2 = " + std::to_string(tau) + ", p- " + std::to_string(slopes.compression));
      const double sigma2 = -100.0, tau12 = 100.0 * tau;
      const auto exposure = [&](double theta) {
        const double cs = std::cos(theta), sn = std::sin(theta);
        const double sn2 = sigma2 * cs * cs, nt = -sigma2 * sn * cs, n1 = tau12 * cs;
        return std::sqrt(std::pow(nt / a.rTransverse, 2) + std::pow(n1 / a.s, 2) + std::pow(c * sn2, 2)) +
               c * sn2;
      };
      double best = 0.0, bestValue = -1.0;
      for (int k = 0; k <= 900000; ++k) {
        const double theta = k * 1e-4 * kDegree;
        if (exposure(theta) > bestValue) {
          bestValue = exposure(theta);
          best = theta / kDegree;
        }
      }
      const ModeIndex i = modeIndex(a, 0.0, sigma2, tau12);
      EXPECT_NEAR(i.index, bestValue, 1e-9 * bestValue);
      EXPECT_NEAR(puckFractureAngle(a, 0.0, sigma2, tau12), best, 2e-3);
    }
    // Under transverse compression alone, cos^2 theta = 1 / (2 (1 + p_TT)).
    EXPECT_NEAR(puckFractureAngle(a, 0.0, -50.0, 0.0),
                std::acos(std::sqrt(1.0 / (2.0 * (1.0 + a.pTransverse)))) / kDegree, 1e-9);
    const ModeFaceFailure f = failureAlong(a, {0, 0, 0}, {0, -1, 0});
    EXPECT_NEAR(f.fractureAngle, std::acos(std::sqrt(1.0 / (2.0 * (1.0 + a.pTransverse)))) / kDegree, 1e-4);
  }
}

// With residual stresses held the factor and the mode are those of the
// first point along h + f s at which the index reaches 1, found here by
// marching along the line and bisecting.
TEST(ModeCriteria, FactorWithResidualStressesIsTheFirstCrossingOfTheIndex) {
  std::mt19937 random(36);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  for (const int criterion : {MAXIMUM_STRAIN, HASHIN, PUCK}) {
    const ModeAllowables a = allowables(criterion);
    int compared = 0;
    for (int trial = 0; trial < 150; ++trial) {
      // Stresses of the order of each strength; h inside the envelope.
      const Stress h{300.0 * unit(random), 20.0 * unit(random), 40.0 * unit(random)};
      const Stress s{1500.0 * unit(random), 60.0 * unit(random), 80.0 * unit(random)};
      const Stress hf{static_cast<float>(h.s1), static_cast<float>(h.s2), static_cast<float>(h.s6)};
      const Stress sf{static_cast<float>(s.s1), static_cast<float>(s.s2), static_cast<float>(s.s6)};
      if (modeIndex(a, hf.s1, hf.s2, hf.s6).index >= 1.0) continue;
      const auto index = [&](double f) {
        return modeIndex(a, hf.s1 + f * sf.s1, hf.s2 + f * sf.s2, hf.s6 + f * sf.s6);
      };
      double high = 1e-3;
      while (index(high).index < 1.0) high *= 2.0;
      constexpr int kSteps = 20000;
      double low = 0.0;
      for (int k = 1; k <= kSteps; ++k) {
        const double f = high * k / kSteps;
        if (index(f).index >= 1.0) {
          high = f;
          break;
        }
        low = f;
      }
      for (int k = 0; k < 100; ++k) {
        const double mid = 0.5 * (low + high);
        (index(mid).index >= 1.0 ? high : low) = mid;
      }
      SCOPED_TRACE(std::string(nameOf(criterion)) + ", trial " + std::to_string(trial));
      const ModeFaceFailure found = failureAlong(a, h, s);
      ASSERT_TRUE(found.found);
      EXPECT_NEAR(found.factor, high, 2e-6 * high);
      EXPECT_EQ(static_cast<int>(found.mode), static_cast<int>(index(high).mode));
      ++compared;
    }
    EXPECT_GT(compared, 100) << nameOf(criterion);
  }
}

// The analysis's step: the smallest factor, its ply, the plies within 1 %
// flagged with it, and each intact ply's mode.
TEST(ModeCriteria, StepFlagsThePliesWithinOnePercentOfTheSmallestFactor) {
  StrengthTable strengths;
  Material m;
  for (int k = 1; k <= kStrengthCount; ++k) strengths(k, 1) = 100.0f;
  m.E11(1) = 1000.0f;
  m.E22(1) = 1000.0f;
  m.G12(1) = 500.0f;
  PlyFaceStresses reference;
  PlyFaceStresses hygro;
  PlyInts material;
  material.fill(1);
  PlyInts failed;
  PlyReals loads;
  PlyInts modes;
  // Factors 100/1.0, 100/2.0, 100/1.995 (within 1 % of 50), 100/3 (discounted).
  const float fibre[] = {1.0f, 2.0f, 1.995f, 3.0f};
  for (int ply = 1; ply <= 4; ++ply) {
    for (int face = 1; face <= 2; ++face) reference(1, ply, face) = fibre[ply - 1];
  }
  reference(2, 3, 2) = -1.0f;  // a transverse compression on ply 3's top face, far from failing
  failed(4) = PlyState::Discounted;
  for (const int criterion : {MAXIMUM_STRAIN, HASHIN, PUCK}) {
    SCOPED_TRACE(nameOf(criterion));
    for (int ply = 1; ply <= 3; ++ply) failed(ply) = PlyState::Intact;
    float failureLoad = 0.0f;
    int governing = -1;
    modeCriterionFailure(criterion, 4, failureLoad, strengths, m, PuckSlopes{}, reference, hygro, material,
                         governing, loads, failed, modes);
    EXPECT_FLOAT_EQ(failureLoad, 50.0f);
    EXPECT_EQ(governing, 2);
    EXPECT_EQ(failed(1), PlyState::Intact);
    EXPECT_EQ(failed(2), PlyState::FailedThisStep);
    EXPECT_EQ(failed(3), PlyState::FailedThisStep);
    EXPECT_EQ(failed(4), PlyState::Discounted);
    EXPECT_FLOAT_EQ(loads(1), 100.0f);
    EXPECT_EQ(modes(3), static_cast<int>(FailureMode::FibreTension));
  }
}

}  // namespace
}  // namespace plyfail::testing::mode_criteria
