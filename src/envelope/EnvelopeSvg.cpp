#include "envelope/EnvelopeSvg.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

#include "drawing/LabelPlacer.h"
#include "drawing/XmlText.h"
#include "wording/Names.h"
#include "wording/NumberText.h"

namespace plyfail::envelope {

namespace {

using drawing::AxisMap;
using drawing::num;
using drawing::SvgDocument;
using wording::Language;
using wording::resultantName;
using wording::says;
using wording::shortestText;
using wording::stackText;

constexpr int kSize = 760;
constexpr drawing::PlotArea kArea{100.0, 690.0, 130.0, 710.0};
constexpr int kMaxIntervals = 8;
constexpr double kMarkerRadius = 3.5;
constexpr std::string_view kFirstColour = "#1f4e79";
constexpr std::string_view kUltimateColour = "#c62828";
// The first-ply envelope gets an enlarged inset when its intercepts with the
// axes span, along both axes, less than this fraction of the plot: drawn to
// the common scale it is a small shape at the origin, its values crowded.
constexpr double kInsetBelow = 0.25;
constexpr double kInsetSize = 200.0;
constexpr double kInsetMargin = 10.0;
constexpr double kInsetPadding = 30.0;
constexpr double kInsetCaptionBand = 22.0;

struct Point {
  double x, y;
};

// The resultant pair of a direction at a load factor, as the CSV gives it.
Point at(float factor, const Direction& d) { return {factor * d.x, factor * d.y}; }

bool drawn(const DirectionResult& r) { return r.failedUnderLoad && !r.stoppedEarly(); }

// One envelope as a path: a closed outline, or open pieces where directions
// stopped early.
std::string outline(const Envelope& e, bool ultimate, const AxisMap& xMap, const AxisMap& yMap) {
  const std::size_t n = e.results.size();
  std::size_t drawnCount = 0;
  for (const DirectionResult& r : e.results) drawnCount += drawn(r) ? 1 : 0;
  std::string d;
  auto point = [&](std::size_t k) {
    const DirectionResult& r = e.results[k];
    const Point p = at(ultimate ? r.ultimateFactor : r.firstFactor, e.directions[k]);
    return num(xMap(p.x)) + " " + num(yMap(p.y));
  };
  if (drawnCount == n) {
    for (std::size_t k = 0; k < n; ++k) d += (k == 0 ? "M " : " L ") + point(k);
    return d + " Z";
  }
  // Start after a gap, so that a piece running through direction 0 stays whole.
  std::size_t start = 0;
  while (start < n && drawn(e.results[start])) ++start;
  bool pen = false;
  for (std::size_t step = 1; step <= n; ++step) {
    const std::size_t k = (start + step) % n;
    if (!drawn(e.results[k])) {
      pen = false;
      continue;
    }
    d += std::string(d.empty() ? "" : " ") + (pen ? "L " : "M ") + point(k);
    pen = true;
  }
  return d;
}

// The directions that lie on an axis: 0, 90, 180 and 270 degrees.
std::vector<std::size_t> axisDirections(const Envelope& e) {
  std::vector<std::size_t> found;
  for (std::size_t k = 0; k < e.directions.size(); ++k) {
    const Direction& d = e.directions[k];
    if ((d.x == 0.0f || d.y == 0.0f) && drawn(e.results[k])) found.push_back(k);
  }
  return found;
}

// The intercepts' values, six significant digits as the failure history
// prints its loads, alike where they agree within rounding (the same
// strength along both axes of a square-symmetric laminate, say).
wording::QuantityText interceptValues(const Envelope& e) {
  std::vector<double> values;
  for (const std::size_t k : axisDirections(e)) {
    for (const float factor : {e.results[k].firstFactor, e.results[k].ultimateFactor}) {
      const Point p = at(factor, e.directions[k]);
      values.push_back(e.directions[k].y == 0.0f ? p.x : p.y);
    }
  }
  return wording::QuantityText::ofRatios(values);
}

// The pixels of an outline, in pieces that break where directions stopped
// early: what intercept labels must not cover.
std::vector<std::vector<Point>> outlinePixels(const Envelope& e, bool ultimate, const AxisMap& xMap,
                                              const AxisMap& yMap) {
  std::vector<std::vector<Point>> pieces(1);
  const std::size_t n = e.results.size();
  for (std::size_t k = 0; k <= n; ++k) {
    const std::size_t i = k % n;
    const DirectionResult& r = e.results[i];
    if (!drawn(r)) {
      if (!pieces.back().empty()) pieces.emplace_back();
      continue;
    }
    const Point p = at(ultimate ? r.ultimateFactor : r.firstFactor, e.directions[i]);
    pieces.back().push_back({xMap(p.x), yMap(p.y)});
  }
  return pieces;
}

void avoidOutline(drawing::LabelPlacer& placer, const std::vector<std::vector<Point>>& pieces) {
  for (const std::vector<Point>& piece : pieces) {
    for (std::size_t k = 1; k < piece.size(); ++k) {
      placer.addSegment(piece[k - 1].x, piece[k - 1].y, piece[k].x, piece[k].y);
    }
  }
}

// An intercept of an envelope with an axis: its marker, and its value as a
// label; where both envelopes meet there, one marker and one label in the
// text colour.
struct Intercept {
  Point pixel;
  std::string value;
  std::string_view colour;
  std::string_view cls;
};

Intercept intercept(const Direction& d, float factor, bool ultimate, bool shared, const AxisMap& xMap,
                    const AxisMap& yMap, const wording::QuantityText& values) {
  const Point p = at(factor, d);
  return {{xMap(p.x), yMap(p.y)},
          values(d.y == 0.0f ? p.x : p.y),
          shared     ? drawing::kTextColour
          : ultimate ? kUltimateColour
                     : kFirstColour,
          ultimate ? "ultimate-intercept" : "first-ply-intercept"};
}

void writeMarker(SvgDocument& svg, const Intercept& i) {
  svg.line("<circle class=\"" + std::string(i.cls) + "\" cx=\"" + num(i.pixel.x) + "\" cy=\"" +
           num(i.pixel.y) + "\" r=\"" + num(kMarkerRadius) + "\" fill=\"" + std::string(i.colour) + "\"/>");
}

// The value beside its marker, where no other label, marker, axis or
// outline is; joined to the marker by a thin line when it had to move away.
void writeLabel(SvgDocument& svg, drawing::LabelPlacer& placer, const Intercept& i) {
  const drawing::PlacedLabel label = placer.place(i.pixel.x, i.pixel.y, i.value);
  if (label.needsLeader) svg.line(drawing::leaderElement(label, i.pixel.x, i.pixel.y));
  svg.line("<text class=\"intercept\" x=\"" + num(label.x) + "\" y=\"" + num(label.y) + "\" text-anchor=\"" +
           std::string(drawing::anchorName(label.anchor)) + "\" font-size=\"" + num(drawing::kLabelFontSize) +
           "\" fill=\"" + std::string(i.colour) +
           "\" stroke=\"#ffffff\" stroke-width=\"3.00\" paint-order=\"stroke\">" + i.value + "</text>");
}

void writeLegend(SvgDocument& svg, Language language, int stopped) {
  // Above the name of the vertical axis, which stands just over the frame.
  const double y = kArea.top - 40.0;
  double x = kArea.left;
  auto entry = [&](std::string_view colour, std::string_view text) {
    svg.line(drawing::lineElement(x, y, x + 20.0, y, colour, 2.0));
    svg.line(drawing::textElement(x + 26.0, y + 4.0, "start", drawing::kLegendFontSize, "legend-text", text));
    x += 26.0 + drawing::kLegendGlyphWidth * drawing::kLegendFontSize * drawing::characterCount(text) + 30.0;
  };
  svg.line("<g id=\"legend\" fill=\"" + std::string(drawing::kTextColour) + "\">");
  entry(kFirstColour, wording::firstPlyFailureWords(language));
  entry(kUltimateColour, wording::ultimateLoadWords(language));
  if (stopped > 0) {
    const std::string text =
        std::to_string(stopped) +
        std::string(says(language, " direcciones sin solución (huecos)", " directions stopped early (gaps)"));
    svg.line(drawing::textElement(x, y + 4.0, "start", drawing::kLegendFontSize, "legend-text", text));
  }
  svg.line("</g>");
}

std::string title(const Envelope& e, const AnalysisState& s, Language language) {
  return std::string(says(language, "Envolventes de rotura ", "Failure envelopes ")) +
         std::string(resultantName(e.plane.x)) + "-" + std::string(resultantName(e.plane.y)) + ", " +
         std::string(wording::criterionPhrase(s.criterion, language));
}

std::string subtitle(const AnalysisState& s, Language language) {
  return std::string(says(language, "laminado ", "laminate ")) + stackText(s) +
         ", \u0394T = " + shortestText(s.deltaT) + ", " +
         std::string(says(language, "humedad ", "moisture ")) + shortestText(s.deltaM) + " %";
}

// The extent of an envelope's points, the origin included.
struct Extent {
  double xLow = 0.0, xHigh = 0.0, yLow = 0.0, yHigh = 0.0;
  void take(Point p) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    xLow = std::min(xLow, p.x), xHigh = std::max(xHigh, p.x);
    yLow = std::min(yLow, p.y), yHigh = std::max(yHigh, p.y);
  }
};

// The first-ply intercepts with the axes, and the origin.
Extent firstPlyIntercepts(const Envelope& e) {
  Extent extent;
  for (const std::size_t k : axisDirections(e)) extent.take(at(e.results[k].firstFactor, e.directions[k]));
  return extent;
}

// Where the enlarged first-ply envelope goes, if it needs one: the first
// corner of the plot, in the order top left, top right, bottom right,
// bottom left, whose square no outline crosses (else the one that the
// fewest outline segments cross).
std::optional<drawing::Box> insetBox(const Envelope& e, const AxisMap& xMap, const AxisMap& yMap,
                                     const std::vector<const std::vector<std::vector<Point>>*>& lines) {
  const Extent first = firstPlyIntercepts(e);
  const double xSpan = xMap.scale.high() - xMap.scale.low();
  const double ySpan = yMap.scale.high() - yMap.scale.low();
  const double firstXSpan = first.xHigh - first.xLow, firstYSpan = first.yHigh - first.yLow;
  if (!(firstXSpan > 0.0 && firstYSpan > 0.0)) return std::nullopt;
  if (firstXSpan >= kInsetBelow * xSpan || firstYSpan >= kInsetBelow * ySpan) return std::nullopt;
  const double m = kInsetMargin, size = kInsetSize;
  const drawing::Box corners[4] = {
      {kArea.left + m, kArea.top + m, kArea.left + m + size, kArea.top + m + size},
      {kArea.right - m - size, kArea.top + m, kArea.right - m, kArea.top + m + size},
      {kArea.right - m - size, kArea.bottom - m - size, kArea.right - m, kArea.bottom - m},
      {kArea.left + m, kArea.bottom - m - size, kArea.left + m + size, kArea.bottom - m},
  };
  const drawing::Box* best = nullptr;
  std::size_t fewest = 0;
  for (const drawing::Box& corner : corners) {
    std::size_t inside = 0;
    // With some clearance, so that no outline runs along the frame.
    const drawing::Box clear{corner.left - kInsetMargin, corner.top - kInsetMargin,
                             corner.right + kInsetMargin, corner.bottom + kInsetMargin};
    for (const auto* outline : lines) {
      for (const std::vector<Point>& piece : *outline) {
        for (std::size_t k = 1; k < piece.size(); ++k) {
          inside += drawing::crosses(clear, piece[k - 1].x, piece[k - 1].y, piece[k].x, piece[k].y);
        }
      }
    }
    if (best == nullptr || inside < fewest) best = &corner, fewest = inside;
    if (inside == 0) break;
  }
  return *best;
}

// The design loads: each a square on a dashed ray from the origin, out to
// the farther of the load and the ultimate envelope, ringed where the ray
// meets each envelope.
constexpr double kLoadHalf = 4.5;
constexpr double kRingRadius = 4.0;
constexpr std::string_view kLoadColour = "#000000";

Point pixelOf(const DesignLoad& load, float factor, const AxisMap& xMap, const AxisMap& yMap) {
  return {xMap(factor * load.x), yMap(factor * load.y)};
}

Point rayEnd(const LoadReserve& load) {
  const float reach = load.found() ? std::max(1.0f, load.result.ultimateFactor) : 1.0f;
  return {reach * load.load.x, reach * load.load.y};
}

std::vector<std::vector<Point>> loadRayPixels(const std::vector<LoadReserve>& loads, const AxisMap& xMap,
                                              const AxisMap& yMap) {
  std::vector<std::vector<Point>> rays;
  for (const LoadReserve& load : loads) {
    const Point end = rayEnd(load);
    rays.push_back({{xMap(0.0), yMap(0.0)}, {xMap(end.x), yMap(end.y)}});
  }
  return rays;
}

std::vector<Point> ringPixels(const LoadReserve& load, const AxisMap& xMap, const AxisMap& yMap) {
  if (!load.found()) return {};
  return {pixelOf(load.load, load.result.firstFactor, xMap, yMap),
          pixelOf(load.load, load.result.ultimateFactor, xMap, yMap)};
}

// "caso 1: 1.23 / 2.5": the reserves at the first-ply failure and at the
// ultimate load, as plyfail-design prints its factors.
std::string loadLabel(std::size_t k, const LoadReserve& load, Language language) {
  const std::string name = std::string(says(language, "caso ", "case ")) + std::to_string(k + 1) + ": ";
  if (!load.found()) return name + std::string(says(language, "sin factor", "no factor"));
  return name + wording::sixDigits(load.result.firstFactor) + " / " +
         wording::sixDigits(load.result.ultimateFactor);
}

// What labels must not cover of the loads: their squares, rings and rays.
void avoidLoads(drawing::LabelPlacer& placer, const std::vector<LoadReserve>& loads, const AxisMap& xMap,
                const AxisMap& yMap) {
  for (const LoadReserve& load : loads) {
    const Point p = pixelOf(load.load, 1.0f, xMap, yMap);
    placer.addObstacle(p.x, p.y, kLoadHalf + 1.0);
    for (const Point& ring : ringPixels(load, xMap, yMap)) placer.addObstacle(ring.x, ring.y, kRingRadius);
  }
  avoidOutline(placer, loadRayPixels(loads, xMap, yMap));
}

// `group` opens the element that holds them.
void writeLoads(SvgDocument& svg, const std::vector<LoadReserve>& loads, const AxisMap& xMap,
                const AxisMap& yMap, Language language, std::string_view group = "<g id=\"design-loads\">") {
  if (loads.empty()) return;
  const std::vector<std::vector<Point>> rays = loadRayPixels(loads, xMap, yMap);
  svg.line(group);
  for (std::size_t k = 0; k < loads.size(); ++k) {
    const LoadReserve& load = loads[k];
    svg.line("<line class=\"design-load-ray\" x1=\"" + num(rays[k][0].x) + "\" y1=\"" + num(rays[k][0].y) +
             "\" x2=\"" + num(rays[k][1].x) + "\" y2=\"" + num(rays[k][1].y) +
             "\" stroke=\"#555555\" stroke-width=\"1.00\" stroke-dasharray=\"4 3\"/>");
    const std::vector<Point> rings = ringPixels(load, xMap, yMap);
    for (std::size_t r = 0; r < rings.size(); ++r) {
      svg.line("<circle class=\"design-load-crossing\" cx=\"" + num(rings[r].x) + "\" cy=\"" +
               num(rings[r].y) + "\" r=\"" + num(kRingRadius) + "\" fill=\"#ffffff\" stroke=\"" +
               std::string(r == 0 ? kFirstColour : kUltimateColour) + "\" stroke-width=\"1.50\"/>");
    }
    const Point p = pixelOf(load.load, 1.0f, xMap, yMap);
    svg.line("<rect class=\"design-load\" x=\"" + num(p.x - kLoadHalf) + "\" y=\"" + num(p.y - kLoadHalf) +
             "\" width=\"" + num(2 * kLoadHalf) + "\" height=\"" + num(2 * kLoadHalf) + "\" fill=\"" +
             std::string(kLoadColour) + "\" stroke=\"#ffffff\" stroke-width=\"1.00\"><title>" +
             drawing::xmlEscaped(loadLabel(k, load, language)) + "</title></rect>");
  }
  svg.line("</g>");
}

void writeLoadLabels(SvgDocument& svg, drawing::LabelPlacer& placer, const std::vector<LoadReserve>& loads,
                     const AxisMap& xMap, const AxisMap& yMap, Language language) {
  if (loads.empty()) return;
  svg.line("<g id=\"design-load-labels\" fill=\"" + std::string(drawing::kTextColour) +
           "\" stroke=\"#ffffff\" stroke-width=\"3.00\" paint-order=\"stroke\">");
  for (std::size_t k = 0; k < loads.size(); ++k) {
    const Point p = pixelOf(loads[k].load, 1.0f, xMap, yMap);
    const std::string text = loadLabel(k, loads[k], language);
    drawing::writePlacedLabel(svg, placer.place(p.x, p.y, text), p.x, p.y, "design-load-label", text);
  }
  svg.line("</g>");
}

// A row of its own above the legend, for the design loads.
void writeLoadLegend(SvgDocument& svg, Language language) {
  const double y = kArea.top - 58.0;
  const double x = kArea.left;
  svg.line("<g id=\"design-load-legend\" fill=\"" + std::string(drawing::kTextColour) + "\">");
  svg.line("<rect x=\"" + num(x + 10.0 - kLoadHalf) + "\" y=\"" + num(y - kLoadHalf) + "\" width=\"" +
           num(2 * kLoadHalf) + "\" height=\"" + num(2 * kLoadHalf) + "\" fill=\"" +
           std::string(kLoadColour) + "\"/>");
  svg.line(drawing::textElement(x + 26.0, y + 4.0, "start", drawing::kLegendFontSize, "legend-text",
                                says(language, "caso de carga: reserva al primer fallo / a la carga última",
                                     "load case: reserve at first-ply failure / at ultimate load")));
  svg.line("</g>");
}

// The first-ply envelope around the origin enlarged in a framed square of
// its own, with the ultimate outline where it passes through the same
// window, the axes and the first-ply intercepts with their values.
void writeInset(SvgDocument& svg, const Envelope& e, const drawing::Box& box, Language language,
                const std::vector<LoadReserve>& loads) {
  const Extent first = firstPlyIntercepts(e);
  const double pad = kInsetPadding;
  const AxisMap xMap = drawing::axisMap(first.xLow, first.xHigh, box.left + pad, box.right - pad, 2);
  const AxisMap yMap =
      drawing::axisMap(first.yLow, first.yHigh, box.bottom - pad, box.top + kInsetCaptionBand + pad, 2);
  // The window below the caption band.
  const drawing::Box window{box.left, box.top + kInsetCaptionBand, box.right, box.bottom};
  const auto rect = [&](const drawing::Box& b) {
    return "x=\"" + num(b.left) + "\" y=\"" + num(b.top) + "\" width=\"" + num(b.right - b.left) +
           "\" height=\"" + num(b.bottom - b.top) + "\"";
  };
  svg.line("<g id=\"inset\">");
  svg.line("<clipPath id=\"inset-window\"><rect " + rect(window) + "/></clipPath>");
  svg.line("<rect " + rect(box) + " fill=\"#ffffff\"/>");
  const double x0 = xMap(0.0), y0 = yMap(0.0);
  svg.line(
      drawing::lineElement(window.left, y0, window.right, y0, drawing::kZeroLineColour, 1.0, "inset-x-axis"));
  svg.line(
      drawing::lineElement(x0, window.top, x0, window.bottom, drawing::kZeroLineColour, 1.0, "inset-y-axis"));
  for (const bool ultimate : {true, false}) {
    const std::string d = outline(e, ultimate, xMap, yMap);
    if (d.empty()) continue;
    svg.line(std::string("<path class=\"") + (ultimate ? "inset-ultimate" : "inset-first-ply") + "\" d=\"" +
             d + "\" fill=\"none\" stroke=\"" + std::string(ultimate ? kUltimateColour : kFirstColour) +
             "\" stroke-width=\"" + (ultimate ? "2.00" : "1.60") +
             "\" stroke-linejoin=\"round\" clip-path=\"url(#inset-window)\"/>");
  }
  // The design loads that fall in the window, enlarged too; their labels
  // are in the plot.
  writeLoads(svg, loads, xMap, yMap, language,
             "<g class=\"inset-design-loads\" clip-path=\"url(#inset-window)\">");
  svg.line("<rect " + rect(box) + " fill=\"none\" stroke=\"" + std::string(drawing::kFrameColour) +
           "\" stroke-width=\"1.00\"/>");
  const std::string caption(says(language, "primer fallo, ampliado", "first failure, enlarged"));
  svg.line(drawing::textElement(box.left + 6.0, box.top + 15.0, "start", drawing::kLabelFontSize,
                                "inset-title", caption));

  drawing::LabelPlacer placer(
      drawing::Box{window.left + 2.0, window.top + 2.0, window.right - 2.0, window.bottom - 2.0},
      drawing::kLabelFontSize);
  std::vector<Intercept> intercepts;
  const wording::QuantityText values = interceptValues(e);
  for (const std::size_t k : axisDirections(e)) {
    const DirectionResult& r = e.results[k];
    intercepts.push_back(intercept(e.directions[k], r.firstFactor, false, r.firstFactor == r.ultimateFactor,
                                   xMap, yMap, values));
  }
  for (const Intercept& i : intercepts) {
    writeMarker(svg, i);
    placer.addObstacle(i.pixel.x, i.pixel.y, kMarkerRadius + 1.0);
  }
  placer.addSegment(window.left, y0, window.right, y0);
  placer.addSegment(x0, window.top, x0, window.bottom);
  avoidOutline(placer, outlinePixels(e, false, xMap, yMap));
  avoidOutline(placer, outlinePixels(e, true, xMap, yMap));
  avoidLoads(placer, loads, xMap, yMap);
  for (const Intercept& i : intercepts) writeLabel(svg, placer, i);
  svg.line("</g>");
}

}  // namespace

std::string renderEnvelopeSvg(const Envelope& e, const AnalysisState& s, Language language,
                              const std::vector<LoadReserve>& loads) {
  // The scales take in the origin and every point drawn.
  double xLow = 0.0, xHigh = 0.0, yLow = 0.0, yHigh = 0.0;
  for (std::size_t k = 0; k < e.results.size(); ++k) {
    const DirectionResult& r = e.results[k];
    if (!drawn(r)) continue;
    for (const float factor : {r.firstFactor, r.ultimateFactor}) {
      const Point p = at(factor, e.directions[k]);
      if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
      xLow = std::min(xLow, p.x), xHigh = std::max(xHigh, p.x);
      yLow = std::min(yLow, p.y), yHigh = std::max(yHigh, p.y);
    }
  }
  for (const LoadReserve& load : loads) {
    const Point end = rayEnd(load);
    xLow = std::min({xLow, end.x, double(load.load.x)}),
    xHigh = std::max({xHigh, end.x, double(load.load.x)});
    yLow = std::min({yLow, end.y, double(load.load.y)}),
    yHigh = std::max({yHigh, end.y, double(load.load.y)});
  }
  const AxisMap xMap = drawing::axisMap(xLow, xHigh, kArea.left, kArea.right, kMaxIntervals);
  const AxisMap yMap = drawing::axisMap(yLow, yHigh, kArea.bottom, kArea.top, kMaxIntervals);

  const std::string heading = title(e, s, language);
  SvgDocument svg(kSize, kSize, heading);
  svg.line(drawing::textElement(kSize / 2.0, 30.0, "middle", drawing::kTitleFontSize, "title", heading));
  svg.line(drawing::textElement(kSize / 2.0, 52.0, "middle", drawing::kLegendFontSize, "subtitle",
                                subtitle(s, language)));
  writeLegend(svg, language, e.stoppedEarlyCount());
  if (!loads.empty()) writeLoadLegend(svg, language);
  drawing::writeGridAndTicks(svg, xMap, yMap, kArea);
  drawing::writeAxesThroughOrigin(svg, xMap, yMap, kArea, resultantName(e.plane.x), resultantName(e.plane.y));

  // The ultimate envelope first and wider: where a single event breaks the
  // whole laminate the two coincide, and the first-ply line runs inside the
  // ultimate one.
  for (const bool ultimate : {true, false}) {
    const std::string d = outline(e, ultimate, xMap, yMap);
    if (d.empty()) continue;
    svg.line(std::string("<path id=\"") + (ultimate ? "ultimate" : "first-ply") + "\" d=\"" + d +
             "\" fill=\"none\" stroke=\"" + std::string(ultimate ? kUltimateColour : kFirstColour) +
             "\" stroke-width=\"" + (ultimate ? "3.60" : "1.60") + "\" stroke-linejoin=\"round\"/>");
  }
  const std::vector<std::vector<Point>> ultimatePixels = outlinePixels(e, true, xMap, yMap);
  const std::vector<std::vector<Point>> firstPixels = outlinePixels(e, false, xMap, yMap);
  const std::vector<std::vector<Point>> loadPixels = loadRayPixels(loads, xMap, yMap);
  const std::optional<drawing::Box> inset =
      insetBox(e, xMap, yMap, {&ultimatePixels, &firstPixels, &loadPixels});
  writeLoads(svg, loads, xMap, yMap, language);

  std::vector<Intercept> labelled;
  const wording::QuantityText values = interceptValues(e);
  svg.line("<g id=\"intercepts\">");
  for (const std::size_t k : axisDirections(e)) {
    const DirectionResult& r = e.results[k];
    const bool shared = r.firstFactor == r.ultimateFactor;
    if (!shared) {
      const Intercept first = intercept(e.directions[k], r.firstFactor, false, false, xMap, yMap, values);
      writeMarker(svg, first);
      // With an inset the first-ply values are read there.
      if (!inset) labelled.push_back(first);
    }
    const Intercept ultimate = intercept(e.directions[k], r.ultimateFactor, true, shared, xMap, yMap, values);
    writeMarker(svg, ultimate);
    labelled.push_back(ultimate);
  }
  drawing::LabelPlacer placer(drawing::Box{kArea.left, kArea.top, kArea.right, kArea.bottom},
                              drawing::kLabelFontSize);
  for (const Intercept& i : labelled) placer.addObstacle(i.pixel.x, i.pixel.y, kMarkerRadius + 1.0);
  placer.addSegment(kArea.left, yMap(0.0), kArea.right, yMap(0.0));
  placer.addSegment(xMap(0.0), kArea.top, xMap(0.0), kArea.bottom);
  avoidOutline(placer, ultimatePixels);
  avoidOutline(placer, firstPixels);
  if (inset) placer.addBox(*inset);
  avoidLoads(placer, loads, xMap, yMap);
  for (const Intercept& i : labelled) writeLabel(svg, placer, i);
  svg.line("</g>");
  writeLoadLabels(svg, placer, loads, xMap, yMap, language);
  if (inset) writeInset(svg, e, *inset, language, loads);
  return svg.finish();
}

}  // namespace plyfail::envelope
