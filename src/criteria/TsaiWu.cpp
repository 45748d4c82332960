// Tsai-Wu criterion: the quadratic in the load factor at which
// hygro + load * reference reaches the Tsai-Wu envelope, solved per face.

#include <cmath>

#include "criteria/Criteria.h"
#include "criteria/FaceFailureLoad.h"
#include "criteria/FlagFailingPlies.h"
#include "criteria/StrengthCoefficients.h"

namespace plyfail {
namespace {

// Plies whose own load is within 5 % of the minimum, by magnitude, fail
// together.
constexpr float kTsaiWuBand = 0.05f;

}  // namespace

// Solves F1 sigma1 + F2 sigma2 + F11 sigma1^2 + F22 sigma2^2 + F66 tau12^2
// + 2 F12 sigma1 sigma2 = 1 for r along sigma = h + r s, as A r^2 + B r + C = 0,
// in double. Only the root (-B + sqrt(D)) / 2A is formed: with A > 0 it is
// the positive one whenever the hygrothermal stress alone lies inside the
// envelope. No candidate when D < 0 (the load line misses the envelope;
// silent by choice), or for a face that the load does not stress. The
// quadratic part of A is never negative (F12 is derived so), so A vanishes
// only when all three stresses do.
FaceFailureLoad tsaiWuFaceLoad(const TsaiWuCoefficients& coefficients, const PlyFaceStresses& stressMaterial,
                               const PlyFaceStresses& hygroStress, int ply, int face) {
  FaceFailureLoad result;
  const double f1 = coefficients.f1, f11 = coefficients.f11, f2 = coefficients.f2;
  const double f22 = coefficients.f22, f66 = coefficients.f66, f12 = coefficients.f12;
  const float reference1 = stressMaterial(1, ply, face);
  const float reference2 = stressMaterial(2, ply, face);
  const float reference6 = stressMaterial(3, ply, face);
  if (reference1 == 0.0f && reference2 == 0.0f && reference6 == 0.0f) return result;
  const double s1 = reference1;
  const double s2 = reference2;
  const double s6 = reference6;
  const double h1 = hygroStress(1, ply, face);
  const double h2 = hygroStress(2, ply, face);
  const double h6 = hygroStress(3, ply, face);

  const double a = f11 * (s1 * s1) + f22 * (s2 * s2) + f66 * (s6 * s6) + 2.0 * f12 * s1 * s2;
  const double b = f1 * s1 + f2 * s2 + 2.0 * f11 * s1 * h1 + 2.0 * f22 * s2 * h2 + 2.0 * f66 * s6 * h6 +
                   2.0 * f12 * (s1 * h2 + s2 * h1);
  const double c =
      f1 * h1 + f2 * h2 + f11 * (h1 * h1) + f22 * (h2 * h2) + f66 * (h6 * h6) + 2.0 * f12 * h1 * h2 - 1.0;
  const double d = b * b - 4.0 * a * c;
  if (d < 0.0) return result;
  // Negative only when the hygrothermal stress is already outside the
  // envelope and the load drives it further out; it then competes by
  // magnitude.
  result.outcome = FaceOutcome::Candidate;
  result.load = static_cast<float>((-b + std::sqrt(d)) / (2.0 * a));
  return result;
}

void TSAIWU(const int& plyCount, float& failureLoad, const StrengthTable& strengths,
            const PlyFaceStresses& stressMaterial, const PlyFaceStresses& hygroStress,
            const PlyInts& material, int& governingPly, PlyReals& plyFailureLoad, PlyInts& failed) {
  failureLoad = kNoFailure;
  // Cleared so that a call in which no candidate wins names no ply (and the
  // flagging pass then relies on the band alone).
  governingPly = 0;

  // Each material's coefficients once per call rather than once per ply:
  // the same floats from the same expressions.
  TsaiWuCoefficients byMaterial[kMaxMaterials];
  for (int m = 1; m <= kMaxMaterials; ++m) byMaterial[m - 1] = tsaiWuCoefficients(strengths, m);

  for (int ply = 1; ply <= plyCount; ++ply) {
    if (failed(ply) != PlyState::Intact) continue;  // keeps the load it failed at
    const TsaiWuCoefficients& coefficients = byMaterial[material(ply) - 1];
    plyFailureLoad(ply) = kNoFailure;
    for (int face = 1; face <= 2; ++face) {
      const FaceFailureLoad result = tsaiWuFaceLoad(coefficients, stressMaterial, hygroStress, ply, face);
      if (result.outcome != FaceOutcome::Candidate) continue;
      const float candidate = result.load;
      // Strict comparisons by magnitude: on a tie the lowest ply, face 1
      // first, governs. A NaN candidate never wins.
      if (std::fabs(candidate) < std::fabs(failureLoad)) {
        failureLoad = candidate;
        governingPly = ply;
      }
      if (std::fabs(candidate) < std::fabs(plyFailureLoad(ply))) plyFailureLoad(ply) = candidate;
    }
  }

  const float minimum = std::fabs(failureLoad);
  flagFailingPlies(plyCount, governingPly, plyFailureLoad, failed,
                   [minimum](float load) { return (std::fabs(load) - minimum) / minimum < kTsaiWuBand; });
}

}  // namespace plyfail
