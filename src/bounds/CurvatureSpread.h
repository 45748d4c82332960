#pragma once
// The curvatures of the completions of a partial half, bounded around a
// central choice of the inner plies' stiffness.
//
// The curvatures kappa solve (D0 + dD) kappa = M, with kappa0 = D0^-1 M;
// every inner ply's share of dD is its weight times the deviation of one
// listed angle's stiffness from the central choice. With G = the inner
// weights' sum times the largest over the angles of |D0^-1 (Q_a - Q_c)|
// (entry by entry), |kappa - kappa0| <= (I - G)^-1 G |kappa0|, provided
// (I - G)^-1 exists and is nonnegative (G's spectral radius is then below 1).

#include <vector>

#include "bounds/AngleTerms.h"
#include "bounds/Matrix3.h"

namespace plyfail::design {

struct CurvatureSpread {
  M3 inverse{};  // D0^-1
  M3 spread{};   // (I - G)^-1 G
  bool valid = false;
};

// The spread when the placed plies give `fixed` of D and the inner plies
// weigh `innerWeight` in all, each with one of the angles' stiffness
// (`terms`) around `central`; not valid when nothing is bounded.
[[nodiscard]] CurvatureSpread curvatureSpread(const M3& fixed, double innerWeight,
                                              const std::vector<AngleTerms>& terms, const M3& central);

}  // namespace plyfail::design
