#pragma once
// The bound on the first-ply factor of every stack that completes a partial
// half (the manual, "Ruling out partial halves", points 1 to 3a).
//
// The first-ply factor of a symmetric stack is the smallest over every
// ply's faces of the load factor at which that face fails; the faces of the
// plies already placed give an upper bound, once the strains that the
// unknown inner plies allow are bounded. The mid-plane strains depend on
// the counts per angle alone and are boxed over the counts that the
// completions can reach (bounds/PlaneBoxes.h); the inner plies enter D with
// fixed weights, each with the stiffness of one of the listed angles, and
// the curvatures are bounded around a central choice
// (bounds/CurvatureSpread.h). Each face's interval box of stresses then
// gives the criterion's ceiling (bounds/PlacedFaces.h, bounds/FaceCeiling.h).

#include <memory>

#include "bounds/Bound.h"

namespace plyfail::design {

// The bound for halves of `halfPlies` plies; null when it does not apply:
// another requirement, a criterion without a ceiling (bounds/FaceCeiling.h),
// or more combinations of counts than can be kept.
[[nodiscard]] std::unique_ptr<PartialBound> firstPlyBound(const Problem& problem, int halfPlies,
                                                          double allowance);

}  // namespace plyfail::design
