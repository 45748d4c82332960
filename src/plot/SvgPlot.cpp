/*
 * Draws a history as SVG text. renderSvg reduces the history to plot data and key marks, builds
 * one map per axis from the extent of the data, and hands these to a series of writers that append
 * their elements to one document. Data positions go through the same two maps in every writer,
 * which keeps path, markers, rings and labels aligned. The writers run in painting order, since
 * SVG paints later elements over earlier ones. Marks and key marks hold pointers into the history,
 * which must stay unchanged during the call.
 */
#include "plot/SvgPlot.h"

#include <string_view>
#include <vector>

#include "drawing/LabelPlacer.h"
#include "drawing/SvgCanvas.h"
#include "drawing/XmlText.h"
#include "plot/KeyPoints.h"
#include "plot/PlotData.h"
#include "plot/Title.h"
#include "plot/Wording.h"
#include "wording/NumberText.h"

namespace plyfail::plot {

// The picture is drawn with the shared SVG pieces throughout.
using namespace drawing;
using wording::shortestText;

namespace {

constexpr int kWidth = 960;
constexpr int kHeight = 640;
constexpr PlotArea kArea{100.0, 930.0, 92.0, 560.0};
constexpr double kPlotLeft = kArea.left;
constexpr double kPlotRight = kArea.right;
constexpr double kPlotTop = kArea.top;
constexpr double kPlotBottom = kArea.bottom;
constexpr int kMaxIntervals = 8;

constexpr double kMarkerRadius = 4.5;
constexpr double kDiamondHalf = 6.0;
// Larger than the circle's 4.5 and the diamond's 6, so a ring goes round a marker without covering
// it.
constexpr double kKeyRingRadius = 9.0;

constexpr std::string_view kPathColour = "#1f4e79";
constexpr std::string_view kFailureColour = "#c62828";
constexpr std::string_view kHygrothermalColour = "#ef8f00";
constexpr std::string_view kKeyColour = "#000000";

// The tag is left open on purpose: the caller adds a class and a tooltip, or closes it at once as
// the legend does. The same holds for diamondMarker.
std::string circleMarker(double x, double y) {
  return "<circle cx=\"" + num(x) + "\" cy=\"" + num(y) + "\" r=\"" + num(kMarkerRadius) + "\" fill=\"" +
         std::string(kFailureColour) + "\" stroke=\"#ffffff\" stroke-width=\"1.00\"";
}

std::string diamondMarker(double x, double y) {
  // The corners run top, right, bottom, left. SVG's y grows downwards, so the top corner is the
  // one with the half-diagonal subtracted.
  return "<path d=\"M " + num(x) + " " + num(y - kDiamondHalf) + " L " + num(x + kDiamondHalf) + " " +
         num(y) + " L " + num(x) + " " + num(y + kDiamondHalf) + " L " + num(x - kDiamondHalf) + " " +
         num(y) + " Z\" fill=\"" + std::string(kHygrothermalColour) +
         "\" stroke=\"#000000\" stroke-width=\"0.80\"";
}

void writeAxisTitles(SvgDocument& svg, const History& history, Deformation column, Language language) {
  const std::string xTitle =
      std::string(deformationName(column)) + " (" + std::string(deformationMeaning(column, language)) + ")";
  const std::string yTitle = std::string(componentName(history.component)) + " (" +
                             std::string(componentMeaning(history.component, language)) + ")";
  const double xMiddle = (kPlotLeft + kPlotRight) / 2.0;
  const double yMiddle = (kPlotTop + kPlotBottom) / 2.0;
  svg.line("<g id=\"axis-titles\" fill=\"" + std::string(kTextColour) + "\">");
  svg.line(textElement(xMiddle, kPlotBottom + 48.0, "middle", kAxisFontSize, "x-title", xTitle));
  // The title is turned about its own anchor point, so both pairs of coordinates must stay the
  // same; changing only one would swing the text away from the middle of the axis.
  svg.line("<text class=\"y-title\" x=\"" + num(32.0) + "\" y=\"" + num(yMiddle) +
           "\" text-anchor=\"middle\" font-size=\"" + num(kAxisFontSize) + "\" transform=\"rotate(-90 " +
           num(32.0) + " " + num(yMiddle) + ")\">" + xmlEscaped(yTitle) + "</text>");
  svg.line("</g>");
}

// Dashed: the way up from zero load is straight, but where it starts the
// history does not say.
void writeRiseFromOrigin(SvgDocument& svg, const PlotData& data, const AxisMap& xMap, const AxisMap& yMap) {
  if (!data.risesFromOrigin) return;
  // risesFromOrigin is set only when the first record has a point, so the path has a first piece
  // and that piece is not empty. The same reasoning covers the segment added in writeLabels.
  const DataPoint& first = data.path.front().front();
  svg.line("<path id=\"rise\" d=\"M " + num(xMap(0.0)) + " " + num(yMap(0.0)) + " L " +
           num(xMap(first.deformation)) + " " + num(yMap(first.load)) + "\" fill=\"none\" stroke=\"" +
           std::string(kPathColour) + "\" stroke-width=\"1.80\" stroke-dasharray=\"6 4\"/>");
}

void writePath(SvgDocument& svg, const PlotData& data, const AxisMap& xMap, const AxisMap& yMap) {
  std::string d;
  for (const auto& piece : data.path) {
    for (std::size_t k = 0; k < piece.size(); ++k) {
      if (!d.empty()) d += ' ';
      // Each piece opens with a move, which leaves a gap where a record had an unknown value.
      // Pieces of two points and one point give "M a L b M c", all in a single path element.
      d += (k == 0 ? "M " : "L ") + num(xMap(piece[k].deformation)) + " " + num(yMap(piece[k].load));
    }
  }
  // Without a single plottable record there is no path element at all, rather than one with empty
  // data.
  if (d.empty()) return;
  svg.line("<path id=\"history\" d=\"" + d + "\" fill=\"none\" stroke=\"" + std::string(kPathColour) +
           "\" stroke-width=\"1.80\" stroke-linejoin=\"round\" stroke-linecap=\"round\"/>");
}

// "Nxx = 46.6775, EPSxx = 0.000434"; the point is known to have both values.
std::string pointText(const HistoryRecord& record, const History& history, Deformation column) {
  // Both values are read unchecked. Callers meet the condition in two ways: the records of a mark
  // had a point in plotData, and key records have passed the plottable test, each for this same
  // column.
  return std::string(componentName(history.component)) + " = " + shortestText(*record.load) + ", " +
         std::string(deformationName(column)) + " = " + shortestText(*record.value(column));
}

std::string markerTooltip(const HistoryRecord& record, const History& history, Deformation column,
                          Language language) {
  return std::string(wording(language).line) + " " + std::to_string(record.line) + ": " +
         pliesText({&record}, language) + ", " + pointText(record, history, column);
}

void writeMarkers(SvgDocument& svg, const History& history, const PlotData& data, Deformation column,
                  Language language, const AxisMap& xMap, const AxisMap& yMap) {
  svg.line("<g id=\"failures\">");
  for (const FailureMark& mark : data.marks) {
    const double x = xMap(mark.point.deformation);
    const double y = yMap(mark.point.load);
    // Plies that fail together give markers at one and the same position, each with the tooltip of
    // its own record.
    for (const HistoryRecord* record : mark.records) {
      const std::string shape = mark.hygrothermal ? diamondMarker(x, y) : circleMarker(x, y);
      const std::string cls = mark.hygrothermal ? "hygrothermal-marker" : "failure-marker";
      // The tooltip is a child element, so the marker needs a closing tag, and that tag must match
      // the shape chosen above.
      svg.line(shape + " class=\"" + cls + "\"><title>" +
               xmlEscaped(markerTooltip(*record, history, column, language)) + "</title>" +
               (mark.hygrothermal ? "</path>" : "</circle>"));
    }
  }
  svg.line("</g>");
}

// A point singled out with a ring and its values: the first-ply failure and
// the ultimate load.
struct KeyMark {
  // Points into the history, not into the KeyPoints it was taken from, so it stays valid after
  // keyMarks returns.
  const HistoryRecord* record;
  std::string label;
};

std::vector<KeyMark> keyMarks(const History& history, Deformation column, Language language) {
  const KeyPoints key = keyPoints(history);
  const Wording& words = wording(language);
  // keyPoints leaves out records with an unknown load but knows nothing of the column, so a key
  // record can still lack the deformation drawn here. Such a record gets neither ring nor label.
  auto plottable = [&](const HistoryRecord* record) {
    return record != nullptr && record->load && record->value(column);
  };
  const HistoryRecord* firstPly = key.firstPly ? key.firstPly->first : nullptr;
  const HistoryRecord* ultimate = key.ultimate;
  std::vector<KeyMark> marks;
  // When the first-ply failure is also the ultimate load, one ring with a joint label replaces two
  // rings and two labels on the same spot. The values are compared, not the pointers, because two
  // different records can share a point. The plottable tests come first, as they guard the values
  // read after them.
  if (plottable(firstPly) && plottable(ultimate) && *firstPly->load == *ultimate->load &&
      *firstPly->value(column) == *ultimate->value(column)) {
    marks.push_back(
        {firstPly, std::string(words.firstPlyAndUltimate) + ": " + pointText(*firstPly, history, column)});
    return marks;
  }
  if (plottable(firstPly)) {
    marks.push_back({firstPly, std::string(words.firstPly) + ": " + pointText(*firstPly, history, column)});
  }
  if (plottable(ultimate)) {
    marks.push_back({ultimate, std::string(words.ultimate) + ": " + pointText(*ultimate, history, column)});
  }
  return marks;
}

void writeKeyRings(SvgDocument& svg, const std::vector<KeyMark>& marks, Deformation column,
                   const AxisMap& xMap, const AxisMap& yMap) {
  // No key marks, no group: the early return keeps an empty element out of the picture.
  if (marks.empty()) return;
  svg.line("<g id=\"key-points\" fill=\"none\" stroke=\"" + std::string(kKeyColour) +
           "\" stroke-width=\"1.50\">");
  for (const KeyMark& mark : marks) {
    svg.line("<circle class=\"key-marker\" cx=\"" + num(xMap(*mark.record->value(column))) + "\" cy=\"" +
             num(yMap(*mark.record->load)) + "\" r=\"" + num(kKeyRingRadius) + "\"/>");
  }
  svg.line("</g>");
}

void writeLabels(SvgDocument& svg, const PlotData& data, const std::vector<KeyMark>& keys, Deformation column,
                 const AxisMap& xMap, const AxisMap& yMap) {
  // The box stays 2 inside the plot on the left, top and bottom, but on the right it reaches to
  // 960 - 4 = 956, so a label near the right edge may run into the margin.
  LabelPlacer placer(
      Box{kPlotLeft + 2.0, kPlotTop + 2.0, static_cast<double>(kWidth) - 4.0, kPlotBottom - 2.0},
      kLabelFontSize);
  // All markers, rings and lines are registered before the first label is placed, so that even the
  // first choice can take them into account. The diamond's half-width serves for circles too,
  // being the larger of the two.
  for (const FailureMark& mark : data.marks) {
    placer.addObstacle(xMap(mark.point.deformation), yMap(mark.point.load), kDiamondHalf);
  }
  for (const KeyMark& key : keys) {
    placer.addObstacle(xMap(*key.record->value(column)), yMap(*key.record->load), kKeyRingRadius);
  }
  // The dashed rise is not part of data.path, so its segment has to be added separately.
  if (data.risesFromOrigin) {
    const DataPoint& first = data.path.front().front();
    placer.addSegment(xMap(0.0), yMap(0.0), xMap(first.deformation), yMap(first.load));
  }
  for (const auto& piece : data.path) {
    // Starts at 1 because each segment joins a point to the one before it; a piece of a single
    // point adds none.
    for (std::size_t k = 1; k < piece.size(); ++k) {
      placer.addSegment(xMap(piece[k - 1].deformation), yMap(piece[k - 1].load), xMap(piece[k].deformation),
                        yMap(piece[k].load));
    }
  }
  // A white outline under the glyphs keeps a label legible where it still
  // touches a grid line.
  svg.line("<g id=\"labels\" fill=\"" + std::string(kTextColour) +
           "\" stroke=\"#ffffff\" stroke-width=\"3.00\" stroke-linejoin=\"round\" paint-order=\"stroke\">");
  auto placeLabel = [&](double x, double y, const std::string& text, std::string_view cls) {
    writePlacedLabel(svg, placer.place(x, y, text), x, y, cls, text);
  };
  // The key values first: they have the first choice of place.
  for (const KeyMark& key : keys) {
    placeLabel(xMap(*key.record->value(column)), yMap(*key.record->load), key.label, "key-label");
  }
  for (const FailureMark& mark : data.marks) {
    placeLabel(xMap(mark.point.deformation), yMap(mark.point.load), mark.label, "ply-label");
  }
  svg.line("</g>");
}

// A row above the plot, so that it never hides data.
void writeLegend(SvgDocument& svg, const PlotData& data, Language language) {
  bool anyMechanical = false;
  bool anyHygrothermal = false;
  // The conditional picks which of the two flags is set, so each kind of marker gets a legend
  // entry only if the picture contains it.
  for (const FailureMark& mark : data.marks) (mark.hygrothermal ? anyHygrothermal : anyMechanical) = true;

  const double y = kPlotTop - 22.0;
  double x = kPlotLeft;
  // Writes the text and then moves x on to the next entry, so an entry's symbol must be drawn
  // before this is called. The symbol has the first 26 units, the text an estimated width based on
  // its character count, and 30 units separate it from the next entry.
  auto entryText = [&](std::string_view text) {
    svg.line(textElement(x + 26.0, y + 4.0, "start", kLegendFontSize, "legend-text", text));
    x += 26.0 + kLegendGlyphWidth * kLegendFontSize * characterCount(text) + 30.0;
  };
  svg.line("<g id=\"legend\" fill=\"" + std::string(kTextColour) + "\">");
  svg.line("<line x1=\"" + num(x) + "\" y1=\"" + num(y) + "\" x2=\"" + num(x + 20.0) + "\" y2=\"" + num(y) +
           "\" stroke=\"" + std::string(kPathColour) + "\" stroke-width=\"1.80\"/>");
  entryText(wording(language).legendHistory);
  if (anyMechanical) {
    svg.line(circleMarker(x + 10.0, y) + "/>");
    entryText(wording(language).legendFailure);
  }
  if (anyHygrothermal) {
    svg.line(diamondMarker(x + 10.0, y) + "/>");
    entryText(wording(language).legendHygrothermal);
  }
  svg.line("</g>");
}

}  // namespace

std::string renderSvg(const History& history, Deformation column, Language language) {
  const PlotData data = plotData(history, column, language);
  const std::vector<KeyMark> keys = keyMarks(history, column, language);
  const AxisMap xMap =
      axisMap(data.deformationLow, data.deformationHigh, kPlotLeft, kPlotRight, kMaxIntervals);
  // Bottom is passed before top, so the lowest load lands at the bottom of the plot although SVG's
  // y grows downwards.
  const AxisMap yMap = axisMap(data.loadLow, data.loadHigh, kPlotBottom, kPlotTop, kMaxIntervals);

  const std::string title = pictureTitle(history, language);
  SvgDocument svg(kWidth, kHeight, title);
  svg.line(textElement(kWidth / 2.0, 30.0, "middle", kTitleFontSize, "title", title));
  writeLegend(svg, data, language);
  // The grid goes in before any data so that it lies beneath; the labels come last, over the lines
  // and markers.
  writeGridAndTicks(svg, xMap, yMap, kArea);
  writeAxisTitles(svg, history, column, language);
  writeRiseFromOrigin(svg, data, xMap, yMap);
  writePath(svg, data, xMap, yMap);
  writeMarkers(svg, history, data, column, language, xMap, yMap);
  writeKeyRings(svg, keys, column, xMap, yMap);
  writeLabels(svg, data, keys, column, xMap, yMap);
  return svg.finish();
}

}  // namespace plyfail::plot
