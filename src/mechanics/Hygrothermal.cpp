#include "mechanics/Hygrothermal.h"

#include <cmath>

namespace plyfail {

void EXPANS(const MaterialReals& alongFibres, const MaterialReals& acrossFibres, const PlyReals& angleRadians,
            PlyVectors& transformed, const PlyInts& material, const int& plyCount) {
  for (int k = 1; k <= plyCount; ++k) {
    const int m = material(k);
    const float a1 = alongFibres(m);
    const float a2 = acrossFibres(m);
    // Sine and cosine as computed, with no exact values at 0 or 90 degrees:
    // a 90 degree ply keeps a tiny shear expansion term here.
    const float c = std::cos(angleRadians(k));
    const float s = std::sin(angleRadians(k));
    transformed(1, k) = c * c * a1 + s * s * a2;
    transformed(2, k) = s * s * a1 + c * c * a2;
    // Engineering shear: twice the tensor component.
    transformed(3, k) = 2.0f * c * s * (a1 - a2);
  }
}

void THERMAL(const int& plyCount, const float& change, const StiffnessByPly& qBar,
             const PlyVectors& transformed, const InterfaceCoordinates& z, Vector6& resultants) {
  // The resultants that would hold every ply at zero strain against its free
  // expansion: N = d sum QB e (z1 - z0), M = d/2 sum QB e (z1^2 - z0^2).
  // The halving is applied term by term; the printed results depend on the
  // rounding of exactly this order of sums. The sums run in registers, from
  // 0.0 and in the same order, and are stored once at the end.
  const float d = change;
  float sum[6] = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
  for (int k = 1; k <= plyCount; ++k) {
    const float z0 = z(k);
    const float z1 = z(k + 1);
    for (int i = 1; i <= 3; ++i) {
      for (int j = 1; j <= 3; ++j) {
        sum[i - 1] += d * qBar(i, j, k) * transformed(j, k) * (z1 - z0);
        sum[i + 2] += d * qBar(i, j, k) * transformed(j, k) * (z1 * z1 - z0 * z0) / 2.0f;
      }
    }
  }
  for (int i = 1; i <= 6; ++i) resultants(i) = sum[i - 1];
}

void RESTNTS(Vector6& deformationThenLoad, const Vector6& thermalResultants,
             const Vector6& moistureResultants, const Matrix6& abd, Vector6& deformation) {
  for (int i = 1; i <= 6; ++i) {
    deformation(i) = deformationThenLoad(i);
    deformationThenLoad(i) = 0.0f;
  }
  // The inverse of the strain solution: the hygrothermal resultants were
  // added to the applied load there, so they are taken off here.
  for (int i = 1; i <= 6; ++i) {
    for (int j = 1; j <= 6; ++j) {
      deformationThenLoad(i) += abd(i, j) * deformation(j);
    }
    deformationThenLoad(i) = deformationThenLoad(i) - (thermalResultants(i) + moistureResultants(i));
  }
}

}  // namespace plyfail
