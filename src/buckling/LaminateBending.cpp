#include "buckling/LaminateBending.h"

#include <algorithm>
#include <cmath>

#include "mechanics/LaminateStiffness.h"
#include "mechanics/PlyStiffness.h"

namespace plyfail::buckling {

BendingStiffness bendingStiffness(const Matrix6& abd) {
  BendingStiffness d;
  d.D11 = abd(4, 4);
  d.D12 = abd(4, 5);
  d.D16 = abd(4, 6);
  d.D22 = abd(5, 5);
  d.D26 = abd(5, 6);
  d.D66 = abd(6, 6);
  // The plies' directions are single precision, whose cosine of 90 degrees
  // is not 0: a cross-ply stack gets D16 and D26 of about 1e-7 of its
  // stiffness. Couplings that small are that rounding, not a property of the
  // stack, and are taken as 0 so that such a stack is solved as the
  // specially orthotropic plate it is (exactly, with its mode's half-waves).
  const double scale = std::sqrt(d.D11 * d.D22);
  if (std::abs(d.D16) <= kRoundingCoupling * scale) d.D16 = 0.0;
  if (std::abs(d.D26) <= kRoundingCoupling * scale) d.D26 = 0.0;
  return d;
}

Matrix6 intactStiffness(const AnalysisState& input) {
  StiffnessByMaterial q;
  StiffnessByPly qBar;
  InterfaceCoordinates z;
  Matrix6 abd;
  PlyInts intact;
  for (int k = 1; k <= kMaxPlies; ++k) intact(k) = 0;
  const Material& m = input.materials;
  QUEW(m.E11, m.E22, m.NU12, m.G12, q, input.materialCount, input.reduction);
  QBAR(q, qBar, input.plies.angleRadians, input.plies.material, input.plyCount, intact);
  ABDMATR(input.plyCount, input.totalThickness, z, qBar, abd, m.thickness, input.plies.material);
  return abd;
}

BendingStiffness intactBendingStiffness(const AnalysisState& input) {
  return bendingStiffness(intactStiffness(input));
}

double relativeCoupling(const Matrix6& abd) {
  double largest = 0.0;
  for (int i = 1; i <= 3; ++i) {
    for (int j = 1; j <= 3; ++j) {
      const double scale = std::sqrt(static_cast<double>(abd(i, i)) * abd(j + 3, j + 3));
      if (scale > 0.0) largest = std::max(largest, std::abs(static_cast<double>(abd(i, j + 3))) / scale);
    }
  }
  return largest;
}

}  // namespace plyfail::buckling
