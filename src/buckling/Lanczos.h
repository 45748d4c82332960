#pragma once
// The largest eigenvalue mu of G v = mu K v, K = L L^T positive definite
// and G symmetric (indefinite under shear), without computing the others:
// the Lanczos method on the symmetric L^-1 G L^-T (two triangular solves
// and a product with G per step), with full reorthogonalisation, restarted
// from its best Ritz vector every kSteps steps. Its Ritz value never
// exceeds the true largest eigenvalue, so 1 / mu stays an upper bound of
// the smallest positive buckling factor even when it stops early.

#include <Eigen/Dense>
#include <vector>

#include "buckling/BandMatrix.h"

namespace plyfail::buckling {

struct LargestEigenvalue {
  double value = 0.0;
  bool converged = false;  // the residual met the tolerance
};

class Lanczos {
 public:
  static constexpr int kSteps = 32;
  static constexpr int kCheckEvery = 4;  // steps between looks at the Ritz values
  static constexpr int kRestarts = 40;
  // Relative residual |L^-1 G L^-T y - mu y| / |mu| at which mu counts as found;
  // the eigenvalue is then accurate to about its square over the gap.
  static constexpr double kTolerance = 1e-8;

  // The eigenvector v (G v = mu K v) is left in mode().
  [[nodiscard]] LargestEigenvalue largest(const BandMatrix& factor, const BandMatrix& g);
  const std::vector<double>& mode() const { return mode_; }

 private:
  void apply(const BandMatrix& factor, const BandMatrix& g, const double* x, double* y);

  std::vector<double> basis_;  // (kSteps + 1) vectors of the problem's size
  std::vector<double> scratch_;
  std::vector<double> mode_;
  // Of at most kSteps rows: held in place, never on the heap.
  using Small = Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, 0, kSteps, kSteps>;
  using SmallVector = Eigen::Matrix<double, Eigen::Dynamic, 1, 0, kSteps, 1>;
  SmallVector alpha_, beta_;
  Eigen::SelfAdjointEigenSolver<Small> tridiagonal_;
};

}  // namespace plyfail::buckling
