/*
 * Factorises symmetric band matrices, solves with the factor and multiplies by a matrix still in
 * its original form. choleskyInPlace overwrites A, so a product with A must come first or use a
 * copy, and the solves need a factorisation that returned true. Solving A x = b takes solveLower,
 * then solveLowerTransposed on the same vector.
 */
#include "buckling/BandMatrix.h"

#include <algorithm>
#include <cmath>

namespace plyfail::buckling {

void BandMatrix::resize(int n, int w) {
  size = n;
  width = w;
  // Follows the width's assignment because stride() reads it; old entries are all cleared.
  band.assign(static_cast<std::size_t>(n) * stride(), 0.0);
}

bool choleskyInPlace(BandMatrix& a) {
  const int n = a.size, w = a.width;
  for (int r = 0; r < n; ++r) {
    double* row = &a.band[static_cast<std::size_t>(r) * a.stride()];  // row[s - r + w] = L(r, s)
    for (int s = std::max(0, r - w); s <= r; ++s) {
      const double* other = &a.band[static_cast<std::size_t>(s) * a.stride()];
      // Columns both rows hold: max(r, s) - w = r - w to s - 1.
      const int first = std::max(0, r - w);
      // With w = 2, r = 5, s = 4, this becomes A(5, 4) - L(5, 3) L(4, 3), read from row[1], row[0]
      // and other[1].
      double sum = row[s - r + w];
      for (int k = first; k < s; ++k) sum -= row[k - r + w] * other[k - s + w];
      if (s < r) {
        row[s - r + w] = sum / other[w];
      } else {
        // Negated so that a NaN pivot fails too; the rows before r are already overwritten by
        // then.
        if (!(sum > 0.0)) return false;
        row[w] = std::sqrt(sum);
      }
    }
  }
  return true;
}

void solveLower(const BandMatrix& l, std::span<double> x) {
  const int n = l.size, w = l.width;
  for (int r = 0; r < n; ++r) {
    const double* row = &l.band[static_cast<std::size_t>(r) * l.stride()];
    double sum = x[static_cast<std::size_t>(r)];
    for (int k = std::max(0, r - w); k < r; ++k) sum -= row[k - r + w] * x[static_cast<std::size_t>(k)];
    x[static_cast<std::size_t>(r)] = sum / row[w];
  }
}

void solveLowerTransposed(const BandMatrix& l, std::span<double> x) {
  const int n = l.size, w = l.width;
  // Runs backwards: once x[r] is final, row r of L, which is column r of L^T, removes it from the
  // earlier unknowns.
  for (int r = n - 1; r >= 0; --r) {
    const double* row = &l.band[static_cast<std::size_t>(r) * l.stride()];
    const double xr = x[static_cast<std::size_t>(r)] / row[w];
    x[static_cast<std::size_t>(r)] = xr;
    for (int k = std::max(0, r - w); k < r; ++k) x[static_cast<std::size_t>(k)] -= row[k - r + w] * xr;
  }
}

void multiplySymmetric(const BandMatrix& a, std::span<const double> x, std::span<double> y) {
  const int n = a.size, w = a.width;
  // Cleared first because later rows add into earlier entries; x and y must not overlap.
  std::fill(y.begin(), y.end(), 0.0);
  for (int r = 0; r < n; ++r) {
    const double* row = &a.band[static_cast<std::size_t>(r) * a.stride()];
    const double xr = x[static_cast<std::size_t>(r)];
    double sum = row[w] * xr;
    for (int k = std::max(0, r - w); k < r; ++k) {
      sum += row[k - r + w] * x[static_cast<std::size_t>(k)];
      // The mirrored entry A(k, r), which is not stored.
      y[static_cast<std::size_t>(k)] += row[k - r + w] * xr;
    }
    y[static_cast<std::size_t>(r)] += sum;
  }
}

}  // namespace plyfail::buckling
