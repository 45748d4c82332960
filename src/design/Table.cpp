/*
 * Writes a design's result as comma-separated text: lines starting with "# " that record the
 * analysis, the rules, the requirements and the outcome, then one header row and one row per
 * laminate. The columns live in three constant tables that pair a name with a function giving the
 * field, and both the header and the rows walk these tables in the same order. Adding or moving a
 * table entry therefore changes both together. The load-case columns repeat for each case, and
 * some of them appear only when the problem has a plate.
 */
#include "design/Table.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "design/ProblemText.h"
#include "design/StackText.h"
#include "evaluation/Buckling.h"
#include "evaluation/Claims.h"
#include "model/CriterionWords.h"
#include "model/Unreachable.h"
#include "wording/Names.h"
#include "wording/NumberText.h"

namespace plyfail::design {

namespace {

using wording::Language;
using wording::number;

// Control passes the switch only for a value outside the listed enumerators, which ends in
// unreachable().
std::string_view statusWord(Status status) {
  switch (status) {
    case Status::Optimum:
      return "optimum";
    case Status::Ranked:
      return "ranked";
    case Status::NoneCarries:
      return "none-carries";
    case Status::TimeLimit:
      return "time-limit";
    case Status::Interrupted:
      return "interrupted";
    case Status::Undecided:
      return "undecided";
  }
  unreachable("unknown design status");
}

// The table's columns, each defined once: its name in the header row and
// its field in a laminate's row.
struct Row {
  // Both references must outlive the row. The whole list and an index are kept, not just one
  // laminate, because reserveText compares a reserve factor with its neighbours.
  const Problem& problem;
  const std::vector<Laminate>& list;
  std::size_t i;
  const Laminate& laminate() const { return list[i]; }
};

// The field is a plain function pointer, so the lambdas in the tables must capture nothing;
// whatever they need has to come through the Row.
struct LaminateColumn {
  std::string_view name;
  std::string (*field)(const Row& row);
};

// Rank and governing case are stored from 0 and printed from 1. The reserve factor starts at 9
// significant digits and gets more, up to 17, while it would print like a differing neighbour.
constexpr LaminateColumn kLeadingColumns[] = {
    {"rank", [](const Row& r) { return std::to_string(r.i + 1); }},
    {"plies", [](const Row& r) { return std::to_string(r.laminate().stack.size()); }},
    {"stack", [](const Row& r) { return fullStackText(r.laminate()); }},
    {"compact", [](const Row& r) { return compactText(r.laminate()); }},
    {"reserve_factor", [](const Row& r) { return reserveText(r.list, r.i, 9); }},
    {"governing_case", [](const Row& r) { return std::to_string(r.laminate().governingCase + 1); }},
    {"carries", [](const Row& r) { return std::string(r.laminate().carries ? "yes" : "no"); }},
};

// Repeated for each load case k, the name followed by k.
struct CaseColumn {
  std::string_view name;
  // True for columns that are left out, header and field alike, when the problem has no plate.
  bool plateOnly;
  std::string (*field)(const Problem& problem, const CaseFactors& factors);
};

// An infinite buckling factor gives an empty field, not a missing one, so the columns after it
// keep their places.
constexpr CaseColumn kCaseColumns[] = {
    {"first_ply_", false, [](const Problem&, const CaseFactors& f) { return number(f.firstPly); }},
    {"ultimate_", false, [](const Problem&, const CaseFactors& f) { return number(f.ultimate); }},
    {"buckling_", true,
     [](const Problem&, const CaseFactors& f) {
       return std::isinf(f.buckling) ? std::string() : number(f.buckling);
     }},
    {"governs_", true,
     [](const Problem& p, const CaseFactors& f) {
       return std::string(bucklingGoverns(p, f) ? "buckling" : "strength");
     }},
};

// smallestCoupling counts only when orderByCoupling is set; otherwise the answer is "ranked"
// whatever it holds.
std::string couplingOrder(const Laminate& l) {
  if (!l.orderByCoupling) return "ranked";
  return l.smallestCoupling ? "smallest" : "best-found";
}

constexpr LaminateColumn kTrailingColumns[] = {
    {"d16_ratio", [](const Row& r) { return number(r.laminate().d16Ratio); }},
    {"d26_ratio", [](const Row& r) { return number(r.laminate().d26Ratio); }},
    {"coupling_order", [](const Row& r) { return couplingOrder(r.laminate()); }},
};

// Header and rows must both ask this, or the fields would shift against their names.
bool shown(const CaseColumn& column, const Problem& p) { return !column.plateOnly || p.plate; }

void headerRow(std::ostream& out, const Problem& p) {
  // exchange returns the old separator and leaves a comma behind, so the first column gets nothing
  // before it and each later one gets a comma.
  const char* separator = "";
  for (const LaminateColumn& column : kLeadingColumns) out << std::exchange(separator, ",") << column.name;
  // The header counts the problem's load cases while laminateRow walks the laminate's own cases,
  // so the two must be equal in number. With two cases and a plate a row has 7 + 2 * 4 + 3 = 18
  // fields; without the plate, 7 + 2 * 2 + 3 = 14.
  for (std::size_t k = 1; k <= p.loadCases.size(); ++k) {
    for (const CaseColumn& column : kCaseColumns)
      if (shown(column, p)) out << ',' << column.name << k;
  }
  for (const LaminateColumn& column : kTrailingColumns) out << ',' << column.name;
  out << '\n';
}

// Fields are written without quoting, so a column's function must not return text with a comma or
// a line break.
void laminateRow(std::ostream& out, const Row& row) {
  const char* separator = "";
  for (const LaminateColumn& column : kLeadingColumns)
    out << std::exchange(separator, ",") << column.field(row);
  for (const CaseFactors& f : row.laminate().cases) {
    for (const CaseColumn& column : kCaseColumns)
      if (shown(column, row.problem)) out << ',' << column.field(row.problem, f);
  }
  for (const LaminateColumn& column : kTrailingColumns) out << ',' << column.field(row);
  out << '\n';
}

// The material, the criterion and the environment of the analysis.
void analysisLines(std::ostream& out, const Problem& p) {
  const AnalysisState& e = p.environment;
  out << "# material: " << p.material << ", ply thickness " << number(e.materials.thickness(p.material))
      << '\n';
  out << "# criterion: " << criterionWord(e.criterion) << '\n';
  // Only where the dialogue's criteria and discount are not used, so that
  // their tables stay as they were.
  if (e.criterion == PUCK)
    out << "# Puck's slopes p+ " << wording::shortNumber(e.puckSlopes.tension) << ", p- "
        << wording::shortNumber(e.puckSlopes.compression) << '\n';
  if (e.discount == DiscountRule::ByMode)
    out << "# " << wording::byModeDiscountText(Language::English) << '\n';
  out << "# temperature change: " << number(e.deltaT) << ", moisture: " << number(e.deltaM) << '\n';
}

void rulesLines(std::ostream& out, const Problem& p) {
  out << "# angles: " << angleList(p.angles, " ") << '\n';
  out << "# constraints: symmetric";
  if (p.balanced) out << "; balanced";
  // A percentage, as Rules::minimumCount reads it: 10 with a half of 8 plies needs 100 * count >=
  // 80, so one ply per angle.
  if (p.minShare) out << "; min-share " << number(*p.minShare) << " %";
  if (p.maxRun) out << "; max-run " << *p.maxRun;
  if (!p.surface.empty()) out << "; surface " << angleList(p.surface, " ");
  if (p.pairs) out << "; pairs";
  if (p.disorientation) out << "; disorientation " << number(*p.disorientation);
  if (p.maxCoupling) out << "; max-coupling " << number(*p.maxCoupling);
  // Either branch ends the constraints line, which is left open until here. An exact count takes
  // the place of the upper limit.
  if (p.exactPlies) {
    out << "; exactly " << *p.exactPlies << " plies\n";
  } else {
    out << "; at most " << p.maxPlies << " plies\n";
  }
}

void requirementLines(std::ostream& out, const Problem& p) {
  out << "# requirement: " << (p.requirement == Requirement::FirstPly ? "first-ply" : "ultimate")
      << ", safety factor " << number(p.safetyFactor) << '\n';
  // Numbered from 1, to match the suffix of the load-case columns and the governing_case field.
  for (std::size_t k = 0; k < p.loadCases.size(); ++k)
    out << "# load case " << k + 1 << ": " << loadText(p.loadCases[k]) << '\n';
}

void outcomeLines(std::ostream& out, const Problem& p, const Result& r) {
  out << "# status: " << statusWord(r.status) << '\n';
  for (const std::string& sentence : claimSentences(r.claims, Language::English))
    out << "# claim: " << sentence << '\n';
  if (r.byCounts) {
    out << "# no moment in any case: one stack per combination of ply counts, the order of least coupling "
           "(coupling_order: smallest, or best-found when not proven)\n";
  }
  if (p.minStiffness.any()) out << "# min-stiffness:" << stiffnessText(p) << '\n';
  if (p.plate) {
    out << "# plate: " << number(p.plate->a) << " x " << number(p.plate->b)
        << ", simply supported, converged factor by B-splines\n";
  }
}

}  // namespace

// The header row is written even when there are no laminates, so an empty result still shows its
// status and columns.
void writeCsv(std::ostream& out, const Problem& p, const Result& r, std::string_view version) {
  out << "# plyfail-design " << version << '\n';
  analysisLines(out, p);
  rulesLines(out, p);
  requirementLines(out, p);
  outcomeLines(out, p, r);
  headerRow(out, p);
  for (std::size_t i = 0; i < r.laminates.size(); ++i) laminateRow(out, {p, r.laminates, i});
}

}  // namespace plyfail::design
