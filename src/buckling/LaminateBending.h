#pragma once
// The bending stiffness D of a laminate, as plate buckling takes it.

#include "buckling/PlateBuckling.h"
#include "model/AnalysisState.h"

namespace plyfail::buckling {

// The D block of a laminate stiffness [A B; B D], in double precision,
// with D16 and D26 of at most kRoundingCoupling sqrt(D11 D22) taken as 0.
inline constexpr double kRoundingCoupling = 1.0e-5;
[[nodiscard]] BendingStiffness bendingStiffness(const Matrix6& abd);

// [A B; B D] of the intact laminate of `input` (materials, plies, thickness
// set), computed by the laminate mechanics as the analysis's first step
// does; and its D.
[[nodiscard]] Matrix6 intactStiffness(const AnalysisState& input);
[[nodiscard]] BendingStiffness intactBendingStiffness(const AnalysisState& input);

// The coupling B relative to the stiffness: the largest |Bij| over
// sqrt(Aii Djj). Rounding leaves about 1e-7 for a symmetric stack; plate
// buckling assumes B = 0.
[[nodiscard]] double relativeCoupling(const Matrix6& abd);

}  // namespace plyfail::buckling
