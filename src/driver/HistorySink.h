#pragma once
// Where the failure loop reports its events: FAILURE.txt for plyfail, a
// summary of load factors for the envelope, a vector in a test.

#include "model/AnalysisState.h"

namespace plyfail {

class HistorySink {
 public:
  // Ply `ply` failed. Under load, `component` (1 to 6: Nxx ... Mxy) is a
  // loaded resultant, `load` its value and `loadFactor` the multiple of the
  // reference load at which the ply failed; one call per loaded component.
  // Under the temperature and moisture changes alone, component, load and
  // loadFactor are 0 and there is one call per ply.
  virtual void failure(int component, float loadFactor, float load, const Vector6& midplane, int ply,
                       float angleDegrees) = 0;
  // The load that the weakened laminate carries at the deformation it had
  // reached; one call per loaded component.
  virtual void loadDrop(int component, float load, const Vector6& midplane) = 0;
  // Asked after each failure event: false when the sink has all it needs,
  // and the loop then ends at once with Ending::Stopped (a search that wants
  // only the first failure under load need not follow every ply to its end).
  virtual bool wantsMore() const { return true; }

 protected:
  ~HistorySink() = default;
};

}  // namespace plyfail
