#pragma once
// B-splines on [0, 1] for the Ritz deflection of a simply supported plate:
// an open knot vector of degree p whose elements are graded towards both
// ends, the first and last functions left out so that every function is 0
// at both ends (w = 0 on the edge; the edge moment is left free, as the
// variational problem leaves it). Symmetric about 1/2: function i mirrored
// is function m-1-i.

#include <vector>

namespace plyfail::buckling {

// The integrals over [0, 1] of the products of the functions and their
// first and second derivatives, m x m each, row-major:
// d<A><B>[i m + k] = integral of B_i^(A) B_k^(B).
struct SplineIntegrals {
  int count = 0;  // m, the functions kept
  std::vector<double> d00, d11, d22, d01, d02, d12;
};

// `elements` elements (at least 1) whose lengths grow from each end towards
// the middle: knot k of the left half is (1/2) (2k/elements)^grading.
[[nodiscard]] std::vector<double> gradedBreakpoints(int elements, double grading);

// The integrals of the degree-`degree` splines on those breakpoints, by
// Gauss-Legendre quadrature exact for their products.
[[nodiscard]] SplineIntegrals splineIntegrals(const std::vector<double>& breakpoints, int degree);

}  // namespace plyfail::buckling
