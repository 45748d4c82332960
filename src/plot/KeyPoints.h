#pragma once
// The numbers an engineer reads first in a failure history: where the first
// ply fails under load, the ultimate load, the last failure, and the plies
// that fail under temperature and moisture alone.

#include <optional>
#include <vector>

#include "plot/History.h"

namespace plyfail::plot {

// Consecutive failure records at one load and one deformation: the plies
// that fail in one event.
struct FailureEvent {
  const HistoryRecord* first = nullptr;  // its load and deformation are the event's
  std::vector<const HistoryRecord*> records;
};

struct KeyPoints {
  // The first event under load (hygrothermal failures, at load 0, come
  // before it and are listed apart).
  std::optional<FailureEvent> firstPly;
  // The ultimate load (model/UltimateLoad.h): the failure record under load
  // of the largest load in magnitude, the first of them on a tie, and the
  // plies that fail in its event.
  const HistoryRecord* ultimate = nullptr;
  std::vector<const HistoryRecord*> ultimatePlies;
  std::optional<FailureEvent> lastFailure;
  std::vector<const HistoryRecord*> hygrothermal;
};

// Records whose load is unknown (asterisks in the file) take no part. The
// result points into history, which must outlive it.
KeyPoints keyPoints(const History& history);

}  // namespace plyfail::plot
