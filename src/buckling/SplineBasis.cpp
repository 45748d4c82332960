/*
 * Turns breakpoints and a degree into the one-dimensional integral matrices from which the plate's
 * two-dimensional terms are multiplied together. The breakpoints are made first, packed towards
 * both ends; splineIntegrals then repeats the end knots, visits each element with a Gauss rule,
 * evaluates the functions that are nonzero there and adds their products to six dense matrices. No
 * state is kept between calls. The breakpoints must stay symmetric about 1/2, because the plate
 * code pairs its unknowns by that symmetry.
 */
#include "buckling/SplineBasis.h"

#include <array>
#include <cmath>
#include <numbers>

namespace plyfail::buckling {

namespace {

// The fixed arrays hold p + 1 entries, so a degree passed in must not exceed this; the p + 1
// quadrature points fit the same size.
constexpr int kMaxDegree = 9;

// The Gauss-Legendre rule of n points on [0, 1]: Newton's method on the
// Legendre polynomial from Chebyshev starting points.
void gaussLegendre(int n, std::array<double, kMaxDegree + 1>& x, std::array<double, kMaxDegree + 1>& w) {
  for (int i = 0; i < n; ++i) {
    double t = std::cos(std::numbers::pi * (i + 0.75) / (n + 0.5));
    double derivative = 1.0;
    for (int iteration = 0; iteration < 100; ++iteration) {
      double p0 = 1.0, p1 = t;
      for (int k = 2; k <= n; ++k) {
        const double p2 = ((2.0 * k - 1.0) * t * p1 - (k - 1.0) * p0) / k;
        p0 = p1;
        p1 = p2;
      }
      if (n == 1) p0 = 1.0;
      // The derivative comes from P_n and P_(n-1), which the recurrence has just left in p1 and
      // p0.
      derivative = n * (t * p1 - p0) / (t * t - 1.0);
      const double step = p1 / derivative;
      t -= step;
      if (std::abs(step) < 1e-16) break;
    }
    // The roots are found from near t = 1 downwards, so 1 - t gives ascending points. The weight
    // on [-1, 1], 2 / ((1 - t^2) P'^2), is halved for an interval half as long.
    x[static_cast<std::size_t>(i)] = 0.5 * (1.0 - t);
    w[static_cast<std::size_t>(i)] = 1.0 / ((1.0 - t * t) * derivative * derivative);
  }
}

// The p + 1 functions nonzero on knot span `span` (knots[span] <= u <
// knots[span + 1]) and their first two derivatives at u (Piegl and Tiller,
// The NURBS Book, algorithm A2.3): ders[d][j] is derivative d of function
// span - p + j.
void basisDerivatives(const std::vector<double>& knots, int span, double u, int p,
                      std::array<std::array<double, kMaxDegree + 1>, 3>& ders) {
  std::array<std::array<double, kMaxDegree + 1>, kMaxDegree + 1> ndu{};
  std::array<double, kMaxDegree + 1> left{}, right{};
  ndu[0][0] = 1.0;
  for (int j = 1; j <= p; ++j) {
    left[j] = u - knots[static_cast<std::size_t>(span + 1 - j)];
    right[j] = knots[static_cast<std::size_t>(span + j)] - u;
    double saved = 0.0;
    for (int r = 0; r < j; ++r) {
      // The diagonal of ndu and the part above it hold function values, the part below it knot
      // differences. Each difference covers the nonempty element itself, so the repeated end knots
      // cause no division by 0.
      ndu[j][r] = right[r + 1] + left[j - r];
      const double temp = ndu[r][j - 1] / ndu[j][r];
      ndu[r][j] = saved + right[r + 1] * temp;
      saved = left[j - r] * temp;
    }
    ndu[j][j] = saved;
  }
  for (int j = 0; j <= p; ++j) ders[0][j] = ndu[j][p];
  // Row s1 holds the coefficients of derivative k - 1 and row s2 those of derivative k; the swap
  // lets two rows serve every order.
  std::array<std::array<double, kMaxDegree + 1>, 2> a{};
  for (int r = 0; r <= p; ++r) {
    int s1 = 0, s2 = 1;
    a[0][0] = 1.0;
    for (int k = 1; k <= 2; ++k) {
      double d = 0.0;
      const int rk = r - k, pk = p - k;
      if (r >= k) {
        a[s2][0] = a[s1][0] / ndu[pk + 1][rk];
        d = a[s2][0] * ndu[rk][pk];
      }
      // The limits keep rk + j inside the table: for r = 1, k = 2, rk is -1, so j starts at 1 and
      // reads row 0.
      const int j1 = rk >= -1 ? 1 : -rk;
      const int j2 = r - 1 <= pk ? k - 1 : p - r;
      for (int j = j1; j <= j2; ++j) {
        a[s2][j] = (a[s1][j] - a[s1][j - 1]) / ndu[pk + 1][rk + j];
        d += a[s2][j] * ndu[rk + j][pk];
      }
      if (r <= pk) {
        a[s2][k] = -a[s1][k - 1] / ndu[pk + 1][r];
        d += a[s2][k] * ndu[r][pk];
      }
      ders[k][r] = d;
      std::swap(s1, s2);
    }
  }
  // The differences still lack the factor p (p - 1)...: for p = 5 the first derivatives are
  // multiplied by 5, the second by 20.
  double factor = p;
  for (int k = 1; k <= 2; ++k) {
    for (int j = 0; j <= p; ++j) ders[k][j] *= factor;
    factor *= p - k;
  }
}

}  // namespace

std::vector<double> gradedBreakpoints(int elements, double grading) {
  if (elements < 1) elements = 1;
  std::vector<double> t(static_cast<std::size_t>(elements + 1));
  // The left half, then its mirror image, so that the knots are symmetric
  // to the last bit (the plate's half-turn symmetry rests on it).
  for (int k = 0; 2 * k <= elements; ++k) {
    const double s = 2.0 * k / elements;
    // With 4 elements and grading 2 this gives 0, 0.125, 0.5 and, mirrored, 0.875, 1. Grading 1 is
    // uniform.
    t[static_cast<std::size_t>(k)] = 0.5 * std::pow(s, grading);
  }
  for (int k = 0; 2 * k <= elements; ++k)
    t[static_cast<std::size_t>(elements - k)] = 1.0 - t[static_cast<std::size_t>(k)];
  return t;
}

SplineIntegrals splineIntegrals(const std::vector<double>& breakpoints, int p) {
  const int elements = static_cast<int>(breakpoints.size()) - 1;
  // The open knot vector: each end repeated p + 1 times.
  std::vector<double> knots;
  for (int k = 0; k < p; ++k) knots.push_back(breakpoints.front());
  knots.insert(knots.end(), breakpoints.begin(), breakpoints.end());
  for (int k = 0; k < p; ++k) knots.push_back(breakpoints.back());
  const int functions = elements + p;  // 0..functions-1; 0 and the last are dropped
  SplineIntegrals s;
  s.count = functions - 2;
  const std::size_t m = static_cast<std::size_t>(s.count);
  for (std::vector<double>* d : {&s.d00, &s.d11, &s.d22, &s.d01, &s.d02, &s.d12}) d->assign(m * m, 0.0);

  std::array<double, kMaxDegree + 1> gx{}, gw{};
  // p + 1 points are exact up to degree 2p + 1, and the products reach at most 2p on an element.
  gaussLegendre(p + 1, gx, gw);
  std::array<std::array<double, kMaxDegree + 1>, 3> ders{};
  for (int e = 0; e < elements; ++e) {
    const double x0 = breakpoints[static_cast<std::size_t>(e)],
                 x1 = breakpoints[static_cast<std::size_t>(e + 1)];
    const double h = x1 - x0;
    const int span = e + p;  // knots[span] = x0
    for (int q = 0; q <= p; ++q) {
      const double u = x0 + h * gx[static_cast<std::size_t>(q)];
      const double weight = h * gw[static_cast<std::size_t>(q)];
      basisDerivatives(knots, span, u, p, ders);
      for (int a = 0; a <= p; ++a) {
        // Function 0 gets index -1 in the first element and the last function gets s.count in the
        // last element, so the test below drops both.
        const int i = span - p + a - 1;  // kept index
        if (i < 0 || i >= s.count) continue;
        for (int b = 0; b <= p; ++b) {
          const int k = span - p + b - 1;
          if (k < 0 || k >= s.count) continue;
          const std::size_t at = static_cast<std::size_t>(i) * m + static_cast<std::size_t>(k);
          s.d00[at] += weight * ders[0][a] * ders[0][b];
          s.d11[at] += weight * ders[1][a] * ders[1][b];
          s.d22[at] += weight * ders[2][a] * ders[2][b];
          // The mixed matrices are not symmetric: the row function carries the lower derivative,
          // and a caller needing the other order transposes.
          s.d01[at] += weight * ders[0][a] * ders[1][b];
          s.d02[at] += weight * ders[0][a] * ders[2][b];
          s.d12[at] += weight * ders[1][a] * ders[2][b];
        }
      }
    }
  }
  return s;
}

}  // namespace plyfail::buckling
