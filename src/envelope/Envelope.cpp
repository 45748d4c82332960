#include "envelope/Envelope.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <sstream>
#include <thread>

#include "driver/Analysis.h"
#include "model/PhysicalChecks.h"

namespace plyfail::envelope {

int Envelope::stoppedEarlyCount() const {
  return static_cast<int>(std::count_if(results.begin(), results.end(),
                                        [](const DirectionResult& r) { return r.stoppedEarly(); }));
}

std::optional<std::string> Envelope::unanswered() const {
  for (std::size_t k = 0; k < results.size(); ++k) {
    const DirectionResult& r = results[k];
    if (r.failedUnderLoad && !(isFailureFactor(r.firstFactor) && isFailureFactor(r.ultimateFactor) &&
                               isFailureFactor(r.lastFactor))) {
      std::ostringstream reason;
      reason << "the direction at " << directions[k].angleDegrees << " degrees: " << kNoFiniteFailure;
      return reason.str();
    }
  }
  return std::nullopt;
}

DirectionResult analyseDirection(const AnalysisState& input, Plane plane, const Direction& direction,
                                 AnalysisState& work) {
  // A fresh copy: nothing of the previous direction's analysis carries over.
  work = input;
  work.load.fill(0.0f);
  work.load(plane.x) = direction.x;
  work.load(plane.y) = direction.y;
  DirectionResult result;
  ResultSink sink(result);
  result.ending = runAnalysis(work, sink, nullptr);
  return result;
}

bool weakenedStart(const AnalysisState& input, const PlyList& plies, AnalysisState& start) {
  if (plies.count == 0 || plies.count >= input.plyCount) return false;
  // Under the by-mode discount each of those plies carries the mode it
  // failed in, which the first direction's analysis holds: every direction
  // then runs whole instead.
  if (input.discount == DiscountRule::ByMode) return false;
  start = input;
  prepareAnalysis(start);
  // Where the loop stands after the last of those failures: the plies
  // discounted and counted, no failure pending. Everything else the next
  // pass of the loop computes afresh from these and the input.
  for (int i = 0; i < plies.count; ++i)
    start.plies.failed(plies.ply[static_cast<std::size_t>(i)]) = PlyState::Discounted;
  start.failureCount = plies.count;
  start.hygroFailure = 0;
  return true;
}

DirectionResult analyseDirectionFrom(const AnalysisState& start, const PlyList& startPlies, Plane plane,
                                     const Direction& direction, AnalysisState& work) {
  work = start;
  work.load.fill(0.0f);
  work.load(plane.x) = direction.x;
  work.load(plane.y) = direction.y;
  DirectionResult result;
  result.hygrothermalPlies = startPlies;
  ResultSink sink(result);
  result.ending = runProgressiveFailure(work, sink, nullptr);
  return result;
}

Envelope computeEnvelope(const AnalysisState& input, Plane plane, int directionCount, int threadCount,
                         const std::atomic<int>* stop, const EnvelopeProgress& progress) {
  Envelope envelope;
  envelope.plane = plane;
  envelope.directions.reserve(static_cast<std::size_t>(directionCount));
  for (int k = 0; k < directionCount; ++k) envelope.directions.push_back(direction(k, directionCount));
  envelope.results.resize(static_cast<std::size_t>(directionCount));

  // The first direction runs whole; the failures under temperature and
  // moisture alone that it finds before any load are every direction's,
  // and the others start after them instead of finding them again.
  const auto start = std::make_unique<AnalysisState>();
  envelope.results[0] = analyseDirection(input, plane, envelope.directions[0], *start);
  const PlyList startPlies = envelope.results[0].hygrothermalPlies;
  const bool shared = weakenedStart(input, startPlies, *start);
  std::atomic<int> done{1};
  if (progress) progress(1, directionCount);

  // Directions are handed out one at a time, so a thread that drew quick
  // ones takes more; where each result lands does not depend on who ran it.
  std::atomic<int> next{1};
  auto work = [&] {
    const auto state = std::make_unique<AnalysisState>();
    const auto stopped = [stop] { return stop != nullptr && stop->load(std::memory_order_relaxed) != 0; };
    for (int k = next++; k < directionCount && !stopped(); k = next++) {
      const auto slot = static_cast<std::size_t>(k);
      const Direction& d = envelope.directions[slot];
      envelope.results[slot] = shared ? analyseDirectionFrom(*start, startPlies, plane, d, *state)
                                      : analyseDirection(input, plane, d, *state);
      if (progress) progress(++done, directionCount);
    }
  };
  const int threads = std::clamp(threadCount, 1, std::max(directionCount, 1));
  std::vector<std::thread> helpers;
  helpers.reserve(static_cast<std::size_t>(threads - 1));
  for (int t = 1; t < threads; ++t) helpers.emplace_back(work);
  work();
  for (std::thread& helper : helpers) helper.join();
  return envelope;
}

}  // namespace plyfail::envelope
