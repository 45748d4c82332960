/*
 * Derives engineering constants and bending terms from the intact 6 x 6 laminate stiffness, where
 * rows 1 to 3 hold A and rows 4 to 6 hold D. meetsStiffness compares those of a laid-up stack with
 * the required minimums, while stiffnessCeiling lays up one stack per angle to bound what the
 * search could reach.
 */
#include "evaluation/Stiffness.h"

#include <Eigen/Dense>

#include "buckling/LaminateBending.h"
#include "evaluation/Evaluate.h"
#include "stacks/Space.h"

namespace plyfail::design {

StackStiffness stackStiffness(const AnalysisState& stack) {
  const Matrix6 abd = buckling::intactStiffness(stack);
  Eigen::Matrix3d a;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) a(i, j) = abd(i + 1, j + 1);
  // A must be invertible. Inverting the whole block lets the coupling between stretch and shear
  // lower Ex, which A11 / h would ignore.
  const Eigen::Matrix3d compliance = a.inverse();
  const double h = stack.totalThickness;
  StackStiffness s;
  s.Ex = 1.0 / (h * compliance(0, 0));
  s.Ey = 1.0 / (h * compliance(1, 1));
  s.Gxy = 1.0 / (h * compliance(2, 2));
  s.D11 = abd(4, 4);
  s.D22 = abd(5, 5);
  s.D66 = abd(6, 6);
  return s;
}

StiffnessCeiling stiffnessCeiling(const Problem& p) {
  StiffnessCeiling c;
  c.plies = p.exactPlies.value_or(p.maxPlies);
  const auto stack = std::make_unique<AnalysisState>();
  for (std::size_t a = 0; a < p.angles.size(); ++a) {
    Half half;
    half.size = c.plies / 2;
    half.angle.fill(static_cast<std::uint8_t>(a));
    layUp(p, half, *stack);
    const Matrix6 abd = buckling::intactStiffness(*stack);
    const double h = stack->totalThickness;
    const double degrees = p.angles[a];
    // Uses the A terms directly instead of stackStiffness: they bound the constants of mixed
    // stacks from above, which the constants of single-angle stacks need not do.
    const double values[6] = {abd(1, 1) / h, abd(2, 2) / h, abd(3, 3) / h, abd(4, 4), abd(5, 5), abd(6, 6)};
    double* most[6] = {&c.most.Ex, &c.most.Ey, &c.most.Gxy, &c.most.D11, &c.most.D22, &c.most.D66};
    double* angle[6] = {&c.angle.Ex, &c.angle.Ey, &c.angle.Gxy, &c.angle.D11, &c.angle.D22, &c.angle.D66};
    for (int k = 0; k < 6; ++k) {
      // The first angle seeds the maxima, and the strict comparison keeps the earlier angle on a
      // tie.
      if (a == 0 || values[k] > *most[k]) {
        *most[k] = values[k];
        *angle[k] = degrees;
      }
    }
  }
  return c;
}

bool meetsStiffness(const Problem& p, const AnalysisState& stack) {
  const Problem::MinStiffness& m = p.minStiffness;
  if (!m.any()) return true;
  const StackStiffness s = stackStiffness(stack);
  // A minimum that was not asked for passes, and a value equal to its minimum passes too.
  const auto atLeast = [](const std::optional<double>& wanted, double value) {
    return !wanted || value >= *wanted;
  };
  return atLeast(m.Ex, s.Ex) && atLeast(m.Ey, s.Ey) && atLeast(m.Gxy, s.Gxy) && atLeast(m.D11, s.D11) &&
         atLeast(m.D22, s.D22) && atLeast(m.D66, s.D66);
}

}  // namespace plyfail::design
