#pragma once
// Plate buckling in the search: the one series every stack of a problem is
// given, so that a stack's buckling factor is one function of its D matrix
// (monotone in it: the bound on partial halves rests on that), and the
// margin of a case, strength and buckling together.

#include "buckling/PlateBuckling.h"
#include "design/Problem.h"
#include "design/Result.h"

namespace plyfail::design {

struct Series {
  int x = 0, y = 0;
};

// 8 terms along the shorter side, as many more along the longer as the
// plate is longer: enough, for the panels of ordinary proportions, to come
// within about 1 % of the converged factor (an upper bound of it, as every
// Ritz factor).
inline constexpr int kTermsAlongShorterSide = 8;
[[nodiscard]] Series bucklingSeries(const buckling::PlateSize& plate);

// The buckling factor of D under load case k (its Nxx, Nyy, Nxy) with the
// problem's series; +infinity when it does not buckle.
[[nodiscard]] double caseBucklingFactor(const Problem& problem, const buckling::BendingStiffness& d, int k);

// The margin of a case: factor / F, the smaller of the strength's and the
// buckling's with a plate; -infinity when the factor is not a number.
[[nodiscard]] double caseReserve(const Problem& problem, const CaseFactors& factors);

// Whether buckling rather than strength gives that margin.
[[nodiscard]] bool bucklingGoverns(const Problem& problem, const CaseFactors& factors);

}  // namespace plyfail::design
