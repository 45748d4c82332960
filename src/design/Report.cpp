#include "design/Report.h"

#include <string>
#include <string_view>
#include <vector>

#include "design/BucklingText.h"
#include "design/CaseMargins.h"
#include "design/ProblemText.h"
#include "design/ReportWords.h"
#include "design/StackText.h"
#include "evaluation/Claims.h"
#include "wording/Names.h"

namespace plyfail::design {

namespace {

std::string_view signalName(int signal) {
  // Any other number prints as the plain word "signal".
  return signal == 15 ? "SIGTERM" : signal == 2 ? "SIGINT" : "signal";
}

// The report section by section, each a routine of its own.
class TextReport {
 public:
  TextReport(std::ostream& out, const Problem& p, const SearchControl& control, const Result& r,
             Language language)
      : out_(out),
        p_(p),
        control_(control),
        r_(r),
        language_(language),
        w_(reportWords(language)),
        firstPly_(wording::firstPlyFailureWords(language)),
        ultimate_(wording::ultimateLoadWords(language)),
        plies_(std::to_string(r.plies)) {}

  void problem() const;
  void outcome() const;
  void laminate(std::size_t i) const;

 private:
  void rulesLine() const;
  void requirementLine() const;
  void askedLines() const;
  void stopLine() const;
  void rejectedCountLine() const;
  void listHeading() const;
  void countLine() const;
  void caseLines(const Laminate& l, bool best) const;

  std::ostream& out_;
  const Problem& p_;
  const SearchControl& control_;
  const Result& r_;
  Language language_;
  const ReportWords& w_;
  std::string_view firstPly_;
  std::string_view ultimate_;
  std::string plies_;
};

// The problem as understood: the rules, the requirement, what else is
// asked, and the load cases.
void TextReport::problem() const {
  rulesLine();
  requirementLine();
  askedLines();
  out_ << '\n';
}

// The material, criterion, angles and every layup rule that is set.
void TextReport::rulesLine() const {
  out_ << w_.material << ' ' << p_.material << ", " << w_.criterion << ' '
       << wording::criterionNameWithSlopes(p_.environment.criterion, p_.environment.puckSlopes, language_)
       << "; " << w_.angles << ' ' << angleList(p_.angles, ", ");
  if (p_.balanced) out_ << "; " << w_.balanced;
  if (p_.minShare) out_ << "; " << fill(w_.minShare, {brief(*p_.minShare)});
  if (p_.maxRun) out_ << "; " << fill(w_.maxRun, {std::to_string(*p_.maxRun)});
  if (!p_.surface.empty()) out_ << "; " << fill(w_.surface, {angleList(p_.surface, ", ")});
  if (p_.pairs) out_ << "; " << w_.pairs;
  if (p_.disorientation) out_ << "; " << fill(w_.disorientation, {brief(*p_.disorientation)});
  if (p_.maxCoupling) out_ << "; " << fill(w_.maxCoupling, {brief(*p_.maxCoupling)});
  if (!p_.exactPlies) out_ << "; " << fill(w_.symmetric, {std::to_string(p_.maxPlies)});
  out_ << '\n';
}

void TextReport::requirementLine() const {
  const std::string requirement(p_.requirement == Requirement::FirstPly ? firstPly_ : ultimate_);
  out_ << fill(w_.requirement, {requirement, brief(p_.safetyFactor)});
  if (p_.environment.discount == DiscountRule::ByMode) out_ << "; " << wording::byModeDiscountText(language_);
  out_ << '\n';
}

// The plate and the stiffness when asked, the load cases, and the note on
// stacks that stand for their counts.
void TextReport::askedLines() const {
  if (p_.plate) out_ << plateText(p_, language_) << '\n';
  if (p_.minStiffness.any())
    out_ << (language_ == Language::English ? "Stiffness at least:" : "Rigidez mínima:") << stiffnessText(p_)
         << '\n';
  for (std::size_t k = 0; k < p_.loadCases.size(); ++k)
    out_ << w_.loadCase << ' ' << k + 1 << ": " << loadText(p_.loadCases[k]) << '\n';
  if (r_.byCounts) out_ << w_.byCounts << '\n';
}

// How the search ended, what it proved, and the heading of its list.
void TextReport::outcome() const {
  stopLine();
  for (const std::string& sentence : claimSentences(r_.claims, language_)) out_ << sentence << '\n';
  rejectedCountLine();
  listHeading();
  countLine();
}

// Why the search ended short of a ranking, when it did.
void TextReport::stopLine() const {
  switch (r_.status) {
    case Status::Optimum:
    case Status::Ranked:
      break;
    case Status::NoneCarries:
      out_ << fill(w_.none, {std::to_string(p_.maxPlies)}) << '\n';
      break;
    case Status::Undecided:  // the claims say what is undecided
      break;
    case Status::TimeLimit:
      out_ << fill(w_.timeLimit, {brief(control_.timeLimit)}) << '\n';
      break;
    case Status::Interrupted:
      out_ << fill(w_.interrupted, {std::string(signalName(r_.signal))}) << '\n';
      break;
  }
}

// What stops the count below the answer.
void TextReport::rejectedCountLine() const {
  if (r_.status != Status::Optimum) return;
  if (const auto line = design::rejectedCountLine(p_, control_, r_, language_)) out_ << *line << '\n';
}

void TextReport::listHeading() const {
  switch (r_.status) {
    case Status::Optimum:
    case Status::Ranked:
      if (!r_.laminates.empty()) out_ << fill(w_.ranked, {plies_}) << '\n';
      break;
    case Status::NoneCarries:
      out_ << (r_.laminates.empty() ? std::string(w_.emptySpace) : fill(w_.noneStrongest, {plies_})) << '\n';
      break;
    case Status::TimeLimit:
    case Status::Interrupted:
    case Status::Undecided:
      if (!r_.laminates.empty()) out_ << w_.bestSoFar << '\n';
      break;
  }
}

// Nothing that depends on the machine or the number of threads (times,
// analyses skipped by the ranking): the same problem gives the same bytes.
void TextReport::countLine() const {
  out_ << '(' << fill(r_.byCounts ? w_.combinations : w_.analyses, {std::to_string(r_.stacks), plies_})
       << ")\n";
}

// Listed laminate i: its reserve factor, stack, coupling and cases.
void TextReport::laminate(std::size_t i) const {
  const Laminate& l = r_.laminates[i];
  out_ << '\n'
       << i + 1 << ". " << l.stack.size() << ' ' << w_.plies << ", " << w_.reserve << ' '
       << reserveText(r_.laminates, i, 6) << ", " << w_.governs << ' ' << l.governingCase + 1;
  if (!l.carries) out_ << "; " << w_.carriesNot;
  out_ << "\n   " << fullStackText(l) << "   " << compactText(l) << '\n';
  out_ << "   " << fill(w_.coupling, {digits(l.d16Ratio, 3), digits(l.d26Ratio, 3)});
  if (l.orderByCoupling) out_ << " (" << (l.smallestCoupling ? w_.smallestOrder : w_.bestOrderFound) << ')';
  out_ << '\n';
  caseLines(l, i == 0);
}

// Each case's factors; for the best laminate, also its governing ply, face
// and mode.
void TextReport::caseLines(const Laminate& l, bool best) const {
  const std::vector<std::string> margins =
      best ? caseMarginLines(p_, l, language_) : std::vector<std::string>{};
  for (std::size_t k = 0; k < l.cases.size(); ++k) {
    out_ << "   " << w_.loadCase << ' ' << k + 1 << ": " << firstPly_ << ' ' << brief(l.cases[k].firstPly)
         << ", " << ultimate_ << ' ' << brief(l.cases[k].ultimate);
    if (p_.plate) out_ << caseBucklingText(p_, l.cases[k], language_);
    out_ << '\n';
    if (k < margins.size()) out_ << "     " << margins[k] << '\n';
  }
}

}  // namespace

void writeReport(std::ostream& out, const Problem& p, const SearchControl& control, const Result& r,
                 Language language) {
  const TextReport report(out, p, control, r, language);
  report.problem();
  report.outcome();
  for (std::size_t i = 0; i < r.laminates.size(); ++i) report.laminate(i);
}

}  // namespace plyfail::design
