/*
 * Builds the Ritz matrices of a plate on tensor-product splines and finds the lowest buckling
 * factor of one refinement level. splineLevel assembles one matrix per stiffness and load
 * component, independent of laminate and load, and splits each by the half-turn symmetry into two
 * problems of half the size. SplinePlate builds levels on demand and keeps them, so
 * SplineSolver::factor needs only to sum the stored bands with the actual values and solve. A
 * level may be built with x and y exchanged, so stiffness and load have to go through inBuiltAxes
 * before they meet its matrices.
 */
#include "buckling/SplinePlate.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "buckling/SplineBasis.h"

namespace plyfail::buckling {

namespace {

// The integrals of one direction on its own length L: derivative orders A
// and B scale as L^(1 - A - B). xAB(i, k) = integral of X_i^(A) X_k^(B).
struct Direction {
  int m = 0;
  std::vector<double> x00, x11, x22, x01, x10, x02, x20, x12, x21;
  double operator()(const std::vector<double>& matrix, int i, int k) const {
    return matrix[static_cast<std::size_t>(i) * static_cast<std::size_t>(m) + static_cast<std::size_t>(k)];
  }
};

Direction direction(double length, int degree, int elements, double grading) {
  const SplineIntegrals s = splineIntegrals(gradedBreakpoints(elements, grading), degree);
  Direction d;
  d.m = s.count;
  const std::size_t m = static_cast<std::size_t>(s.count);
  const auto scaled = [&](const std::vector<double>& v, int orders, bool transpose) {
    std::vector<double> out(m * m);
    // Each derivative brings 1/L and the integration L: for L = 2 the entries of x22 are
    // multiplied by 2^-3 = 1/8.
    const double factor = std::pow(length, 1 - orders);
    for (std::size_t i = 0; i < m; ++i)
      for (std::size_t k = 0; k < m; ++k) out[i * m + k] = factor * (transpose ? v[k * m + i] : v[i * m + k]);
    return out;
  };
  d.x00 = scaled(s.d00, 0, false);
  d.x11 = scaled(s.d11, 2, false);
  d.x22 = scaled(s.d22, 4, false);
  d.x01 = scaled(s.d01, 1, false);
  // The integral of X_i' X_k is entry (k, i) of d01, hence the transpose.
  d.x10 = scaled(s.d01, 1, true);
  d.x02 = scaled(s.d02, 2, false);
  d.x20 = scaled(s.d02, 2, true);
  d.x12 = scaled(s.d12, 3, false);
  d.x21 = scaled(s.d12, 3, true);
  return d;
}

// The nine matrices' entries for the unknowns r = (i, j) and s = (k, l),
// r = j m_x + i: bending of D11, D12, D16, D22, D26, D66 from
// kappa = (w,xx, w,yy, 2 w,xy), then the work of Nxx, Nyy, Nxy with its
// sign turned (positive for compression).
void entries(const Direction& x, const Direction& y, int r, int s, int degree, std::array<double, 9>& out) {
  // With m_x = 5, r = 13 is i = 3, j = 2.
  const int i = r % x.m, j = r / x.m, k = s % x.m, l = s / x.m;
  // Splines whose indices differ by more than the degree share no element, so the product of
  // integrals is 0.
  if (std::abs(i - k) > degree || std::abs(j - l) > degree) {
    out.fill(0.0);
    return;
  }
  out[0] = x(x.x22, i, k) * y(y.x00, j, l);
  // Cross terms appear in both orders to keep the matrix symmetric. The factor 2 in the D16 and
  // D26 terms and the 4 in D66 come from the twist 2 w,xy entering once or twice.
  out[1] = x(x.x20, i, k) * y(y.x02, j, l) + x(x.x02, i, k) * y(y.x20, j, l);
  out[2] = 2.0 * (x(x.x21, i, k) * y(y.x01, j, l) + x(x.x12, i, k) * y(y.x10, j, l));
  out[3] = x(x.x00, i, k) * y(y.x22, j, l);
  out[4] = 2.0 * (x(x.x01, i, k) * y(y.x21, j, l) + x(x.x10, i, k) * y(y.x12, j, l));
  out[5] = 4.0 * x(x.x11, i, k) * y(y.x11, j, l);
  out[6] = -x(x.x11, i, k) * y(y.x00, j, l);
  out[7] = -x(x.x00, i, k) * y(y.x11, j, l);
  out[8] = -(x(x.x10, i, k) * y(y.x01, j, l) + x(x.x01, i, k) * y(y.x10, j, l));
}

}  // namespace

// Returns null when the unknowns cannot be paired; the caller then has to try other element
// counts.
std::unique_ptr<SplineLevel> splineLevel(const PlateSize& plate, int degree, int elementsX, int elementsY,
                                         double grading) {
  auto level = std::make_unique<SplineLevel>();
  level->degree = degree;
  level->elementsX = elementsX;
  level->elementsY = elementsY;
  // The unknowns must pair off under the half turn: an even count.
  const int along = elementsX + degree - 2, across = elementsY + degree - 2;
  // The half turn sends unknown r to n - 1 - r, so an odd n would leave a middle unknown paired
  // with itself. With degree 5, 8 by 8 elements give 11 x 11 = 121 and are refused, while 9 by 8
  // give 132.
  if ((along * across) % 2 != 0) return nullptr;
  // The inner index takes the direction with fewer unknowns, because the band grows with it: for
  // degree 5 with 11 and 30 unknowns the width is 60 instead of 155.
  level->transposed = along > across;
  const Direction x = level->transposed ? direction(plate.b, degree, elementsY, grading)
                                        : direction(plate.a, degree, elementsX, grading);
  const Direction y = level->transposed ? direction(plate.a, degree, elementsX, grading)
                                        : direction(plate.b, degree, elementsY, grading);
  const int n = x.m * y.m;
  level->unknowns = n;
  const int half = n / 2;
  // The largest distance of two coupled unknowns: degree rows of m_x plus degree within a row. The
  // turned entries fit too, since for s <= r < half the distance from r to n - 1 - s is greater
  // than r - s.
  const int width = degree * x.m + degree;
  for (int parity = 0; parity < 2; ++parity) {
    for (BandMatrix& c : level->k[static_cast<std::size_t>(parity)]) c.resize(half, width);
    for (BandMatrix& c : level->g[static_cast<std::size_t>(parity)]) c.resize(half, width);
  }
  std::array<double, 9> direct{}, turned{};
  for (int r = 0; r < half; ++r) {
    for (int s = std::max(0, r - width); s <= r; ++s) {
      entries(x, y, r, s, degree, direct);
      entries(x, y, r, n - 1 - s, degree, turned);
      for (int parity = 0; parity < 2; ++parity) {
        // In the part of parity 0 the coefficient of n - 1 - s equals that of s, in the other it
        // is its negative, so the partner's column folds onto s with this sign. The halved bending
        // and work forms both lose a factor 2, which cancels in their ratio.
        const double sign = parity == 0 ? 1.0 : -1.0;
        auto& k = level->k[static_cast<std::size_t>(parity)];
        auto& g = level->g[static_cast<std::size_t>(parity)];
        for (std::size_t c = 0; c < 6; ++c) k[c].at(r, s) = direct[c] + sign * turned[c];
        for (std::size_t c = 0; c < 3; ++c) g[c].at(r, s) = direct[6 + c] + sign * turned[6 + c];
      }
    }
  }
  return level;
}

SplinePlate::SplinePlate(const PlateSize& plate) : plate_(plate) {}

// An index outside the table is clamped to the nearest level.
int SplinePlate::elementsAlongShorterSide(int index) {
  return kElements[static_cast<std::size_t>(std::clamp(index, 0, kLevels - 1))];
}

// Counts without building anything. level() may add an element to the longer side to make the
// count even, so the built level can hold slightly more. Both sides of the plate must be positive.
int SplinePlate::unknownsAt(int index) const {
  const double ratio = std::max(plate_.a, plate_.b) / std::min(plate_.a, plate_.b);
  const int shorter = elementsAlongShorterSide(index);
  const int longer = std::max(shorter, static_cast<int>(std::lround(shorter * ratio)));
  return (shorter + kDegree - 2) * (longer + kDegree - 2);
}

// The lock is held while building, so solvers sharing the plate build a level once and the others
// wait. The reference stays valid when levels_ grows, because the level itself lives behind a
// unique_ptr. The index must not be negative.
const SplineLevel& SplinePlate::level(int index) {
  const std::lock_guard<std::mutex> lock(mutex_);
  if (static_cast<int>(levels_.size()) <= index) levels_.resize(static_cast<std::size_t>(index) + 1);
  std::unique_ptr<SplineLevel>& slot = levels_[static_cast<std::size_t>(index)];
  if (!slot) {
    const double ratio = std::max(plate_.a, plate_.b) / std::min(plate_.a, plate_.b);
    const int shorter = elementsAlongShorterSide(index);
    int longer = std::max(shorter, static_cast<int>(std::lround(shorter * ratio)));
    // Refusal means both counts of unknowns are odd, so one more element along the longer side
    // makes the product even and the second pass succeeds at the latest.
    for (;; ++longer) {
      const int ex = plate_.a >= plate_.b ? longer : shorter;
      const int ey = plate_.a >= plate_.b ? shorter : longer;
      slot = splineLevel(plate_, kDegree, ex, ey, kGrading);
      if (slot) break;
    }
  }
  return *slot;
}

namespace {

// The level's axes: x and y exchanged when it was built transposed.
void inBuiltAxes(const SplineLevel& level, const BendingStiffness& given, const InPlaneLoad& givenLoad,
                 std::array<double, 6>& dk, std::array<double, 3>& ng) {
  BendingStiffness d = given;
  InPlaneLoad load = givenLoad;
  if (level.transposed) {
    // Exchanging x and y swaps D11 with D22 and D16 with D26; D12, D66 and Nxy stay, as w,xy is
    // the same either way.
    d = {given.D22, given.D12, given.D26, given.D11, given.D16, given.D66};
    load = {givenLoad.Nyy, givenLoad.Nxx, givenLoad.Nxy};
  }
  dk = {d.D11, d.D12, d.D16, d.D22, d.D26, d.D66};
  ng = {load.Nxx, load.Nyy, load.Nxy};
}

double quadraticForm(const BandMatrix& a, const std::vector<double>& v, std::vector<double>& scratch) {
  scratch.resize(v.size());
  multiplySymmetric(a, v, scratch);
  double sum = 0.0;
  for (std::size_t i = 0; i < v.size(); ++i) sum += v[i] * scratch[i];
  return sum;
}

}  // namespace

// Evaluates a fixed deflection v against the nine component matrices. The results hold neither D
// nor the load, so rayleighQuotient can try other laminates on the same mode with a few
// multiplications; v must belong to the given parity of this level.
ModeForms modeForms(const SplineLevel& level, int parity, const std::vector<double>& v,
                    std::vector<double>& scratch) {
  ModeForms forms;
  forms.parity = parity;
  for (std::size_t c = 0; c < 6; ++c)
    forms.bending[c] = quadraticForm(level.k[static_cast<std::size_t>(parity)][c], v, scratch);
  for (std::size_t c = 0; c < 3; ++c)
    forms.work[c] = quadraticForm(level.g[static_cast<std::size_t>(parity)][c], v, scratch);
  return forms;
}

// The forms must come from this same level, whose axes they are in. For a positive definite D the
// quotient is an upper bound of the level's factor.
double rayleighQuotient(const SplineLevel& level, const ModeForms& f, const BendingStiffness& d,
                        const InPlaneLoad& load) {
  std::array<double, 6> dk{};
  std::array<double, 3> ng{};
  inBuiltAxes(level, d, load, dk, ng);
  const double work = ng[0] * f.work[0] + ng[1] * f.work[1] + ng[2] * f.work[2];
  // Written as a negation so that a NaN also ends here.
  if (!(work > 0.0)) return std::numeric_limits<double>::infinity();
  const double bending = dk[0] * f.bending[0] + dk[1] * f.bending[1] + dk[2] * f.bending[2] +
                         dk[3] * f.bending[3] + dk[4] * f.bending[4] + dk[5] * f.bending[5];
  return bending / work;
}

// Solves K v = lambda G v as G v = mu K v: K is positive definite but G may be indefinite, so the
// smallest positive lambda is 1 over the largest mu. The work bands and the last mode are members,
// so one solver must not be used by two threads at once.
SplineSolver::LevelFactor SplineSolver::factor(const SplineLevel& level, const BendingStiffness& given,
                                               const InPlaneLoad& givenLoad) {
  std::array<double, 6> dk{};
  std::array<double, 3> ng{};
  inBuiltAxes(level, given, givenLoad, dk, ng);
  LevelFactor best{std::numeric_limits<double>::infinity(), true};
  for (int parity = 0; parity < 2; ++parity) {
    const auto& kc = level.k[static_cast<std::size_t>(parity)];
    const auto& gc = level.g[static_cast<std::size_t>(parity)];
    k_.size = g_.size = kc[0].size;
    k_.width = g_.width = kc[0].width;
    k_.band.resize(kc[0].band.size());
    g_.band.resize(kc[0].band.size());
    const std::size_t entries = k_.band.size();
    // The component matrices of a parity share one band layout, so they are summed entry by entry.
    // K is formed anew each time because the factorization overwrites it.
    for (std::size_t e = 0; e < entries; ++e) {
      k_.band[e] = dk[0] * kc[0].band[e] + dk[1] * kc[1].band[e] + dk[2] * kc[2].band[e] +
                   dk[3] * kc[3].band[e] + dk[4] * kc[4].band[e] + dk[5] * kc[5].band[e];
      g_.band[e] = ng[0] * gc[0].band[e] + ng[1] * gc[1].band[e] + ng[2] * gc[2].band[e];
    }
    if (!choleskyInPlace(k_)) continue;  // D not positive definite: no factor from this part
    const LargestEigenvalue mu = lanczos_.largest(k_, g_);
    // Both parities count, since an unsettled one could hide a lower factor than the one kept.
    best.converged = best.converged && mu.converged;
    // Without a positive mu the load does no compressive work in this part. Otherwise the lower
    // factor wins: mu = 0.25 and 0.5 give 4 and 2, and 2 is kept.
    if (!(mu.value > 0.0) || !(1.0 / mu.value < best.factor)) continue;
    best.factor = 1.0 / mu.value;
    // Stored only with an improved factor, so after an infinite result both still hold what an
    // earlier call left.
    mode_ = lanczos_.mode();
    modeParity_ = parity;
  }
  return best;
}

}  // namespace plyfail::buckling
