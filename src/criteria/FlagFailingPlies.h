#pragma once
// The flagging pass shared by the three criteria: after the scan has found
// the minimum, every intact ply that fails at (nearly) that load is marked
// failed in the current step.

#include "model/AnalysisState.h"

namespace plyfail {

// Flags 1 every intact ply whose own failure load passes the criterion's band
// test around the minimum. The governing ply found in this call is flagged
// whatever the band test says: when the minimum is 0.0 or not finite the band
// test divides into NaN and would flag nobody, and the progressive loop ends
// only because every call that finds an intact ply fails at least one.
// governingPly is 0 when no candidate won, so then only the band decides.
template <class InBand>
void flagFailingPlies(int plyCount, int governingPly, const PlyReals& plyFailureLoad, PlyInts& failed,
                      InBand inBand) {
  for (int ply = 1; ply <= plyCount; ++ply) {
    if (failed(ply) == PlyState::Intact && (inBand(plyFailureLoad(ply)) || ply == governingPly))
      failed(ply) = PlyState::FailedThisStep;
  }
}

}  // namespace plyfail
