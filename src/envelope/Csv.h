#pragma once
// The envelope as a CSV table: comment lines (starting with #) that say what
// was analysed, a header row, then one row per direction.

#include <ostream>
#include <string_view>
#include <vector>

#include "envelope/DesignLoads.h"
#include "envelope/Envelope.h"
#include "model/AnalysisState.h"

namespace plyfail::envelope {

// Per direction: the angle; X and Y at the first ply failure; the failing
// plies and their angles (';' between plies); X and Y at the ultimate load
// (the largest load factor of a failure under load); X and Y at the last
// failure under load; how the analysis ended. A direction without a failure
// under load leaves its load fields empty. Values carry 9 significant
// digits, so that every float is given back exactly. Each design load is a
// comment line with its reserves, before the header row.
void writeCsv(std::ostream& out, const Envelope& envelope, const AnalysisState& input,
              std::string_view version, const std::vector<LoadReserve>& reserves = {});

// "complete", "hygrothermal-end", "no-solution" or "singular-stiffness".
std::string_view statusText(Ending ending);

}  // namespace plyfail::envelope
