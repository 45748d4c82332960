#pragma once
// Plate buckling in the search: a stack's buckling factor is the converged
// one (buckling/SplineBuckling.h), which alone decides whether it carries
// a case; the sine series, the same for every stack of a problem, gives a
// proven upper bound that is one function of D (monotone in it: the bound
// on partial halves rests on that) and may only rule stacks out. And the
// margin of a case, strength and buckling together.

#include "buckling/PlateBuckling.h"
#include "buckling/SplineBuckling.h"
#include "design/Problem.h"
#include "design/Result.h"

namespace plyfail::design {

struct Series {
  int x = 0, y = 0;
};

// 8 terms along the shorter side, as many more along the longer as the
// plate is longer: for the panels of ordinary proportions within a few per
// cent above the converged factor (an upper bound of it, as every Ritz
// factor).
inline constexpr int kTermsAlongShorterSide = 8;
[[nodiscard]] Series bucklingSeries(const buckling::PlateSize& plate);

// The sine-series factor of D under load case k (its Nxx, Nyy, Nxy) with
// the problem's series: an upper bound of the converged factor; +infinity
// when it does not buckle.
[[nodiscard]] double caseBucklingCeiling(const Problem& problem, const buckling::BendingStiffness& d, int k);

// The converged factor of D under load case k, by a worker's solver of the
// problem's plate; +infinity when it does not buckle.
[[nodiscard]] double caseBucklingFactor(const Problem& problem, buckling::BucklingSolver& solver,
                                        const buckling::BendingStiffness& d, int k);

// The margin of a case: factor / F, the smaller of the strength's and the
// buckling's with a plate; -infinity when the factor is not a number.
[[nodiscard]] double caseReserve(const Problem& problem, const CaseFactors& factors);

// Whether buckling rather than strength gives that margin.
[[nodiscard]] bool bucklingGoverns(const Problem& problem, const CaseFactors& factors);

}  // namespace plyfail::design
