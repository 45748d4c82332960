#include "mechanics/PlyStiffness.h"

#include <cmath>

namespace plyfail {

namespace {

// Plane-stress reduced stiffness of an orthotropic lamina in its own axes.
// The minor Poisson ratio is derived from the moduli actually in use, so the
// reciprocal relation nu21 / E2 = nu12 / E1 holds for a degraded lamina too.
//
// A zero fibre modulus (a fibre retention factor of 0, or a material typed
// with E11 = 0) would divide by zero. As the fibre modulus tends to zero,
// with positive transverse modulus and Poisson ratio, d grows without bound
// in size and Q11, Q12, Q22 all vanish while the shear term is untouched;
// that limit is what a ply without fibre stiffness carries, so it is stored
// instead of an infinity or a NaN that would poison the whole laminate.
void storeReducedStiffness(float e1, float e2, float nu12, float g12, StiffnessByMaterial& q, int m,
                           int state) {
  float q11 = 0.0f;
  float q12 = 0.0f;
  float q22 = 0.0f;
  if (e1 != 0.0f) {
    const float nu21 = (e2 * nu12) / e1;
    const float d = 1.0f - nu21 * nu12;
    q11 = e1 / d;
    q12 = e2 * nu12 / d;
    q22 = e2 / d;
  }
  q(1, 1, m, state) = q11;
  q(1, 2, m, state) = q12;
  q(1, 3, m, state) = 0.0f;
  q(2, 2, m, state) = q22;
  q(2, 3, m, state) = 0.0f;
  q(3, 3, m, state) = g12;
  q(2, 1, m, state) = q(1, 2, m, state);
  q(3, 1, m, state) = q(1, 3, m, state);
  q(3, 2, m, state) = q(2, 3, m, state);
}

}  // namespace

void QUEW(const MaterialReals& E11, const MaterialReals& E22, const MaterialReals& NU12,
          const MaterialReals& G12, StiffnessByMaterial& q, const int& materialCount,
          const ReductionFactors& reduction) {
  for (int m = 1; m <= materialCount; ++m) {
    storeReducedStiffness(E11(m), E22(m), NU12(m), G12(m), q, m, StiffnessState::Intact);
  }
  // A discounted ply keeps the same Poisson ratio; only the three moduli
  // are scaled by the retention factors.
  const float fibre = reduction(1);
  const float matrix = reduction(2);
  const float shear = reduction(3);
  for (int m = 1; m <= materialCount; ++m) {
    storeReducedStiffness(fibre * E11(m), matrix * E22(m), NU12(m), shear * G12(m), q, m,
                          StiffnessState::Degraded);
    storeReducedStiffness(E11(m), matrix * E22(m), NU12(m), shear * G12(m), q, m,
                          StiffnessState::MatrixDegraded);
  }
}

namespace {

// qBar(:, :, k) from the reduced stiffness of material m in `state`.
void transformPly(const StiffnessByMaterial& q, StiffnessByPly& qBar, int k, int m, int state, float theta,
                  float c, float s) {
  // The single-precision value nearest pi/2, which is what a typed 90 degree
  // angle becomes; its float cosine is about -4.4e-8, not 0.
  constexpr float kRightAngle = 1.5707964f;

  const float q11 = q(1, 1, m, state);
  const float q12 = q(1, 2, m, state);
  const float q22 = q(2, 2, m, state);
  const float q66 = q(3, 3, m, state);

  // 0 and 90 degree plies are made exact, so that a cross-ply laminate has
  // no spurious shear coupling in its stiffness.
  if (theta == 0.0f) {
    c = 1.0f;
    s = 0.0f;
  } else if (theta == kRightAngle) {
    c = 0.0f;
    s = 1.0f;
  }

  const float c2 = c * c;
  const float c3 = c * c2;
  const float c4 = (c * c) * (c * c);
  const float s2 = s * s;
  const float s3 = s * s2;
  const float s4 = (s * s) * (s * s);

  const float qb11 = q11 * c4 + 2.0f * (q12 + 2.0f * q66) * c2 * s2 + q22 * s4;
  const float qb12 = (q11 + q22 - 4.0f * q66) * c2 * s2 + q12 * (c4 + s4);
  const float qb13 = (q11 - q12 - 2.0f * q66) * c3 * s + (q12 - q22 + 2.0f * q66) * c * s3;
  const float qb22 = q11 * s4 + 2.0f * (q12 + 2.0f * q66) * c2 * s2 + q22 * c4;
  const float qb23 = (q11 - q12 - 2.0f * q66) * c * s3 + (q12 - q22 + 2.0f * q66) * c3 * s;
  const float qb33 = (q11 + q22 - 2.0f * q12 - 2.0f * q66) * c2 * s2 + q66 * (c4 + s4);

  qBar(1, 1, k) = qb11;
  qBar(1, 2, k) = qb12;
  qBar(1, 3, k) = qb13;
  qBar(2, 2, k) = qb22;
  qBar(2, 3, k) = qb23;
  qBar(3, 3, k) = qb33;
  qBar(2, 1, k) = qb12;
  qBar(3, 1, k) = qb13;
  qBar(3, 2, k) = qb23;
}

}  // namespace

void QBAR(const StiffnessByMaterial& q, StiffnessByPly& qBar, const PlyReals& angleRadians,
          const PlyInts& material, const int& plyCount, const PlyInts& failed) {
  for (int k = 1; k <= plyCount; ++k) {
    const float theta = angleRadians(k);
    transformPly(q, qBar, k, material(k), stiffnessStateOf(failed(k)), theta, std::cos(theta),
                 std::sin(theta));
  }
}

void QBAR(const int& ply, const StiffnessByMaterial& q, StiffnessByPly& qBar, const PlyReals& angleRadians,
          const PlyReals& cosines, const PlyReals& sines, const PlyInts& material, const PlyInts& failed) {
  QBAR(ply, stiffnessStateOf(failed(ply)), q, qBar, angleRadians, cosines, sines, material);
}

void QBAR(const int& ply, const int& state, const StiffnessByMaterial& q, StiffnessByPly& qBar,
          const PlyReals& angleRadians, const PlyReals& cosines, const PlyReals& sines,
          const PlyInts& material) {
  const int k = ply;
  transformPly(q, qBar, k, material(k), state, angleRadians(k), cosines(k), sines(k));
}

}  // namespace plyfail
