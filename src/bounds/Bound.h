#pragma once
// Upper bounds on the factors of every stack that completes a partial half,
// so that the search can rule out a partial half without analysing any of
// its stacks. A bound provider answers for one worker of one ply count and
// is asked in depth-first order; it may keep what it computed for a prefix.
// The search combines the providers by taking the smallest ceiling, so a
// new kind of bound (another requirement, another check) is one more
// provider in partialBounds(): the first-ply bound (bounds/FirstPlyBound.h),
// which asks each criterion for its ceiling at a face (bounds/FaceCeiling.h),
// and the buckling bound (bounds/BucklingBound.h).

#include <memory>
#include <vector>

#include "stacks/Problem.h"
#include "stacks/Space.h"

namespace plyfail::design {

class PartialBound {
 public:
  virtual ~PartialBound() = default;
  // A number that the reserve factor (factor / F, the smallest over the
  // cases) of every stack whose half begins with `partial` cannot exceed;
  // +infinity when nothing is known, -infinity when no completion meets the
  // rules. `partial` holds the plies placed so far, outermost first; the
  // half has `halfPlies` plies in the end. The provider may stop refining once
  // its ceiling is below `enough`: the partial half is then ruled out.
  [[nodiscard]] virtual double reserveCeiling(const Half& partial, double enough) = 0;
};

// The bounds that hold for the problem at halves of `halfPlies` plies, for one
// worker; empty when none applies. `allowance` widens them for the rounding
// of the analysis (Problem::roundingAllowance).
std::vector<std::unique_ptr<PartialBound>> partialBounds(const Problem& problem, int halfPlies,
                                                         double allowance);

}  // namespace plyfail::design
