#pragma once
// The pieces of text that both the report and the CSV table give of the
// problem: numbers as the history's summaries print them, lists of angles,
// load cases and the stiffness asked for.

#include <string>
#include <string_view>
#include <vector>

#include "model/AnalysisState.h"
#include "stacks/Problem.h"

namespace plyfail::design {

// Six significant digits, as the history's summaries give them.
[[nodiscard]] std::string brief(double value);

// The angles' short numbers, `separator` between them.
[[nodiscard]] std::string angleList(const std::vector<float>& angles, std::string_view separator);

// "Nxx=400,Nxy=120": the resultants of a load case that are not 0.
[[nodiscard]] std::string loadText(const Vector6& load);

// " Ex 50000, D11 2000": the stiffness asked for.
[[nodiscard]] std::string stiffnessText(const Problem& problem);

}  // namespace plyfail::design
