#pragma once
// The ply-by-ply failure analysis, from a filled state (q computed, flags
// cleared) to the last failure.

#include "driver/AnalysisState.h"
#include "textio/RecordWriter.h"

namespace plyfail {

enum class Ending {
  Normal,            // the last failures were found under load
  Hygrothermal,      // the last failures were found under temperature and moisture alone
  NoSolution,        // Tsai-Hill found no usable root
  SingularStiffness  // the laminate stiffness matrix could not be inverted
};

// Runs the chosen criterion on stressMaterial (one unit of the load) and
// hygroStress; false when Tsai-Hill finds no usable root.
bool applyCriterion(AnalysisState& state);

// Writes failure and load-drop records to `history` and the notices of
// hygrothermal failures to `console`. Allocates nothing.
Ending runProgressiveFailure(AnalysisState& state, RecordWriter& history, RecordWriter& console);

}  // namespace plyfail
