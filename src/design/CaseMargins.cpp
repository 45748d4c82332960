/*
 * Recomputes the margins of a finished laminate and words the governing ply, face and mode for
 * each load case. For a search that proved smaller counts to fail, it also ranks the largest such
 * count afresh and explains what stops its strongest stack. That second path runs through
 * strongestStack, then caseMarginLines, and picks the governing case's line by position. An empty
 * result at any stage drops the explanation instead of failing the report.
 */
#include "design/CaseMargins.h"

#include <cmath>
#include <memory>
#include <stdexcept>

#include "design/StackText.h"
#include "driver/Margins.h"
#include "evaluation/Evaluate.h"
#include "search/Design.h"
#include "wording/Names.h"
#include "wording/NumberText.h"

namespace plyfail::design {

namespace {

std::string marginLine(const MarginLine& l, const AnalysisState& s, wording::Language language) {
  const bool english = language == wording::Language::English;
  // Without a governing ply the other fields are not read, so this return must stay ahead of them.
  if (!l.found) {
    return english ? "every ply fails under temperature and moisture alone"
                   : "todas las láminas fallan solo por temperatura y humedad";
  }
  const std::string mode = wording::modeWithAngle(l.mode, l.fractureAngle, language);
  const std::string ply =
      std::to_string(l.ply) + " (" + wording::shortNumber(s.plies.angleDegrees(l.ply)) + ")";
  // Face 0 means no face to name, and the phrase is left out.
  const std::string face =
      l.face == 0 ? std::string() : (english ? ", face " : ", cara ") + std::to_string(l.face);
  if (english)
    return "governs: ply " + ply + face + ", " + mode + "; reserve factor " + wording::sixDigits(l.reserve) +
           ", margin " + wording::sixDigits(l.margin);
  return "gobierna: lámina " + ply + face + ", " + mode + "; factor de reserva " +
         wording::sixDigits(l.reserve) + ", margen " + wording::sixDigits(l.margin);
}

// The strongest stack of `plies` plies, by a complete ranking of its
// own; nothing when the rules leave none or the ranking is not complete.
std::optional<Laminate> strongestStack(const Problem& p, const SearchControl& control, int plies) {
  // Works on copies: the caller's problem and control stay untouched, while settings not
  // overridden here, such as the thread count, carry over.
  Problem ranking = p;
  ranking.exactPlies = plies;
  SearchControl rankingControl = control;
  rankingControl.top = 1;
  rankingControl.timeLimit = 1e9;  // bounded by the count of stacks, not the clock
  rankingControl.progress = nullptr;
  rankingControl.interrupt = nullptr;
  rankingControl.clock = nullptr;  // the report's own search: not the caller's clock
  Result strongest;
  try {
    strongest = design(ranking, rankingControl);
  } catch (const std::exception&) {
    return std::nullopt;  // the rules leave no stack of that count (a minimum share, say)
  }
  if (strongest.laminates.empty() || !strongest.claims.complete) return std::nullopt;
  return strongest.laminates.front();
}

}  // namespace

std::optional<std::string> rejectedCountLine(const Problem& p, const SearchControl& control, const Result& r,
                                             wording::Language language) {
  // Counts step by two: failsBelow = 16 makes 14 the largest rejected count, a half of 7 plies.
  const int rejected = r.claims.failsBelow - 2;
  // With no angles the power below would be 0 and pass the limit, so that case leaves here.
  if (r.claims.oneCount || rejected < 2 || p.angles.empty()) return std::nullopt;
  // Each place in the half can take any listed angle: 4 angles over 7 places give 16384 halves,
  // which are ranked; over 8 places they give 65536, which are not.
  if (std::pow(static_cast<double>(p.angles.size()), rejected / 2) > kRejectedCountStacks)
    return std::nullopt;
  const std::optional<Laminate> strongest = strongestStack(p, control, rejected);
  if (!strongest) return std::nullopt;
  const Laminate& best = *strongest;
  const std::vector<std::string> cases = caseMarginLines(p, best, language);
  // The list is empty when the margins cannot be answered, so the index is checked before use. It
  // counts from zero; the printed case number counts from one.
  if (best.governingCase < 0 || static_cast<std::size_t>(best.governingCase) >= cases.size())
    return std::nullopt;
  const std::string count = std::to_string(rejected);
  const std::string which = std::to_string(best.governingCase + 1);
  const std::string& line = cases[static_cast<std::size_t>(best.governingCase)];
  if (language == wording::Language::English)
    return "The strongest stack of " + count + " plies, " + compactText(best) + ", fails load case " + which +
           "; " + line;
  return "El apilamiento más resistente de " + count + " láminas, " + compactText(best) +
         ", no resiste el caso de carga " + which + "; " + line;
}

std::vector<std::string> caseMarginLines(const Problem& p, const Laminate& laminate,
                                         wording::Language language) {
  if (laminate.half.empty()) return {};
  // Rebuilds the search's half from the laminate's list, since layUp needs that form to fill the
  // analysis state.
  Half half;
  half.size = static_cast<int>(laminate.half.size());
  for (int k = 0; k < half.size; ++k)
    half.angle[static_cast<std::size_t>(k)] =
        static_cast<std::uint8_t>(laminate.half[static_cast<std::size_t>(k)]);
  const auto state = std::make_unique<AnalysisState>();
  layUp(p, half, *state);
  const bool ultimate = p.requirement == Requirement::Ultimate;
  // A local copy gives computeMargins an address to read as a list of one criterion.
  const int criterion = p.environment.criterion;
  std::optional<std::string> unanswerable;
  const Margins margins = computeMargins(*state, p.loadCases, &criterion, 1,
                                         static_cast<float>(p.safetyFactor), ultimate, unanswerable);
  std::vector<std::string> lines;
  if (unanswerable) return lines;
  for (const MarginLine& l : margins.lines) {
    // Keeps the lines of the required failure kind in their order; rejectedCountLine relies on
    // position k being load case k.
    if (l.ultimate == ultimate) lines.push_back(marginLine(l, *state, language));
  }
  return lines;
}

}  // namespace plyfail::design
