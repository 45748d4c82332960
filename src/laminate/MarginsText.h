#pragma once
// The margins report as the user reads it, and as a table.

#include <ostream>
#include <string_view>

#include "driver/Margins.h"
#include "laminate/Wording.h"
#include "model/AnalysisState.h"

namespace plyfail::laminate {

void writeMargins(std::ostream& out, const Margins& margins, const AnalysisState& input,
                  std::string_view version, Language language);

// One row per case, criterion and failure: case, criterion, failure
// (first-ply or ultimate), ply, face, mode, fracture_angle, factor,
// reserve_factor, margin, after_residual; the words the same in every
// language.
void writeMarginsCsv(std::ostream& out, const Margins& margins);

}  // namespace plyfail::laminate
