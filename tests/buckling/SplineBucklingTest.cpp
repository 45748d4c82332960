// The converged buckling factor by B-splines: its estimate against much
// finer models of the same plates and the independent values of the
// validation (docs/validation.md, P7 to P11), its convergence with
// refinement, plates long and wide, and the eigensolver against a dense
// solve.

#include <gtest/gtest.h>

#include <Eigen/Dense>
#include <cmath>
#include <vector>

#include "T300Plates.h"
#include "buckling/Lanczos.h"
#include "buckling/SplineBuckling.h"
#include "support/HeapCounter.h"

namespace plyfail::buckling {
namespace {

using plyfail::testing::t300Bending;

struct Plate {
  const char* name;
  std::vector<float> half;
  PlateSize plate;
  InPlaneLoad load;
  double independent = 0.0;  // the independent converged value, where there is one
};

const std::vector<Plate>& plates() {
  static const std::vector<Plate> kPlates = {
      {"quasi-isotropic", {45, -45, 0, 90}, {300, 200}, {-1, 0, 0}, 7.819301},
      {"+-45 compression", {45, -45}, {200, 200}, {-1, 0, 0}, 0.7532829},
      {"+-45 positive shear", {45, -45}, {200, 200}, {0, 0, 1}, 0.9549838},
      {"[45]8", {45, 45, 45, 45}, {200, 200}, {-1, 0, 0}, 3.869966},
      {"+-30", {30, -30, 30, -30}, {400, 200}, {-1, 0, 0}, 6.568937},
      // Where the sine series' own stopping rule stopped 1.7 % high.
      {"+-45 negative shear", {45, -45}, {200, 200}, {0, 0, -1}},
      {"[45]8 in shear, 3 : 1", {45, 45, 45, 45}, {300, 100}, {0, 0, 1}},
      {"+-60/0, 1 : 7, biaxial with shear", {60, -60, 0}, {100, 700}, {0.2, -1, 0.5}},
      {"+-45/0, 8 : 1", {45, -45, 0}, {800, 100}, {-1, 0, 0}},
      {"30/-60, both compressed", {30, -60}, {250, 250}, {-1, -1, 0}},
  };
  return kPlates;
}

TEST(SplineBuckling, EstimateCoversTheErrorOfAMuchFinerModel) {
  for (const Plate& c : plates()) {
    SCOPED_TRACE(c.name);
    const BendingStiffness d = t300Bending(c.half);
    BucklingSolver solver(c.plate);
    const BucklingResult r = solver.solve(d, c.load);
    // The finer model: the same plate refined until its estimate is a
    // five-thousandth of the tolerance, or to the finest level.
    const BucklingResult fine = solver.solve(d, c.load, 1e-7);
    ASSERT_TRUE(r.buckles);
    ASSERT_TRUE(r.converged);
    EXPECT_EQ(r.method, BucklingMethod::Splines);
    ASSERT_GT(fine.unknowns, r.unknowns);
    // The limit: the independent value where there is one, else the finer
    // model's, whose own estimate must then be far below the tolerance.
    const double limit = c.independent > 0.0 ? c.independent : fine.factor;
    if (c.independent == 0.0) {
      ASSERT_LT(fine.errorEstimate, 0.2 * kConvergenceTolerance * fine.factor);
    }
    EXPECT_LE(std::abs(r.factor - limit), r.errorEstimate + (c.independent > 0.0 ? 0.0 : fine.errorEstimate));
    EXPECT_LE(r.errorEstimate, kConvergenceTolerance * r.factor);
    // Within -0.5 % ... +0.1 % of the limit; the Ritz factor above it.
    EXPECT_LE(r.factor, limit * 1.001);
    EXPECT_GE(r.factor, limit * 0.995);
    EXPECT_GE(r.ritzFactor, limit * (1.0 - 1e-9));
    // The proven lower bound lies below, and is what it says it is.
    EXPECT_GT(r.lowerBound, 0.0);
    EXPECT_LE(r.lowerBound, limit);
    if (c.independent > 0.0) {
      EXPECT_NEAR(fine.factor, c.independent, 2e-4 * c.independent);
    }
  }
}

TEST(SplineBuckling, RitzFactorsFallWithRefinementAtTheMeasuredRate) {
  for (const Plate& c : {plates()[1], plates()[3]}) {
    SCOPED_TRACE(c.name);
    const BendingStiffness d = t300Bending(c.half);
    BucklingSolver solver(c.plate);
    double previous = INFINITY;
    std::vector<double> errors;
    for (int level = 0; level < 7; ++level) {
      const double f = solver.levelFactor(level, d, c.load);
      EXPECT_LT(f, previous) << "level " << level;
      EXPECT_GT(f, c.independent) << "level " << level;  // an upper bound
      errors.push_back(f - c.independent);
      previous = f;
    }
    // The error falls as a power of the elements (3 or more here, with
    // the corners' singularity): from level 3 (12) to 6 (20) by (20/12)^3.
    EXPECT_LT(errors[6], errors[3] * std::pow(12.0 / 20.0, 3.0));
    const BucklingResult r = solver.solve(d, c.load);
    EXPECT_GE(r.rate, 2.5);
  }
}

TEST(SplineBuckling, LongAndWidePlates) {
  // An isotropic plate in shear: k = 5.35 + 4 (b/a)^2 for a/b >= 1 (Timoshenko
  // and Gere's fit to the converged values), the same plate turned a quarter.
  const double e = 70000.0, nu = 0.3, t = 2.0, plate = e * t * t * t / (12.0 * (1.0 - nu * nu));
  const BendingStiffness isotropic{plate, nu * plate, 0.0, plate, 0.0, (1.0 - nu) / 2.0 * plate};
  const double b = 300.0, unit = M_PI * M_PI * plate / (b * b);
  for (const double ratio : {4.0, 10.0}) {
    const BucklingResult r = bucklingFactor(isotropic, {ratio * b, b}, {0.0, 0.0, unit});
    ASSERT_TRUE(r.converged);
    EXPECT_NEAR(r.factor, 5.35 + 4.0 / (ratio * ratio), 0.005 * r.factor) << ratio;
    const BucklingResult turned = bucklingFactor(isotropic, {b, ratio * b}, {0.0, 0.0, unit});
    EXPECT_NEAR(turned.factor, r.factor, 1e-9 * r.factor);
  }
  // An anisotropic stack on a 10 : 1 plate and the stack turned a quarter
  // on the plate turned a quarter.
  const BucklingResult along = bucklingFactor(t300Bending({30, -60, 45}), {1000, 100}, {-1, 0.2, 0.3});
  const BucklingResult across = bucklingFactor(t300Bending({120, 30, 135}), {100, 1000}, {0.2, -1, -0.3});
  ASSERT_TRUE(along.converged);
  ASSERT_TRUE(across.converged);
  EXPECT_NEAR(along.factor, across.factor, along.errorEstimate + across.errorEstimate + 1e-5 * along.factor);
  // Beyond the bound: refused, never said to be converged.
  for (const PlateSize p : {PlateSize{150000, 150}, PlateSize{150, 1600}}) {
    EXPECT_FALSE(aspectRatioServed(p));
    const BucklingResult refused = bucklingFactor(t300Bending({0, 45, -45, 90}), p, {-1, 0, 0});
    EXPECT_FALSE(refused.converged);
    EXPECT_FALSE(refused.buckles);
    EXPECT_EQ(refused.method, BucklingMethod::None);
  }
  EXPECT_TRUE(aspectRatioServed({1000, 100}));
  EXPECT_TRUE(aspectRatioServed({100, 1000}));
}

TEST(SplineBuckling, LowerBoundFromTheSmallestStiffnessAndTheLaplacian) {
  // D = 100 I (kappa^T D kappa = 100 (w,xx^2 + w,yy^2 + 4 w,xy^2)) under
  // equal compression p = 2 in every direction: the bound is
  // 100 pi^2 (s + t) / p with s = 1/a^2, t = 1/b^2; the true factor, in the
  // mode (1, 1), 100 pi^2 (s^2 + 4 s t + t^2) / (p (s + t)), above it by
  // the 2 s t / (s + t)^2 that the twist adds.
  const BendingStiffness d{100.0, 0.0, 0.0, 100.0, 0.0, 100.0};
  const PlateSize plate{300, 200};
  const double s = 1.0 / (300.0 * 300.0), t = 1.0 / (200.0 * 200.0);
  const double bound = 100.0 * M_PI * M_PI * (s + t) / 2.0;
  EXPECT_NEAR(bucklingLowerBound(d, plate, {-2, -2, 0}), bound, 1e-12 * bound);
  // The most compressive principal resultant decides: (-1, -3) and pure
  // shear 2 have -3 and -2.
  EXPECT_NEAR(bucklingLowerBound(d, plate, {-1, -3, 0}), bound * 2.0 / 3.0, 1e-12 * bound);
  EXPECT_NEAR(bucklingLowerBound(d, plate, {0, 0, 2}), bound, 1e-12 * bound);
  EXPECT_EQ(bucklingLowerBound(d, plate, {1, 1, 0.5}), INFINITY);
  const BucklingResult r = bucklingFactor(d, plate, {-2, -2, 0});
  EXPECT_NEAR(r.factor, bound * (1.0 + 2.0 * s * t / ((s + t) * (s + t))), 1e-9 * r.factor);
  // Under a threshold below the bound, nothing is refined.
  BucklingSolver solver(plate);
  const BendingStiffness coupled{100.0, 10.0, 20.0, 150.0, 5.0, 60.0};
  const BucklingResult above = solver.solve(coupled, {-1, 0, 0.5}, kConvergenceTolerance, 1e-3);
  EXPECT_TRUE(above.aboveThreshold);
  EXPECT_FALSE(above.converged);
  EXPECT_GE(above.factor, solver.solve(coupled, {-1, 0, 0.5}).factor);
}

TEST(SplineBuckling, ClosedFormWhereExact) {
  const BucklingResult r = bucklingFactor(t300Bending({0, 90}), {150, 100}, {-1, 0, 0});
  EXPECT_EQ(r.method, BucklingMethod::ClosedForm);
  EXPECT_EQ(r.errorEstimate, 0.0);
  EXPECT_EQ(r.lowerBound, r.factor);
  // The splines find the same limit.
  BucklingSolver solver({150, 100});
  const double splines = solver.levelFactor(5, t300Bending({0, 90}), {-1, 0, 0});
  EXPECT_GE(splines, r.factor * (1.0 - 1e-12));
  EXPECT_LE(splines, r.factor * (1.0 + 1e-6));
}

TEST(SplineBuckling, ASolveOnLevelsAlreadyBuiltAllocatesNothing) {
  // A worker's solver, once its levels and vectors have grown to the
  // largest problem, solves another laminate and load without the heap.
  BucklingSolver solver({200, 200});
  const BendingStiffness hardest = t300Bending({45, 45, 45, 45});
  const BendingStiffness other = t300Bending({45, -45, 0, 90});
  ASSERT_TRUE(solver.solve(hardest, {-1, 0, 0}).converged);
  plyfail::testing::HeapCounter heap;
  const BucklingResult r = solver.solve(other, {-1, 0.2, 0.5});
  heap.stop();
  EXPECT_EQ(heap.allocations(), 0);
  EXPECT_TRUE(r.converged);
}

TEST(Lanczos, LargestEigenvalueMatchesADenseSolve) {
  // A band K (positive definite) and G (indefinite, as under shear) of 60
  // rows and half-bandwidth 7, from fixed pseudo-random numbers.
  const int n = 60, w = 7;
  BandMatrix k, g;
  k.resize(n, w);
  g.resize(n, w);
  Eigen::MatrixXd kd = Eigen::MatrixXd::Zero(n, n), gd = Eigen::MatrixXd::Zero(n, n);
  unsigned state = 12345;
  const auto next = [&state] {
    state = state * 1103515245u + 12345u;
    return static_cast<double>((state >> 8) & 0xFFFF) / 65536.0 - 0.5;
  };
  for (int r = 0; r < n; ++r) {
    for (int s = std::max(0, r - w); s <= r; ++s) {
      const double kv = r == s ? 4.0 + next() : 0.3 * next();
      const double gv = next();
      k.at(r, s) = kv;
      g.at(r, s) = gv;
      kd(r, s) = kd(s, r) = kv;
      gd(r, s) = gd(s, r) = gv;
    }
  }
  const Eigen::GeneralizedSelfAdjointEigenSolver<Eigen::MatrixXd> dense(gd, kd);
  ASSERT_TRUE(choleskyInPlace(k));
  Lanczos lanczos;
  const LargestEigenvalue mu = lanczos.largest(k, g);
  ASSERT_TRUE(mu.converged);
  const double expected = dense.eigenvalues().maxCoeff();
  EXPECT_NEAR(mu.value, expected, 1e-10 * std::abs(expected));
  // Its mode: G v = mu K v.
  const Eigen::Map<const Eigen::VectorXd> v(lanczos.mode().data(), n);
  EXPECT_LT((gd * v - mu.value * kd * v).norm(), 1e-8 * (gd * v).norm());
}

}  // namespace
}  // namespace plyfail::buckling
