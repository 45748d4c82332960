#pragma once
// Vectors and matrices of three components in double precision, for the
// bounds' exact lamination theory: products, magnitudes and the inverse.

#include <array>
#include <cmath>

namespace plyfail::design {

using V3 = std::array<double, 3>;
using M3 = std::array<V3, 3>;

inline V3 times(const M3& m, const V3& v) {
  V3 r{};
  for (int i = 0; i < 3; ++i) r[i] = m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2];
  return r;
}

inline M3 times(const M3& a, const M3& b) {
  M3 r{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r[i][j] = a[i][0] * b[0][j] + a[i][1] * b[1][j] + a[i][2] * b[2][j];
  return r;
}

inline V3 absolute(const V3& v) { return {std::fabs(v[0]), std::fabs(v[1]), std::fabs(v[2])}; }

// The inverse by cofactors; false when the matrix is singular or the result
// is not finite.
inline bool invert(const M3& m, M3& inverse) {
  const double c00 = m[1][1] * m[2][2] - m[1][2] * m[2][1];
  const double c01 = m[1][2] * m[2][0] - m[1][0] * m[2][2];
  const double c02 = m[1][0] * m[2][1] - m[1][1] * m[2][0];
  const double det = m[0][0] * c00 + m[0][1] * c01 + m[0][2] * c02;
  if (!(det != 0.0) || !std::isfinite(det)) return false;
  inverse = {{{c00 / det, (m[0][2] * m[2][1] - m[0][1] * m[2][2]) / det,
               (m[0][1] * m[1][2] - m[0][2] * m[1][1]) / det},
              {c01 / det, (m[0][0] * m[2][2] - m[0][2] * m[2][0]) / det,
               (m[0][2] * m[1][0] - m[0][0] * m[1][2]) / det},
              {c02 / det, (m[0][1] * m[2][0] - m[0][0] * m[2][1]) / det,
               (m[0][0] * m[1][1] - m[0][1] * m[1][0]) / det}}};
  for (const V3& row : inverse)
    for (const double x : row)
      if (!std::isfinite(x)) return false;
  return true;
}

}  // namespace plyfail::design
