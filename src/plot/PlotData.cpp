#include "plot/PlotData.h"

#include <algorithm>
#include <optional>

#include "plot/NumberText.h"

namespace plyfail::plot {

namespace {

std::optional<DataPoint> pointOf(const HistoryRecord& record, Deformation column) {
  const auto deformation = record.value(column);
  if (!record.load || !deformation) return std::nullopt;
  return DataPoint{*deformation, *record.load};
}

bool samePoint(const DataPoint& a, const DataPoint& b) {
  return a.deformation == b.deformation && a.load == b.load;
}

std::string angleText(const std::optional<double>& angle) {
  return angle ? shortestText(*angle) + "\u00B0" : "?";
}

std::string plyText(const std::optional<int>& ply) { return ply ? std::to_string(*ply) : "?"; }

// Plies of one angle are listed together, angles in the order in which they
// first appear: "plies 2, 7 (45°); 3, 6 (-45°)".
std::string labelFor(const std::vector<const HistoryRecord*>& records) {
  std::vector<std::string> angles;
  std::vector<std::string> plies;
  for (const HistoryRecord* record : records) {
    const std::string angle = angleText(record->angle);
    const auto found = std::find(angles.begin(), angles.end(), angle);
    if (found == angles.end()) {
      angles.push_back(angle);
      plies.push_back(plyText(record->ply));
    } else {
      plies[static_cast<std::size_t>(found - angles.begin())] += ", " + plyText(record->ply);
    }
  }
  std::string label = records.size() == 1 ? "ply " : "plies ";
  for (std::size_t k = 0; k < angles.size(); ++k) {
    if (k > 0) label += "; ";
    label += plies[k] + " (" + angles[k] + ")";
  }
  return label;
}

}  // namespace

PlotData plotData(const History& history, Deformation column) {
  PlotData data;
  bool pathBroken = true;
  const HistoryRecord* previous = nullptr;
  for (const HistoryRecord& record : history.records) {
    const HistoryRecord* before = previous;
    previous = &record;
    const auto point = pointOf(record, column);
    if (!point) {
      pathBroken = true;
      continue;
    }
    if (pathBroken) {
      data.path.emplace_back();
      pathBroken = false;
    }
    std::vector<DataPoint>& piece = data.path.back();
    if (piece.empty() || !samePoint(piece.back(), *point)) piece.push_back(*point);

    data.deformationLow = std::min(data.deformationLow, point->deformation);
    data.deformationHigh = std::max(data.deformationHigh, point->deformation);
    data.loadLow = std::min(data.loadLow, point->load);
    data.loadHigh = std::max(data.loadHigh, point->load);

    if (record.kind != RecordKind::Failure) continue;
    const bool hygrothermal = record.isHygrothermalFailure();
    const bool joinsLast = !data.marks.empty() && samePoint(data.marks.back().point, *point) &&
                           data.marks.back().hygrothermal == hygrothermal &&
                           data.marks.back().records.back() == before;
    if (!joinsLast) data.marks.push_back(FailureMark{*point, hygrothermal, {}, {}});
    data.marks.back().records.push_back(&record);
  }
  for (FailureMark& mark : data.marks) mark.label = labelFor(mark.records);
  return data;
}

}  // namespace plyfail::plot
