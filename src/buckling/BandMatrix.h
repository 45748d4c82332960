#pragma once
// Symmetric band matrices, kept as their lower band row by row: row r holds
// A(r, r - w) ... A(r, r), w the half-bandwidth (entries left of column 0
// are zero padding). The Cholesky factor has the same band, so it is
// factorised in place with dot products of contiguous rows.

#include <span>
#include <vector>

namespace plyfail::buckling {

struct BandMatrix {
  int size = 0;
  int width = 0;             // half-bandwidth w
  std::vector<double> band;  // size * (w + 1)

  void resize(int n, int w);
  // A(r, s) for r - w <= s <= r.
  double& at(int r, int s) {
    return band[static_cast<std::size_t>(r) * stride() + static_cast<std::size_t>(s - r + width)];
  }
  double at(int r, int s) const {
    return band[static_cast<std::size_t>(r) * stride() + static_cast<std::size_t>(s - r + width)];
  }
  std::size_t stride() const { return static_cast<std::size_t>(width) + 1; }
};

// L with L L^T = A, in place of A's band; false when A is not positive
// definite (a pivot not positive).
[[nodiscard]] bool choleskyInPlace(BandMatrix& a);

// x := L^-1 x, and x := L^-T x, L the factor of choleskyInPlace.
void solveLower(const BandMatrix& l, std::span<double> x);
void solveLowerTransposed(const BandMatrix& l, std::span<double> x);

// y := A x for the symmetric A.
void multiplySymmetric(const BandMatrix& a, std::span<const double> x, std::span<double> y);

}  // namespace plyfail::buckling
