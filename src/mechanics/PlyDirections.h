#pragma once
// The cosine and sine of each ply's fibre angle, which the stiffness, the
// expansion coefficients and the stress rotation all need. They depend on
// the angles alone, so a failure analysis computes them once and every step
// reuses them.

#include "model/AnalysisState.h"

namespace plyfail {

// cosines(k) = cos(angleRadians(k)), sines(k) = sin(angleRadians(k)) for
// plies 1 to plyCount, in single precision, with no exact values at 0 or 90
// degrees (QBAR makes those exact itself).
void plyDirections(const PlyReals& angleRadians, const int& plyCount, PlyReals& cosines, PlyReals& sines);

}  // namespace plyfail
