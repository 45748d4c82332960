// Tsai-Hill criterion: the quadratic in the load factor at which
// hygro + load * reference reaches the Tsai-Hill envelope, solved per face.

#include <cmath>

#include "criteria/Criteria.h"
#include "criteria/FaceFailureLoad.h"
#include "criteria/FlagFailingPlies.h"
#include "criteria/StrengthCoefficients.h"

namespace plyfail {
namespace {

// A negative root lies behind the load direction; this stand-in keeps it from
// being taken as the smaller root.
constexpr float kNegativeRootStandIn = 1.0e11f;

// A larger root is no failure load: it comes from stresses of rounding size
// (a face at the mid-plane under bending), and the face offers no candidate.
constexpr float kLargestUsableLoad = 1.0e10f;

constexpr float kTsaiHillBand = 0.01f;

}  // namespace

// Solves sigma1^2/X^2 - sigma1 sigma2/X^2 + sigma2^2/Y^2 + tau12^2/S^2 = 1 for
// r along sigma = h + r s, as A r^2 + B r + C = 0. The coefficients and roots
// are carried in double, the roots then rounded to float before they are
// examined.
FaceFailureLoad tsaiHillFaceLoad(const StrengthTable& strengths, int m, const PlyFaceStresses& stressMaterial,
                                 const PlyFaceStresses& hygroStress, int ply, int face) {
  FaceFailureLoad result;
  const float reference1 = stressMaterial(1, ply, face);
  const float reference2 = stressMaterial(2, ply, face);
  const float reference6 = stressMaterial(3, ply, face);
  // A face that the load does not stress never fails. With real strengths A
  // vanishes only then, so every other face has a proper quadratic.
  if (reference1 == 0.0f && reference2 == 0.0f && reference6 == 0.0f) return result;
  const TsaiHillStrengths strength = tsaiHillStrengths(strengths, m, reference1, reference2);
  const double x = strength.x;
  const double y = strength.y;
  const double shear = strength.shear;
  const double s1 = reference1;
  const double s2 = reference2;
  const double s6 = reference6;
  const double h1 = hygroStress(1, ply, face);
  const double h2 = hygroStress(2, ply, face);
  const double h6 = hygroStress(3, ply, face);

  const double a = (s1 * s1 - s1 * s2) / (x * x) + s2 * s2 / (y * y) + s6 * s6 / (shear * shear);
  const double b = (2.0 * s1 * h1 - s1 * h2 - s2 * h1) / (x * x) + 2.0 * s2 * h2 / (y * y) +
                   2.0 * s6 * h6 / (shear * shear);
  const double c = (h1 * h1 - h1 * h2) / (x * x) + h2 * h2 / (y * y) + h6 * h6 / (shear * shear) - 1.0;
  const double d = b * b - 4.0 * a * c;
  // No real root: the load line misses the envelope. Silent by choice; the
  // face simply offers no candidate.
  if (d < 0.0) return result;

  float r1 = static_cast<float>((-b + std::sqrt(d)) / (2.0 * a));
  float r2 = static_cast<float>((-b - std::sqrt(d)) / (2.0 * a));
  if (r1 < 0.0f && r2 < 0.0f) {
    result.outcome = FaceOutcome::GiveUp;
    return result;
  }
  if (r1 < 0.0f) r1 = kNegativeRootStandIn;
  if (r2 < 0.0f) r2 = kNegativeRootStandIn;
  result.load = r1 <= r2 ? r1 : r2;
  // A NaN candidate (from NaN stresses) passes this test and then never wins
  // a strict comparison, so it is simply no candidate.
  result.outcome = result.load > kLargestUsableLoad ? FaceOutcome::NoCandidate : FaceOutcome::Candidate;
  return result;
}

bool TSAIHLL(const int& plyCount, float& failureLoad, const StrengthTable& strengths,
             const PlyFaceStresses& stressMaterial, const PlyFaceStresses& hygroStress,
             const PlyInts& material, int& governingPly, PlyReals& plyFailureLoad, PlyInts& failed) {
  failureLoad = kNoFailure;
  // Cleared so that a call in which no candidate wins names no ply (and the
  // flagging pass then relies on the band alone).
  governingPly = 0;

  for (int ply = 1; ply <= plyCount; ++ply) {
    if (failed(ply) != PlyState::Intact) continue;  // keeps the load it failed at
    const int m = material(ply);
    plyFailureLoad(ply) = kNoFailure;
    for (int face = 1; face <= 2; ++face) {
      const FaceFailureLoad result = tsaiHillFaceLoad(strengths, m, stressMaterial, hygroStress, ply, face);
      // Giving up at the first such face, before any flag is touched: the
      // caller ends the run.
      if (result.outcome == FaceOutcome::GiveUp) return false;
      if (result.outcome == FaceOutcome::NoCandidate) continue;
      const float candidate = result.load;
      // Strict comparisons: on a tie the lowest ply, face 1 first, governs.
      if (candidate < failureLoad) {
        failureLoad = candidate;
        governingPly = ply;
      }
      if (candidate < plyFailureLoad(ply)) plyFailureLoad(ply) = candidate;
    }
  }

  const float minimum = failureLoad;
  flagFailingPlies(plyCount, governingPly, plyFailureLoad, failed,
                   [minimum](float load) { return std::fabs((load - minimum) / minimum) < kTsaiHillBand; });
  return true;
}

}  // namespace plyfail
