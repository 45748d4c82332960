/*
 * Reduces a history to what one deformation column can show: path pieces, failure marks and the
 * extent of both axes. A single pass over the records builds all three, and a failure record adds
 * to the path as well as to a mark. Labels come after the pass, when each mark holds its full set
 * of records.
 */
#include "plot/PlotData.h"

#include <algorithm>
#include <optional>

#include "plot/Wording.h"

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

}  // namespace

PlotData plotData(const History& history, Deformation column, Language language) {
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
    // Plies failing together repeat one point. The path keeps it once, while the mark below still
    // collects every record.
    if (piece.empty() || !samePoint(piece.back(), *point)) piece.push_back(*point);

    // The extent starts at zero, so loads of 40 and 55 give 0 to 55.
    data.deformationLow = std::min(data.deformationLow, point->deformation);
    data.deformationHigh = std::max(data.deformationHigh, point->deformation);
    data.loadLow = std::min(data.loadLow, point->load);
    data.loadHigh = std::max(data.loadHigh, point->load);

    if (record.kind != RecordKind::Failure) continue;
    const bool hygrothermal = record.isHygrothermalFailure();
    // The mark's last record must also be the one just before this in the file. A load drop
    // between two failures at equal values therefore starts a new mark.
    const bool joinsLast = !data.marks.empty() && samePoint(data.marks.back().point, *point) &&
                           data.marks.back().hygrothermal == hygrothermal &&
                           data.marks.back().records.back() == before;
    if (!joinsLast) data.marks.push_back(FailureMark{*point, hygrothermal, {}, {}});
    data.marks.back().records.push_back(&record);
  }
  const HistoryRecord* first = history.records.empty() ? nullptr : &history.records.front();
  // pointOf gives a point only when the load is known, so the load can be read after it.
  data.risesFromOrigin = first != nullptr && pointOf(*first, column) && *first->load != 0.0;
  for (FailureMark& mark : data.marks) mark.label = pliesText(mark.records, language);
  return data;
}

}  // namespace plyfail::plot
