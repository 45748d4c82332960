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
  for (int k = 1; k <= plyCount; ++k) {
    for (int i = 1; i <= 3; ++i) {
      stressLaminate(i, k, kLower) = 0.0f;
      stressLaminate(i, k, kUpper) = 0.0f;
    }
  }
  // Only the mechanical strain, total minus the ply's own free thermal and
  // moisture strain, is stressed. Face 1 sits on the ply's lower interface
  // k, face 2 on its upper interface k + 1.
  for (int k = 1; k <= plyCount; ++k) {
    for (int i = 1; i <= 3; ++i) {
      for (int j = 1; j <= 3; ++j) {
        stressLaminate(i, k, kLower) +=
            qBar(i, j, k) * ((interfaceStrains(j, k) - deltaT * alphaBar(j, k)) - deltaM * betaBar(j, k));
        stressLaminate(i, k, kUpper) +=
            qBar(i, j, k) * ((interfaceStrains(j, k + 1) - deltaT * alphaBar(j, k)) - deltaM * betaBar(j, k));
      }
    }
  }
}

void ROTATE(const int& plyCount, const PlyReals& angleRadians, const PlyFaceStresses& stressLaminate,
            PlyFaceStresses& stressMaterial) {
  for (int k = 1; k <= plyCount; ++k) {
    // Sine and cosine as computed: a 90 degree ply keeps terms of relative
    // size about 1e-7 from the float cosine of pi/2.
    const float c = std::cos(angleRadians(k));
    const float s = std::sin(angleRadians(k));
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
}

}  // namespace plyfail
