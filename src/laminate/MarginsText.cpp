/*
 * Formats the same margins in two ways: an aligned table with explanations in the user's language,
 * and comma-separated rows with fixed words. writeMargins prints the laminate, the criteria and
 * the load cases, then one marginRow per line, and closes with the governing lines picked out of
 * the same list. In both forms a line's found flag decides whether its ply, mode and numbers may
 * be shown, so it is tested before they are read.
 */
#include "laminate/MarginsText.h"

#include <algorithm>
#include <string>
#include <vector>

#include "laminate/Text.h"
#include "model/CriterionWords.h"
#include "wording/Names.h"
#include "wording/NumberText.h"

namespace plyfail::laminate {

namespace {

using wording::criterionName;
using wording::shortNumber;

// These widths serve both the heading and the rows. The remaining widths (6, 16, 10 and 6) are
// written out in marginRow and again in writeMargins, and must be changed in both places to keep
// the columns aligned.
constexpr std::size_t kMarginNumber = 13;
constexpr std::size_t kMarginCriterion = 18;
constexpr std::size_t kMarginMode = 26;

std::string marginRow(const MarginLine& l, const AnalysisState& s, const Wording& w, Language language) {
  std::string row = "  " + right(std::to_string(l.loadCase), 6) + "  " +
                    left(l.ultimate ? w.ultimateKind : w.firstPlyKind, 16) +
                    left(criterionName(l.criterion, language), kMarginCriterion);
  // Without a failure there is no ply, mode or factor to print; the reason takes their place and
  // ends the row.
  if (!l.found) return row + std::string(l.noSolution ? w.noSolution : w.allResidual) + '\n';
  row += right(std::to_string(l.ply) + " (" + shortNumber(s.plies.angleDegrees(l.ply)) + ")", 10) +
         right(l.face == 0 ? "-" : std::to_string(l.face), 6) + "  " +
         left(wording::modeWithAngle(l.mode, l.fractureAngle, language), kMarginMode) +
         right(shown(l.factor), kMarginNumber) + right(shown(l.reserve), kMarginNumber) +
         right(shown(l.margin), kMarginNumber);
  // The star refers to the footnote that writeMargins prints under the table.
  if (l.afterResidual) row += " *";
  return row + '\n';
}

}  // namespace

void writeMargins(std::ostream& out, const Margins& m, const AnalysisState& s, std::string_view version,
                  Language language) {
  const Wording& w = wording(language);
  out << "plyfail-laminate " << version << '\n'
      << w.laminate << ": " << s.plyCount << ' ' << w.plies << ' ' << wording::stackText(s) << " ("
      << w.bottomPlyFirst << "), " << w.thickness << " H = " << shown(s.totalThickness) << '\n';
  // The criteria in the order of the lines, with Puck's slopes, as the
  // report names them; the discount when the ultimate load depends on it.
  std::vector<int> criteria;
  for (const MarginLine& l : m.lines) {
    // Keeps each criterion once, in order of first appearance: lines with criteria 2, 2, 5, 2 give
    // 2, 5.
    if (std::find(criteria.begin(), criteria.end(), l.criterion) == criteria.end())
      criteria.push_back(l.criterion);
  }
  out << (criteria.size() == 1 ? w.criterion : w.criteria) << ": ";
  for (std::size_t k = 0; k < criteria.size(); ++k)
    out << (k > 0 ? ", " : "") << wording::criterionNameWithSlopes(criteria[k], s.puckSlopes, language);
  if (m.ultimate && s.discount == DiscountRule::ByMode) out << "; " << wording::byModeDiscountText(language);
  out << '\n'
      << w.temperatures << ' ' << shown(s.stressFreeTemperature) << ", " << w.service << ' '
      << shown(s.serviceTemperature) << ", " << w.change << " dT = " << shown(s.deltaT) << "; "
      << w.moistureChange << " dM = " << shown(s.deltaM) << " %\n";
  for (std::size_t c = 0; c < m.loads.size(); ++c)
    out << w.loadCase << ' ' << c + 1 << ": " << loadText(m.loads[c]) << '\n';
  out << '\n'
      << w.marginsTitle << ", " << w.safetyFactor << " = " << shown(m.safetyFactor) << "\n  ("
      << w.marginsExplanation << ")\n\n"
      << "  " << right(w.caseColumn, 6) << "  " << left(w.failureColumn, 16)
      << left(w.criterionColumn, kMarginCriterion) << right(w.plyColumn, 10) << right(w.faceColumn, 6) << "  "
      << left(w.modeColumn, kMarginMode) << right(w.factorColumn, kMarginNumber)
      << right(w.reserveColumn, kMarginNumber) << right(w.marginColumn, kMarginNumber) << '\n';
  bool afterResidual = false;
  for (const MarginLine& l : m.lines) {
    out << marginRow(l, s, w, language);
    // The same condition as for the star in marginRow, so the footnote appears exactly when some
    // row carries the mark.
    afterResidual = afterResidual || (l.found && l.afterResidual);
  }
  if (afterResidual) out << "  " << w.afterResidual << '\n';
  out << '\n';
  for (const std::size_t i : m.governing) {
    // The governing entries are positions in m.lines, so reordering or filtering the lines would
    // make them point at the wrong rows.
    const MarginLine& l = m.lines[i];
    out << w.governs << " (" << criterionName(l.criterion, language) << ", "
        << (l.ultimate ? w.ultimateKind : w.firstPlyKind) << "): " << w.caseWord << ' ' << l.loadCase;
    if (l.found) {
      out << ", " << w.ply << ' ' << l.ply << " (" << shortNumber(s.plies.angleDegrees(l.ply)) << ")";
      if (l.face != 0) out << ", " << w.faceColumn << ' ' << l.face;
      out << ", " << wording::modeWithAngle(l.mode, l.fractureAngle, language) << ", " << w.marginColumn
          << ' ' << shown(l.margin);
    } else {
      out << ", " << (l.noSolution ? w.noSolution : w.allResidual);
    }
    out << '\n';
  }
}

void writeMarginsCsv(std::ostream& out, const Margins& m) {
  out << "case,criterion,failure,ply,face,mode,fracture_angle,factor,reserve_factor,margin,after_residual\n";
  for (const MarginLine& l : m.lines) {
    out << l.loadCase << ',' << criterionWord(l.criterion) << ',' << (l.ultimate ? "ultimate" : "first-ply")
        << ',';
    if (l.found) {
      // Face 0 is written as a number here, where the text table shows a dash. The fracture angle
      // is filled in for MatrixC only and left empty for the other modes.
      out << l.ply << ',' << l.face << ',' << wording::modeKeyword(l.mode) << ','
          << (l.mode == FailureMode::MatrixC ? exact(l.fractureAngle) : "") << ',' << exact(l.factor) << ','
          << exact(l.reserve) << ',' << exact(l.margin) << ',' << (l.afterResidual ? 1 : 0);
    } else {
      // Seven commas separate eight empty fields; with the three already written the row keeps the
      // heading's eleven columns. The reason for the missing failure is given only in the text
      // form.
      out << ",,,,,,,";
    }
    out << '\n';
  }
}

}  // namespace plyfail::laminate
