/*
 * Builds SVG text for plots. A document object gathers lines in one string, from the XML header
 * its constructor writes to the closing tag added at the end, while free functions either return a
 * single element as text or write whole groups into the document. Positions given in data units
 * pass through an axis map to become pixels, and coordinates are then printed with two decimals.
 * Elements paint in the order they are written, so the order of the calls decides what covers
 * what.
 */
#include "drawing/SvgCanvas.h"

#include <array>
#include <charconv>
#include <cstdint>

#include "drawing/XmlText.h"

namespace plyfail::drawing {

// std::to_chars ignores the locale, so the decimal mark is a point, as SVG requires. A tiny
// negative such as -0.004 rounds to "-0.00" and comes out as "0.00".
std::string num(double value) {
  std::array<char, 64> buffer{};
  const auto result =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, 2);
  std::string text(buffer.data(), result.ptr);
  return text == "-0.00" ? "0.00" : text;
}

SvgDocument::SvgDocument(int width, int height, std::string_view title) {
  line("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>");
  // The viewBox repeats width and height, so one user unit is one pixel. The svg element stays
  // open until finish().
  line("<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + std::to_string(width) +
       "\" height=\"" + std::to_string(height) + "\" viewBox=\"0 0 " + std::to_string(width) + " " +
       std::to_string(height) + "\" font-family=\"" + std::string(kFont) + "\">");
  line("<title>" + xmlEscaped(title) + "</title>");
  // Written before any drawing so that the white background lies beneath it.
  line("<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>");
}

void SvgDocument::line(std::string_view text) {
  text_ += text;
  text_ += '\n';
}

std::string SvgDocument::finish() {
  line("</svg>");
  // The text is moved out, so finish() must be the last call on the document.
  return std::move(text_);
}

// Only the visible text is escaped; cls and anchor go in verbatim and must already be valid
// attribute values.
std::string textElement(double x, double y, std::string_view anchor, double fontSize, std::string_view cls,
                        std::string_view utf8) {
  return "<text class=\"" + std::string(cls) + "\" x=\"" + num(x) + "\" y=\"" + num(y) + "\" text-anchor=\"" +
         std::string(anchor) + "\" font-size=\"" + num(fontSize) + "\">" + xmlEscaped(utf8) + "</text>";
}

std::string lineElement(double x1, double y1, double x2, double y2, std::string_view colour, double width,
                        std::string_view cls) {
  const std::string classAttribute = cls.empty() ? "" : "class=\"" + std::string(cls) + "\" ";
  return "<line " + classAttribute + "x1=\"" + num(x1) + "\" y1=\"" + num(y1) + "\" x2=\"" + num(x2) +
         "\" y2=\"" + num(y2) + "\" stroke=\"" + std::string(colour) + "\" stroke-width=\"" + num(width) +
         "\"/>";
}

std::string_view anchorName(Anchor anchor) { return anchor == Anchor::Start ? "start" : "end"; }

std::string leaderElement(const PlacedLabel& label, double x, double y) {
  // An empty string means the label sits beside its point and needs no line.
  if (!label.needsLeader) return {};
  // A Start label extends to the right of its point, so its left edge is the near one; an End
  // label is the mirror case.
  const double toX = label.anchor == Anchor::Start ? label.box.left : label.box.right;
  // SVG y grows downwards: for a point at y = 120 and a box from 80 to 90, the box is above and
  // the line stops at its bottom, 90.
  const double toY = label.box.bottom < y ? label.box.bottom : label.box.top;
  return lineElement(x, y, toX, toY, "#888888", 0.7);
}

void writePlacedLabel(SvgDocument& svg, const PlacedLabel& label, double x, double y, std::string_view cls,
                      std::string_view utf8) {
  // The leader goes first so that the text paints over it. The box was estimated from the placer's
  // font size, which must therefore match kLabelFontSize.
  if (label.needsLeader) svg.line(leaderElement(label, x, y));
  svg.line(textElement(label.x, label.y, anchorName(label.anchor), kLabelFontSize, cls, utf8));
}

// The scale is rounded outwards to whole steps, so it can reach past the data: 0 to 9 with at most
// 5 intervals gives ticks from 0 to 10 in steps of 2.
AxisMap axisMap(double low, double high, double pixelLow, double pixelHigh, int maxIntervals) {
  return AxisMap{niceScale(low, high, maxIntervals), pixelLow, pixelHigh};
}

void writeGridAndTicks(SvgDocument& svg, const AxisMap& xMap, const AxisMap& yMap, const PlotArea& area) {
  svg.line("<g id=\"grid\" fill=\"none\">");
  // The end ticks get no grid line, as the frame closes the plot. Index 0 is exactly the value
  // zero, so the integer test finds the zero line without rounding trouble.
  for (std::int64_t i = xMap.scale.firstIndex + 1; i < xMap.scale.lastIndex; ++i) {
    const double x = xMap(xMap.scale.tick(i));
    svg.line(lineElement(x, area.top, x, area.bottom, i == 0 ? kZeroLineColour : kGridColour, 1.0));
  }
  for (std::int64_t i = yMap.scale.firstIndex + 1; i < yMap.scale.lastIndex; ++i) {
    const double y = yMap(yMap.scale.tick(i));
    svg.line(lineElement(area.left, y, area.right, y, i == 0 ? kZeroLineColour : kGridColour, 1.0));
  }
  svg.line("</g>");

  svg.line("<g id=\"x-ticks\" fill=\"" + std::string(kTextColour) + "\">");
  // Unlike the grid, the marks and labels include both end ticks.
  for (std::int64_t i = xMap.scale.firstIndex; i <= xMap.scale.lastIndex; ++i) {
    const double x = xMap(xMap.scale.tick(i));
    svg.line(lineElement(x, area.bottom, x, area.bottom + 5.0, kFrameColour, 1.0, "x-tick-mark"));
    svg.line(textElement(x, area.bottom + 20.0, "middle", kTickFontSize, "x-tick", xMap.scale.label(i)));
  }
  svg.line("</g>");
  svg.line("<g id=\"y-ticks\" fill=\"" + std::string(kTextColour) + "\">");
  for (std::int64_t i = yMap.scale.firstIndex; i <= yMap.scale.lastIndex; ++i) {
    const double y = yMap(yMap.scale.tick(i));
    svg.line(lineElement(area.left - 5.0, y, area.left, y, kFrameColour, 1.0, "y-tick-mark"));
    // The text's y is its baseline; 4 units lower brings the digits roughly level with the tick
    // mark.
    svg.line(textElement(area.left - 9.0, y + 4.0, "end", kTickFontSize, "y-tick", yMap.scale.label(i)));
  }
  svg.line("</g>");
  // Drawn after the grid to cover the line ends, and unfilled so that the grid stays visible.
  svg.line("<rect id=\"frame\" x=\"" + num(area.left) + "\" y=\"" + num(area.top) + "\" width=\"" +
           num(area.right - area.left) + "\" height=\"" + num(area.bottom - area.top) +
           "\" fill=\"none\" stroke=\"" + std::string(kFrameColour) + "\" stroke-width=\"1.00\"/>");
}

void writeAxesThroughOrigin(SvgDocument& svg, const AxisMap& xMap, const AxisMap& yMap, const PlotArea& area,
                            std::string_view xName, std::string_view yName) {
  // Both scales must contain zero for the axes to cross inside the plot area.
  const double x0 = xMap(0.0);
  const double y0 = yMap(0.0);
  svg.line("<g id=\"axes\" fill=\"" + std::string(kTextColour) + "\">");
  svg.line(lineElement(area.left, y0, area.right, y0, kFrameColour, 1.2, "x-axis"));
  svg.line(lineElement(x0, area.top, x0, area.bottom, kFrameColour, 1.2, "y-axis"));
  // The names stand outside the frame, where no data can cover them.
  svg.line(textElement(area.right + 8.0, y0 + 5.0, "start", kAxisFontSize, "x-title", xName));
  svg.line(textElement(x0, area.top - 8.0, "middle", kAxisFontSize, "y-title", yName));
  svg.line("</g>");
}

}  // namespace plyfail::drawing
