#pragma once
// A few plies whose stresses are set directly, and one adapter per criterion
// so that the behaviour the three share can be tested once for all of them.

#include "criteria/Criteria.h"

namespace plyfail::testing {

struct CriterionCase {
  int plyCount = 1;
  StrengthTable strengths;
  PlyFaceStresses reference;
  PlyFaceStresses hygro;
  PlyInts material;
  PlyInts failed;
  PlyReals plyFailureLoad;
  // Outputs start at values that no routine writes, so a missing write shows.
  float failureLoad = -1.0f;
  int governingPly = -1;
  int governingComponent = -1;

  CriterionCase() {
    material.fill(1);
    plyFailureLoad.fill(-1.0f);
  }

  void setStrengths(int m, float xt, float xc, float yt, float yc, float shear) {
    strengths(SIG11_PLUS, m) = xt;
    strengths(SIG11_MINUS, m) = xc;
    strengths(SIG22_PLUS, m) = yt;
    strengths(SIG22_MINUS, m) = yc;
    strengths(SIG12, m) = shear;
  }
  void setReferenceFace(int ply, int face, float s1, float s2, float s6) {
    reference(1, ply, face) = s1;
    reference(2, ply, face) = s2;
    reference(3, ply, face) = s6;
  }
  void setHygroFace(int ply, int face, float h1, float h2, float h6) {
    hygro(1, ply, face) = h1;
    hygro(2, ply, face) = h2;
    hygro(3, ply, face) = h6;
  }
  // The same stresses at both faces of the ply.
  void setReference(int ply, float s1, float s2, float s6) {
    for (int face = 1; face <= 2; ++face) setReferenceFace(ply, face, s1, s2, s6);
  }
  void setHygro(int ply, float h1, float h2, float h6) {
    for (int face = 1; face <= 2; ++face) setHygroFace(ply, face, h1, h2, h6);
  }
};

// A stack loaded along the fibres only. The transverse and shear strengths
// are so large, and the transverse and shear reference stresses so small
// (1.0e-20, so that no face is entirely unstressed), that every criterion reduces
// to sigma1 alone: failure at sigma1 = XT or sigma1 = -XC. With
// sigma1 = h1 + load * s1 all three then give the same load,
// (XT - h1) / s1 for s1 > 0 and (XC + h1) / |s1| for s1 < 0, as long as h1
// lies between -XC and XT. Powers of two keep the Tsai-Wu coefficients exact.
inline constexpr float kFibreXt = 2048.0f;
inline constexpr float kFibreXc = 1024.0f;

inline CriterionCase fibreOnlyCase(int plyCount) {
  CriterionCase c;
  c.plyCount = plyCount;
  c.setStrengths(1, kFibreXt, kFibreXc, 1.0e30f, 1.0e30f, 1.0e30f);
  for (int ply = 1; ply <= plyCount; ++ply) c.setReference(ply, 1.0f, 1.0e-20f, 1.0e-20f);
  return c;
}
inline void setFibreStress(CriterionCase& c, int ply, float s1, float h1) {
  c.setReference(ply, s1, 1.0e-20f, 1.0e-20f);
  c.setHygro(ply, h1, 0.0f, 0.0f);
}

struct MaximumStress {
  static constexpr float band = 0.01f;
  static bool run(CriterionCase& c) {
    MAXSTRS(c.plyCount, c.failureLoad, c.strengths, c.reference, c.hygro, c.governingComponent, c.material,
            c.governingPly, c.plyFailureLoad, c.failed);
    return true;
  }
};

struct TsaiHill {
  static constexpr float band = 0.01f;
  static bool run(CriterionCase& c) {
    return TSAIHLL(c.plyCount, c.failureLoad, c.strengths, c.reference, c.hygro, c.material, c.governingPly,
                   c.plyFailureLoad, c.failed);
  }
};

struct TsaiWu {
  static constexpr float band = 0.05f;
  static bool run(CriterionCase& c) {
    TSAIWU(c.plyCount, c.failureLoad, c.strengths, c.reference, c.hygro, c.material, c.governingPly,
           c.plyFailureLoad, c.failed);
    return true;
  }
};

}  // namespace plyfail::testing
