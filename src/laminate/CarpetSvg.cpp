/*
 * Draws a finished Carpet as one SVG document, computing no laminate values itself.
 * renderCarpetSvg first takes the value range from the found points, then linesOf regroups those
 * points into one line per share of 0 degree plies. Lines, markers and the own laminate's diamond
 * are drawn and reported to the label placer as obstacles on the way. Labels come last because the
 * placer must know the whole drawing before it is asked for a position.
 */
#include "laminate/CarpetSvg.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "drawing/LabelPlacer.h"
#include "drawing/SvgCanvas.h"
#include "drawing/XmlText.h"
#include "wording/Names.h"
#include "wording/NumberText.h"

namespace plyfail::laminate {

namespace {

using drawing::AxisMap;
using drawing::num;
using drawing::SvgDocument;
using wording::Language;
using wording::says;

constexpr int kWidth = 860;
constexpr int kHeight = 640;
constexpr drawing::PlotArea kArea{110.0, 760.0, 100.0, 560.0};
constexpr double kMarkerRadius = 3.0;
// Half the diagonal of the own laminate's diamond, twice the marker radius, so it is larger than
// the circles around it.
constexpr double kOwnHalf = 6.0;

std::string quantityTitle(const Carpet& c, Language language) {
  switch (c.quantity) {
    case CarpetQuantity::Ex:
      return std::string(says(language, "Ex (módulo en el plano, en x)", "Ex (in-plane modulus along x)"));
    case CarpetQuantity::Ey:
      return std::string(says(language, "Ey (módulo en el plano, en y)", "Ey (in-plane modulus along y)"));
    case CarpetQuantity::Gxy:
      return std::string(
          says(language, "Gxy (módulo de cortadura en el plano)", "Gxy (in-plane shear modulus)"));
    case CarpetQuantity::Nuxy:
      return std::string(
          says(language, "nuxy (coeficiente de Poisson en el plano)", "nuxy (in-plane Poisson's ratio)"));
    case CarpetQuantity::FirstPly:
      return std::string(says(language, "múltiplo de la carga en el primer fallo de lámina",
                              "multiple of the load at first-ply failure"));
  }
  return {};
}

std::string carpetTitle(const Carpet& c, Language language) {
  const std::string quantity(c.quantity == CarpetQuantity::FirstPly ? wording::firstPlyFailureWords(language)
                                                                    : carpetWord(c.quantity));
  std::string text = std::string(says(language, "Gráfico de alfombra: ", "Carpet plot: ")) + quantity +
                     std::string(says(language, " de laminados 0/±45/90", " of 0/±45/90 laminates"));
  // Load and criterion are named for this quantity alone, because the stiffnesses do not depend on
  // them.
  if (c.quantity == CarpetQuantity::FirstPly) {
    text += std::string(says(language, " bajo ", " under ")) +
            wording::loadText(c.load, wording::LoadLayout::Spaced, wording::shortNumber) + ", " +
            std::string(wording::criterionPhrase(c.criterion, language));
  }
  return text;
}

std::string carpetSubtitle(const Carpet& c, Language language) {
  return std::string(says(language, "material ", "material ")) + std::to_string(c.material) +
         ", H = " + wording::sixDigits(c.thickness) +
         std::string(says(language, "; cada línea, una proporción de láminas a 0°; el resto a 90°",
                          "; each line one share of 0° plies; the rest at 90°"));
}

// Light for few 0 degree plies, dark for many.
std::string carpetLineColour(int share0) {
  // Each channel is interpolated linearly and rounded. For share0 = 50, t is 0.5, red goes from
  // 107 towards 8 and gives 57.5, rounded to 58, and the whole colour is #3a6fa1.
  const double t = share0 / 100.0;
  const auto channel = [t](int light, int dark) {
    return static_cast<int>(std::lround(light + (dark - light) * t));
  };
  static constexpr char kHex[] = "0123456789abcdef";
  std::string colour = "#";
  for (const int c : {channel(0x6b, 0x08), channel(0xae, 0x30), channel(0xd6, 0x6b)}) {
    // Shares from 0 to 100 keep each channel within 0 to 255, so two digits suffice and both
    // indices stay inside kHex.
    colour += kHex[c / 16];
    colour += kHex[c % 16];
  }
  return colour;
}

// Borrows its points from the Carpet, which must outlive the line and leave its points vector
// unchanged meanwhile.
struct Line {
  int share0;
  std::vector<const CarpetPoint*> points;  // found ones, by share45
};

std::vector<Line> linesOf(const Carpet& c) {
  std::vector<Line> lines;
  for (int share0 = 0; share0 <= 100; share0 += kCarpetStep) {
    Line line{share0, {}};
    for (const CarpetPoint& p : c.points) {
      // A point without a value is skipped and leaves no gap: if 10 and 30 are found but 20 is
      // not, the path joins 10 and 30 directly.
      if (p.share0 == share0 && p.found) line.points.push_back(&p);
    }
    // Sorting makes the path run from left to right and back() the largest share45, whatever order
    // the points came in.
    std::sort(line.points.begin(), line.points.end(),
              [](const CarpetPoint* a, const CarpetPoint* b) { return a->share45 < b->share45; });
    // Empty lines are dropped here; the label loop calls back() on the points and relies on it.
    if (!line.points.empty()) lines.push_back(line);
  }
  return lines;
}

std::string pointTooltip(const Carpet& c, const CarpetPoint& p) {
  return "0° " + std::to_string(p.share0) + " %, ±45° " + std::to_string(p.share45) + " %, 90° " +
         std::to_string(p.share90) + " %: " + std::string(carpetWord(c.quantity)) + " = " +
         wording::sixDigits(p.value);
}

// The data files' laminate: its shares and its value, as the report gives it.
std::string ownTooltip(const Carpet& c) {
  // Dereferences c.own, so call it only when the own laminate is present.
  return "LAMINATE: 0° " + wording::sixDigits(c.own->share0) + " %, ±45° " +
         wording::sixDigits(c.own->share45) + " %, 90° " + wording::sixDigits(c.own->share90) +
         " %: " + std::string(carpetWord(c.quantity)) + " = " + wording::sixDigits(c.own->value);
}

}  // namespace

std::string renderCarpetSvg(const Carpet& c, Language language) {
  // Starting both at 0 keeps zero within the value range even when the found values lie far from
  // it; negative values extend the range downwards.
  double low = 0.0, high = 0.0;
  for (const CarpetPoint& p : c.points) {
    if (!p.found) continue;
    low = std::min(low, p.value), high = std::max(high, p.value);
  }
  const bool own = c.own && c.own->found;
  if (own) low = std::min(low, c.own->value), high = std::max(high, c.own->value);
  const AxisMap xMap = drawing::axisMap(0.0, 100.0, kArea.left, kArea.right, 10);
  // Bottom is given before top because y grows downwards in SVG: a larger value must get a smaller
  // y.
  const AxisMap yMap = drawing::axisMap(low, high, kArea.bottom, kArea.top, 8);
  const std::vector<Line> lines = linesOf(c);

  const std::string heading = carpetTitle(c, language);
  SvgDocument svg(kWidth, kHeight, heading);
  svg.line(drawing::textElement(kWidth / 2.0, 30.0, "middle", drawing::kTitleFontSize, "title", heading));
  svg.line(drawing::textElement(kWidth / 2.0, 52.0, "middle", drawing::kLegendFontSize, "subtitle",
                                carpetSubtitle(c, language)));
  drawing::writeGridAndTicks(svg, xMap, yMap, kArea);
  svg.line("<g id=\"axis-titles\" fill=\"" + std::string(drawing::kTextColour) + "\">");
  svg.line(drawing::textElement(
      (kArea.left + kArea.right) / 2.0, kArea.bottom + 48.0, "middle", drawing::kAxisFontSize, "x-title",
      says(language, "láminas a ±45° (% del espesor)", "±45° plies (% of the thickness)")));
  const double yMiddle = (kArea.top + kArea.bottom) / 2.0;
  // Rotated about its own anchor point, so the title reads upwards and stays centred on the axis.
  // The element is put together by hand, so its text has to be escaped here as well.
  svg.line("<text class=\"y-title\" x=\"" + num(30.0) + "\" y=\"" + num(yMiddle) +
           "\" text-anchor=\"middle\" font-size=\"" + num(drawing::kAxisFontSize) +
           "\" transform=\"rotate(-90 " + num(30.0) + " " + num(yMiddle) + ")\">" +
           drawing::xmlEscaped(quantityTitle(c, language)) + "</text>");
  svg.line("</g>");

  // The box reaches past the plot's right side nearly to the edge of the canvas: the line for
  // share0 = 0 can end at share45 = 100, on that side, and its label needs the room.
  drawing::LabelPlacer placer(
      drawing::Box{kArea.left + 2.0, kArea.top + 2.0, kWidth - 4.0, kArea.bottom - 2.0},
      drawing::kLabelFontSize);
  svg.line("<g id=\"carpet\" fill=\"none\">");
  for (const Line& line : lines) {
    const std::string colour = carpetLineColour(line.share0);
    std::string d;
    for (std::size_t k = 0; k < line.points.size(); ++k) {
      const CarpetPoint& p = *line.points[k];
      // A line of one point gets only an M command, which draws no stroke, and is seen by its
      // circle alone. That is the case for share0 = 100.
      d += (k == 0 ? "M " : " L ") + num(xMap(p.share45)) + " " + num(yMap(p.value));
      if (k > 0) {
        const CarpetPoint& q = *line.points[k - 1];
        placer.addSegment(xMap(q.share45), yMap(q.value), xMap(p.share45), yMap(p.value));
      }
      placer.addObstacle(xMap(p.share45), yMap(p.value), kMarkerRadius + 1.0);
    }
    svg.line("<path class=\"carpet-line\" d=\"" + d + "\" stroke=\"" + colour + "\" stroke-width=\"1.60\"/>");
    // Circles follow the path because SVG paints in document order, so they lie on top of their
    // own line.
    for (const CarpetPoint* p : line.points) {
      svg.line("<circle class=\"carpet-point\" cx=\"" + num(xMap(p->share45)) + "\" cy=\"" +
               num(yMap(p->value)) + "\" r=\"" + num(kMarkerRadius) + "\" fill=\"" + colour + "\"><title>" +
               drawing::xmlEscaped(pointTooltip(c, *p)) + "</title></circle>");
    }
  }
  if (own) {
    const double x = xMap(c.own->share45), y = yMap(c.own->value);
    svg.line("<path class=\"own-laminate\" d=\"M " + num(x) + " " + num(y - kOwnHalf) + " L " +
             num(x + kOwnHalf) + " " + num(y) + " L " + num(x) + " " + num(y + kOwnHalf) + " L " +
             num(x - kOwnHalf) + " " + num(y) +
             " Z\" fill=\"#000000\" stroke=\"#ffffff\" stroke-width=\"1.00\"><title>" +
             drawing::xmlEscaped(ownTooltip(c)) + "</title></path>");
    // Registered before the first label is placed, so the line labels take the diamond into
    // account.
    placer.addObstacle(x, y, kOwnHalf + 1.0);
  }
  svg.line("</g>");
  // Each line named at its end, where the lines part.
  svg.line("<g id=\"carpet-labels\" fill=\"" + std::string(drawing::kTextColour) +
           "\" stroke=\"#ffffff\" stroke-width=\"3.00\" paint-order=\"stroke\">");
  for (const Line& line : lines) {
    // The found point with the largest share45: for share0 = 30 with nothing missing that is 70,
    // where no 90 degree plies remain.
    const CarpetPoint& end = *line.points.back();
    const double x = xMap(end.share45), y = yMap(end.value);
    const std::string text = "0° " + std::to_string(line.share0) + " %";
    drawing::writePlacedLabel(svg, placer.place(x, y, text), x, y, "carpet-label", text);
  }
  // Last, where the line labels leave room.
  if (own) {
    const double x = xMap(c.own->share45), y = yMap(c.own->value);
    const std::string text =
        std::string(says(language, "este laminado: ", "this laminate: ")) + wording::sixDigits(c.own->value);
    drawing::writePlacedLabel(svg, placer.place(x, y, text), x, y, "own-laminate-label", text);
  }
  svg.line("</g>");
  return svg.finish();
}

}  // namespace plyfail::laminate
