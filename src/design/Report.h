#pragma once
// A design's answer as the user reads it, in Spanish or English: the
// problem as understood, what was proven, and the laminates.

#include <ostream>

#include "evaluation/Result.h"
#include "search/SearchControl.h"
#include "stacks/Problem.h"
#include "wording/Language.h"

namespace plyfail::design {

using wording::Language;

// The problem as understood, what was proven, and the laminates.
void writeReport(std::ostream& out, const Problem& problem, const SearchControl& control,
                 const Result& result, Language language);

}  // namespace plyfail::design
