#include "envelope/Envelope.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>

#include "driver/Analysis.h"

namespace plyfail::envelope {

int Envelope::stoppedEarlyCount() const {
  return static_cast<int>(std::count_if(results.begin(), results.end(),
                                        [](const DirectionResult& r) { return r.stoppedEarly(); }));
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

Envelope computeEnvelope(const AnalysisState& input, Plane plane, int directionCount, int threadCount) {
  Envelope envelope;
  envelope.plane = plane;
  envelope.directions.reserve(static_cast<std::size_t>(directionCount));
  for (int k = 0; k < directionCount; ++k) envelope.directions.push_back(direction(k, directionCount));
  envelope.results.resize(static_cast<std::size_t>(directionCount));

  // Directions are handed out one at a time, so a thread that drew quick
  // ones takes more; where each result lands does not depend on who ran it.
  std::atomic<int> next{0};
  auto work = [&] {
    const auto state = std::make_unique<AnalysisState>();
    for (int k = next++; k < directionCount; k = next++) {
      const auto slot = static_cast<std::size_t>(k);
      envelope.results[slot] = analyseDirection(input, plane, envelope.directions[slot], *state);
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
