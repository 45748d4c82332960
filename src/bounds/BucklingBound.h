#pragma once
// An upper bound on the buckling reserve of every stack that completes a
// partial half (the argument is in the manual, "Plate buckling in the
// search"): the plies placed so far give their exact share of D; every
// place still open is given a stiffness that dominates, in the Loewner
// order, the transformed stiffness of every listed angle (the upper D).
// The Rayleigh quotient w K(D) w / w G w of any deflection w only grows
// with D in that order, so the quotient of the upper D is at least the
// factor of any completion; and so is the coarsest spline level's Ritz
// factor of the upper D, the smallest such quotient over that level. The
// bound tries first the modes that earlier partial halves' solves left (a
// few multiply-adds each), then that Ritz factor, whose mode joins them.
// Every Ritz factor is at least the converged factor that decides whether
// a stack carries, to within the rounding allowance (which also covers the
// converged factor's estimated error).

#include <memory>

#include "bounds/Bound.h"

namespace plyfail::design {

[[nodiscard]] std::unique_ptr<PartialBound> bucklingBound(const Problem& problem, int halfPlies,
                                                          double allowance);

}  // namespace plyfail::design
