#pragma once
// Does some intact ply already fail under the temperature and moisture
// changes alone? Sets hygroIndex, hygroFailure, hygroWorstPly and
// hygroWorstFace, and flags 1 on the failing plies.

#include "model/AnalysisState.h"

namespace plyfail {

// Failure index of one stress state: at least 1.0 means the ply has failed.
float hygrothermalIndex(int criterion, float sigma1, float sigma2, float tau12,
                        const StrengthTable& strengths, int material);

void checkHygrothermalFailure(AnalysisState& state);

}  // namespace plyfail
