#pragma once
// The stiffness rule of --min-stiffness.

#include <memory>

#include "model/AnalysisState.h"
#include "stacks/Problem.h"

namespace plyfail::design {

// The stack's stiffness as the rule reads it: in-plane engineering
// constants (from the inverse of A, times H) and D's diagonal.
struct StackStiffness {
  double Ex = 0.0, Ey = 0.0, Gxy = 0.0, D11 = 0.0, D22 = 0.0, D66 = 0.0;
};
[[nodiscard]] StackStiffness stackStiffness(const AnalysisState& stack);

// The most that each stiffness can be over the stacks of the search: D's
// diagonal grows with every ply, so its most is at the largest ply count;
// there a stack of one angle a has D11 = Qbar11(a) h^3 / 12, and any mix of
// the angles less (each ply's term is Qbar11 of its angle times a positive
// weight), so the largest over the angles bounds every stack. Ex, Ey and
// Gxy do not grow with the count: 1 / (A^-1)11 <= A11 (A positive
// definite), so Ex <= A11 / h, the mean of the plies' Qbar11, at most the
// largest Qbar11 over the angles; likewise Ey and Gxy. `angle` gives, for
// each, the angle (in degrees) of the stack that sets it.
struct StiffnessCeiling {
  StackStiffness most;
  StackStiffness angle;
  int plies = 0;  // the count at which D's are reached
};
[[nodiscard]] StiffnessCeiling stiffnessCeiling(const Problem& problem);

// Whether the stack (a state that layUp made) has at least every stiffness
// the problem asks for; true without a requirement.
[[nodiscard]] bool meetsStiffness(const Problem& problem, const AnalysisState& stack);

}  // namespace plyfail::design
