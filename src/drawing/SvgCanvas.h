#pragma once
// The SVG pieces that every picture of the project draws with: the document,
// text and lines, axis scales on round numbers, grid and ticks, axes through
// the origin. plyfail-plot and
// plyfail-envelope draw with these, so both pictures look alike.

#include <string>
#include <string_view>

#include "drawing/LabelPlacer.h"
#include "drawing/NiceScale.h"

namespace plyfail::drawing {

inline constexpr std::string_view kFont = "DejaVu Sans, Arial, Helvetica, sans-serif";
inline constexpr std::string_view kGridColour = "#dddddd";
inline constexpr std::string_view kZeroLineColour = "#999999";
inline constexpr std::string_view kFrameColour = "#333333";
inline constexpr std::string_view kTextColour = "#222222";
inline constexpr double kTitleFontSize = 14.0;
inline constexpr double kAxisFontSize = 14.0;
inline constexpr double kTickFontSize = 12.0;
inline constexpr double kLabelFontSize = 11.0;
inline constexpr double kLegendFontSize = 12.0;
// Average width of a lower-case glyph of a sans-serif face, in font sizes.
inline constexpr double kLegendGlyphWidth = 0.55;

// A coordinate or size as SVG text, fixed point with two decimals ("-0.00"
// is written "0.00"), independent of the locale.
std::string num(double value);

// Lines of SVG text, each ending with a newline.
class SvgDocument {
 public:
  // The XML declaration, the root element of the given size with the
  // project's font, the document title and a white background.
  SvgDocument(int width, int height, std::string_view title);
  void line(std::string_view text);
  // Closes the root element and hands over the whole text.
  std::string finish();

 private:
  std::string text_;
};

std::string textElement(double x, double y, std::string_view anchor, double fontSize, std::string_view cls,
                        std::string_view utf8);
std::string lineElement(double x1, double y1, double x2, double y2, std::string_view colour, double width,
                        std::string_view cls = {});

// "start" or "end", the SVG text-anchor of a placed label.
std::string_view anchorName(Anchor anchor);
// The thin grey line that joins the point (x, y) to its label when the label
// had to move away from it; empty when it did not.
std::string leaderElement(const PlacedLabel& label, double x, double y);
// A placed label: its leader, if any, and its text.
void writePlacedLabel(SvgDocument& svg, const PlacedLabel& label, double x, double y, std::string_view cls,
                      std::string_view utf8);

// The rectangle of the plot in pixels (y grows downwards).
struct PlotArea {
  double left, right, top, bottom;
};

// Maps data values to pixels along one axis.
struct AxisMap {
  NiceScale scale;
  double pixelLow;  // where scale.low() goes
  double pixelHigh;
  double operator()(double value) const {
    return pixelLow + (value - scale.low()) / (scale.high() - scale.low()) * (pixelHigh - pixelLow);
  }
};

AxisMap axisMap(double low, double high, double pixelLow, double pixelHigh, int maxIntervals);

// Grid lines at the inner ticks (the one at zero darker), tick marks and
// labels along the bottom and left edges, and the frame.
void writeGridAndTicks(SvgDocument& svg, const AxisMap& xMap, const AxisMap& yMap, const PlotArea& area);

// The two axes as lines through the origin, across the whole plot, each
// named just outside the frame at its positive end (leave room there). The
// scales must include zero.
void writeAxesThroughOrigin(SvgDocument& svg, const AxisMap& xMap, const AxisMap& yMap, const PlotArea& area,
                            std::string_view xName, std::string_view yName);

}  // namespace plyfail::drawing
