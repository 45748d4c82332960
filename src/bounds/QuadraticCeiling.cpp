// The bound of the quadratic criteria, Tsai-Wu and Tsai-Hill, at one face.
// Along the load the stress is h + r s; the face's candidate is the root r
// of index(h + r s) = 1. With every (h, s) of the box inside the envelope at
// r = 0 (index(h) < 1) and a convex index, index(h + r s) is a convex
// function of r that starts below 1: once at 1 it only grows. So the face
// fails by r = t for every (h, s) of the box exactly when the least index
// over the box of the stresses at t, {h + t s}, has reached 1; and that box
// is the intervals [h_low + t s_low, h_high + t s_high] (t >= 0), over
// which the least value of a convex quadratic is found exactly. Under
// Tsai-Wu the faces that this box leaves open are asked again over the
// smaller set that the strains give (all three stresses follow the same
// strains), whose least index a tangent plane bounds from below.

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "bounds/FaceCeiling.h"
#include "criteria/StrengthCoefficients.h"

namespace plyfail::design {

namespace {

constexpr double kUnbounded = std::numeric_limits<double>::infinity();

// No load above this is a candidate (Tsai-Hill drops such roots; a bound
// there would help no search).
constexpr double kLargestCeiling = 1.0e10;

// a x^2 + b y^2 + 2 c x y + d x + e y + f z^2 of the stresses (x, y, z) =
// (sigma1, sigma2, tau12).
struct QuadraticIndex {
  double a = 0.0, b = 0.0, c = 0.0, d = 0.0, e = 0.0, f = 0.0;

  [[nodiscard]] bool convex() const { return a > 0.0 && b > 0.0 && a * b > c * c && f >= 0.0; }
  [[nodiscard]] double plane(double x, double y) const {
    return a * x * x + b * y * y + 2.0 * c * x * y + d * x + e * y;
  }
};

using Box = std::array<Interval, 3>;

double leastSquare(const Interval& z) {
  if (z.low <= 0.0 && z.high >= 0.0) return 0.0;
  return std::min(z.low * z.low, z.high * z.high);
}

double largestSquare(const Interval& z) { return std::max(z.low * z.low, z.high * z.high); }

double largestMagnitude(const Interval& z) { return std::max(std::fabs(z.low), std::fabs(z.high)); }

// The least value of a convex index over a box: at the plane part's
// stationary point when the box holds it, otherwise on an edge of the
// rectangle, at the edge's own stationary point clamped to the edge.
double leastOver(const QuadraticIndex& q, const Box& box) {
  const Interval& x = box[0];
  const Interval& y = box[1];
  const double determinant = 2.0 * (q.a * q.b - q.c * q.c);
  const double x0 = (q.c * q.e - q.b * q.d) / determinant;
  const double y0 = (q.c * q.d - q.a * q.e) / determinant;
  double plane = kUnbounded;
  if (x0 >= x.low && x0 <= x.high && y0 >= y.low && y0 <= y.high) {
    plane = q.plane(x0, y0);
  } else {
    for (const double xe : {x.low, x.high})
      plane = std::min(plane, q.plane(xe, std::clamp(-(2.0 * q.c * xe + q.e) / (2.0 * q.b), y.low, y.high)));
    for (const double ye : {y.low, y.high})
      plane = std::min(plane, q.plane(std::clamp(-(2.0 * q.c * ye + q.d) / (2.0 * q.a), x.low, x.high), ye));
  }
  return plane + q.f * leastSquare(box[2]);
}

// The index at the centre of a box.
double valueAt(const QuadraticIndex& q, const Box& box) {
  const double x = 0.5 * (box[0].low + box[0].high), y = 0.5 * (box[1].low + box[1].high);
  const double z = 0.5 * (box[2].low + box[2].high);
  return q.plane(x, y) + q.f * z * z;
}

// The largest value of a convex index over a box: at a corner.
double largestOver(const QuadraticIndex& q, const Box& box) {
  double plane = -kUnbounded;
  for (const double x : {box[0].low, box[0].high})
    for (const double y : {box[1].low, box[1].high}) plane = std::max(plane, q.plane(x, y));
  return plane + q.f * largestSquare(box[2]);
}

// The largest sum of the sizes of the index's terms over a box: the scale
// of the single-precision rounding of the index.
double termSizes(const QuadraticIndex& q, const Box& box) {
  const double x = largestMagnitude(box[0]), y = largestMagnitude(box[1]);
  return std::fabs(q.a) * x * x + std::fabs(q.b) * y * y + 2.0 * std::fabs(q.c) * x * y + std::fabs(q.d) * x +
         std::fabs(q.e) * y + q.f * largestSquare(box[2]);
}

// The stresses h + t s of the face at load factor t >= 0.
Box along(const FaceBox& face, double t) {
  Box box;
  for (std::size_t i = 0; i < 3; ++i)
    box[i] = {face.hygro[i].low + t * face.reference[i].low, face.hygro[i].high + t * face.reference[i].high};
  return box;
}

// The stresses of a face as the image of a box of strains e at load factor
// t: sigma = P e + offset + d, with e in the box hygro + t reference and
// |d| at most hygroWidening + t referenceWidening.
struct Image {
  std::array<std::array<double, 3>, 3> p{};
  Box strains;
  std::array<double, 3> offset{}, widening{};
};

Image imageAt(const FaceBox::Strains& s, double t) {
  Image image;
  image.p = s.toMaterial;
  for (std::size_t i = 0; i < 3; ++i) {
    image.strains[i] = {s.hygro[i].low + t * s.reference[i].low, s.hygro[i].high + t * s.reference[i].high};
    image.offset[i] = s.hygroOffset[i];
    image.widening[i] = s.hygroWidening[i] + t * s.referenceWidening[i];
  }
  return image;
}

// The index's gradient with respect to the stresses.
std::array<double, 3> gradientAt(const QuadraticIndex& q, const std::array<double, 3>& stress) {
  return {2.0 * q.a * stress[0] + 2.0 * q.c * stress[1] + q.d,
          2.0 * q.b * stress[1] + 2.0 * q.c * stress[0] + q.e, 2.0 * q.f * stress[2]};
}

std::array<double, 3> stressOf(const Image& image, const std::array<double, 3>& strain) {
  std::array<double, 3> stress = image.offset;
  for (std::size_t i = 0; i < 3; ++i)
    for (std::size_t j = 0; j < 3; ++j) stress[i] += image.p[i][j] * strain[j];
  return stress;
}

// The index's gradient with respect to the strains, P^T g.
std::array<double, 3> strainGradient(const QuadraticIndex& q, const Image& image,
                                     const std::array<double, 3>& strain) {
  const std::array<double, 3> g = gradientAt(q, stressOf(image, strain));
  std::array<double, 3> r{};
  for (std::size_t j = 0; j < 3; ++j)
    for (std::size_t i = 0; i < 3; ++i) r[j] += image.p[i][j] * g[i];
  return r;
}

double indexAt(const QuadraticIndex& q, const Image& image, const std::array<double, 3>& strain) {
  const std::array<double, 3> s = stressOf(image, strain);
  return q.plane(s[0], s[1]) + q.f * s[2] * s[2];
}

// Moves the free strains of `strain` to the index's stationary point along
// them (Gaussian elimination of the free rows of the Hessian); false when
// that point lies outside the box or cannot be found.
bool stationaryAlong(const QuadraticIndex& q, const Image& image, const double (&hessian)[3][3],
                     const std::array<std::size_t, 3>& free, int frees, std::array<double, 3>& strain) {
  const std::array<double, 3> g = strainGradient(q, image, strain);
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
  std::array<double, 3> step{};
  for (int r = frees - 1; r >= 0; --r) {
    double v = m[r][3];
    for (int c = r + 1; c < frees; ++c) v -= m[r][c] * step[static_cast<std::size_t>(c)];
    step[static_cast<std::size_t>(r)] = v / m[r][r];
  }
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

// A lower bound on the index over the image. The index is convex, so its
// tangent plane at any point lies below it: index(sigma) >= index(sigma0)
// + g . (sigma - sigma0), g its gradient at sigma0 = P e0 + offset; over
// the set the right side is least at index(sigma0) + sum_j min over e_j of
// (P^T g)_j (e_j - e0_j) - |g| . widening. This holds whatever e0 is, and
// without widening it is the least index when e0 is the least point of
// the box (the gradient there points into the box).
double tangentBound(const QuadraticIndex& q, const Image& image, const std::array<double, 3>& e0) {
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
void strainHessian(const QuadraticIndex& q, const Image& image, Hessian& hessian) {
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

std::array<double, 3> leastPoint(const QuadraticIndex& q, const Image& image, const Hessian& hessian) {
  std::array<double, 3> best{};
  double bestValue = kUnbounded;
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

// Whether the index reaches `threshold` everywhere in the image, from the
// cheapest argument that settles it. The corner of the box that the
// gradient at the centre points away from is often the least point; where
// the gradient at that corner points into the box along some strains,
// those are freed and the stationary point along them taken (one step of
// an active set). A point of the box whose index is below the threshold
// settles no, a tangent bound at it above the threshold yes; only when
// neither does is the least point searched for face by face.
bool imageReaches(const QuadraticIndex& q, const Image& image, double threshold) {
  std::array<double, 3> centre{};
  for (std::size_t j = 0; j < 3; ++j) centre[j] = 0.5 * (image.strains[j].low + image.strains[j].high);
  const std::array<double, 3> g = strainGradient(q, image, centre);
  std::array<double, 3> point{};
  for (std::size_t j = 0; j < 3; ++j) point[j] = g[j] > 0.0 ? image.strains[j].low : image.strains[j].high;
  if (!(indexAt(q, image, point) >= threshold)) return false;
  if (tangentBound(q, image, point) >= threshold) return true;
  Hessian hessian;
  strainHessian(q, image, hessian);
  const std::array<double, 3> atCorner = strainGradient(q, image, point);
  std::array<std::size_t, 3> free{};
  int frees = 0;
  for (std::size_t j = 0; j < 3; ++j) {
    const bool atLow = point[j] == image.strains[j].low && point[j] != image.strains[j].high;
    if (atLow ? atCorner[j] < 0.0 : atCorner[j] > 0.0) free[static_cast<std::size_t>(frees++)] = j;
  }
  if (frees > 0 && stationaryAlong(q, image, hessian, free, frees, point)) {
    if (!(indexAt(q, image, point) >= threshold)) return false;
    if (tangentBound(q, image, point) >= threshold) return true;
  }
  return tangentBound(q, image, leastPoint(q, image, hessian)) >= threshold;
}

bool allFinite(const FaceBox& face) {
  for (std::size_t i = 0; i < 3; ++i) {
    for (const Interval& v : {face.reference[i], face.hygro[i]})
      if (!std::isfinite(v.low) || !std::isfinite(v.high)) return false;
  }
  return true;
}

// Up to four indices, of which the analysis uses one that the box does not
// decide (Tsai-Hill's strengths follow the signs of the stresses).
struct Indices {
  std::array<const QuadraticIndex*, 4> index{};
  int count = 0;
  void add(const QuadraticIndex& q) { index[static_cast<std::size_t>(count++)] = &q; }
  const QuadraticIndex& operator[](int k) const { return *index[static_cast<std::size_t>(k)]; }
};

// The common argument; a criterion says which indices apply to the load
// line and to the check under temperature and moisture alone.
class QuadraticCeiling : public FaceCeiling {
 public:
  explicit QuadraticCeiling(double allowance) : allowance_(allowance), margin_(1e-3 * allowance) {}

  bool everyFace() const final { return false; }

  double ceiling(const FaceBox& face, double target) const final {
    if (!allFinite(face)) return kUnbounded;
    // The load may leave the face unstressed: it need never fail.
    const bool stressed = std::any_of(face.reference.begin(), face.reference.end(),
                                      [](const Interval& s) { return s.low > 0.0 || s.high < 0.0; });
    if (!stressed) return kUnbounded;
    const Indices line = lineIndices(face.reference);
    const bool targeted = target > 0.0 && target <= kLargestCeiling;
    // Just below the target, so that the partial half is ruled out.
    const double below = target * (1.0 - 1e-9);
    // A quick refusal, for most faces: at the centre of the box the face
    // neither fails under temperature and moisture nor by the target (the
    // least index over a box is at most the centre's).
    if (targeted && valueAt(line[0], face.hygro) < 1.0 &&
        valueAt(line[0], along(face, below)) < 1.0 + margin_)
      return kUnbounded;
    // The argument needs the face inside the envelope before any load; a
    // face outside it everywhere in the box fails under temperature and
    // moisture alone (factor 0).
    for (int k = 0; k < line.count; ++k) {
      if (!(largestOver(line[k], face.hygro) <= 1.0 - margin_))
        return failsUnderHygro(face.hygro) ? 0.0 : kUnbounded;
    }
    // The box of stresses first, cheap; the image of the strains, tighter,
    // for the faces that the box leaves open.
    const auto crossed = [&](double t) {
      const Box box = along(face, t);
      for (int k = 0; k < line.count; ++k) {
        if (leastOver(line[k], box) >= 1.0 + margin_) continue;
        if (!face.strains.known || !imageReaches(line[k], imageAt(face.strains, t), 1.0 + margin_))
          return false;
      }
      return true;
    };
    if (targeted) return crossed(below) ? below : kUnbounded;
    double low = 0.0, high = 1.0;
    while (!crossed(high)) {
      low = high;
      high *= 2.0;
      if (high > kLargestCeiling) return kUnbounded;
    }
    while (high - low > 1e-7 * high) {
      const double middle = 0.5 * (low + high);
      (crossed(middle) ? high : low) = middle;
    }
    return high;
  }

 protected:
  // The indices that the load line's quadratic may use, by the reference
  // stresses; those of the check under temperature and moisture, by the
  // hygrothermal stresses.
  [[nodiscard]] virtual Indices lineIndices(const Box& reference) const = 0;
  [[nodiscard]] virtual Indices hygroIndices(const Box& hygro) const = 0;

 private:
  // Whether the check in single precision finds an index of at least 1
  // for every stress of the box: the least exact index clears 1 by far
  // more than the rounding of its terms.
  bool failsUnderHygro(const Box& hygro) const {
    const Indices check = hygroIndices(hygro);
    for (int k = 0; k < check.count; ++k) {
      const QuadraticIndex& q = check[k];
      if (!(leastOver(q, hygro) >= 1.0 + allowance_ * (1.0 + termSizes(q, hygro)))) return false;
    }
    return check.count > 0;
  }

  double allowance_;
  double margin_;
};

// F1 s1 + F2 s2 + F11 s1^2 + F22 s2^2 + F66 s6^2 + 2 F12 s1 s2, with the
// coefficients as the analysis rounds them; one index everywhere.
class TsaiWuCeiling final : public QuadraticCeiling {
 public:
  TsaiWuCeiling(const TsaiWuCoefficients& f, double allowance) : QuadraticCeiling(allowance) {
    index_.a = f.f11, index_.b = f.f22, index_.c = f.f12, index_.d = f.f1, index_.e = f.f2, index_.f = f.f66;
    one_.add(index_);
  }
  TsaiWuCeiling(const TsaiWuCeiling&) = delete;
  TsaiWuCeiling& operator=(const TsaiWuCeiling&) = delete;
  [[nodiscard]] bool convex() const { return index_.convex(); }
  // The strains' image settles faces that the box of stresses leaves open.
  bool usesStrains() const override { return true; }

 private:
  Indices lineIndices(const Box&) const override { return one_; }
  Indices hygroIndices(const Box&) const override { return one_; }
  QuadraticIndex index_;
  Indices one_;
};

// sigma1^2/X^2 - sigma1 sigma2/X^2 + sigma2^2/Y^2 + tau12^2/S^2, with X and
// Y the tension or compression strengths by the signs of the reference
// stresses on the load line, of the hygrothermal stresses in the check (a
// zero stress takes the tension strength).
//
// The search does not fill the strains' image for it (usesStrains): on
// the bending panel of the README the faces it settled did not pay for
// the time it takes (55 s of CPU time for the fewest plies of
// Mxx=6000,Nyy=400 against 44 s without it).
class TsaiHillCeiling final : public QuadraticCeiling {
 public:
  TsaiHillCeiling(const StrengthTable& strengths, int material, double allowance)
      : QuadraticCeiling(allowance),
        x_{strengths(SIG11_PLUS, material), strengths(SIG11_MINUS, material)},
        y_{strengths(SIG22_PLUS, material), strengths(SIG22_MINUS, material)},
        shear_(strengths(SIG12, material)) {
    for (std::size_t i = 0; i < 2; ++i)
      for (std::size_t j = 0; j < 2; ++j) index_[i][j] = index(x_[i], y_[j]);
  }

  // Convex for every choice of strengths: 4 X^2 > Y^2.
  [[nodiscard]] bool convex() const {
    for (const auto& row : index_)
      for (const QuadraticIndex& q : row)
        if (!q.convex()) return false;
    return true;
  }

 private:
  Indices lineIndices(const Box& reference) const override { return bySigns(reference); }
  Indices hygroIndices(const Box& hygro) const override { return bySigns(hygro); }

  Indices bySigns(const Box& stresses) const {
    Indices indices;
    for (int i = 0; i < 2; ++i) {
      if (!takes(stresses[0], i)) continue;
      for (int j = 0; j < 2; ++j)
        if (takes(stresses[1], j))
          indices.add(index_[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)]);
    }
    return indices;
  }
  // Whether a stress in the interval may take the tension (0) or the
  // compression (1) strength.
  static bool takes(const Interval& stress, int which) {
    return which == 0 ? !(stress.high < 0.0) : stress.low < 0.0;
  }
  QuadraticIndex index(double x, double y) const {
    QuadraticIndex q;
    q.a = 1.0 / (x * x), q.b = 1.0 / (y * y), q.c = -0.5 / (x * x), q.f = 1.0 / (shear_ * shear_);
    return q;
  }

  std::array<double, 2> x_, y_;
  double shear_;
  std::array<std::array<QuadraticIndex, 2>, 2> index_;  // by X (tension, compression), then Y
};

bool positiveStrengths(const StrengthTable& strengths, int material) {
  for (int k = 1; k <= kStrengthCount; ++k)
    if (!(strengths(k, material) > 0.0f) || !std::isfinite(strengths(k, material))) return false;
  return true;
}

}  // namespace

std::unique_ptr<FaceCeiling> tsaiWuCeiling(const StrengthTable& strengths, int material, double allowance) {
  if (!positiveStrengths(strengths, material)) return nullptr;
  auto ceiling = std::make_unique<TsaiWuCeiling>(tsaiWuCoefficients(strengths, material), allowance);
  if (!ceiling->convex()) return nullptr;
  return ceiling;
}

std::unique_ptr<FaceCeiling> tsaiHillCeiling(const StrengthTable& strengths, int material, double allowance) {
  if (!positiveStrengths(strengths, material)) return nullptr;
  auto ceiling = std::make_unique<TsaiHillCeiling>(strengths, material, allowance);
  if (!ceiling->convex()) return nullptr;
  return ceiling;
}

}  // namespace plyfail::design
