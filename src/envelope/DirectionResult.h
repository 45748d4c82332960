#pragma once
// What the envelope keeps of one direction's progressive failure analysis,
// and the sink that collects it from the failure loop.

#include <array>
#include <string>

#include "driver/HistorySink.h"
#include "driver/ProgressiveFailure.h"
#include "model/AnalysisState.h"
#include "model/PlyList.h"
#include "model/UltimateLoad.h"

namespace plyfail::envelope {

// "3 (90), 4 (90)", or "none".
std::string plyListText(const PlyList& plies, const AnalysisState& state);

struct DirectionResult {
  // Ending of the loop; NoSolution and SingularStiffness stop it early.
  Ending ending = Ending::Normal;
  // Whether any ply failed under load; without it the factors mean nothing.
  bool failedUnderLoad = false;
  float firstFactor = 0.0f;     // first ply failure under load
  float ultimateFactor = 0.0f;  // the ultimate load's factor (model/UltimateLoad.h)
  float lastFactor = 0.0f;      // the last ply failure under load
  PlyList firstPlies;           // the plies of the first failure under load
  // Plies that failed under temperature and moisture alone before any load;
  // the same in every direction.
  PlyList hygrothermalPlies;

  bool stoppedEarly() const { return ending == Ending::NoSolution || ending == Ending::SingularStiffness; }
};

// Collects a DirectionResult from the loop's events; allocates nothing.
class ResultSink final : public HistorySink {
 public:
  explicit ResultSink(DirectionResult& result) : result_(result) {}

  void failure(int component, float loadFactor, float load, const Vector6& midplane, int ply,
               float angleDegrees) override;
  void loadDrop(int component, float load, const Vector6& midplane) override;

 private:
  DirectionResult& result_;
  UltimateLoad<float> ultimate_;
  // Still inside the step of the first failure under load: its plies come
  // once per loaded component, before the next load drop.
  bool inFirstStep_ = false;
};

}  // namespace plyfail::envelope
