// Plate buckling against closed forms, classical plate-buckling coefficients
// and an independent Ritz solution whose integrals are taken numerically.

#include <gtest/gtest.h>

#include <Eigen/Dense>
#include <cmath>
#include <numbers>
#include <vector>

#include "buckling/PlateBuckling.h"

namespace plyfail::buckling {
namespace {

constexpr double kPi = std::numbers::pi;

// An isotropic plate of flexural rigidity D: D12 = nu D, D66 = (1 - nu) D / 2,
// so D12 + 2 D66 = D.
BendingStiffness isotropic(double D, double nu) { return {D, nu * D, 0.0, D, 0.0, (1.0 - nu) * D / 2.0}; }

// An angle-ply-like anisotropic D (graphite/epoxy, [+45/-45/+45]-like
// values in N mm): strong D16, D26 coupling.
const BendingStiffness kAnisotropic{6016.0, 4588.0, 1548.0, 6016.0, 1548.0, 4920.0};

// The closed form of a specially orthotropic plate: the smallest over m and
// n (scanned far beyond the minimum) of
// pi^2 [D11 (m/a)^4 + 2 (D12 + 2 D66) (m/a)^2 (n/b)^2 + D22 (n/b)^4]
//   / -(Nxx (m/a)^2 + Nyy (n/b)^2).
struct ClosedForm {
  double factor = INFINITY;
  int m = 0, n = 0;
};
ClosedForm orthotropicClosedForm(const BendingStiffness& d, double a, double b, double nxx, double nyy) {
  ClosedForm best;
  for (int n = 1; n <= 60; ++n) {
    for (int m = 1; m <= 60; ++m) {
      const double x = m / a, y = n / b;
      const double work = -(nxx * x * x + nyy * y * y);
      if (work <= 0.0) continue;
      const double f =
          kPi * kPi *
          (d.D11 * x * x * x * x + 2.0 * (d.D12 + 2.0 * d.D66) * x * x * y * y + d.D22 * y * y * y * y) /
          work;
      if (f < best.factor) best = {f, m, n};
    }
  }
  return best;
}

TEST(SpeciallyOrthotropic, MatchesTheClosedFormToRounding) {
  // A cross-ply graphite/epoxy D (D16 = D26 = 0), an isotropic plate, and
  // loads alone and combined; the mode's half-waves come with the factor.
  const BendingStiffness crossPly{19100.0, 390.0, 0.0, 6700.0, 0.0, 720.0};
  struct Case {
    BendingStiffness d;
    double a, b, nxx, nyy;
  };
  const Case cases[] = {
      {crossPly, 500.0, 500.0, -1.0, 0.0},
      {crossPly, 1500.0, 300.0, -1.0, 0.0},
      {crossPly, 300.0, 900.0, -1.0, 0.0},
      {crossPly, 500.0, 250.0, -2.0, -1.0},
      {crossPly, 500.0, 500.0, -1.0, 0.3},
      {crossPly, 400.0, 700.0, 0.5, -1.0},
      {isotropic(1000.0, 0.3), 700.0, 200.0, -1.0, -1.0},
      {isotropic(1000.0, 0.3), 200.0, 700.0, -3.0, 2.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "a " << c.a << " b " << c.b << " Nxx " << c.nxx << " Nyy " << c.nyy);
    const ClosedForm expected = orthotropicClosedForm(c.d, c.a, c.b, c.nxx, c.nyy);
    const BucklingResult r = bucklingFactor(c.d, {c.a, c.b}, {c.nxx, c.nyy, 0.0});
    ASSERT_TRUE(r.buckles);
    EXPECT_NEAR(r.factor, expected.factor, 1e-13 * expected.factor);
    EXPECT_EQ(r.halfWavesX, expected.m);
    EXPECT_EQ(r.halfWavesY, expected.n);
  }
}

TEST(SpeciallyOrthotropic, UniaxialCompressionIsTheTextbookFormula) {
  // Nxx alone: min over m of pi^2/b^2 [D11 (mb/a)^2 + 2(D12 + 2D66) + D22 (a/(mb))^2].
  const BendingStiffness d{19100.0, 390.0, 0.0, 6700.0, 0.0, 720.0};
  for (const double a : {250.0, 500.0, 1234.0, 5000.0}) {
    const double b = 500.0;
    double expected = INFINITY;
    for (int m = 1; m <= 100; ++m) {
      const double r = m * b / a;
      expected = std::min(
          expected, kPi * kPi / (b * b) * (d.D11 * r * r + 2.0 * (d.D12 + 2.0 * d.D66) + d.D22 / (r * r)));
    }
    const BucklingResult r = bucklingFactor(d, {a, b}, {-1.0, 0.0, 0.0});
    EXPECT_NEAR(r.factor, expected, 1e-13 * expected) << "a = " << a;
    EXPECT_EQ(r.halfWavesY, 1);
  }
}

TEST(IsotropicPlate, UniaxialCompressionCoefficientIsFour) {
  // N_cr = k pi^2 D / b^2 with k = 4 at a/b = 1 and 2 (one and two half-waves).
  const double D = 2.5e5, b = 300.0;
  const double unit = kPi * kPi * D / (b * b);
  for (const auto& [aspect, waves] : {std::pair{1.0, 1}, std::pair{2.0, 2}}) {
    const BucklingResult r = bucklingFactor(isotropic(D, 0.3), {aspect * b, b}, {-unit, 0.0, 0.0});
    EXPECT_NEAR(r.factor, 4.0, 1e-13) << "a/b = " << aspect;
    EXPECT_EQ(r.halfWavesX, waves);
    EXPECT_EQ(r.halfWavesY, 1);
  }
}

TEST(IsotropicPlate, ShearCoefficient) {
  // The shear-buckling coefficient k of N_xy,cr = k pi^2 D / b^2: 9.32 for
  // the square plate and 6.55 at a/b = 2 (converged values, to the digits
  // quoted; the classical five-term solution gives 9.34). The series
  // converges from above; the factor must land within the tolerance plus
  // half a unit of the last quoted digit.
  const double D = 2.5e5, b = 300.0;
  const double unit = kPi * kPi * D / (b * b);
  for (const auto& [aspect, k] : {std::pair{1.0, 9.32}, std::pair{2.0, 6.55}}) {
    const BucklingResult r = bucklingFactor(isotropic(D, 0.3), {aspect * b, b}, {0.0, 0.0, unit});
    ASSERT_TRUE(r.buckles);
    EXPECT_TRUE(r.converged);
    EXPECT_NEAR(r.factor, k, 0.005 + kConvergenceTolerance * k) << "a/b = " << aspect;
    // Either sign of shear buckles an isotropic plate alike.
    EXPECT_NEAR(bucklingFactor(isotropic(D, 0.3), {aspect * b, b}, {0.0, 0.0, -unit}).factor, r.factor,
                1e-12 * r.factor);
  }
  // Five terms each way: the classical 9.34.
  EXPECT_NEAR(sineSeriesFactor(isotropic(D, 0.3), {b, b}, {0.0, 0.0, unit}, 5, 5).factor, 9.34, 0.005);
}

TEST(Load, NothingInCompressionDoesNotBuckle) {
  const BendingStiffness d = kAnisotropic;
  const InPlaneLoad loads[] = {
      {0.0, 0.0, 0.0}, {1.0, 0.0, 0.0}, {1.0, 2.0, 0.0}, {2.0, 1.0, 1.4}, {1.0, 1.0, -1.0}};
  for (const InPlaneLoad& n : loads) {
    SCOPED_TRACE(testing::Message() << n.Nxx << ", " << n.Nyy << ", " << n.Nxy);
    EXPECT_FALSE(bucklingFactor(d, {400.0, 300.0}, n).buckles);
    EXPECT_FALSE(sineSeriesFactor(d, {400.0, 300.0}, n, 6, 6).buckles);
  }
  // Biaxial tension with more shear than it can hold compresses the
  // diagonal: the plate buckles.
  EXPECT_TRUE(bucklingFactor(d, {400.0, 300.0}, {1.0, 1.0, 1.5}).buckles);
}

// The Ritz solution computed another way: every entry of the stiffness and
// load matrices integrated numerically (Gauss-Legendre) from the energy
// density, no use of the coupling's parity, one eigenproblem for all terms.
double numericalRitz(const BendingStiffness& d, double a, double b, const InPlaneLoad& n, int M, int N) {
  // Gauss-Legendre nodes and weights on [-1, 1], by Newton's method.
  const int order = 12;
  std::vector<double> node(order), weight(order);
  for (int i = 0; i < order; ++i) {
    double x = std::cos(kPi * (i + 0.75) / (order + 0.5));
    for (int iteration = 0; iteration < 100; ++iteration) {
      double p0 = 1.0, p1 = x;
      for (int k = 2; k <= order; ++k) {
        const double p2 = ((2.0 * k - 1.0) * x * p1 - (k - 1.0) * p0) / k;
        p0 = p1;
        p1 = p2;
      }
      const double derivative = order * (x * p1 - p0) / (x * x - 1.0);
      x -= p1 / derivative;
      if (iteration == 99) {
        node[i] = x;
        weight[i] = 2.0 / ((1.0 - x * x) * derivative * derivative);
      }
    }
  }
  // Points and weights on [0, L] in `pieces` equal parts.
  const auto rule = [&](double length, std::vector<double>& x, std::vector<double>& w) {
    const int pieces = 24;
    const double h = length / pieces;
    for (int p = 0; p < pieces; ++p) {
      for (int i = 0; i < order; ++i) {
        x.push_back(h * (p + 0.5 + 0.5 * node[i]));
        w.push_back(0.5 * h * weight[i]);
      }
    }
  };
  std::vector<double> xs, wx, ys, wy;
  rule(a, xs, wx);
  rule(b, ys, wy);
  const int size = M * N;
  Eigen::MatrixXd K = Eigen::MatrixXd::Zero(size, size), G = Eigen::MatrixXd::Zero(size, size);
  // Derivatives of term (m, n) at (x, y): w,x  w,y  w,xx  w,yy  w,xy.
  struct Derivatives {
    double x, y, xx, yy, xy;
  };
  std::vector<Derivatives> at(size);
  for (std::size_t i = 0; i < xs.size(); ++i) {
    for (std::size_t j = 0; j < ys.size(); ++j) {
      for (int m = 1; m <= M; ++m) {
        for (int nn = 1; nn <= N; ++nn) {
          const double al = m * kPi / a, be = nn * kPi / b;
          const double sx = std::sin(al * xs[i]), cx = std::cos(al * xs[i]);
          const double sy = std::sin(be * ys[j]), cy = std::cos(be * ys[j]);
          at[(m - 1) * N + (nn - 1)] = {al * cx * sy, be * sx * cy, -al * al * sx * sy, -be * be * sx * sy,
                                        al * be * cx * cy};
        }
      }
      const double w = wx[i] * wy[j];
      for (int p = 0; p < size; ++p) {
        for (int q = 0; q < size; ++q) {
          const Derivatives &u = at[p], &v = at[q];
          K(p, q) += w * (d.D11 * u.xx * v.xx + d.D12 * (u.xx * v.yy + u.yy * v.xx) + d.D22 * u.yy * v.yy +
                          4.0 * d.D66 * u.xy * v.xy + 2.0 * d.D16 * (u.xx * v.xy + u.xy * v.xx) +
                          2.0 * d.D26 * (u.yy * v.xy + u.xy * v.yy));
          G(p, q) -= w * (n.Nxx * u.x * v.x + n.Nyy * u.y * v.y + n.Nxy * (u.x * v.y + u.y * v.x));
        }
      }
    }
  }
  const Eigen::GeneralizedSelfAdjointEigenSolver<Eigen::MatrixXd> solver(G, K, Eigen::EigenvaluesOnly);
  return 1.0 / solver.eigenvalues().maxCoeff();
}

TEST(AnisotropicPlate, RitzMatricesAgreeWithNumericalIntegration) {
  // Catches a wrong sign, index or factor in the D16, D26 and Nxy couplings,
  // which the closed forms and the isotropic plate never exercise.
  struct Case {
    double a, b;
    InPlaneLoad n;
  };
  const Case cases[] = {{500.0, 500.0, {-1.0, 0.0, 0.0}},
                        {800.0, 400.0, {0.0, 0.0, 1.0}},
                        {400.0, 600.0, {0.0, 0.0, -1.0}},
                        {500.0, 300.0, {-1.0, -0.5, 0.7}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << " x " << c.b << " N " << c.n.Nxx << ", " << c.n.Nyy << ", "
                                    << c.n.Nxy);
    const double expected = numericalRitz(kAnisotropic, c.a, c.b, c.n, 5, 4);
    const BucklingResult r = sineSeriesFactor(kAnisotropic, {c.a, c.b}, c.n, 5, 4);
    ASSERT_TRUE(r.buckles);
    EXPECT_NEAR(r.factor, expected, 1e-9 * expected);
  }
}

TEST(AnisotropicPlate, MirroredStacks) {
  // Negating every ply angle negates D16 and D26; it is the plate seen in a
  // mirror across its x axis (y -> -y), which also negates Nxy. So compression
  // alone keeps its factor, and shear keeps it only if its sign turns too;
  // the same shear on the mirrored stack is a different problem (for a +45
  // dominated stack, positive shear loads the stiff fibres in compression).
  BendingStiffness mirrored = kAnisotropic;
  mirrored.D16 = -mirrored.D16;
  mirrored.D26 = -mirrored.D26;
  const PlateSize plate{600.0, 400.0};
  for (const InPlaneLoad& n :
       {InPlaneLoad{-1.0, 0.0, 0.0}, InPlaneLoad{-1.0, -0.7, 0.0}, InPlaneLoad{0.3, -1.0, 0.0}}) {
    const double original = bucklingFactor(kAnisotropic, plate, n).factor;
    EXPECT_NEAR(bucklingFactor(mirrored, plate, n).factor, original, 1e-12 * original);
  }
  const InPlaneLoad shear{-0.5, 0.0, 1.0}, turned{-0.5, 0.0, -1.0};
  const double positive = bucklingFactor(kAnisotropic, plate, shear).factor;
  EXPECT_NEAR(bucklingFactor(mirrored, plate, turned).factor, positive, 1e-12 * positive);
  EXPECT_GT(std::abs(bucklingFactor(mirrored, plate, shear).factor - positive), 0.05 * positive);
}

TEST(AnisotropicPlate, PlateTurnedAQuarter) {
  // The same plate with x and y exchanged: a and b, D11 and D22, D16 and D26,
  // Nxx and Nyy trade places; the factor is the same (series sized alike).
  const BendingStiffness d{9000.0, 2500.0, 1400.0, 4000.0, 600.0, 2800.0};
  const BendingStiffness turned{d.D22, d.D12, d.D26, d.D11, d.D16, d.D66};
  const InPlaneLoad n{-1.0, -0.2, 0.4}, nTurned{-0.2, -1.0, 0.4};
  const double original = sineSeriesFactor(d, {700.0, 300.0}, n, 9, 5).factor;
  EXPECT_NEAR(sineSeriesFactor(turned, {300.0, 700.0}, nTurned, 5, 9).factor, original, 1e-10 * original);
}

TEST(Series, FactorFallsAsTermsAreAddedAndStaysAboveTheConvergedOne) {
  // Ritz factors from nested series only fall, and stay above the
  // converged factor of the splines: with D16 and D26 this large the sine
  // series, which cannot meet the free-moment edge condition, converges
  // only about as 1/terms, and 36 x 36 terms are still well above it.
  const PlateSize plate{500.0, 500.0};
  for (const InPlaneLoad& n : {InPlaneLoad{0.0, 0.0, 1.0}, InPlaneLoad{-1.0, 0.0, 0.0}}) {
    double previous = INFINITY;
    for (int terms = 2; terms <= 16; terms += 2) {
      const double f = sineSeriesFactor(kAnisotropic, plate, n, terms, terms).factor;
      EXPECT_LE(f, previous * (1.0 + 1e-12)) << terms << " terms";
      previous = f;
    }
    const BucklingResult converged = bucklingFactor(kAnisotropic, plate, n);
    ASSERT_TRUE(converged.converged);
    EXPECT_EQ(converged.method, BucklingMethod::Splines);
    EXPECT_EQ(converged.halfWavesX, 0);  // coupled: no single-term mode
    const double series = sineSeriesFactor(kAnisotropic, plate, n, 36, 36).factor;
    EXPECT_LE(converged.ritzFactor, series);
    EXPECT_LE(converged.factor, series * 0.999);
  }
}

}  // namespace
}  // namespace plyfail::buckling
