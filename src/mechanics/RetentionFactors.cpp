#include "mechanics/RetentionFactors.h"

#include <array>
#include <cmath>

namespace plyfail {

namespace {

// Q11, Q12, Q22, Q66 of a lamina, with the zero-fibre limit of QUEW; in
// double, so that rounding cannot make a degraded term look larger than an
// equal intact one.
struct Stiffness {
  double q11 = 0.0, q12 = 0.0, q22 = 0.0, q66 = 0.0;
  bool positive = true;
};

Stiffness reducedStiffness(double e1, double e2, double nu12, double g12) {
  Stiffness q;
  q.q66 = g12;
  if (e1 != 0.0) {
    const double d = 1.0 - nu12 * nu12 * e2 / e1;
    q.q11 = e1 / d;
    q.q12 = nu12 * e2 / d;
    q.q22 = e2 / d;
    q.positive = d > 0.0;
  }
  q.positive = q.positive && q.q11 >= 0.0 && q.q22 >= 0.0 && q.q66 >= 0.0;
  return q;
}

std::optional<RetentionFault> materialFault(double e1, double e2, double nu12, double g12, double f, double g,
                                            double s) {
  const Stiffness intact = reducedStiffness(e1, e2, nu12, g12);
  const Stiffness failed = reducedStiffness(f * e1, g * e2, nu12, s * g12);
  RetentionFault fault;
  if (!failed.positive) return fault;
  const std::array<std::pair<const char*, std::pair<double, double>>, 4> terms{{
      {"Q11", {failed.q11, intact.q11}},
      {"Q12", {failed.q12, intact.q12}},
      {"Q22", {failed.q22, intact.q22}},
      {"Q66", {failed.q66, intact.q66}},
  }};
  for (const auto& [name, values] : terms) {
    if (std::fabs(values.first) > std::fabs(values.second)) {
      fault.kind = RetentionFault::Kind::Stiffer;
      fault.term = name;
      return fault;
    }
  }
  return std::nullopt;
}

// With f in (0, 1] and s in [0, 1], the degraded terms stay within the
// intact ones exactly when g (1 - r + r / f) <= 1 (Q12, Q22) and
// r g <= f (1 - f (1 - r)) (Q11), r being NU12^2 E22 / E11; both keep the
// stiffness positive too.
std::optional<double> largestMatrixFactor(double e1, double e2, double nu12, double f, double s) {
  if (!(f > 0.0 && f <= 1.0 && s >= 0.0 && s <= 1.0 && e1 > 0.0)) return std::nullopt;
  const double r = nu12 * nu12 * e2 / e1;
  double largest = std::fmin(1.0, f / (f * (1.0 - r) + r));
  if (r > 0.0) largest = std::fmin(largest, f * (1.0 - f * (1.0 - r)) / r);
  return largest;
}

}  // namespace

std::optional<RetentionFault> retentionFault(int materialCount, const MaterialReals& E11,
                                             const MaterialReals& E22, const MaterialReals& NU12,
                                             const MaterialReals& G12, const ReductionFactors& reduction) {
  const double f = reduction(1), g = reduction(2), s = reduction(3);
  for (int m = 1; m <= materialCount; ++m) {
    std::optional<RetentionFault> fault = materialFault(E11(m), E22(m), NU12(m), G12(m), f, g, s);
    if (!fault) continue;
    fault->material = m;
    fault->largestMatrixFactor = largestMatrixFactor(E11(m), E22(m), NU12(m), f, s);
    return fault;
  }
  return std::nullopt;
}

}  // namespace plyfail
