#include "mechanics/Hygrothermal.h"

#include <cmath>

namespace plyfail {

namespace {

void transformExpansion(float a1, float a2, float c, float s, PlyVectors& transformed, int k) {
  transformed(1, k) = c * c * a1 + s * s * a2;
  transformed(2, k) = s * s * a1 + c * c * a2;
  // Engineering shear: twice the tensor component.
  transformed(3, k) = 2.0f * c * s * (a1 - a2);
}

}  // namespace

void EXPANS(const MaterialReals& alongFibres, const MaterialReals& acrossFibres, const PlyReals& angleRadians,
            PlyVectors& transformed, const PlyInts& material, const int& plyCount) {
  for (int k = 1; k <= plyCount; ++k) {
    const int m = material(k);
    // Sine and cosine as computed, with no exact values at 0 or 90 degrees:
    // a 90 degree ply keeps a tiny shear expansion term here.
    transformExpansion(alongFibres(m), acrossFibres(m), std::cos(angleRadians(k)), std::sin(angleRadians(k)),
                       transformed, k);
  }
}

void EXPANS(const MaterialReals& alongFibres, const MaterialReals& acrossFibres, const PlyReals& cosines,
            const PlyReals& sines, PlyVectors& transformed, const PlyInts& material, const int& plyCount) {
  for (int k = 1; k <= plyCount; ++k) {
    const int m = material(k);
    transformExpansion(alongFibres(m), acrossFibres(m), cosines(k), sines(k), transformed, k);
  }
}

void resultantTerms(const int& ply, const float& change, const StiffnessByPly& qBar,
                    const PlyVectors& transformed, const InterfaceCoordinates& z, PlyResultantTerms& terms) {
  // N = d sum QB e (z1 - z0), M = d/2 sum QB e (z1^2 - z0^2), the halving
  // applied term by term.
  const int k = ply;
  const float d = change;
  const float z0 = z(k);
  const float z1 = z(k + 1);
  for (int i = 1; i <= 3; ++i) {
    for (int j = 1; j <= 3; ++j) {
      terms(i, j, k) = d * qBar(i, j, k) * transformed(j, k) * (z1 - z0);
      terms(i + 3, j, k) = d * qBar(i, j, k) * transformed(j, k) * (z1 * z1 - z0 * z0) / 2.0f;
    }
  }
}

namespace {

// The resultants that would hold every ply at zero strain against its free
// expansion, for one effect or for both at once. The printed results depend
// on the rounding of exactly this order of sums: each runs from 0.0, ply by
// ply, and within a ply over the three coefficients in order. Each sum is a
// chain of dependent additions, so the time goes by the chain's length, not
// the number of sums; the sums run side by side in registers (those of two
// effects together) and are stored once at the end.
template <int Effects>
void sumResultantTerms(int plyCount, const PlyResultantTerms* const (&terms)[Effects],
                       Vector6* const (&resultants)[Effects]) {
  float sum[Effects][6] = {};
  for (int k = 1; k <= plyCount; ++k) {
    for (int j = 1; j <= 3; ++j) {
      for (int e = 0; e < Effects; ++e) {
        for (int r = 1; r <= 6; ++r) sum[e][r - 1] += (*terms[e])(r, j, k);
      }
    }
  }
  for (int e = 0; e < Effects; ++e) {
    for (int r = 1; r <= 6; ++r) (*resultants[e])(r) = sum[e][r - 1];
  }
}

}  // namespace

void THERMAL(const int& plyCount, const PlyResultantTerms& terms, Vector6& resultants) {
  sumResultantTerms<1>(plyCount, {&terms}, {&resultants});
}

void THERMAL(const int& plyCount, const PlyResultantTerms& thermalTerms,
             const PlyResultantTerms& moistureTerms, Vector6& thermalResultants,
             Vector6& moistureResultants) {
  sumResultantTerms<2>(plyCount, {&thermalTerms, &moistureTerms}, {&thermalResultants, &moistureResultants});
}

void THERMAL(const int& plyCount, const float& change, const StiffnessByPly& qBar,
             const PlyVectors& transformed, const InterfaceCoordinates& z, Vector6& resultants) {
  PlyResultantTerms terms;
  for (int k = 1; k <= plyCount; ++k) resultantTerms(k, change, qBar, transformed, z, terms);
  THERMAL(plyCount, terms, resultants);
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
