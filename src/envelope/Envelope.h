#pragma once
// The failure envelope of a laminate in the plane of two resultants: one
// whole progressive failure analysis per direction, the directions shared
// among threads.

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "envelope/Direction.h"
#include "envelope/DirectionResult.h"
#include "model/AnalysisState.h"

namespace plyfail::envelope {

// Two different resultants, 1 to 6 (Nxx, Nyy, Nxy, Mxx, Myy, Mxy).
struct Plane {
  int x = 1;
  int y = 2;
};

struct Envelope {
  Plane plane;
  std::vector<Direction> directions;
  std::vector<DirectionResult> results;  // one per direction, in order

  // The plies that fail under temperature and moisture alone, before any
  // load (the same in every direction).
  const PlyList& hygrothermalPlies() const { return results.front().hygrothermalPlies; }
  int stoppedEarlyCount() const;
  // Why a direction has no envelope point although a ply failed in it: no
  // ply fails at a finite load ("the direction at 45 degrees: no ply fails
  // at a load factor that ..."), the input beyond what the analysis can
  // answer, not a direction to mark complete. Nothing when every
  // direction is answered.
  [[nodiscard]] std::optional<std::string> unanswered() const;
};

// The analysis input as the data files and options leave it: its load is
// replaced by each direction's reference load, nothing else is changed.
// Every direction runs on its own copy of `input`, and its result goes to
// the slot of its direction, so the envelope is the same for any number of
// threads (at least 1; more than the directions are not started).
// Once `stop` (when given) turns non-zero, no further direction starts: the
// envelope returned is then incomplete, for a caller that discards it (the
// Python module on Ctrl-C, the browser's Stop).
// `progress` (when given) is called once per direction finished, with the
// number finished so far and the number of directions, by the thread that
// finished it: with several threads, calls may overlap and come out of
// order. The page's display and Stop hang on it; it reads no clock.
using EnvelopeProgress = std::function<void(int done, int total)>;
Envelope computeEnvelope(const AnalysisState& input, Plane plane, int directionCount, int threadCount,
                         const std::atomic<int>* stop = nullptr, const EnvelopeProgress& progress = {});

// One direction on `work` (overwritten from `input`), the whole analysis
// from the intact laminate; allocates nothing.
DirectionResult analyseDirection(const AnalysisState& input, Plane plane, const Direction& direction,
                                 AnalysisState& work);

// The failures under temperature and moisture alone that come before any
// load do not depend on the direction. When there are such failures and
// they leave a ply intact, `start` becomes the state in which the loop
// stands once they are discounted, and `plies` lists them; otherwise the
// result is false.
[[nodiscard]] bool weakenedStart(const AnalysisState& input, const PlyList& plies, AnalysisState& start);

// One direction from such a start: the same loop, without repeating the
// failures of the start; gives the same result as analyseDirection.
DirectionResult analyseDirectionFrom(const AnalysisState& start, const PlyList& startPlies, Plane plane,
                                     const Direction& direction, AnalysisState& work);

}  // namespace plyfail::envelope
