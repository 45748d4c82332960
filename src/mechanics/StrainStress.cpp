#include "mechanics/StrainStress.h"

#include <cmath>

namespace plyfail {

void MIDSTRN(const Vector6& load, const Vector6& thermalResultants, const Vector6& moistureResultants,
             const Matrix6& abdInverse, Vector6& midplane) {
  for (int i = 1; i <= 6; ++i) midplane(i) = 0.0f;
  // The hygrothermal resultants act as extra applied resultants.
  for (int i = 1; i <= 6; ++i) {
    for (int j = 1; j <= 6; ++j) {
      midplane(i) += (load(j) + thermalResultants(j) + moistureResultants(j)) * abdInverse(i, j);
    }
  }
}

void STRAIN(const int& plyCount, const Vector6& midplane, const InterfaceCoordinates& z,
            InterfaceStrains& interfaceStrains) {
  // Kirchhoff plate: strains vary linearly through the thickness.
  for (int k = 1; k <= plyCount + 1; ++k) {
    for (int i = 1; i <= 3; ++i) {
      interfaceStrains(i, k) = z(k) * midplane(i + 3) + midplane(i);
    }
  }
}

void STRESS(const int& plyCount, const float& deltaT, const float& deltaM, const PlyVectors& alphaBar,
            const PlyVectors& betaBar, const StiffnessByPly& qBar, const InterfaceStrains& interfaceStrains,
            PlyFaceStresses& stressLaminate) {
  constexpr int kLower = 1;
  constexpr int kUpper = 2;
  // Copies: the stores below could otherwise alias the two changes, which
  // the compiler would then load again for every term.
  const float dT = deltaT;
  const float dM = deltaM;
  // Only the mechanical strain, total minus the ply's own free thermal and
  // moisture strain, is stressed. Face 1 sits on the ply's lower interface
  // k, face 2 on its upper interface k + 1. The mechanical strains do not
  // depend on the row, so each is computed once per ply and face; the sums
  // then run in registers from 0.0 over j in order, as they would in the
  // array, and give the same floats.
  for (int k = 1; k <= plyCount; ++k) {
    float lowerStrain[3];
    float upperStrain[3];
    for (int j = 1; j <= 3; ++j) {
      lowerStrain[j - 1] = (interfaceStrains(j, k) - dT * alphaBar(j, k)) - dM * betaBar(j, k);
      upperStrain[j - 1] = (interfaceStrains(j, k + 1) - dT * alphaBar(j, k)) - dM * betaBar(j, k);
    }
    for (int i = 1; i <= 3; ++i) {
      float lower = 0.0f;
      float upper = 0.0f;
      for (int j = 1; j <= 3; ++j) {
        lower += qBar(i, j, k) * lowerStrain[j - 1];
        upper += qBar(i, j, k) * upperStrain[j - 1];
      }
      stressLaminate(i, k, kLower) = lower;
      stressLaminate(i, k, kUpper) = upper;
    }
  }
}

namespace {

void rotatePly(float c, float s, const PlyFaceStresses& stressLaminate, PlyFaceStresses& stressMaterial,
               int k) {
  const float c2 = c * c;
  const float s2 = s * s;
  for (int face = 1; face <= 2; ++face) {
    const float sx = stressLaminate(1, k, face);
    const float sy = stressLaminate(2, k, face);
    const float txy = stressLaminate(3, k, face);
    stressMaterial(1, k, face) = c2 * sx + s2 * sy + 2.0f * s * c * txy;
    stressMaterial(2, k, face) = s2 * sx + c2 * sy - 2.0f * s * c * txy;
    stressMaterial(3, k, face) = s * c * (sy - sx) + (c2 - s2) * txy;
  }
}

}  // namespace

void ROTATE(const int& plyCount, const PlyReals& angleRadians, const PlyFaceStresses& stressLaminate,
            PlyFaceStresses& stressMaterial) {
  for (int k = 1; k <= plyCount; ++k) {
    // Sine and cosine as computed: a 90 degree ply keeps terms of relative
    // size about 1e-7 from the float cosine of pi/2.
    rotatePly(std::cos(angleRadians(k)), std::sin(angleRadians(k)), stressLaminate, stressMaterial, k);
  }
}

void ROTATE(const int& plyCount, const PlyReals& cosines, const PlyReals& sines,
            const PlyFaceStresses& stressLaminate, PlyFaceStresses& stressMaterial) {
  for (int k = 1; k <= plyCount; ++k) rotatePly(cosines(k), sines(k), stressLaminate, stressMaterial, k);
}

}  // namespace plyfail
