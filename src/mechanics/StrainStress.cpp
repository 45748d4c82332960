#include "mechanics/StrainStress.h"

#include "mechanics/PlyDirections.h"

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
  for (int i = 1; i <= 3; ++i) {
    const float strain = midplane(i);
    const float curvature = midplane(i + 3);
    const float* __restrict zk = &z(1);
    float* __restrict out = &interfaceStrains(i, 1);
    for (int k = 0; k <= plyCount; ++k) out[k] = zk[k] * curvature + strain;
  }
}

void STRESS(const int& plyCount, const float& deltaT, const float& deltaM, const PlyVectors& alphaBar,
            const PlyVectors& betaBar, const StiffnessByPly& qBar, const InterfaceStrains& interfaceStrains,
            PlyFaceStresses& stressLaminate) {
  // Copies: the stores below could otherwise alias the two changes.
  const float dT = deltaT;
  const float dM = deltaM;
  const int n = plyCount;
  // Only the mechanical strain, total minus the ply's own free thermal and
  // moisture strain, is stressed. Face 1 sits on the ply's lower interface
  // k, face 2 on its upper interface k + 1. Each sum runs from 0.0 over the
  // three strains in order, as it would in an array, and gives the same
  // floats; the plies of a face are independent, so the loop over them runs
  // through contiguous arrays (the ply index is the fastest in storage) and
  // vectorises.
  const float* __restrict a1 = &alphaBar(1, 1);
  const float* __restrict a2 = &alphaBar(2, 1);
  const float* __restrict a3 = &alphaBar(3, 1);
  const float* __restrict b1 = &betaBar(1, 1);
  const float* __restrict b2 = &betaBar(2, 1);
  const float* __restrict b3 = &betaBar(3, 1);
  const float* __restrict q11 = &qBar(1, 1, 1);
  const float* __restrict q12 = &qBar(1, 2, 1);
  const float* __restrict q13 = &qBar(1, 3, 1);
  const float* __restrict q21 = &qBar(2, 1, 1);
  const float* __restrict q22 = &qBar(2, 2, 1);
  const float* __restrict q23 = &qBar(2, 3, 1);
  const float* __restrict q31 = &qBar(3, 1, 1);
  const float* __restrict q32 = &qBar(3, 2, 1);
  const float* __restrict q33 = &qBar(3, 3, 1);
  for (int face = 1; face <= 2; ++face) {
    // Interface k + face - 1 of ply k.
    const float* __restrict e1 = &interfaceStrains(1, face);
    const float* __restrict e2 = &interfaceStrains(2, face);
    const float* __restrict e3 = &interfaceStrains(3, face);
    float* __restrict sx = &stressLaminate(1, 1, face);
    float* __restrict sy = &stressLaminate(2, 1, face);
    float* __restrict txy = &stressLaminate(3, 1, face);
#pragma GCC ivdep
    for (int k = 0; k < n; ++k) {
      const float m1 = (e1[k] - dT * a1[k]) - dM * b1[k];
      const float m2 = (e2[k] - dT * a2[k]) - dM * b2[k];
      const float m3 = (e3[k] - dT * a3[k]) - dM * b3[k];
      float x = 0.0f;
      x += q11[k] * m1;
      x += q12[k] * m2;
      x += q13[k] * m3;
      float y = 0.0f;
      y += q21[k] * m1;
      y += q22[k] * m2;
      y += q23[k] * m3;
      float xy = 0.0f;
      xy += q31[k] * m1;
      xy += q32[k] * m2;
      xy += q33[k] * m3;
      sx[k] = x;
      sy[k] = y;
      txy[k] = xy;
    }
  }
}

void ROTATE(const int& plyCount, const PlyReals& cosines, const PlyReals& sines,
            const PlyFaceStresses& stressLaminate, PlyFaceStresses& stressMaterial) {
  const float* __restrict cosine = &cosines(1);
  const float* __restrict sine = &sines(1);
  for (int face = 1; face <= 2; ++face) {
    const float* __restrict sigmaX = &stressLaminate(1, 1, face);
    const float* __restrict sigmaY = &stressLaminate(2, 1, face);
    const float* __restrict tauXY = &stressLaminate(3, 1, face);
    float* __restrict sigma1 = &stressMaterial(1, 1, face);
    float* __restrict sigma2 = &stressMaterial(2, 1, face);
    float* __restrict tau12 = &stressMaterial(3, 1, face);
#pragma GCC ivdep
    for (int k = 0; k < plyCount; ++k) {
      const float c = cosine[k];
      const float s = sine[k];
      const float c2 = c * c;
      const float s2 = s * s;
      const float sx = sigmaX[k];
      const float sy = sigmaY[k];
      const float txy = tauXY[k];
      sigma1[k] = c2 * sx + s2 * sy + 2.0f * s * c * txy;
      sigma2[k] = s2 * sx + c2 * sy - 2.0f * s * c * txy;
      tau12[k] = s * c * (sy - sx) + (c2 - s2) * txy;
    }
  }
}

void ROTATE(const int& plyCount, const PlyReals& angleRadians, const PlyFaceStresses& stressLaminate,
            PlyFaceStresses& stressMaterial) {
  // Sine and cosine as computed: a 90 degree ply keeps terms of relative
  // size about 1e-7 from the float cosine of pi/2.
  PlyReals cosines;
  PlyReals sines;
  plyDirections(angleRadians, plyCount, cosines, sines);
  ROTATE(plyCount, cosines, sines, stressLaminate, stressMaterial);
}

}  // namespace plyfail
