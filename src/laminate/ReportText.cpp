/*
 * Prints the report as aligned plain text, section by section, in the language asked for.
 * writeReport builds the quantities once and hands them to each section, so a value that appears
 * in two tables reads the same in both. The small helpers return finished rows or cells, and the
 * section writers combine them with the translated words. Headings and rows are padded separately,
 * so a table stays aligned only while both use the same widths.
 */
#include "laminate/ReportText.h"

#include <algorithm>
#include <string>

#include "laminate/Quantities.h"
#include "laminate/Text.h"
#include "model/HistoryLayout.h"
#include "wording/Names.h"
#include "wording/NumberText.h"

namespace plyfail::laminate {

namespace {

using wording::criterionName;
using wording::shortNumber;
using wording::stackText;

constexpr std::size_t kNumber = 13;  // a column of numbers
constexpr std::size_t kIndent = 2;

using Names = std::array<std::string_view, 6>;

std::string indent() { return std::string(kIndent, ' '); }

// One row: a label in `labelWidth`, then the values as `text(k)` gives them.
template <class Texts>
std::string row(std::string_view label, std::size_t labelWidth, const Texts& text, int count) {
  // `text` is called with k from 1, as the report's vectors and matrices are indexed. A label
  // width of 4 and three values make a row of 2 + 4 + 3 * 13 = 45 characters when nothing
  // overflows its column.
  std::string line = indent() + left(label, labelWidth);
  for (int k = 1; k <= count; ++k) line += right(text(k), kNumber);
  return line + '\n';
}

// The six values of a vector of strains and curvatures, or of forces and
// moments.
auto vectorTexts(const Vector6& v, const StrainsAndCurvatures& q) {
  // The lambda holds references to both arguments, so it must be used while they live; the callers
  // pass it straight to row. Components 1 to 3 take the text of the first part, 4 to 6 that of the
  // second.
  return [&v, &q](int k) { return q.of(k)(v(k)); };
}

// `names` is read from 0, unlike the values of row. The label width has to equal that of the rows
// below it.
std::string headingRow(std::size_t labelWidth, const Names& names, int count) {
  std::string line = indent() + std::string(labelWidth, ' ');
  for (int k = 0; k < count; ++k) line += right(names[static_cast<std::size_t>(k)], kNumber);
  return line + '\n';
}

// A 3x3 block of abd, from row and column `first`.
void writeBlock(std::ostream& out, std::string_view title, const Matrix6& abd, int firstRow, int firstColumn,
                const QuantityText& q) {
  static constexpr Names kAxes = {"x", "y", "xy", "", "", ""};
  out << indent() << title << '\n' << headingRow(4, kAxes, 3);
  for (int i = 1; i <= 3; ++i) {
    // Maps the block's own indices into the 6x6 matrix: for B, which starts at (1, 4), i = 2 and j
    // = 3 read abd(2, 6).
    const auto text = [&](int j) { return q(abd(firstRow - 1 + i, firstColumn - 1 + j)); };
    out << row(kAxes[static_cast<std::size_t>(i - 1)], 4, text, 3);
  }
  out << '\n';
}

// A 3x3 stiffness with its axes' names on the rows and columns.
template <class Entry>
void writeStiffnessBlock(std::ostream& out, std::string_view title, const Names& axes, Entry entry,
                         const QuantityText& q) {
  out << indent() << title << '\n' << headingRow(4, axes, 3);
  for (int i = 1; i <= 3; ++i) {
    const auto text = [&](int j) { return q(entry(i, j)); };
    out << row(axes[static_cast<std::size_t>(i - 1)], 4, text, 3);
  }
}

// Q of each material in its own axes, Qbar of each ply in the laminate's.
void writePlyStiffness(std::ostream& out, const Report& r, const ReportQuantities& q, const AnalysisState& s,
                       const Wording& w) {
  static constexpr Names kMaterialAxes = {"1", "2", "12", "", "", ""};
  static constexpr Names kLaminateAxes = {"x", "y", "xy", "", "", ""};
  out << indent() << w.qTitle << '\n';
  // Q and Qbar go through the same quantity, so a ply's stiffness can be compared directly with
  // that of its material.
  for (int m = 1; m <= s.materialCount; ++m) {
    writeStiffnessBlock(
        out, std::string(w.materialColumn) + " " + std::to_string(m), kMaterialAxes,
        [&](int i, int j) { return r.q(i, j, m, StiffnessState::Intact); }, q.stiffness);
  }
  out << '\n' << indent() << w.qBarTitle << '\n';
  for (int k = 1; k <= s.plyCount; ++k) {
    writeStiffnessBlock(
        out, std::string(w.ply) + " " + std::to_string(k) + " (" + shortNumber(s.plies.angleDegrees(k)) + ")",
        kLaminateAxes, [&](int i, int j) { return r.qBar(i, j, k); }, q.stiffness);
  }
  out << '\n';
}

// The first columns of a table with a row per ply and face: ply, face, z.
std::string plyFaceHeadings(const Wording& w) {
  // Unlike plyFaceColumns, this leaves the indent to the caller, which writes it before the
  // headings.
  return right(w.plyColumn, 6) + right(w.faceColumn, 6) + right("z", kNumber);
}
std::string plyFaceColumns(const Report& r, const ReportQuantities& q, int ply, int face) {
  return indent() + right(std::to_string(ply), 6) + right(std::to_string(face), 6) +
         right(q.z(r.z(ply + face - 1)), kNumber);
}

std::string plyListText(const PlyList& plies, const AnalysisState& s, const Wording& w) {
  // An empty list would give just the plural word and a space, so a caller that may have no plies
  // must test for that first, as writeResidual does.
  std::string text(plies.count == 1 ? w.ply : w.plyPlural);
  text += ' ';
  for (int i = 0; i < plies.count; ++i) {
    const int ply = plies.ply[static_cast<std::size_t>(i)];
    if (i > 0) text += ", ";
    text += std::to_string(ply) + " (" + shortNumber(s.plies.angleDegrees(ply)) + ")";
  }
  return text;
}

void writeHeading(std::ostream& out, const Report& r, const AnalysisState& s, std::string_view version,
                  const Wording& w, Language language) {
  out << "plyfail-laminate " << version << '\n'
      << w.laminate << ": " << s.plyCount << ' ' << w.plies << ' ' << stackText(s) << " (" << w.bottomPlyFirst
      << "), " << w.thickness << " H = " << shown(s.totalThickness) << '\n'
      << (r.criterionCount == 1 ? w.criterion : w.criteria) << ": ";
  for (int k = 0; k < r.criterionCount; ++k) {
    out << (k > 0 ? ", " : "")
        << wording::criterionNameWithSlopes(r.criteria[static_cast<std::size_t>(k)].criterion, s.puckSlopes,
                                            language);
  }
  // dT and dM are taken from the report, which holds the changes its resultants were computed
  // with, and are not worked out again from the two temperatures.
  out << '\n'
      << w.temperatures << ' ' << shown(s.stressFreeTemperature) << ", " << w.service << ' '
      << shown(s.serviceTemperature) << ", " << w.change << " dT = " << shown(r.deltaT) << "; "
      << w.moistureChange << " dM = " << shown(r.deltaM) << " %\n";
  if (r.loaded) out << w.referenceLoad << ": " << loadText(r.referenceLoad) << '\n';
  out << '\n';
}

void writeStack(std::ostream& out, const Report& r, const ReportQuantities& q, const AnalysisState& s,
                const Wording& w) {
  out << w.stackTitle << "\n\n"
      << indent() << right(w.plyColumn, 6) << right(w.materialColumn, 10) << right(w.angleColumn, 10)
      << right(w.thicknessColumn, kNumber) << right(w.zBottomColumn, kNumber) << right(w.zTopColumn, kNumber)
      << '\n';
  // The top of ply k and the bottom of ply k + 1 are the same r.z(k + 1), so the two columns agree
  // from row to row. The thickness belongs to the material, so plies of one material show the same
  // value.
  for (int k = 1; k <= s.plyCount; ++k) {
    out << indent() << right(std::to_string(k), 6) << right(std::to_string(s.plies.material(k)), 10)
        << right(shortNumber(s.plies.angleDegrees(k)), 10)
        << right(shown(s.materials.thickness(s.plies.material(k))), kNumber) << right(q.z(r.z(k)), kNumber)
        << right(q.z(r.z(k + 1)), kNumber) << '\n';
  }
  out << '\n';
}

void writeStiffness(std::ostream& out, const Report& r, const ReportQuantities& q, const Wording& w) {
  out << w.stiffnessTitle << "\n\n";
  writeBlock(out, w.aTitle, r.abd, 1, 1, q.a);
  writeBlock(out, w.bTitle, r.abd, 1, 4, q.b);
  writeBlock(out, w.dTitle, r.abd, 4, 4, q.d);
  // A, B and D come before this test because the report holds them even when the inversion fails.
  // writeReport makes the same test afterwards to leave out the remaining sections.
  if (!r.invertible) {
    out << indent() << w.singular << "\n";
    return;
  }
  // The inverse turns forces and moments into strains and curvatures, hence resultants name its
  // columns and deformations its rows.
  out << indent() << w.inverseTitle << '\n' << headingRow(6, kResultantNames, 6);
  for (int i = 1; i <= 6; ++i) {
    // The quantity changes within a row: for i = 2, columns 1 to 3 use inverseA and columns 4 to 6
    // the coupling blocks' text.
    const auto text = [&](int j) { return q.inverse(i, j)(r.abdInverse(i, j)); };
    out << row(kDeformationNames[static_cast<std::size_t>(i - 1)], 6, text, 6);
  }
  out << '\n' << indent() << w.constantsTitle << '\n';
  static constexpr Names kConstants = {"Ex", "Ey", "Gxy", "nuxy", "nuyx", ""};
  out << headingRow(12, kConstants, 5);
  for (const auto& [label, c] : {std::pair{w.inPlane, r.inPlane}, std::pair{w.flexural, r.flexural}}) {
    // This order has to match both kConstants and the k <= 3 test below, which separates the three
    // moduli from the two dimensionless ratios.
    const float values[5] = {c.Ex, c.Ey, c.Gxy, c.nuxy, c.nuyx};
    const auto text = [&](int k) { return (k <= 3 ? q.moduli : q.ratios)(values[k - 1]); };
    out << row(label, 12, text, 5);
  }
  out << indent() << w.constantsFormulas << "\n\n";
}

// The residual stress table: one index column per criterion.
void writeResidual(std::ostream& out, const Report& r, const ReportQuantities& q, const AnalysisState& s,
                   const Wording& w, Language language) {
  out << indent() << w.residualTitle << '\n'
      << indent() << plyFaceHeadings(w) << right("sigma_1", kNumber) << right("sigma_2", kNumber)
      << right("tau_12", kNumber);
  for (int c = 0; c < r.criterionCount; ++c) {
    const int criterion = r.criteria[static_cast<std::size_t>(c)].criterion;
    // The heading holds the index word and the criterion's name, so this column is wider than a
    // number's. The values below repeat the width of 22.
    out << right(std::string(w.indexColumn) + " " + std::string(criterionName(criterion, language)), 22);
  }
  out << '\n';
  for (int k = 1; k <= s.plyCount; ++k) {
    for (int face = 1; face <= 2; ++face) {
      out << plyFaceColumns(r, q, k, face);
      for (int c = 1; c <= 3; ++c) out << right(q.residualStress(r.residualStress(c, k, face)), kNumber);
      for (int c = 0; c < r.criterionCount; ++c) {
        // The quantities were added criterion by criterion in the report's order, so one index
        // serves both arrays.
        const auto index = static_cast<std::size_t>(c);
        out << right(q.residualIndex[index](r.criteria[index].residualIndex(k, face)), 22);
      }
      out << '\n';
    }
  }
  for (int c = 0; c < r.criterionCount; ++c) {
    const CriterionReport& report = r.criteria[static_cast<std::size_t>(c)];
    out << indent() << w.residualFailures << " (" << criterionName(report.criterion, language) << "): "
        << (report.residualFailures.count == 0 ? std::string(w.none)
                                               : plyListText(report.residualFailures, s, w))
        << '\n';
  }
  out << '\n';
}

void writeHygrothermal(std::ostream& out, const Report& r, const ReportQuantities& q, const AnalysisState& s,
                       const Wording& w, Language language) {
  // The expansions are per degree and per 1 % of moisture, so they are worth printing even when
  // there is no change at all.
  out << w.hygrothermalTitle << "\n\n"
      << indent() << w.expansionTitle << '\n'
      << headingRow(18, kDeformationNames, 6)
      << row(w.perDegree, 18, vectorTexts(r.thermalExpansion, q.thermalExpansion), 6)
      << row(w.perMoisture, 18, vectorTexts(r.moistureExpansion, q.moistureExpansion), 6) << '\n';
  // Both changes must be exactly zero to stop here, since then there are no resultants or residual
  // stresses to show. If just one is zero, its row is still printed.
  if (r.deltaT == 0.0f && r.deltaM == 0.0f) {
    out << indent() << w.noChange << "\n\n";
    return;
  }
  out << indent() << w.resultantsTitle << '\n'
      << headingRow(18, kResultantNames, 6)
      << row(std::string(w.thermal) + " (dT = " + shown(r.deltaT) + ")", 18,
             vectorTexts(r.thermalResultants, q.thermalResultants), 6)
      << row(std::string(w.moisture) + " (dM = " + shown(r.deltaM) + ")", 18,
             vectorTexts(r.moistureResultants, q.moistureResultants), 6)
      << '\n';
  writeResidual(out, r, q, s, w, language);
}

bool showsPuck(const Report& r) {
  for (int c = 0; c < r.criterionCount; ++c) {
    if (r.criteria[static_cast<std::size_t>(c)].criterion == PUCK) return true;
  }
  return false;
}

// The status is set by the calculation under load, so this is meant for loaded reports. `factor`
// is the quantity of the ply table's factor column, and it was built with the first-ply factor
// among its values, so the sentence and the table agree.
std::string firstPlyText(const CriterionReport& c, const QuantityText& factor, const AnalysisState& s,
                         const Wording& w, Language language) {
  switch (c.firstPly) {
    case FirstPlyStatus::Found:
      return plyListText(c.firstPlies, s, w) + ", " + std::string(w.factor) + " " + factor(c.firstPlyFactor) +
             ", " + wording::modeWithAngle(c.firstPlyMode, c.firstPlyFractureAngle, language);
    case FirstPlyStatus::Residual:
      // Two lists are needed: first the plies whose residual index reaches 1 at a face, then those
      // among them that the analysis fails first.
      return plyListText(c.residualFailures, s, w) + " " + std::string(w.residualFirstPly) + " " +
             plyListText(c.residualFirst, s, w) + std::string(w.residualFirstPlyEnd);
    case FirstPlyStatus::NoSolution:
      return std::string(w.noSolution);
    case FirstPlyStatus::NoFailure:
      return std::string(w.noFailure);
  }
  return {};
}

// A row per ply and face of three components in laminate axes and three in
// the ply's, per unit of the reference load.
void writeFaceTable(std::ostream& out, const Report& r, const ReportQuantities& q, const AnalysisState& s,
                    std::string_view title, const Names& columns, const PlyFaceStresses& laminateAxes,
                    const PlyFaceStresses& plyAxes, const QuantityText& text, const Wording& w) {
  // `columns` names the three laminate components and then the three ply components, the order in
  // which the rows are filled. One quantity serves both halves, so equal values read alike in
  // either set of axes.
  out << indent() << title << '\n' << indent() << plyFaceHeadings(w);
  for (const std::string_view name : columns) out << right(name, kNumber);
  out << '\n';
  for (int k = 1; k <= s.plyCount; ++k) {
    for (int face = 1; face <= 2; ++face) {
      out << plyFaceColumns(r, q, k, face);
      for (int c = 1; c <= 3; ++c) out << right(text(laminateAxes(c, k, face)), kNumber);
      for (int c = 1; c <= 3; ++c) out << right(text(plyAxes(c, k, face)), kNumber);
      out << '\n';
    }
  }
  out << '\n';
}

void writeLoad(std::ostream& out, const Report& r, const ReportQuantities& q, const AnalysisState& s,
               const Wording& w, Language language) {
  out << w.loadTitle << ' ' << loadText(r.referenceLoad) << "\n\n"
      << indent() << w.unitMidplaneTitle << '\n'
      << headingRow(0, kDeformationNames, 6) << row("", 0, vectorTexts(r.unitMidplane, q.unitMidplane), 6)
      << '\n';

  writeFaceTable(out, r, q, s, w.unitStressTitle,
                 {"sigma_x", "sigma_y", "tau_xy", "sigma_1", "sigma_2", "tau_12"}, r.unitStressLaminate,
                 r.unitStressMaterial, q.unitStress, w);
  writeFaceTable(out, r, q, s, w.unitStrainTitle, {"eps_x", "eps_y", "gam_xy", "eps_1", "eps_2", "gam_12"},
                 r.unitStrainLaminate, r.unitStrainMaterial, q.unitStrain, w);

  // The criteria side by side: factor, mode and strength ratio of each.
  // Puck's mode C carries its fracture angle.
  const std::size_t kMode = showsPuck(r) ? 26 : 20;
  // The strength ratio's column is as wide as its heading needs, in either
  // language.
  const std::size_t ratioWidth = std::max(kNumber, displayWidth(w.strengthRatioColumn) + 2);
  // The width of one criterion's three columns, without the two spaces in front of it. Without
  // Puck and with a ratio column of 13 it is 13 + 2 + 20 + 13 = 48. It must follow any change to
  // the cells written below, or the names drift away from their columns.
  const std::size_t group = kNumber + 2 + kMode + ratioWidth;
  out << indent() << w.failureTitle << "\n" << indent() << "(" << w.failureExplanation << ")\n";
  std::string names = indent() + std::string(6, ' ');
  for (int c = 0; c < r.criterionCount; ++c) {
    names += "  " + left(criterionName(r.criteria[static_cast<std::size_t>(c)].criterion, language), group);
  }
  // Removes the padding after the last name. With no criteria the line is all spaces: the search
  // gives npos, npos + 1 wraps to 0, and the whole line is erased.
  names.erase(names.find_last_not_of(' ') + 1);
  out << names << '\n' << indent() << right(w.plyColumn, 6);
  for (int c = 0; c < r.criterionCount; ++c) {
    out << "  " << right(w.factorColumn, kNumber) << "  " << left(w.modeColumn, kMode)
        << right(w.strengthRatioColumn, ratioWidth);
  }
  out << '\n';
  for (int k = 1; k <= s.plyCount; ++k) {
    out << indent() << right(std::to_string(k), 6);
    for (int c = 0; c < r.criterionCount; ++c) {
      const auto index = static_cast<std::size_t>(c);
      const PlyFailure& p = r.criteria[index].plies(k);
      // Factor and strength ratio are tested separately. A ply whose load line misses the envelope
      // shows dashes for factor and mode but can still have a ratio.
      out << "  " << right(p.found ? q.factor[index](p.factor) : "-", kNumber) << "  "
          << left(p.found ? wording::modeWithAngle(p.mode, p.fractureAngle, language) : "-", kMode)
          << right(p.hasStrengthRatio ? q.strengthRatio[index](p.strengthRatio) : "-", ratioWidth);
    }
    out << '\n';
  }
  out << '\n';
  for (int c = 0; c < r.criterionCount; ++c) {
    const CriterionReport& report = r.criteria[static_cast<std::size_t>(c)];
    out << w.firstPly << " (" << criterionName(report.criterion, language)
        << "): " << firstPlyText(report, q.factor[static_cast<std::size_t>(c)], s, w, language) << '\n';
  }
}

}  // namespace

// `input` has to be the state the report was computed from: its ply and material counts bound the
// loops over the report's arrays, and its angles and thicknesses are printed beside them.
void writeReport(std::ostream& out, const Report& report, const AnalysisState& input,
                 std::string_view version, Language language) {
  const Wording& w = wording(language);
  // Needed even when the stiffness cannot be inverted, because the stack and the A, B and D blocks
  // are printed through it.
  const ReportQuantities q = reportQuantities(report, input);
  writeHeading(out, report, input, version, w, language);
  writeStack(out, report, q, input, w);
  writeStiffness(out, report, q, w);
  if (!report.invertible) return;
  writePlyStiffness(out, report, q, input, w);
  writeHygrothermal(out, report, q, input, w, language);
  if (report.loaded) writeLoad(out, report, q, input, w, language);
}

}  // namespace plyfail::laminate
