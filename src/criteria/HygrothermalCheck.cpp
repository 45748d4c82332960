#include "criteria/HygrothermalCheck.h"

#include <cmath>

#include "criteria/StrengthCoefficients.h"
#include "model/Unreachable.h"

namespace plyfail {

namespace {

float maximumStressIndex(float sigma1, float sigma2, float tau12, float XT, float XC, float YT, float YC,
                         float S) {
  // The largest ratio that has reached its strength; compressive strengths
  // are magnitudes, so a compressive stress is compared with -XC, -YC.
  float index = 0.0f;
  const auto take = [&index](float ratio) {
    if (ratio > index) index = ratio;
  };
  if (sigma1 / XT >= 1.0f) take(sigma1 / XT);
  if (sigma1 <= -XC) take(std::fabs(sigma1 / XC));
  if (sigma2 / YT >= 1.0f) take(sigma2 / YT);
  if (sigma2 <= -YC) take(std::fabs(sigma2 / YC));
  if (std::fabs(tau12 / S) >= 1.0f) take(std::fabs(tau12 / S));
  return index;
}

float tsaiHillIndex(float sigma1, float sigma2, float tau12, const TsaiHillStrengths& strength) {
  const float X = strength.x;
  const float r1 = sigma1 / X;
  const float r2 = sigma2 / strength.y;
  const float r6 = tau12 / strength.shear;
  return r1 * r1 + r2 * r2 + r6 * r6 - sigma1 * sigma2 / (X * X);
}

float tsaiWuIndex(float sigma1, float sigma2, float tau12, const TsaiWuCoefficients& f) {
  return f.f1 * sigma1 + f.f2 * sigma2 + f.f11 * (sigma1 * sigma1) + f.f22 * (sigma2 * sigma2) +
         f.f66 * (tau12 * tau12) + 2.0f * f.f12 * sigma1 * sigma2;
}

// Indices closer than this to the worst one count as equal, so that plies
// in the same stress state (the two copies of a ply in a symmetric stack)
// fail together. The quadratic Tsai-Wu index gets the tighter tolerance.
constexpr float kIndexTolerance = 1.0e-4f;
constexpr float kTsaiWuIndexTolerance = 1.0e-5f;

float indexTolerance(int criterion) {
  switch (criterion) {
    case MAXIMUM_STRESS:
    case TSAI_HILL:
      return kIndexTolerance;
    case TSAI_WU:
      return kTsaiWuIndexTolerance;
  }
  unreachable("unknown failure criterion");
}

}  // namespace

float hygrothermalIndex(int criterion, float sigma1, float sigma2, float tau12,
                        const StrengthTable& strengths, int material) {
  switch (criterion) {
    case MAXIMUM_STRESS:
      return maximumStressIndex(sigma1, sigma2, tau12, strengths(SIG11_PLUS, material),
                                strengths(SIG11_MINUS, material), strengths(SIG22_PLUS, material),
                                strengths(SIG22_MINUS, material), strengths(SIG12, material));
    case TSAI_HILL:
      return tsaiHillIndex(sigma1, sigma2, tau12, tsaiHillStrengths(strengths, material, sigma1, sigma2));
    case TSAI_WU:
      return tsaiWuIndex(sigma1, sigma2, tau12, tsaiWuCoefficients(strengths, material));
  }
  unreachable("unknown failure criterion");
}

void checkHygrothermalFailure(AnalysisState& state) {
  const int n = state.plyCount;
  PlyInts& failed = state.plies.failed;
  for (int i = 1; i <= n; ++i) {
    for (int f = 1; f <= 2; ++f) {
      state.hygroIndex(i, f) =
          failed(i) != 0
              ? 0.0f
              : hygrothermalIndex(state.criterion, state.hygroStress(1, i, f), state.hygroStress(2, i, f),
                                  state.hygroStress(3, i, f), state.strengths, state.plies.material(i));
    }
  }

  state.hygroFailure = 0;
  float worst = 0.0f;
  for (int i = 1; i <= n; ++i) {
    for (int f = 1; f <= 2; ++f) {
      if (state.hygroIndex(i, f) >= 1.0f) {
        state.hygroFailure = 1;
        if (state.hygroIndex(i, f) > worst) {
          worst = state.hygroIndex(i, f);
          state.hygroWorstPly = i;
          state.hygroWorstFace = f;
        }
      }
    }
  }
  if (state.hygroFailure == 0) return;

  // Plies whose index matches the worst one fail with it (the two copies of
  // a ply in a symmetric stack, for example).
  const float tolerance = indexTolerance(state.criterion);
  const float worstIndex = state.hygroIndex(state.hygroWorstPly, state.hygroWorstFace);
  for (int i = 1; i <= n; ++i) {
    if (failed(i) != PlyState::Intact) continue;
    for (int f = 1; f <= 2; ++f) {
      if (std::fabs(state.hygroIndex(i, f) - worstIndex) < tolerance) failed(i) = PlyState::FailedThisStep;
    }
  }
  // An infinite worst index never matches itself within a tolerance; the
  // worst ply fails all the same, so that every step reports a ply.
  failed(state.hygroWorstPly) = PlyState::FailedThisStep;
}

}  // namespace plyfail
