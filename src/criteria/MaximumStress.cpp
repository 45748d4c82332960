// Maximum stress criterion: each stress component on its own against its
// strength, the hygrothermal part fixed and the reference part scaled.

#include <cmath>

#include "criteria/Criteria.h"
#include "criteria/FaceFailureLoad.h"
#include "criteria/FlagFailingPlies.h"

namespace plyfail {
namespace {

// Plies whose own load is within 1 % of the minimum fail together (the two
// mirror plies of a symmetric stack, for instance).
constexpr float kMaximumStressBand = 0.01f;

// Strength numbers of sigma1, sigma2 and tau12; shear has one strength for
// either sign.
constexpr int kTensionStrength[] = {SIG11_PLUS, SIG22_PLUS, SIG12};
constexpr int kCompressionStrength[] = {SIG11_MINUS, SIG22_MINUS, SIG12};

// Load at which hygro + load * reference reaches the tension strength (for a
// tensile reference stress) or the compression strength (for a compressive
// one). Returned as float: every candidate is rounded before it is compared.
// Not called for a zero reference stress.
float componentFailureLoad(float reference, float hygro, float tension, float compression) {
  if (reference > 0.0f) return (tension - hygro) / reference;
  // A NaN reference stress also lands here; its NaN load never wins a strict
  // comparison.
  return std::fabs((compression + hygro) / reference);
}

}  // namespace

// The smallest component load of the face, sigma1, sigma2, tau12 in turn;
// strict comparisons keep the first on a tie.
FaceFailureLoad maximumStressFaceLoad(const StrengthTable& strengths, int m,
                                      const PlyFaceStresses& stressMaterial,
                                      const PlyFaceStresses& hygroStress, int ply, int face) {
  FaceFailureLoad result;
  result.load = kNoFailure;
  for (int component = 1; component <= 3; ++component) {
    const float reference = stressMaterial(component, ply, face);
    // A component that the load does not stress never reaches its
    // strength, whatever the units: it offers no candidate.
    if (reference == 0.0f) continue;
    const float load = componentFailureLoad(reference, hygroStress(component, ply, face),
                                            strengths(kTensionStrength[component - 1], m),
                                            strengths(kCompressionStrength[component - 1], m));
    if (load < result.load) {
      result.outcome = FaceOutcome::Candidate;
      result.load = load;
      result.component = component;
    }
  }
  return result;
}

void MAXSTRS(const int& plyCount, float& failureLoad, const StrengthTable& strengths,
             const PlyFaceStresses& stressMaterial, const PlyFaceStresses& hygroStress,
             int& governingComponent, const PlyInts& material, int& governingPly, PlyReals& plyFailureLoad,
             PlyInts& failed) {
  failureLoad = kNoFailure;
  // Cleared so that a call in which no candidate wins names no ply (and the
  // flagging pass then relies on the band alone).
  governingPly = 0;
  governingComponent = 0;

  for (int ply = 1; ply <= plyCount; ++ply) {
    if (failed(ply) != PlyState::Intact) continue;  // keeps the load it failed at
    const int m = material(ply);
    plyFailureLoad(ply) = kNoFailure;
    for (int face = 1; face <= 2; ++face) {
      const FaceFailureLoad result =
          maximumStressFaceLoad(strengths, m, stressMaterial, hygroStress, ply, face);
      if (result.outcome != FaceOutcome::Candidate) continue;
      // Strict comparisons: on a tie the first candidate met (lowest ply,
      // face 1, then sigma1, sigma2, tau12) keeps the minimum.
      if (result.load < plyFailureLoad(ply)) plyFailureLoad(ply) = result.load;
      if (result.load < failureLoad) {
        failureLoad = result.load;
        governingComponent = result.component;
        governingPly = ply;
      }
    }
  }

  const float minimum = failureLoad;
  flagFailingPlies(plyCount, governingPly, plyFailureLoad, failed, [minimum](float load) {
    return std::fabs((load - minimum) / minimum) < kMaximumStressBand;
  });
}

}  // namespace plyfail
