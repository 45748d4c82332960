#pragma once
// The index of a quadratic criterion, Tsai-Wu or Tsai-Hill, as a function of
// the stresses at a face, and its least and largest values over a box of
// stresses, found exactly (the bounds' inner loop: kept inline).

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "bounds/FaceCeiling.h"

namespace plyfail::design {

inline constexpr double kUnboundedCeiling = std::numeric_limits<double>::infinity();

// a x^2 + b y^2 + 2 c x y + d x + e y + f z^2 of the stresses (x, y, z) =
// (sigma1, sigma2, tau12).
struct QuadraticIndex {
  double a = 0.0, b = 0.0, c = 0.0, d = 0.0, e = 0.0, f = 0.0;

  [[nodiscard]] bool convex() const { return a > 0.0 && b > 0.0 && a * b > c * c && f >= 0.0; }
  [[nodiscard]] double plane(double x, double y) const {
    return a * x * x + b * y * y + 2.0 * c * x * y + d * x + e * y;
  }
};

using IntervalBox = std::array<Interval, 3>;

inline double leastSquare(const Interval& z) {
  if (z.low <= 0.0 && z.high >= 0.0) return 0.0;
  return std::min(z.low * z.low, z.high * z.high);
}

inline double largestSquare(const Interval& z) { return std::max(z.low * z.low, z.high * z.high); }

inline double largestMagnitude(const Interval& z) { return std::max(std::fabs(z.low), std::fabs(z.high)); }

// The least value of a convex index over a box: at the plane part's
// stationary point when the box holds it, otherwise on an edge of the
// rectangle, at the edge's own stationary point clamped to the edge.
inline double leastOver(const QuadraticIndex& q, const IntervalBox& box) {
  const Interval& x = box[0];
  const Interval& y = box[1];
  const double determinant = 2.0 * (q.a * q.b - q.c * q.c);
  const double x0 = (q.c * q.e - q.b * q.d) / determinant;
  const double y0 = (q.c * q.d - q.a * q.e) / determinant;
  double plane = kUnboundedCeiling;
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
inline double valueAt(const QuadraticIndex& q, const IntervalBox& box) {
  const double x = 0.5 * (box[0].low + box[0].high), y = 0.5 * (box[1].low + box[1].high);
  const double z = 0.5 * (box[2].low + box[2].high);
  return q.plane(x, y) + q.f * z * z;
}

// The largest value of a convex index over a box: at a corner.
inline double largestOver(const QuadraticIndex& q, const IntervalBox& box) {
  double plane = -kUnboundedCeiling;
  for (const double x : {box[0].low, box[0].high})
    for (const double y : {box[1].low, box[1].high}) plane = std::max(plane, q.plane(x, y));
  return plane + q.f * largestSquare(box[2]);
}

// The largest sum of the sizes of the index's terms over a box: the scale
// of the single-precision rounding of the index.
inline double termSizes(const QuadraticIndex& q, const IntervalBox& box) {
  const double x = largestMagnitude(box[0]), y = largestMagnitude(box[1]);
  return std::fabs(q.a) * x * x + std::fabs(q.b) * y * y + 2.0 * std::fabs(q.c) * x * y + std::fabs(q.d) * x +
         std::fabs(q.e) * y + q.f * largestSquare(box[2]);
}

// The stresses h + t s of the face at load factor t >= 0.
inline IntervalBox along(const FaceBox& face, double t) {
  IntervalBox box;
  for (std::size_t i = 0; i < 3; ++i)
    box[i] = {face.hygro[i].low + t * face.reference[i].low, face.hygro[i].high + t * face.reference[i].high};
  return box;
}

}  // namespace plyfail::design
