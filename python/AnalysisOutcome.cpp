/*
 * Turns one run of the failure analysis into a list of records and the key numbers drawn from it.
 * The recorder is handed to the analysis as its sink and appends to the outcome's own vector, so
 * the records stand in the order of the calls. A single pass over them then groups the failures
 * into events, which works only because that order is kept. The check for unusable values is
 * separate and reads the finished records without changing them.
 */
#include "AnalysisOutcome.h"

#include <algorithm>
#include <cmath>

#include "driver/Analysis.h"
#include "model/PhysicalChecks.h"
#include "model/UltimateLoad.h"

namespace plyfail::python {

void AnalysisRecorder::failure(int component, float loadFactor, float load, const Vector6& midplane, int ply,
                               float angleDegrees) {
  // Component 0 marks a failure without load; the summary relies on this kind to keep such plies
  // out of the events.
  const AnalysisRecordKind kind =
      component == 0 ? AnalysisRecordKind::Hygrothermal : AnalysisRecordKind::UnderLoad;
  records_.push_back({kind, component, loadFactor, load, midplane, ply, angleDegrees});
}

void AnalysisRecorder::loadDrop(int component, float load, const Vector6& midplane) {
  records_.push_back({AnalysisRecordKind::LoadDrop, component, 0.0f, load, midplane, 0, 0.0f});
}

namespace {

// An event is a run of failure records under load, between load drops; its
// plies come once per loaded component.
void summarise(AnalysisOutcome& o) {
  int events = 0;
  bool inEvent = false;
  bool eventIsUltimate = false;
  UltimateLoad<float> ultimate;
  for (const AnalysisRecord& r : o.records) {
    if (r.kind != AnalysisRecordKind::UnderLoad) {
      inEvent = false;
      // Such plies count only until the first event under load; later ones are left out of the
      // list.
      if (r.kind == AnalysisRecordKind::Hygrothermal && events == 0) o.hygrothermalPlies.add(r.ply);
      continue;
    }
    if (!inEvent) {
      inEvent = true;
      ++events;
      if (events == 1) o.firstFactor = r.loadFactor;
      // The answer is kept for the whole event, since its later records bring only more plies at
      // the factor already judged.
      eventIsUltimate = ultimate.offer(r.loadFactor);
      if (eventIsUltimate) {
        o.ultimateFactor = r.loadFactor;
        // Drops the plies of the earlier candidate, which the new factor replaces.
        o.ultimatePlies = PlyList{};
      }
    }
    if (events == 1) o.firstPlies.add(r.ply);
    if (eventIsUltimate) o.ultimatePlies.add(r.ply);
  }
  o.failedUnderLoad = events > 0;
}

}  // namespace

AnalysisOutcome analyseState(AnalysisState& state) {
  AnalysisOutcome outcome;
  outcome.referenceLoad = state.load;
  int loaded = 0;
  // Counts the loaded components for the reservation below: with 8 plies and 2 components loaded
  // it makes room for 2 * 8 * 2 = 32 records.
  for (int k = 1; k <= 6; ++k) loaded += state.load(k) != 0.0f ? 1 : 0;
  // A failure record per ply and loaded component, a load drop per event
  // and loaded component at most.
  outcome.records.reserve(static_cast<std::size_t>(2 * state.plyCount * std::max(loaded, 1)));
  AnalysisRecorder recorder(outcome.records);
  outcome.ending = runAnalysis(state, recorder, nullptr);
  summarise(outcome);
  return outcome;
}

std::optional<std::string> unanswerable(const AnalysisOutcome& o) {
  // A separate first pass, so that a bad load factor in any record is reported ahead of a
  // non-finite value in an earlier one.
  for (const AnalysisRecord& r : o.records) {
    if (r.kind == AnalysisRecordKind::UnderLoad && !isFailureFactor(r.loadFactor))
      return std::string(kNoFiniteFailure);
  }
  for (const AnalysisRecord& r : o.records) {
    bool finite = std::isfinite(r.load);
    for (int k = 1; k <= 6; ++k) finite = finite && std::isfinite(r.midplane(k));
    if (!finite) {
      return "the load or the strains at a failure are beyond single precision: the properties, strengths, "
             "thicknesses, load, temperatures or moisture are too large together for the analysis";
    }
  }
  return std::nullopt;
}

}  // namespace plyfail::python
