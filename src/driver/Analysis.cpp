/*
 * Clears what an earlier run left in the state, then starts the failure loop, either from scratch
 * or on geometry already in place.
 */
#include "driver/Analysis.h"

#include "mechanics/PlyStiffness.h"

namespace plyfail {

void prepareAnalysis(AnalysisState& s) {
  // The loop ends once this count reaches plyCount, so a stale value would end a rerun early.
  s.failureCount = 0;
  s.hygroFailure = 0;
  for (int i = 1; i <= s.plyCount; ++i) s.plies.failed(i) = PlyState::Intact;
  QUEW(s.materials.E11, s.materials.E22, s.materials.NU12, s.materials.G12, s.q, s.materialCount,
       s.reduction);
}

Ending runAnalysis(AnalysisState& state, HistorySink& history, RecordWriter* console) {
  prepareAnalysis(state);
  return runProgressiveFailure(state, history, console);
}

Ending runAnalysisOnGeometry(AnalysisState& state, HistorySink& history) {
  prepareAnalysis(state);
  return runProgressiveFailureOnGeometry(state, history, nullptr);
}

}  // namespace plyfail
