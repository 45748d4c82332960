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

// Returns false, changing no flag, when a face has no usable root (both
// roots negative, or the smaller usable one above 1.0e10): the run cannot go
// on and the caller ends it with "SOLUTION CANNOT BE FOUND".
[[nodiscard]] bool TSAIHLL(const int& plyCount, float& failureLoad, const StrengthTable& strengths,
                           const PlyFaceStresses& stressMaterial, const PlyFaceStresses& hygroStress,
                           const PlyInts& material, int& governingPly, PlyReals& plyFailureLoad,
                           PlyInts& failed);

void TSAIWU(const int& plyCount, float& failureLoad, const StrengthTable& strengths,
            const PlyFaceStresses& stressMaterial, const PlyFaceStresses& hygroStress,
            const PlyInts& material, int& governingPly, PlyReals& plyFailureLoad, PlyInts& failed);

}  // namespace plyfail
