/*
 * Decides which plies fail under temperature and moisture changes alone. Each face of each ply
 * still intact gets an index from the chosen criterion, with 1 or more meaning failure; the worst
 * face is then found, and its ply is flagged together with those that match it. Results go back
 * through the state: the indices, hygroFailure, the worst ply and face, and the failed flags. The
 * stresses in hygroStress must be up to date before the call.
 */
#include "driver/HygrothermalCheck.h"

#include <cmath>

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
  // Ratios below 1 are not recorded, so a stress at half its strength gives 0, not 0.5.
  if (sigma1 / XT >= 1.0f) take(sigma1 / XT);
  if (sigma1 <= -XC) take(std::fabs(sigma1 / XC));
  if (sigma2 / YT >= 1.0f) take(sigma2 / YT);
  if (sigma2 <= -YC) take(std::fabs(sigma2 / YC));
  if (std::fabs(tau12 / S) >= 1.0f) take(std::fabs(tau12 / S));
  return index;
}

float tsaiHillIndex(float sigma1, float sigma2, float tau12, float XT, float XC, float YT, float YC,
                    float S) {
  // The sign of each stress picks the tensile or compressive strength. The index is quadratic:
  // sigma1 alone at half of X gives 0.25.
  const float X = sigma1 >= 0.0f ? XT : XC;
  const float Y = sigma2 >= 0.0f ? YT : YC;
  const float r1 = sigma1 / X;
  const float r2 = sigma2 / Y;
  const float r6 = tau12 / S;
  return r1 * r1 + r2 * r2 + r6 * r6 - sigma1 * sigma2 / (X * X);
}

float tsaiWuIndex(float sigma1, float sigma2, float tau12, float XT, float XC, float YT, float YC, float S) {
  // The linear terms let tension and compression differ and vanish when both strengths are equal.
  // For sigma1 = XT alone the index is (1 - XT/XC) + XT/XC = 1, and sigma1 = -XC gives 1 as well.
  const float F1 = 1.0f / XT - 1.0f / XC;
  const float F2 = 1.0f / YT - 1.0f / YC;
  const float F11 = 1.0f / (XT * XC);
  const float F22 = 1.0f / (YT * YC);
  const float F66 = (1.0f / S) * (1.0f / S);
  const float F12 = -std::sqrt(F11 * F22) / 2.0f;
  return F1 * sigma1 + F2 * sigma2 + F11 * (sigma1 * sigma1) + F22 * (sigma2 * sigma2) +
         F66 * (tau12 * tau12) + 2.0f * F12 * sigma1 * sigma2;
}

}  // namespace

float hygrothermalIndex(int criterion, float sigma1, float sigma2, float tau12,
                        const StrengthTable& strengths, int material) {
  const float XT = strengths(SIG11_PLUS, material);
  const float XC = strengths(SIG11_MINUS, material);
  const float YT = strengths(SIG22_PLUS, material);
  const float YC = strengths(SIG22_MINUS, material);
  const float S = strengths(SIG12, material);
  switch (criterion) {
    case MAXIMUM_STRESS:
      return maximumStressIndex(sigma1, sigma2, tau12, XT, XC, YT, YC, S);
    case TSAI_HILL:
      return tsaiHillIndex(sigma1, sigma2, tau12, XT, XC, YT, YC, S);
    // Any criterion other than the two above is rated by Tsai-Wu.
    default:
      return tsaiWuIndex(sigma1, sigma2, tau12, XT, XC, YT, YC, S);
  }
}

void checkHygrothermalFailure(AnalysisState& state) {
  const int n = state.plyCount;
  PlyInts& failed = state.plies.failed;
  for (int i = 1; i <= n; ++i) {
    for (int f = 1; f <= 2; ++f) {
      // A ply that has already failed gets 0, which keeps it below the threshold in the search for
      // the worst face.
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
        // The strict comparison keeps the first of equal indices, so ties go to the lowest ply and
        // its face 1.
        if (state.hygroIndex(i, f) > worst) {
          worst = state.hygroIndex(i, f);
          state.hygroWorstPly = i;
          state.hygroWorstFace = f;
        }
      }
    }
  }
  // The worst ply and face are set only when something failed; otherwise they may hold values from
  // an earlier call.
  if (state.hygroFailure == 0) return;

  // Plies whose index matches the worst one fail with it (the two copies of
  // a ply in a symmetric stack, for example).
  const float tolerance =
      state.criterion == MAXIMUM_STRESS || state.criterion == TSAI_HILL ? 1.0e-4f : 1.0e-5f;
  const float worstIndex = state.hygroIndex(state.hygroWorstPly, state.hygroWorstFace);
  for (int i = 1; i <= n; ++i) {
    if (failed(i) != 0) continue;
    for (int f = 1; f <= 2; ++f) {
      // A ply past 1 but clearly below the worst stays intact for now: with indices 1.6 and 1.3
      // only the first fails, and the other is rated again at the next call. The tolerance is
      // absolute, so under maximum stress 1.25005 fails along with 1.2501.
      if (std::fabs(state.hygroIndex(i, f) - worstIndex) < tolerance) failed(i) = 1;
    }
  }
  // An infinite worst index never matches itself within a tolerance; the
  // worst ply fails all the same, so that every step reports a ply.
  failed(state.hygroWorstPly) = 1;
}

}  // namespace plyfail
