#pragma once
// The report as the user reads it: the stack, the stiffness and constants,
// the temperature and moisture, and the load, in Spanish or English.

#include <ostream>
#include <string_view>

#include "laminate/Report.h"
#include "laminate/Wording.h"
#include "model/AnalysisState.h"

namespace plyfail::laminate {

// `input` is the state the report was computed from (its stack, materials
// and temperatures name what the numbers belong to).
void writeReport(std::ostream& out, const Report& report, const AnalysisState& input,
                 std::string_view version, Language language);

}  // namespace plyfail::laminate
