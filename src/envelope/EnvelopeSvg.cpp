#include "envelope/EnvelopeSvg.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "drawing/NumberText.h"
#include "drawing/XmlText.h"
#include "envelope/Describe.h"
#include "model/Unreachable.h"

namespace plyfail::envelope {

namespace {

using drawing::AxisMap;
using drawing::Language;
using drawing::num;
using drawing::says;
using drawing::SvgDocument;

constexpr int kSize = 760;
constexpr drawing::PlotArea kArea{100.0, 690.0, 130.0, 710.0};
constexpr int kMaxIntervals = 8;
constexpr double kMarkerRadius = 3.5;
constexpr std::string_view kFirstColour = "#1f4e79";
constexpr std::string_view kUltimateColour = "#c62828";

// Six significant digits, as the failure history prints its loads.
std::string valueText(double value) {
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6);
  return std::string(text, written.ptr);
}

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

// A marker and the value at an intercept; the first-ply value towards the
// origin, the ultimate one away from it.
// When both envelopes meet there, one label in the text colour says it.
void writeIntercept(SvgDocument& svg, const Direction& d, float factor, bool ultimate, bool shared,
                    const AxisMap& xMap, const AxisMap& yMap) {
  const Point p = at(factor, d);
  const double px = xMap(p.x);
  const double py = yMap(p.y);
  const std::string_view colour = shared ? drawing::kTextColour : ultimate ? kUltimateColour : kFirstColour;
  svg.line("<circle class=\"" + std::string(ultimate ? "ultimate" : "first-ply") + "-intercept\" cx=\"" +
           num(px) + "\" cy=\"" + num(py) + "\" r=\"" + num(kMarkerRadius) + "\" fill=\"" +
           std::string(colour) + "\"/>");
  const double outward = ultimate ? 1.0 : -1.0;
  const std::string value = valueText(d.y == 0.0f ? p.x : p.y);
  double tx = px;
  double ty = py;
  std::string_view anchor = "middle";
  if (d.y == 0.0f) {
    // On the horizontal axis: above it, beside the point.
    ty = py - 7.0;
    bool right = (d.x > 0.0f) == (outward > 0.0);
    // Kept inside the frame, clear of the tick labels and the axis name.
    const double width =
        drawing::kLegendGlyphWidth * drawing::kLabelFontSize * static_cast<double>(value.size());
    if (right && px + 5.0 + width > kArea.right) right = false;
    if (!right && px - 5.0 - width < kArea.left) right = true;
    tx = px + (right ? 5.0 : -5.0);
    anchor = right ? "start" : "end";
  } else {
    // On the vertical axis: to the right, above or below the point.
    tx = px + 6.0;
    ty = py + (((d.y > 0.0f) == (outward > 0.0)) ? -6.0 : 14.0);
    anchor = "start";
  }
  svg.line("<text class=\"intercept\" x=\"" + num(tx) + "\" y=\"" + num(ty) + "\" text-anchor=\"" +
           std::string(anchor) + "\" font-size=\"" + num(drawing::kLabelFontSize) + "\" fill=\"" +
           std::string(colour) + "\" stroke=\"#ffffff\" stroke-width=\"3.00\" paint-order=\"stroke\">" +
           value + "</text>");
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
  entry(kFirstColour, drawing::firstPlyFailureWords(language));
  entry(kUltimateColour, drawing::ultimateLoadWords(language));
  if (stopped > 0) {
    const std::string text =
        std::to_string(stopped) +
        std::string(says(language, " direcciones sin solución (huecos)", " directions stopped early (gaps)"));
    svg.line(drawing::textElement(x, y + 4.0, "start", drawing::kLegendFontSize, "legend-text", text));
  }
  svg.line("</g>");
}

std::string_view criterionWords(int criterion, Language language) {
  switch (criterion) {
    case MAXIMUM_STRESS:
      return says(language, "criterio de tensión máxima", "maximum stress criterion");
    case TSAI_HILL:
      return says(language, "criterio de Tsai-Hill", "Tsai-Hill criterion");
    case TSAI_WU:
      return says(language, "criterio de Tsai-Wu", "Tsai-Wu criterion");
  }
  unreachable("unknown failure criterion");
}

std::string title(const Envelope& e, const AnalysisState& s, Language language) {
  return std::string(says(language, "Envolventes de rotura ", "Failure envelopes ")) +
         std::string(resultantName(e.plane.x)) + "-" + std::string(resultantName(e.plane.y)) + ", " +
         std::string(criterionWords(s.criterion, language));
}

std::string subtitle(const AnalysisState& s, Language language) {
  return std::string(says(language, "laminado ", "laminate ")) + stackText(s) +
         ", \u0394T = " + drawing::shortestText(s.deltaT) + ", " +
         std::string(says(language, "humedad ", "moisture ")) + drawing::shortestText(s.deltaM) + " %";
}

}  // namespace

std::string renderEnvelopeSvg(const Envelope& e, const AnalysisState& s, Language language) {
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
  const AxisMap xMap = drawing::axisMap(xLow, xHigh, kArea.left, kArea.right, kMaxIntervals);
  const AxisMap yMap = drawing::axisMap(yLow, yHigh, kArea.bottom, kArea.top, kMaxIntervals);

  const std::string heading = title(e, s, language);
  SvgDocument svg(kSize, kSize, heading);
  svg.line(drawing::textElement(kSize / 2.0, 30.0, "middle", drawing::kTitleFontSize, "title", heading));
  svg.line(drawing::textElement(kSize / 2.0, 52.0, "middle", drawing::kLegendFontSize, "subtitle",
                                subtitle(s, language)));
  writeLegend(svg, language, e.stoppedEarlyCount());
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
  svg.line("<g id=\"intercepts\">");
  for (const std::size_t k : axisDirections(e)) {
    const DirectionResult& r = e.results[k];
    const bool shared = r.firstFactor == r.ultimateFactor;
    if (!shared) writeIntercept(svg, e.directions[k], r.firstFactor, false, false, xMap, yMap);
    writeIntercept(svg, e.directions[k], r.ultimateFactor, true, shared, xMap, yMap);
  }
  svg.line("</g>");
  return svg.finish();
}

}  // namespace plyfail::envelope
