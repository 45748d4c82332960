#include "criteria/HygrothermalCheck.h"

#include <array>
#include <cmath>

#include "criteria/ModeCriteria.h"
#include "criteria/StrengthCoefficients.h"
#include "model/Unreachable.h"

namespace plyfail {

namespace {

// The index functions are written without branches (a ratio that has not
// reached its strength, or lost to a larger one, is simply not selected), so
// that the loop over the plies of a face vectorises; each gives the value
// the step-by-step reading of its formula gives.

// A ratio that has reached its strength replaces the index when it is
// strictly greater (a NaN never does).
float take(float index, bool reached, float ratio) { return reached & (ratio > index) ? ratio : index; }

float maximumStressIndex(float sigma1, float sigma2, float tau12, float XT, float XC, float YT, float YC,
                         float S) {
  // The largest ratio that has reached its strength; compressive strengths
  // are magnitudes, so a compressive stress is compared with -XC, -YC.
  float index = 0.0f;
  index = take(index, sigma1 / XT >= 1.0f, sigma1 / XT);
  index = take(index, sigma1 <= -XC, std::fabs(sigma1 / XC));
  index = take(index, sigma2 / YT >= 1.0f, sigma2 / YT);
  index = take(index, sigma2 <= -YC, std::fabs(sigma2 / YC));
  index = take(index, std::fabs(tau12 / S) >= 1.0f, std::fabs(tau12 / S));
  return index;
}

float tsaiHillIndex(float sigma1, float sigma2, float tau12, const TsaiHillStrengths& strength) {
  const float X = strength.x;
  const float r1 = sigma1 / X;
  const float r2 = sigma2 / strength.y;
  const float r6 = tau12 / strength.shear;
  return r1 * r1 + r2 * r2 + r6 * r6 - sigma1 * sigma2 / (X * X);
}

float tsaiWuIndex(float sigma1, float sigma2, float tau12, float f1, float f2, float f11, float f22,
                  float f66, float f12) {
  return f1 * sigma1 + f2 * sigma2 + f11 * (sigma1 * sigma1) + f22 * (sigma2 * sigma2) +
         f66 * (tau12 * tau12) + 2.0f * f12 * sigma1 * sigma2;
}

// What a material's index needs: its five strengths (XT, XC, YT, YC, S) for
// maximum stress and Tsai-Hill, its six Tsai-Wu coefficients (F1, F2, F11,
// F22, F66, F12) for Tsai-Wu.
using MaterialTerms = std::array<float, 6>;

MaterialTerms strengthTerms(const StrengthTable& strengths, int m) {
  return {strengths(SIG11_PLUS, m),  strengths(SIG11_MINUS, m), strengths(SIG22_PLUS, m),
          strengths(SIG22_MINUS, m), strengths(SIG12, m),       0.0f};
}

MaterialTerms tsaiWuTerms(const StrengthTable& strengths, int m) {
  const TsaiWuCoefficients f = tsaiWuCoefficients(strengths, m);
  return {f.f1, f.f2, f.f11, f.f22, f.f66, f.f12};
}

template <int Criterion>
float criterionIndex(float sigma1, float sigma2, float tau12, const MaterialTerms& t) {
  if constexpr (Criterion == MAXIMUM_STRESS) {
    return maximumStressIndex(sigma1, sigma2, tau12, t[0], t[1], t[2], t[3], t[4]);
  } else if constexpr (Criterion == TSAI_HILL) {
    return tsaiHillIndex(sigma1, sigma2, tau12,
                         tsaiHillStrengths(t[0], t[1], t[2], t[3], t[4], sigma1, sigma2));
  } else {
    return tsaiWuIndex(sigma1, sigma2, tau12, t[0], t[1], t[2], t[3], t[4], t[5]);
  }
}

MaterialTerms materialTerms(int criterion, const StrengthTable& strengths, int m) {
  return criterion == TSAI_WU ? tsaiWuTerms(strengths, m) : strengthTerms(strengths, m);
}

// hygroIndex of both faces of every intact ply, 0.0 for the others. Each
// material's terms are found once per check rather than once per face (the
// same floats from the same expressions), then laid out by ply like the
// stresses, so that the faces' loops run through contiguous arrays.
template <int Criterion>
void computeIndices(AnalysisState& state) {
  const int n = state.plyCount;
  MaterialTerms byMaterial[kMaxMaterials];
  for (int m = 1; m <= kMaxMaterials; ++m) byMaterial[m - 1] = materialTerms(Criterion, state.strengths, m);
  float terms[6][kMaxPlies];
  for (int i = 0; i < n; ++i) {
    const MaterialTerms& t = byMaterial[state.plies.material(i + 1) - 1];
    for (int j = 0; j < 6; ++j) terms[j][i] = t[j];
  }
  for (int f = 1; f <= 2; ++f) {
    const float* __restrict sigma1 = &state.hygroStress(1, 1, f);
    const float* __restrict sigma2 = &state.hygroStress(2, 1, f);
    const float* __restrict tau12 = &state.hygroStress(3, 1, f);
    float* __restrict out = &state.hygroIndex(1, f);
#pragma GCC ivdep
    for (int i = 0; i < n; ++i) {
      const MaterialTerms t = {terms[0][i], terms[1][i], terms[2][i], terms[3][i], terms[4][i], terms[5][i]};
      const float value = criterionIndex<Criterion>(sigma1[i], sigma2[i], tau12[i], t);
      out[i] = value;
    }
    // Computing every ply and clearing the discounted ones afterwards is
    // quicker than skipping them inside the loop, which would keep it from
    // vectorising.
    for (int i = 0; i < n; ++i) {
      if (state.plies.failed(i + 1) != PlyState::Intact) out[i] = 0.0f;
    }
  }
}

// The criteria by mode: each ply's index face by face, as the report shows
// it; these are for the companions only and need not vectorise.
void computeModeIndices(AnalysisState& state) {
  ModeAllowables byMaterial[kMaxMaterials];
  for (int m = 1; m <= kMaxMaterials; ++m)
    byMaterial[m - 1] =
        modeAllowables(state.criterion, state.strengths, state.materials, state.puckSlopes, m);
  for (int i = 1; i <= state.plyCount; ++i) {
    for (int f = 1; f <= 2; ++f) {
      const ModeIndex index = modeIndex(byMaterial[state.plies.material(i) - 1], state.hygroStress(1, i, f),
                                        state.hygroStress(2, i, f), state.hygroStress(3, i, f));
      state.hygroIndex(i, f) =
          state.plies.failed(i) == PlyState::Intact ? static_cast<float>(index.index) : 0.0f;
    }
  }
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
    case MAXIMUM_STRAIN:
    case HASHIN:
    case PUCK:
      return kIndexTolerance;
  }
  unreachable("unknown failure criterion");
}

}  // namespace

float hygrothermalIndex(int criterion, float sigma1, float sigma2, float tau12,
                        const StrengthTable& strengths, int material) {
  const MaterialTerms t = materialTerms(criterion, strengths, material);
  switch (criterion) {
    case MAXIMUM_STRESS:
      return criterionIndex<MAXIMUM_STRESS>(sigma1, sigma2, tau12, t);
    case TSAI_HILL:
      return criterionIndex<TSAI_HILL>(sigma1, sigma2, tau12, t);
    case TSAI_WU:
      return criterionIndex<TSAI_WU>(sigma1, sigma2, tau12, t);
  }
  unreachable("unknown failure criterion");
}

void checkHygrothermalFailure(AnalysisState& state) {
  const int n = state.plyCount;
  PlyInts& failed = state.plies.failed;
  switch (state.criterion) {
    case MAXIMUM_STRESS:
      computeIndices<MAXIMUM_STRESS>(state);
      break;
    case TSAI_HILL:
      computeIndices<TSAI_HILL>(state);
      break;
    case TSAI_WU:
      computeIndices<TSAI_WU>(state);
      break;
    case MAXIMUM_STRAIN:
    case HASHIN:
    case PUCK:
      computeModeIndices(state);
      break;
    default:
      unreachable("unknown failure criterion");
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
