/*
 * Derives a laminate's effective stiffnesses from its intact ABD matrix and compares them with
 * whichever minimums are set.
 */
#include "design/Stiffness.h"

#include <Eigen/Dense>

#include "buckling/LaminateBending.h"

namespace plyfail::design {

StackStiffness stackStiffness(const AnalysisState& stack) {
  const Matrix6 abd = buckling::intactStiffness(stack);
  Eigen::Matrix3d a;
  // abd counts from 1 and Eigen from 0, so a(0, 0) takes abd(1, 1).
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) a(i, j) = abd(i + 1, j + 1);
  // Inverting the whole block leaves the other in-plane strains free, so Poisson coupling puts Ex
  // below a(0, 0) / h; the B terms play no part.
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

bool meetsStiffness(const Problem& p, const AnalysisState& stack) {
  const Problem::MinStiffness& m = p.minStiffness;
  if (!m.any()) return true;
  const StackStiffness s = stackStiffness(stack);
  const auto atLeast = [](const std::optional<double>& wanted, double value) {
    // An absent minimum passes, an exact tie passes, and a NaN value fails.
    return !wanted || value >= *wanted;
  };
  return atLeast(m.Ex, s.Ex) && atLeast(m.Ey, s.Ey) && atLeast(m.Gxy, s.Gxy) && atLeast(m.D11, s.D11) &&
         atLeast(m.D22, s.D22) && atLeast(m.D66, s.D66);
}

}  // namespace plyfail::design
