#include "mechanics/PlyStiffness.h"

#include <cmath>

namespace plyfail {

namespace {

// The reduced stiffness of reducedStiffness(), stored as material m's
// matrix in `state`.
void storeReducedStiffness(float e1, float e2, float nu12, float g12, StiffnessByMaterial& q, int m,
                           int state) {
  const ReducedStiffness<float> r = reducedStiffness(e1, e2, nu12, g12);
  q(1, 1, m, state) = r.q11;
  q(1, 2, m, state) = r.q12;
  q(1, 3, m, state) = 0.0f;
  q(2, 2, m, state) = r.q22;
  q(2, 3, m, state) = 0.0f;
  q(3, 3, m, state) = r.q66;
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

  const ReducedStiffness<float> r{q(1, 1, m, state), q(1, 2, m, state), q(2, 2, m, state), q(3, 3, m, state)};

  // 0 and 90 degree plies are made exact, so that a cross-ply laminate has
  // no spurious shear coupling in its stiffness.
  if (theta == 0.0f) {
    c = 1.0f;
    s = 0.0f;
  } else if (theta == kRightAngle) {
    c = 0.0f;
    s = 1.0f;
  }

  const TransformedStiffness<float> t = transformedStiffness(r, c, s);
  qBar(1, 1, k) = t.q11;
  qBar(1, 2, k) = t.q12;
  qBar(1, 3, k) = t.q16;
  qBar(2, 2, k) = t.q22;
  qBar(2, 3, k) = t.q26;
  qBar(3, 3, k) = t.q66;
  qBar(2, 1, k) = t.q12;
  qBar(3, 1, k) = t.q16;
  qBar(3, 2, k) = t.q26;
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
