#pragma once
// The front door of the analysis: from an input state as the dialogue (or
// the data files) leave it to the end of the progressive failure. Every
// program, benchmark and test runs an analysis through here.

#include "driver/HistorySink.h"
#include "driver/ProgressiveFailure.h"
#include "model/AnalysisState.h"
#include "textio/RecordWriter.h"

namespace plyfail {

// What the analysis needs beyond the input: every ply intact, the failure
// counters cleared and the stiffness of each material, intact and degraded.
void prepareAnalysis(AnalysisState& state);

// prepareAnalysis, then the progressive failure into `history`; notices of
// failures under temperature and moisture alone go to `console` unless it is
// null. Allocates nothing and touches nothing but `state` and the two
// destinations, so analyses on separate states may run on separate threads.
Ending runAnalysis(AnalysisState& state, HistorySink& history, RecordWriter* console);

// The same on a state whose geometry is in place, keeping the transformed
// stiffness of the plies whose qBarState says it holds
// (runProgressiveFailureOnGeometry): for a search that analyses one stack
// under several loads, and stacks that differ in a few plies.
Ending runAnalysisOnGeometry(AnalysisState& state, HistorySink& history);

}  // namespace plyfail
