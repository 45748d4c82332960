#pragma once
// What the plot shows of a history, in data units: the saw-tooth path of the
// load against one deformation column, and the failure points with their
// labels.

#include <string>
#include <vector>

#include "plot/History.h"
#include "plot/Wording.h"

namespace plyfail::plot {

struct DataPoint {
  double deformation = 0.0;
  double load = 0.0;
};

// Consecutive failure records at one point (plies that fail in the same
// event): one marker per record, one label for them all.
struct FailureMark {
  DataPoint point;
  bool hygrothermal = false;
  std::vector<const HistoryRecord*> records;
  std::string label;  // "lámina 3 (90°)", "láminas 2, 7 (45°); 3, 6 (-45°)"
};

struct PlotData {
  // The records in file order, joined: failure points, and a load drop as a
  // vertical step at the same deformation. A record whose load or
  // deformation is unknown breaks the path, so each run is a separate piece.
  std::vector<std::vector<DataPoint>> path;
  std::vector<FailureMark> marks;
  // The history begins with its first failure: the load rises to it from
  // zero. When the first record is under load, the picture draws that rise
  // from the origin to the first point of the path (the history does not
  // record the deformation of the unloaded laminate, which a temperature or
  // moisture change makes other than zero).
  bool risesFromOrigin = false;
  // The extent of the plotted points, zero included.
  double deformationLow = 0.0;
  double deformationHigh = 0.0;
  double loadLow = 0.0;
  double loadHigh = 0.0;
};

// The records refer into history, which must outlive the result.
PlotData plotData(const History& history, Deformation column, Language language);

}  // namespace plyfail::plot
