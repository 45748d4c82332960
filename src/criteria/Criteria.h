#pragma once
// Failure criteria: for every intact ply, the value of the growing resultant
// at which hygroStress + load x stressMaterial meets the criterion; the
// smallest over all plies goes to failureLoad (1.0e20 when none), and every
// intact ply that fails at (nearly) that value is flagged 1. The governing
// ply is always among the flagged plies, so every call with an intact ply
// flags at least one.

#include "model/AnalysisState.h"

namespace plyfail {

inline constexpr float kNoFailure = 1.0e20f;

void MAXSTRS(const int& plyCount, float& failureLoad, const StrengthTable& strengths,
             const PlyFaceStresses& stressMaterial, const PlyFaceStresses& hygroStress,
             int& governingComponent, const PlyInts& material, int& governingPly, PlyReals& plyFailureLoad,
             PlyInts& failed);

// Returns false, changing no flag, when both roots of a face are negative:
// the run cannot go on and the caller ends it with "SOLUTION CANNOT BE
// FOUND". A face whose smaller usable root exceeds 1.0e10 offers no
// candidate.
[[nodiscard]] bool TSAIHLL(const int& plyCount, float& failureLoad, const StrengthTable& strengths,
                           const PlyFaceStresses& stressMaterial, const PlyFaceStresses& hygroStress,
                           const PlyInts& material, int& governingPly, PlyReals& plyFailureLoad,
                           PlyInts& failed);

void TSAIWU(const int& plyCount, float& failureLoad, const StrengthTable& strengths,
            const PlyFaceStresses& stressMaterial, const PlyFaceStresses& hygroStress,
            const PlyInts& material, int& governingPly, PlyReals& plyFailureLoad, PlyInts& failed);

}  // namespace plyfail
