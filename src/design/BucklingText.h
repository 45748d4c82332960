#pragma once
// The report's words on plate buckling: the plate's line under the
// requirement, and each case's buckling factor with what governs it.

#include <string>

#include "evaluation/Result.h"
#include "stacks/Problem.h"
#include "wording/Language.h"

namespace plyfail::design {

// The plate's line under the requirement (a problem with a plate).
[[nodiscard]] std::string plateText(const Problem& problem, wording::Language language);

// ", buckling 2.5; strength governs": a case's buckling factor and which
// reserve governs it.
[[nodiscard]] std::string caseBucklingText(const Problem& problem, const CaseFactors& factors,
                                           wording::Language language);

}  // namespace plyfail::design
