#include "buckling/PlateBuckling.h"

#include <Eigen/Dense>
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace plyfail::buckling {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The factor of the single term (m, n) when the terms do not couple: the
// bending energy over the work of the load, both per Wmn^2 and without their
// common factor ab/4; infinite when the load does no work on that term.
double singleTermFactor(const BendingStiffness& d, const PlateSize& plate, const InPlaneLoad& load, int m,
                        int n) {
  const double s = (m * kPi / plate.a) * (m * kPi / plate.a);  // alpha_m^2
  const double t = (n * kPi / plate.b) * (n * kPi / plate.b);  // beta_n^2
  const double work = -(load.Nxx * s + load.Nyy * t);
  if (!(work > 0.0)) return kInfinity;
  const double bending = d.D11 * s * s + 2.0 * (d.D12 + 2.0 * d.D66) * s * t + d.D22 * t * t;
  return bending / work;
}

struct TermFactor {
  double factor = kInfinity;
  int m = 0;
};

// The smallest single-term factor over m = 1, 2, ... for one n, or over m =
// 1..limit. For a fixed n the factor is a convex quadratic in alpha_m^2 over
// a positive affine function of it, hence quasi-convex: along increasing m
// it falls, then rises, so the first strict rise ends the search. The terms
// on which the load does work form one run of m (the affine function's
// positive side).
TermFactor smallestOverM(const BendingStiffness& d, const PlateSize& plate, const InPlaneLoad& load, int n,
                         int limit) {
  int m = 1;
  if (load.Nxx < 0.0 && load.Nyy > 0.0) {
    // The work is positive only past alpha_m^2 = Nyy beta_n^2 / -Nxx.
    const double beta = n * kPi / plate.b;
    const double first = plate.a / kPi * beta * std::sqrt(load.Nyy / -load.Nxx);
    if (first > static_cast<double>(limit)) return {};
    m = std::max(1, static_cast<int>(first));
  }
  TermFactor best;
  bool seenWork = false;
  for (; m <= limit; ++m) {
    const double f = singleTermFactor(d, plate, load, m, n);
    if (f == kInfinity) {
      // Past the run, or (Nxx >= 0: the work only falls with m) no run at all.
      if (seenWork || load.Nxx >= 0.0) break;
      continue;
    }
    seenWork = true;
    if (f > best.factor) break;
    if (f < best.factor) best = {f, m};
  }
  return best;
}

// The factor is at least t (beta_n^2) times this, whatever m: with
// H = D12 + 2 D66, the bending term is at least c (D11 s^2 + D22 t^2), c = 1
// for H >= 0 and 1 - |H| / sqrt(D11 D22) otherwise (positive, since D is
// positive definite); the work is at most 2 |Nyy| t when |Nxx| s <= |Nyy| t,
// giving c D22 t / (2 |Nyy|), and otherwise at most 2 |Nxx| s, giving
// c (D11 s^2 + D22 t^2) / (2 |Nxx| s) >= c sqrt(D11 D22) t / |Nxx|.
double lowerBoundPerBetaSquared(const BendingStiffness& d, const InPlaneLoad& load) {
  const double root = std::sqrt(d.D11 * d.D22);
  const double h = d.D12 + 2.0 * d.D66;
  const double c = h >= 0.0 ? 1.0 : 1.0 - std::abs(h) / root;
  const double fromNyy = load.Nyy != 0.0 ? c * d.D22 / (2.0 * std::abs(load.Nyy)) : kInfinity;
  const double fromNxx = load.Nxx != 0.0 ? c * root / std::abs(load.Nxx) : kInfinity;
  return std::min(fromNyy, fromNxx);
}

// The uncoupled case: the smallest single-term factor over n = 1..limitY and
// m = 1..limitX, the n search ending once the bound above passes the best.
BucklingResult uncoupledFactor(const BendingStiffness& d, const PlateSize& plate, const InPlaneLoad& load,
                               int limitX, int limitY) {
  BucklingResult result;
  const double bound = lowerBoundPerBetaSquared(d, load);
  double best = kInfinity;
  for (int n = 1; n <= limitY; ++n) {
    const double beta = n * kPi / plate.b;
    if (bound * beta * beta > best) break;
    const TermFactor row = smallestOverM(d, plate, load, n, limitX);
    if (row.factor < best) {
      best = row.factor;
      result.halfWavesX = row.m;
      result.halfWavesY = n;
    }
  }
  if (best == kInfinity) return result;
  result.buckles = true;
  result.factor = best;
  return result;
}

// integral over 0..a of sin(m pi x / a) cos(p pi x / a) dx, times pi / a:
// 2m / (m^2 - p^2) when m + p is odd, 0 otherwise.
double sineCosine(int m, int p) {
  if ((m + p) % 2 == 0) return 0.0;
  return 2.0 * m / static_cast<double>(m * m - p * p);
}

// The number of eigenvalues below x of the symmetric tridiagonal matrix of
// diagonal d and off-diagonal e: the negative pivots of the LDL^T
// factorisation of T - x I (Sylvester's law of inertia). A zero pivot is
// nudged to -pivmin, as LAPACK's bisection does.
int eigenvaluesBelow(const Eigen::VectorXd& d, const Eigen::VectorXd& e, double x, double pivmin) {
  int count = 0;
  double q = d(0) - x;
  for (Eigen::Index i = 0;; ++i) {
    if (std::abs(q) < pivmin) q = -pivmin;
    if (q < 0.0) ++count;
    if (i + 1 == d.size()) return count;
    q = d(i + 1) - x - e(i) * e(i) / q;
  }
}

// The largest eigenvalue of that matrix, by bisection between Gershgorin's
// bounds down to the spacing of doubles.
double largestEigenvalue(const Eigen::VectorXd& d, const Eigen::VectorXd& e) {
  const Eigen::Index n = d.size();
  double low = kInfinity, high = -kInfinity, largestOffDiagonal = 0.0;
  for (Eigen::Index i = 0; i < n; ++i) {
    const double radius = (i > 0 ? std::abs(e(i - 1)) : 0.0) + (i + 1 < n ? std::abs(e(i)) : 0.0);
    low = std::min(low, d(i) - radius);
    high = std::max(high, d(i) + radius);
    if (i + 1 < n) largestOffDiagonal = std::max(largestOffDiagonal, e(i) * e(i));
  }
  const double pivmin =
      std::max(std::numeric_limits<double>::min(), std::numeric_limits<double>::min() * largestOffDiagonal);
  // Every eigenvalue is below `high`; not every one below `low`.
  for (;;) {
    const double middle = low + (high - low) / 2.0;
    if (middle <= low || middle >= high) return high;
    if (eigenvaluesBelow(d, e, middle, pivmin) == n) {
      high = middle;
    } else {
      low = middle;
    }
  }
}

// The lower triangle of a symmetric A replaced by that of L^-1 A L^-T, L
// the lower triangle of `factor` (a Cholesky factor), column by column as
// LAPACK's dsygs2 does: half the work of two triangular solves, since only
// one triangle of the symmetric result is made.
void reduceToStandardForm(Eigen::MatrixXd& a, const Eigen::MatrixXd& factor) {
  const Eigen::Index n = a.rows();
  for (Eigen::Index k = 0; k < n; ++k) {
    const double lkk = factor(k, k);
    const double akk = a(k, k) / (lkk * lkk);
    a(k, k) = akk;
    const Eigen::Index m = n - k - 1;
    if (m == 0) break;
    auto column = a.col(k).tail(m);
    const auto l = factor.col(k).tail(m);
    column /= lkk;
    column += (-0.5 * akk) * l;
    a.bottomRightCorner(m, m).selfadjointView<Eigen::Lower>().rankUpdate(column, l, -1.0);
    column += (-0.5 * akk) * l;
    factor.bottomRightCorner(m, m).triangularView<Eigen::Lower>().solveInPlace(column);
  }
}

// The Ritz solution for the terms (m, n) with m + n of one parity: D16, D26
// and Nxy couple a term only with terms whose m and n both differ by an odd
// number, which keeps m + n's parity, so the two parities are independent
// problems half the size. Returns the smallest positive factor, or infinity.
double coupledFactor(const BendingStiffness& d, const PlateSize& plate, const InPlaneLoad& load, int termsX,
                     int termsY, int parity) {
  int count = 0;
  int ms[kMaxTermsPerDirection * kMaxTermsPerDirection];
  int ns[kMaxTermsPerDirection * kMaxTermsPerDirection];
  for (int n = 1; n <= termsY; ++n) {
    for (int m = 1; m <= termsX; ++m) {
      if ((m + n) % 2 != parity) continue;
      ms[count] = m;
      ns[count] = n;
      ++count;
    }
  }
  if (count == 0) return kInfinity;

  // K: the bending energy's matrix, G: the work of the reference load with
  // its sign turned (positive for compression), both divided by ab/4. A
  // coupling integral over x is a/pi times sineCosine, so a pair of them is
  // ab/pi^2: 4/pi^2 once divided by ab/4.
  Eigen::MatrixXd K = Eigen::MatrixXd::Zero(count, count);
  Eigen::MatrixXd G = Eigen::MatrixXd::Zero(count, count);
  const double coupling = 4.0 / (kPi * kPi);
  for (int i = 0; i < count; ++i) {
    const int m = ms[i], n = ns[i];
    const double am = m * kPi / plate.a, bn = n * kPi / plate.b;
    K(i, i) = d.D11 * am * am * am * am + 2.0 * (d.D12 + 2.0 * d.D66) * am * am * bn * bn +
              d.D22 * bn * bn * bn * bn;
    G(i, i) = -(load.Nxx * am * am + load.Nyy * bn * bn);
    for (int j = 0; j < i; ++j) {
      const int p = ms[j], q = ns[j];
      const double xmp = sineCosine(m, p), ynq = sineCosine(n, q);
      if (xmp == 0.0 || ynq == 0.0) continue;
      const double xpm = sineCosine(p, m), yqn = sineCosine(q, n);
      const double ap = p * kPi / plate.a, bq = q * kPi / plate.b;
      // The x integral pairs a sine of one term with a cosine of the other,
      // and so does the y integral: xmp is w_i's sine in x against w_j's
      // cosine, xpm the other way round, and likewise ynq and yqn.
      const double forward = xmp * ynq;
      const double backward = xpm * yqn;
      // 2 D16 (w,xx w,xy + w,xy w,xx) and 2 D26 (w,yy w,xy + w,xy w,yy).
      const double k = -2.0 * d.D16 * (am * am * ap * bq * forward + ap * ap * am * bn * backward) -
                       2.0 * d.D26 * (bn * bn * ap * bq * forward + bq * bq * am * bn * backward);
      // Nxy (w,x w,y + w,y w,x), sign turned.
      const double g = -load.Nxy * (am * bq * xpm * ynq + bn * ap * xmp * yqn);
      K(i, j) = K(j, i) = coupling * k;
      G(i, j) = G(j, i) = coupling * g;
    }
  }

  // G may be indefinite (shear), K is positive definite: G w = mu K w has
  // real eigenvalues, and the buckling factors are their reciprocals, so the
  // smallest positive factor is 1 / the largest positive mu. With K = L L^T
  // the mu are the eigenvalues of the symmetric L^-1 G L^-T; only the
  // largest is wanted, so it is taken from that matrix's tridiagonal form by
  // bisection rather than by computing them all.
  const Eigen::LLT<Eigen::MatrixXd> cholesky(K);
  if (cholesky.info() != Eigen::Success) return kInfinity;
  reduceToStandardForm(G, cholesky.matrixLLT());
  const Eigen::Tridiagonalization<Eigen::MatrixXd> tridiagonal(G);
  const double mu = largestEigenvalue(tridiagonal.diagonal(), tridiagonal.subDiagonal());
  if (!(mu > 0.0)) return kInfinity;
  const double factor = 1.0 / mu;
  return std::isfinite(factor) ? factor : kInfinity;
}

}  // namespace

// A load buckles the plate only if some direction of the plane is in
// compression: the membrane tensor [Nxx Nxy; Nxy Nyy] is not positive
// semidefinite. Otherwise every deflection releases no work, the load
// stiffens the plate and no multiple of it buckles it.
bool compressesSomeDirection(const InPlaneLoad& n) {
  return n.Nxx < 0.0 || n.Nyy < 0.0 || n.Nxx * n.Nyy < n.Nxy * n.Nxy;
}

bool uncoupled(const BendingStiffness& d, const InPlaneLoad& n) {
  return d.D16 == 0.0 && d.D26 == 0.0 && n.Nxy == 0.0;
}

double bucklingLowerBound(const BendingStiffness& d, const PlateSize& plate, const InPlaneLoad& n) {
  const Eigen::Matrix3d stiffness{{d.D11, d.D12, d.D16}, {d.D12, d.D22, d.D26}, {d.D16, d.D26, d.D66}};
  const double smallest = Eigen::SelfAdjointEigenSolver<Eigen::Matrix3d>(stiffness, Eigen::EigenvaluesOnly)
                              .eigenvalues()
                              .minCoeff();
  const double mean = 0.5 * (n.Nxx + n.Nyy), radius = std::hypot(0.5 * (n.Nxx - n.Nyy), n.Nxy);
  const double compression = radius - mean;  // -(smallest principal resultant)
  if (!(compression > 0.0)) return kInfinity;
  if (!(smallest > 0.0)) return 0.0;
  const double laplacian = kPi * kPi * (1.0 / (plate.a * plate.a) + 1.0 / (plate.b * plate.b));
  return smallest * laplacian / compression;
}

bool aspectRatioServed(const PlateSize& plate) {
  const double ratio = plate.a / plate.b;
  return ratio <= kMaxAspectRatio && ratio >= 1.0 / kMaxAspectRatio;
}

BucklingResult closedFormFactor(const BendingStiffness& d, const PlateSize& plate, const InPlaneLoad& load) {
  if (!compressesSomeDirection(load)) return {};
  // Exact: every m and n, the searches ending on the bounds above.
  BucklingResult result = uncoupledFactor(d, plate, load, std::numeric_limits<int>::max() / 2,
                                          std::numeric_limits<int>::max() / 2);
  if (result.buckles) {
    result.method = BucklingMethod::ClosedForm;
    result.lowerBound = result.factor;
  }
  return result;
}

BucklingResult sineSeriesFactor(const BendingStiffness& d, const PlateSize& plate, const InPlaneLoad& load,
                                int termsX, int termsY) {
  termsX = std::clamp(termsX, 1, kMaxTermsPerDirection);
  termsY = std::clamp(termsY, 1, kMaxTermsPerDirection);
  BucklingResult result;
  if (compressesSomeDirection(load)) {
    if (uncoupled(d, load)) {
      result = uncoupledFactor(d, plate, load, termsX, termsY);
    } else {
      const double factor = std::min(coupledFactor(d, plate, load, termsX, termsY, 0),
                                     coupledFactor(d, plate, load, termsX, termsY, 1));
      if (factor != kInfinity) {
        result.buckles = true;
        result.factor = factor;
      }
    }
  }
  if (result.buckles) result.method = BucklingMethod::SineSeries;
  result.termsX = termsX;
  result.termsY = termsY;
  return result;
}

}  // namespace plyfail::buckling
