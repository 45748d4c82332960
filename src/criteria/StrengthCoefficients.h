#pragma once
// The strength terms of the quadratic criteria, shared by the failure-load
// solvers and by the failure index of the hygrothermal check, so that both
// judge a stress state by the same envelope, rounded the same way.

#include <cmath>

#include "model/AnalysisState.h"

namespace plyfail {

// Tsai-Wu strength coefficients of one material, rounded to float as they
// are used. The interaction term is derived, never entered: -sqrt(F11 F22)/2
// keeps the quadratic part of the envelope non-negative.
struct TsaiWuCoefficients {
  float f1, f11, f2, f22, f66, f12;
};

inline TsaiWuCoefficients tsaiWuCoefficients(const StrengthTable& strengths, int material) {
  const float xt = strengths(SIG11_PLUS, material);
  const float xc = strengths(SIG11_MINUS, material);
  const float yt = strengths(SIG22_PLUS, material);
  const float yc = strengths(SIG22_MINUS, material);
  const float shear = strengths(SIG12, material);
  TsaiWuCoefficients f{};
  f.f1 = 1.0f / xt - 1.0f / xc;
  f.f11 = 1.0f / (xt * xc);
  f.f2 = 1.0f / yt - 1.0f / yc;
  f.f22 = 1.0f / (yt * yc);
  f.f66 = (1.0f / shear) * (1.0f / shear);
  f.f12 = -std::sqrt(f.f11 * f.f22) / 2.0f;
  return f;
}

// Tsai-Hill takes the tension or the compression strength by the sign of
// each normal stress; a zero stress counts as tension.
struct TsaiHillStrengths {
  float x, y, shear;
};

inline TsaiHillStrengths tsaiHillStrengths(float xt, float xc, float yt, float yc, float shear, float sigma1,
                                           float sigma2) {
  return {sigma1 < 0.0f ? xc : xt, sigma2 < 0.0f ? yc : yt, shear};
}

inline TsaiHillStrengths tsaiHillStrengths(const StrengthTable& strengths, int material, float sigma1,
                                           float sigma2) {
  return tsaiHillStrengths(strengths(SIG11_PLUS, material), strengths(SIG11_MINUS, material),
                           strengths(SIG22_PLUS, material), strengths(SIG22_MINUS, material),
                           strengths(SIG12, material), sigma1, sigma2);
}

}  // namespace plyfail
