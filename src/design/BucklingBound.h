#pragma once
// An upper bound on the buckling margin of every stack that completes a
// partial half (the argument is in the manual, "Plate buckling in the
// search"): the plies placed so far give their exact share of D; every
// place still open is given a stiffness that dominates, in the Loewner
// order, the transformed stiffness of every listed angle; the buckling
// factor only grows with D in that order, so the factor of that upper D,
// with the problem's series, is at least that of any completion; and a
// Ritz factor is at least the converged factor that decides whether a
// stack carries (to within the rounding allowance, which also covers the
// converged factor's estimated error).

#include <memory>

#include "design/Bound.h"

namespace plyfail::design {

[[nodiscard]] std::unique_ptr<PartialBound> bucklingBound(const Problem& problem, int size, double allowance);

}  // namespace plyfail::design
