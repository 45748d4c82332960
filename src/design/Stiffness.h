#pragma once
// The stiffness rule of --min-stiffness.

#include "design/Problem.h"
#include "model/AnalysisState.h"

namespace plyfail::design {

// The stack's stiffness as the rule reads it: in-plane engineering
// constants (from the inverse of A, times H) and D's diagonal.
struct StackStiffness {
  double Ex = 0.0, Ey = 0.0, Gxy = 0.0, D11 = 0.0, D22 = 0.0, D66 = 0.0;
};
[[nodiscard]] StackStiffness stackStiffness(const AnalysisState& stack);

// Whether the stack (a state that layUp made) has at least every stiffness
// the problem asks for; true without a requirement.
[[nodiscard]] bool meetsStiffness(const Problem& problem, const AnalysisState& stack);

}  // namespace plyfail::design
