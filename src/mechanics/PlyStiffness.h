#pragma once
// Reduced stiffness of each material (intact and degraded) and the
// transformed stiffness of each ply in laminate axes.

#include "model/AnalysisState.h"

namespace plyfail {

// The plane-stress reduced stiffness of an orthotropic lamina in its own
// axes, in the precision of its arguments: single for the analysis, double
// for the design's bounds. The minor Poisson ratio is derived from the
// moduli given, so that nu21 / E2 = nu12 / E1 holds for a degraded lamina
// too.
//
// A zero fibre modulus (a fibre retention factor of 0, or a material typed
// with E11 = 0) would divide by zero. As the fibre modulus tends to zero,
// with positive transverse modulus and Poisson ratio, d grows without bound
// in size and Q11, Q12, Q22 all vanish while the shear term is untouched;
// that limit is what a ply without fibre stiffness carries, so it is given
// instead of an infinity or a NaN that would poison the whole laminate.
template <class Real>
struct ReducedStiffness {
  Real q11 = 0, q12 = 0, q22 = 0, q66 = 0;
};
template <class Real>
[[nodiscard]] ReducedStiffness<Real> reducedStiffness(Real e1, Real e2, Real nu12, Real g12) {
  ReducedStiffness<Real> q;
  q.q66 = g12;
  if (e1 != Real(0)) {
    const Real nu21 = (e2 * nu12) / e1;
    const Real d = Real(1) - nu21 * nu12;
    q.q11 = e1 / d;
    q.q12 = e2 * nu12 / d;
    q.q22 = e2 / d;
  }
  return q;
}

// The transformed reduced stiffness in laminate axes (x, y, xy) of a ply
// whose fibres lie at the angle of cosine c and sine s from x. The same
// formulas in both precisions, each in the order of operations its results
// have always had: the analysis forms c^3, c^4, s^3, s^4 first; the
// design's sums, in double, multiply the powers of c and s in turn (an
// order of equally coupled stacks that the design lists rests on the last
// bits of these).
template <class Real>
struct TransformedStiffness {
  Real q11, q12, q16, q22, q26, q66;
};
[[nodiscard]] inline TransformedStiffness<float> transformedStiffness(const ReducedStiffness<float>& q,
                                                                      float c, float s) {
  const float c2 = c * c;
  const float c3 = c * c2;
  const float c4 = (c * c) * (c * c);
  const float s2 = s * s;
  const float s3 = s * s2;
  const float s4 = (s * s) * (s * s);
  const float q11 = q.q11, q12 = q.q12, q22 = q.q22, q66 = q.q66;
  TransformedStiffness<float> t;
  t.q11 = q11 * c4 + 2.0f * (q12 + 2.0f * q66) * c2 * s2 + q22 * s4;
  t.q12 = (q11 + q22 - 4.0f * q66) * c2 * s2 + q12 * (c4 + s4);
  t.q16 = (q11 - q12 - 2.0f * q66) * c3 * s + (q12 - q22 + 2.0f * q66) * c * s3;
  t.q22 = q11 * s4 + 2.0f * (q12 + 2.0f * q66) * c2 * s2 + q22 * c4;
  t.q26 = (q11 - q12 - 2.0f * q66) * c * s3 + (q12 - q22 + 2.0f * q66) * c3 * s;
  t.q66 = (q11 + q22 - 2.0f * q12 - 2.0f * q66) * c2 * s2 + q66 * (c4 + s4);
  return t;
}
[[nodiscard]] inline TransformedStiffness<double> transformedStiffness(const ReducedStiffness<double>& q,
                                                                       double c, double s) {
  const double c2 = c * c, s2 = s * s;
  const double q11 = q.q11, q12 = q.q12, q22 = q.q22, q66 = q.q66;
  TransformedStiffness<double> t;
  t.q11 = q11 * c2 * c2 + 2.0 * (q12 + 2.0 * q66) * c2 * s2 + q22 * s2 * s2;
  t.q12 = (q11 + q22 - 4.0 * q66) * c2 * s2 + q12 * (c2 * c2 + s2 * s2);
  t.q16 = (q11 - q12 - 2.0 * q66) * c2 * c * s + (q12 - q22 + 2.0 * q66) * c * s2 * s;
  t.q22 = q11 * s2 * s2 + 2.0 * (q12 + 2.0 * q66) * c2 * s2 + q22 * c2 * c2;
  t.q26 = (q11 - q12 - 2.0 * q66) * c * s2 * s + (q12 - q22 + 2.0 * q66) * c2 * c * s;
  t.q66 = (q11 + q22 - 2.0 * q12 - 2.0 * q66) * c2 * s2 + q66 * (c2 * c2 + s2 * s2);
  return t;
}

// q(:, :, m, 1) intact and q(:, :, m, 2) degraded by the factors
// (fibre, matrix, shear) of `reduction`, for materials 1 to materialCount;
// q(:, :, m, 3) with E11 intact and the matrix and shear factors alone.
void QUEW(const MaterialReals& E11, const MaterialReals& E22, const MaterialReals& NU12,
          const MaterialReals& G12, StiffnessByMaterial& q, const int& materialCount,
          const ReductionFactors& reduction);

// qBar(:, :, k) for plies 1 to plyCount; a ply whose failed flag is not 0
// uses its material's degraded state.
void QBAR(const StiffnessByMaterial& q, StiffnessByPly& qBar, const PlyReals& angleRadians,
          const PlyInts& material, const int& plyCount, const PlyInts& failed);

// qBar(:, :, ply) alone, with the plies' cosines and sines given
// (plyDirections), for the steps of a failure analysis, where a ply's
// stiffness changes only when it fails. The values are those QBAR above
// gives.
void QBAR(const int& ply, const StiffnessByMaterial& q, StiffnessByPly& qBar, const PlyReals& angleRadians,
          const PlyReals& cosines, const PlyReals& sines, const PlyInts& material, const PlyInts& failed);
// The same in a StiffnessState given.
void QBAR(const int& ply, const int& state, const StiffnessByMaterial& q, StiffnessByPly& qBar,
          const PlyReals& angleRadians, const PlyReals& cosines, const PlyReals& sines,
          const PlyInts& material);

}  // namespace plyfail
