/*
 * Runs the progressive failure for each load case and criterion and turns the failures under load
 * into margin lines. MarginSink copies the factor, governing ply and fracture angle while the loop
 * reports, because later steps overwrite the stresses; lineOf adds face and mode from the working
 * state after the run. A last pass picks the governing line of each criterion. A singular
 * stiffness or a factor that isFailureFactor rejects ends everything with a message in
 * unanswerable.
 */
#include "driver/Margins.h"

#include <cmath>
#include <memory>

#include "criteria/ModeCriteria.h"
#include "driver/Analysis.h"
#include "model/CriterionWords.h"
#include "model/PhysicalChecks.h"
#include "model/Reserve.h"
#include "model/UltimateLoad.h"

namespace plyfail {

namespace {

// The first failure under load and the ultimate one of an analysis, each
// with its governing ply as the loop stands when it reports the failure.
class MarginSink final : public HistorySink {
 public:
  MarginSink(const AnalysisState& state, bool ultimate) : state_(state), ultimate_(ultimate) {}

  struct Event {
    bool found = false;
    bool afterResidual = false;
    float factor = 0.0f;
    int ply = 0;
    float fractureAngle = 0.0f;
  };
  Event first, last;

  void failure(int component, float loadFactor, float, const Vector6&, int, float) override {
    if (component == 0) {
      // Stays set for the rest of the run, so every later event is marked as following a residual
      // failure.
      residual_ = true;
      return;
    }
    // One step can flag several plies, each with its own call, so the governing ply comes from the
    // state and not from the ply argument.
    const Event event{true, residual_, loadFactor, state_.governingPly, fractureAngle(loadFactor)};
    if (!first.found) first = event;
    if (largest_.offer(loadFactor)) last = event;
  }
  void loadDrop(int, float, const Vector6&) override {}
  bool wantsMore() const override { return ultimate_ || !first.found; }

 private:
  // Puck's fracture angle of the governing ply, from the stresses of the
  // step that fails it (the loop still holds them as it reports).
  float fractureAngle(float factor) const {
    const AnalysisState& s = state_;
    const int ply = s.governingPly;
    if (s.criterion != PUCK || ply == 0 || s.plyFailureMode(ply) != static_cast<int>(FailureMode::MatrixC))
      return 0.0f;
    const int face = s.plyFailureFace(ply);
    const auto at = [&](int c) {
      // The loop recovers stressMaterial with temperature and moisture set to zero, so only the
      // load part scales: residual -20 and unit stress -1 at factor 100 give -120.
      return double{s.hygroStress(c, ply, face)} + double{factor} * s.stressMaterial(c, ply, face);
    };
    const ModeAllowables a =
        modeAllowables(PUCK, s.strengths, s.materials, s.puckSlopes, s.plies.material(ply));
    return static_cast<float>(puckFractureAngle(a, at(1), at(2), at(3)));
  }

  const AnalysisState& state_;
  bool ultimate_;
  bool residual_ = false;
  UltimateLoad<float> largest_;
};

MarginLine lineOf(const MarginSink::Event& e, const AnalysisState& s, int loadCase, bool ultimate,
                  float safetyFactor) {
  MarginLine line;
  line.loadCase = loadCase;
  line.criterion = s.criterion;
  line.ultimate = ultimate;
  line.found = e.found;
  line.afterResidual = e.afterResidual;
  if (!e.found) return line;
  line.ply = e.ply;
  line.face = s.plyFailureFace(e.ply);
  line.mode = static_cast<FailureMode>(s.plyFailureMode(e.ply));
  line.factor = e.factor;
  line.reserve = reserveFactor(e.factor, safetyFactor);
  line.margin = line.reserve - 1.0f;
  line.fractureAngle = e.fractureAngle;
  return line;
}

}  // namespace

Margins computeMargins(const AnalysisState& input, const std::vector<Vector6>& loads, const int* criteria,
                       int criterionCount, float safetyFactor, bool ultimate,
                       std::optional<std::string>& unanswerable) {
  Margins margins;
  margins.safetyFactor = safetyFactor;
  margins.ultimate = ultimate;
  margins.loads = loads;
  // One state serves all runs; copying the whole input into it before each run keeps the damage of
  // one case out of the next.
  const auto work = std::make_unique<AnalysisState>();
  for (std::size_t c = 0; c < loads.size(); ++c) {
    for (int k = 0; k < criterionCount; ++k) {
      *work = input;
      work->criterion = criteria[k];
      work->load = loads[c];
      // Without this flag the loop records face and mode only under the by-mode discount, and
      // lineOf reads both.
      work->recordsFailureModes = true;
      MarginSink sink(*work, ultimate);
      const Ending ending = runAnalysis(*work, sink, nullptr);
      const int loadCase = static_cast<int>(c) + 1;
      if (ending == Ending::SingularStiffness) {
        unanswerable = "load case " + std::to_string(loadCase) +
                       ": the laminate stiffness matrix cannot be inverted (check the material data)";
        return margins;
      }
      for (const MarginSink::Event* e : {&sink.first, &sink.last}) {
        if (e == &sink.last && !ultimate) break;
        if (e->found && !isFailureFactor(e->factor)) {
          unanswerable = "load case " + std::to_string(loadCase) + ", " +
                         std::string(criterionWord(criteria[k])) + ": " + kNoFiniteFailure;
          return margins;
        }
        margins.lines.push_back(lineOf(*e, *work, loadCase, e == &sink.last, safetyFactor));
        // Tells a run that Tsai-Hill cut short from one where every ply failed before any load,
        // since both leave the event empty.
        margins.lines.back().noSolution = !e->found && ending == Ending::NoSolution;
      }
    }
  }
  // A case that fails before any load governs; then the smallest margin,
  // the first on a tie.
  const auto governs = [](const MarginLine& a, const MarginLine& b) {
    if (!a.found || !b.found) return !a.found && b.found;
    return a.margin < b.margin;
  };
  for (int k = 0; k < criterionCount; ++k) {
    std::optional<std::size_t> best;
    for (std::size_t i = 0; i < margins.lines.size(); ++i) {
      const MarginLine& l = margins.lines[i];
      if (l.criterion != criteria[k] || l.ultimate != ultimate) continue;
      if (!best || governs(l, margins.lines[*best])) best = i;
    }
    if (best) margins.governing.push_back(*best);
  }
  return margins;
}

}  // namespace plyfail
