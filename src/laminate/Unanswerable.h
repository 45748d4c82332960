#pragma once
// What in a report single precision could not hold, so that no nan, inf or
// stand-in for "no failure" reaches a table: the values of the data files,
// options and arguments are each within range (model/PhysicalChecks.h), but
// their products can still overflow. plyfail-laminate and the Python
// module refuse such a report with the same words.

#include <optional>
#include <string>

#include "laminate/Report.h"
#include "model/AnalysisState.h"

namespace plyfail::laminate {

// Why the report of `input` cannot be shown ("the laminate stiffness
// [A B; B D] is beyond single precision ...", "ply 3: no ply fails at a
// load factor that ..."), or nothing. A stiffness that cannot be inverted
// is not a reason here: the caller reports it on its own.
[[nodiscard]] std::optional<std::string> unanswerable(const Report& report, const AnalysisState& input);

}  // namespace plyfail::laminate
