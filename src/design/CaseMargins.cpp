#include "design/CaseMargins.h"

#include <charconv>
#include <memory>

#include "design/Evaluate.h"
#include "driver/Margins.h"
#include "wording/Names.h"
#include "wording/NumberText.h"

namespace plyfail::design {

namespace {

// Six significant digits, as the report writes its factors.
std::string sixDigits(double value) {
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6);
  return std::string(text, written.ptr);
}

std::string marginLine(const MarginLine& l, const AnalysisState& s, wording::Language language) {
  const bool english = language == wording::Language::English;
  if (!l.found) {
    return english ? "every ply fails under temperature and moisture alone"
                   : "todas las láminas fallan solo por temperatura y humedad";
  }
  std::string mode(wording::modeName(l.mode, language));
  if (l.mode == FailureMode::MatrixC) mode += ", " + wording::shortNumber(l.fractureAngle) + "°";
  const std::string ply =
      std::to_string(l.ply) + " (" + wording::shortNumber(s.plies.angleDegrees(l.ply)) + ")";
  const std::string face =
      l.face == 0 ? std::string() : (english ? ", face " : ", cara ") + std::to_string(l.face);
  if (english)
    return "governs: ply " + ply + face + ", " + mode + "; reserve factor " + sixDigits(l.reserve) +
           ", margin " + sixDigits(l.margin);
  return "gobierna: lámina " + ply + face + ", " + mode + "; factor de reserva " + sixDigits(l.reserve) +
         ", margen " + sixDigits(l.margin);
}

}  // namespace

std::vector<std::string> caseMarginLines(const Problem& p, const Laminate& laminate,
                                         wording::Language language) {
  if (laminate.half.empty()) return {};
  Half half;
  half.size = static_cast<int>(laminate.half.size());
  for (int k = 0; k < half.size; ++k)
    half.angle[static_cast<std::size_t>(k)] =
        static_cast<std::uint8_t>(laminate.half[static_cast<std::size_t>(k)]);
  const auto state = std::make_unique<AnalysisState>();
  layUp(p, half, *state);
  const bool ultimate = p.requirement == Requirement::Ultimate;
  const int criterion = p.environment.criterion;
  std::optional<std::string> unanswerable;
  const Margins margins = computeMargins(*state, p.loadCases, &criterion, 1,
                                         static_cast<float>(p.safetyFactor), ultimate, unanswerable);
  std::vector<std::string> lines;
  if (unanswerable) return lines;
  for (const MarginLine& l : margins.lines) {
    if (l.ultimate == ultimate) lines.push_back(marginLine(l, *state, language));
  }
  return lines;
}

}  // namespace plyfail::design
