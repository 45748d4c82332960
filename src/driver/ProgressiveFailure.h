#pragma once
// The ply-by-ply failure analysis, from a prepared state (material
// stiffnesses computed, plies intact, counters cleared) to the last failure.
// Most callers want runAnalysis (driver/Analysis.h), which prepares first.

#include "driver/HistorySink.h"
#include "model/AnalysisState.h"
#include "textio/RecordWriter.h"

namespace plyfail {

enum class [[nodiscard]] Ending{
    Normal,             // the last failures were found under load
    Hygrothermal,       // the last failures were found under temperature and moisture alone
    NoSolution,         // Tsai-Hill found no usable root
    SingularStiffness,  // the laminate stiffness matrix could not be inverted
    Stopped             // the history sink had all it needed (HistorySink::wantsMore)
};

// Runs the chosen criterion on stressMaterial (one unit of the load) and
// hygroStress; false when Tsai-Hill finds no usable root.
[[nodiscard]] bool applyCriterion(AnalysisState& state);

// Reports every failure and load drop to `history`, and the notices of
// failures under temperature and moisture alone to `console` (none when it
// is null). Allocates nothing.
// What the loop computes once, from the angles, materials and thicknesses
// alone: the ply directions, the expansion coefficients in laminate axes and
// the interface coordinates.
void prepareLaminateGeometry(AnalysisState& state);

Ending runProgressiveFailure(AnalysisState& state, HistorySink& history, RecordWriter* console);

// The same on a state whose geometry prepareLaminateGeometry has already
// computed for its plies, keeping each ply's transformed stiffness and its
// terms where qBarState says they hold (a caller that changed a ply's angle
// since sets its qBarState to StiffnessState::None). Every value is the one
// runProgressiveFailure gives.
Ending runProgressiveFailureOnGeometry(AnalysisState& state, HistorySink& history, RecordWriter* console);

}  // namespace plyfail
