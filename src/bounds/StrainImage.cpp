// The least index over a face's image of strains: the cheapest argument
// first, a corner and a tangent plane, then one step of an active set, and
// the least point face by face when neither decides it.
#include "bounds/StrainImage.h"

#include <algorithm>
#include <cmath>

namespace plyfail::design {

namespace {

// The index's gradient with respect to the stresses.
std::array<double, 3> gradientAt(const QuadraticIndex& q, const std::array<double, 3>& stress) {
  return {2.0 * q.a * stress[0] + 2.0 * q.c * stress[1] + q.d,
          2.0 * q.b * stress[1] + 2.0 * q.c * stress[0] + q.e, 2.0 * q.f * stress[2]};
}

std::array<double, 3> stressOf(const StrainImage& image, const std::array<double, 3>& strain) {
  std::array<double, 3> stress = image.offset;
  for (std::size_t i = 0; i < 3; ++i)
    for (std::size_t j = 0; j < 3; ++j) stress[i] += image.p[i][j] * strain[j];
  return stress;
}

// The index's gradient with respect to the strains, P^T g.
std::array<double, 3> strainGradient(const QuadraticIndex& q, const StrainImage& image,
                                     const std::array<double, 3>& strain) {
  const std::array<double, 3> g = gradientAt(q, stressOf(image, strain));
  std::array<double, 3> r{};
  for (std::size_t j = 0; j < 3; ++j)
    for (std::size_t i = 0; i < 3; ++i) r[j] += image.p[i][j] * g[i];
  return r;
}

double indexAt(const QuadraticIndex& q, const StrainImage& image, const std::array<double, 3>& strain) {
  const std::array<double, 3> s = stressOf(image, strain);
  return q.plane(s[0], s[1]) + q.f * s[2] * s[2];
}

// The step of the free strains to the index's stationary point along them:
// Gaussian elimination of the free rows of the Hessian against minus the
// gradient `g`; false when a pivot is not positive.
bool newtonStep(const double (&hessian)[3][3], const std::array<double, 3>& g,
                const std::array<std::size_t, 3>& free, int frees, std::array<double, 3>& step) {
  double m[3][4]{};
  for (int r = 0; r < frees; ++r) {
    for (int c = 0; c < frees; ++c)
      m[r][c] = hessian[free[static_cast<std::size_t>(r)]][free[static_cast<std::size_t>(c)]];
    m[r][3] = -g[free[static_cast<std::size_t>(r)]];
  }
  for (int c = 0; c < frees; ++c) {
    if (!(m[c][c] > 0.0)) return false;
    for (int r = c + 1; r < frees; ++r) {
      const double factor = m[r][c] / m[c][c];
      for (int k = c; k < 4; ++k) m[r][k] -= factor * m[c][k];
    }
  }
  for (int r = frees - 1; r >= 0; --r) {
    double v = m[r][3];
    for (int c = r + 1; c < frees; ++c) v -= m[r][c] * step[static_cast<std::size_t>(c)];
    step[static_cast<std::size_t>(r)] = v / m[r][r];
  }
  return true;
}

// Moves the free strains by the step, clamped to the box; false when a
// strain would leave the box by more than a whisker of its width.
bool moveWithin(const StrainImage& image, const std::array<std::size_t, 3>& free, int frees,
                const std::array<double, 3>& step, std::array<double, 3>& strain) {
  for (int r = 0; r < frees; ++r) {
    const std::size_t j = free[static_cast<std::size_t>(r)];
    const Interval& range = image.strains[j];
    const double v = strain[j] + step[static_cast<std::size_t>(r)];
    const double slack = 1e-9 * (range.high - range.low);
    if (!(v >= range.low - slack && v <= range.high + slack)) return false;
    strain[j] = std::clamp(v, range.low, range.high);
  }
  return true;
}

// Moves the free strains of `strain` to the index's stationary point along
// them; false when that point lies outside the box or cannot be found.
bool stationaryAlong(const QuadraticIndex& q, const StrainImage& image, const double (&hessian)[3][3],
                     const std::array<std::size_t, 3>& free, int frees, std::array<double, 3>& strain) {
  const std::array<double, 3> g = strainGradient(q, image, strain);
  std::array<double, 3> step{};
  return newtonStep(hessian, g, free, frees, step) && moveWithin(image, free, frees, step, strain);
}

// A lower bound on the index over the image. The index is convex, so its
// tangent plane at any point lies below it: index(sigma) >= index(sigma0)
// + g . (sigma - sigma0), g its gradient at sigma0 = P e0 + offset; over
// the set the right side is least at index(sigma0) + sum_j min over e_j of
// (P^T g)_j (e_j - e0_j) - |g| . widening. This holds whatever e0 is, and
// without widening it is the least index when e0 is the least point of
// the box (the gradient there points into the box).
double tangentBound(const QuadraticIndex& q, const StrainImage& image, const std::array<double, 3>& e0) {
  const std::array<double, 3> g = gradientAt(q, stressOf(image, e0));
  const std::array<double, 3> gStrain = strainGradient(q, image, e0);
  double least = indexAt(q, image, e0);
  for (std::size_t j = 0; j < 3; ++j) {
    const Interval& range = image.strains[j];
    least += std::min(gStrain[j] * (range.low - e0[j]), gStrain[j] * (range.high - e0[j]));
    least -= std::fabs(g[j]) * image.widening[j];
  }
  return least;
}

// The least point of the box of strains for the index, found as it would
// be exactly: it lies in the relative interior of one of the box's 27
// faces (every strain free, or at its low or high end), where the index's
// derivatives along the free strains vanish; each face's stationary point
// is tried (one Newton step from the face's centre reaches it) and the
// least that the box holds is kept. Rounding may pick a point slightly
// off; the tangent bound at it still holds.
using Hessian = double[3][3];

// The index's Hessian in strains: P^T H P, H its Hessian in stresses.
void strainHessian(const QuadraticIndex& q, const StrainImage& image, Hessian& hessian) {
  const double h[3][3] = {{2.0 * q.a, 2.0 * q.c, 0.0}, {2.0 * q.c, 2.0 * q.b, 0.0}, {0.0, 0.0, 2.0 * q.f}};
  double hp[3][3]{};
  for (std::size_t i = 0; i < 3; ++i)
    for (std::size_t j = 0; j < 3; ++j)
      for (std::size_t k = 0; k < 3; ++k) hp[i][j] += h[i][k] * image.p[k][j];
  for (std::size_t i = 0; i < 3; ++i)
    for (std::size_t j = 0; j < 3; ++j) {
      hessian[i][j] = 0.0;
      for (std::size_t k = 0; k < 3; ++k) hessian[i][j] += image.p[k][i] * hp[k][j];
    }
}

std::array<double, 3> leastPoint(const QuadraticIndex& q, const StrainImage& image, const Hessian& hessian) {
  std::array<double, 3> best{};
  double bestValue = kUnboundedCeiling;
  for (int pattern = 0; pattern < 27; ++pattern) {
    std::array<double, 3> strain{};
    std::array<std::size_t, 3> free{};
    int frees = 0;
    for (std::size_t j = 0, code = static_cast<std::size_t>(pattern); j < 3; ++j, code /= 3) {
      const Interval& range = image.strains[j];
      const std::size_t end = code % 3;
      strain[j] = end == 1 ? range.low : end == 2 ? range.high : 0.5 * (range.low + range.high);
      if (end == 0) free[static_cast<std::size_t>(frees++)] = j;
    }
    if (frees > 0 && !stationaryAlong(q, image, hessian, free, frees, strain)) continue;
    const double value = indexAt(q, image, strain);
    if (value < bestValue) bestValue = value, best = strain;
  }
  return best;
}

// The corner of the box that the gradient at the centre points away from.
std::array<double, 3> farCorner(const QuadraticIndex& q, const StrainImage& image) {
  std::array<double, 3> centre{};
  for (std::size_t j = 0; j < 3; ++j) centre[j] = 0.5 * (image.strains[j].low + image.strains[j].high);
  const std::array<double, 3> g = strainGradient(q, image, centre);
  std::array<double, 3> point{};
  for (std::size_t j = 0; j < 3; ++j) point[j] = g[j] > 0.0 ? image.strains[j].low : image.strains[j].high;
  return point;
}

// The strains along which the gradient at a corner points into the box, in
// `free`; how many.
int strainsIntoBox(const QuadraticIndex& q, const StrainImage& image, const std::array<double, 3>& corner,
                   std::array<std::size_t, 3>& free) {
  const std::array<double, 3> atCorner = strainGradient(q, image, corner);
  int frees = 0;
  for (std::size_t j = 0; j < 3; ++j) {
    const bool atLow = corner[j] == image.strains[j].low && corner[j] != image.strains[j].high;
    if (atLow ? atCorner[j] < 0.0 : atCorner[j] > 0.0) free[static_cast<std::size_t>(frees++)] = j;
  }
  return frees;
}

}  // namespace

bool imageReaches(const QuadraticIndex& q, const StrainImage& image, double threshold) {
  std::array<double, 3> point = farCorner(q, image);
  if (!(indexAt(q, image, point) >= threshold)) return false;
  if (tangentBound(q, image, point) >= threshold) return true;
  Hessian hessian;
  strainHessian(q, image, hessian);
  std::array<std::size_t, 3> free{};
  const int frees = strainsIntoBox(q, image, point, free);
  if (frees > 0 && stationaryAlong(q, image, hessian, free, frees, point)) {
    if (!(indexAt(q, image, point) >= threshold)) return false;
    if (tangentBound(q, image, point) >= threshold) return true;
  }
  return tangentBound(q, image, leastPoint(q, image, hessian)) >= threshold;
}

}  // namespace plyfail::design
