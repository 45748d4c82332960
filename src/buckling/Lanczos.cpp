#include "buckling/Lanczos.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>

namespace plyfail::buckling {

namespace {

double dot(const double* x, const double* y, int n) {
  double sum = 0.0;
  for (int i = 0; i < n; ++i) sum += x[i] * y[i];
  return sum;
}

void subtract(double* y, double c, const double* x, int n) {
  for (int i = 0; i < n; ++i) y[i] -= c * x[i];
}

void normalise(double* x, int n) {
  const double norm = std::sqrt(dot(x, x, n));
  for (int i = 0; i < n; ++i) x[i] /= norm;
}

}  // namespace

void Lanczos::apply(const BandMatrix& factor, const BandMatrix& g, const double* x, double* y) {
  const std::size_t n = static_cast<std::size_t>(factor.size);
  std::copy(x, x + n, scratch_.begin());
  solveLowerTransposed(factor, scratch_);
  multiplySymmetric(g, scratch_, std::span<double>(y, n));
  solveLower(factor, std::span<double>(y, n));
}

LargestEigenvalue Lanczos::largest(const BandMatrix& factor, const BandMatrix& g) {
  const int n = factor.size;
  const int m = std::min(kSteps, n);
  const std::size_t un = static_cast<std::size_t>(n);
  basis_.resize(static_cast<std::size_t>(m + 1) * un);
  scratch_.resize(un);
  mode_.resize(un);
  const auto vector = [&](int j) { return &basis_[static_cast<std::size_t>(j) * un]; };

  // A start with no symmetry of its own (a plate symmetric about a diagonal
  // may buckle in a mode antisymmetric about it): fixed pseudo-random
  // numbers, the same on every run.
  std::uint64_t state = 0x9E3779B97F4A7C15ull;
  double* v0 = vector(0);
  for (int i = 0; i < n; ++i) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    v0[i] = static_cast<double>(state >> 11) / 9007199254740992.0 - 0.5;
  }
  normalise(v0, n);

  LargestEigenvalue result;
  double* y = mode_.data();
  for (int restart = 0; restart < kRestarts && !result.converged; ++restart) {
    alpha_.resize(m);
    beta_.resize(m);
    for (int j = 0; j < m; ++j) {
      double* w = vector(j + 1);
      apply(factor, g, vector(j), w);
      alpha_(j) = dot(vector(j), w, n);
      // Twice, against every vector so far: the Ritz values stay clean.
      for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i <= j; ++i) subtract(w, dot(vector(i), w, n), vector(i), n);
      }
      const double b = std::sqrt(dot(w, w, n));
      beta_(j) = b;
      const int steps = j + 1;
      // An invariant subspace (its Ritz values are exact), the last step,
      // or time to look.
      const bool exhausted = !(b > 1e-14 * std::max(std::abs(alpha_(j)), 1e-300));
      if (exhausted || steps == m || steps % kCheckEvery == 0) {
        tridiagonal_.computeFromTridiagonal(alpha_.head(steps), beta_.head(steps - 1),
                                            Eigen::ComputeEigenvectors);
        const auto& values = tridiagonal_.eigenvalues();
        const double theta = values(steps - 1);
        const double scale = std::max(std::abs(values(0)), std::abs(theta));
        const auto z = tridiagonal_.eigenvectors().col(steps - 1);
        result.value = theta;
        result.converged = exhausted || b * std::abs(z(steps - 1)) <= kTolerance * scale;
        if (result.converged || steps == m) {
          std::fill(y, y + n, 0.0);
          for (int i = 0; i < steps; ++i) subtract(y, -z(i), vector(i), n);
          normalise(y, n);
          break;
        }
      }
      for (int i = 0; i < n; ++i) w[i] /= b;
    }
    // Restarted from the best Ritz vector so far.
    if (!result.converged) std::copy(y, y + n, vector(0));
  }
  solveLowerTransposed(factor, mode_);
  return result;
}

}  // namespace plyfail::buckling
