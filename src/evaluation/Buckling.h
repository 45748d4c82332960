#pragma once
// Plate buckling in the search: a stack's buckling factor is the converged
// one (buckling/SplineBuckling.h), which alone decides whether it carries
// a case (cheaper Ritz factors, upper bounds of it, may only rule stacks
// out: bounds/BucklingBound.h); and the reserve factor of a case, strength
// and buckling together.

#include <atomic>
#include <limits>

#include "buckling/PlateBuckling.h"
#include "buckling/SplineBuckling.h"
#include "evaluation/Result.h"
#include "stacks/Problem.h"

namespace plyfail::design {

// The converged factor of D under load case k, by a worker's solver of the
// problem's plate; +infinity when it does not buckle. A factor proven to be
// at least `threshold` (the most that the case's outcome can depend on) is
// not refined: it is then the first levels' Ritz factor, an upper bound.
// The solve stops early once `interrupt` (the search's stop flag, may be
// null) is set.
// `decisive` says whether the factor decides the case as the converged one
// would: converged, or proven above the threshold (otherwise it is the
// finest level's Ritz factor, which may rule the stack out, never let it
// carry).
[[nodiscard]] double caseBucklingFactor(const Problem& problem, buckling::BucklingSolver& solver,
                                        const buckling::BendingStiffness& d, int k, double threshold,
                                        const std::atomic<int>* interrupt, bool& decisive);

// The factor that a case must bring to F under the requirement.
[[nodiscard]] float requiredFactor(const CaseFactors& factors, Requirement requirement);

// The reserve factor of a case: factor / F, the smaller of the strength's and the
// buckling's with a plate; -infinity when the factor is not a number.
[[nodiscard]] double caseReserve(const Problem& problem, const CaseFactors& factors);

// Whether the case is carried: both factors reach F, the buckling factor
// a converged one.
[[nodiscard]] bool caseCarried(const Problem& problem, const CaseFactors& factors);

// A stack's reserve factor and whether it carries, case by case: the
// smallest of the cases' reserve factors (the first of equals governs), carried
// when every case is (model/Reserve.h).
struct StackReserve {
  bool carries = true;
  double reserve = std::numeric_limits<double>::infinity();
  int governingCase = 0;
  // Adds case k; true when it governs so far.
  bool add(const Problem& problem, int k, const CaseFactors& factors);
};

// Whether the case is undecided: it is not carried only because the
// buckling factor did not converge, and its Ritz upper bound reaches F.
[[nodiscard]] bool caseUndecided(const Problem& problem, const CaseFactors& factors);

// Whether buckling rather than strength gives the case's reserve factor.
[[nodiscard]] bool bucklingGoverns(const Problem& problem, const CaseFactors& factors);

}  // namespace plyfail::design
