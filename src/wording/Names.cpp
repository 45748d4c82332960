/*
 * Maps criterion numbers, failure modes, resultant components and ply stacks to the text shown for
 * them, in Spanish or English where the wording differs. Fixed wordings are views of string
 * literals, so callers may keep them for the whole run. Texts that carry numbers are built as new
 * strings on top of the plain names, with the digits coming from NumberText, so they don't depend
 * on the locale. No function here keeps state, so the order of calls doesn't matter.
 */
#include "wording/Names.h"

#include "model/HistoryLayout.h"
#include "model/Unreachable.h"
#include "wording/NumberText.h"

namespace plyfail::wording {

std::string_view criterionName(int criterion, Language language) {
  switch (criterion) {
    case MAXIMUM_STRESS:
      return says(language, "Tensión máxima", "Maximum stress");
    case TSAI_HILL:
      return "Tsai-Hill";
    case TSAI_WU:
      return "Tsai-Wu";
    case MAXIMUM_STRAIN:
      return says(language, "Deformación máxima", "Maximum strain");
    case HASHIN:
      return "Hashin";
    case PUCK:
      return "Puck";
  }
  // The criterion is a plain int, so the compiler can't point out a case missing above; a new
  // criterion needs one here and in criterionPhrase.
  unreachable("unknown failure criterion");
}

std::string criterionNameWithSlopes(int criterion, const PuckSlopes& slopes, Language language) {
  std::string name(criterionName(criterion, language));
  // The slopes are ignored for the other criteria. shortNumber keeps a float 0.3 as "0.3" where
  // widening it to double would show its rounding error.
  if (criterion == PUCK)
    name += " (p+ " + shortNumber(slopes.tension) + ", p- " + shortNumber(slopes.compression) + ")";
  return name;
}

std::string_view byModeDiscountText(Language language) {
  return says(language,
              "descuento por modo: una lámina que falla en un modo de matriz o de cortadura conserva E11",
              "discount by mode: a ply failing in a matrix or shear mode keeps E11");
}

// Whole phrases rather than criterionName plus a word: the word order differs between the
// languages, and "Tensión máxima" loses its capital inside the phrase.
std::string_view criterionPhrase(int criterion, Language language) {
  switch (criterion) {
    case MAXIMUM_STRESS:
      return says(language, "criterio de tensión máxima", "maximum stress criterion");
    case TSAI_HILL:
      return says(language, "criterio de Tsai-Hill", "Tsai-Hill criterion");
    case TSAI_WU:
      return says(language, "criterio de Tsai-Wu", "Tsai-Wu criterion");
    case MAXIMUM_STRAIN:
      return says(language, "criterio de deformación máxima", "maximum strain criterion");
    case HASHIN:
      return says(language, "criterio de Hashin", "Hashin criterion");
    case PUCK:
      return says(language, "criterio de Puck", "Puck criterion");
  }
  unreachable("unknown failure criterion");
}

std::string_view modeName(FailureMode mode, Language language) {
  switch (mode) {
    case FailureMode::FibreTension:
      return says(language, "fibra a tracción", "fibre tension");
    case FailureMode::FibreCompression:
      return says(language, "fibra a compresión", "fibre compression");
    case FailureMode::MatrixTension:
      return says(language, "matriz a tracción", "matrix tension");
    case FailureMode::MatrixCompression:
      return says(language, "matriz a compresión", "matrix compression");
    case FailureMode::Shear:
      return says(language, "cortadura", "shear");
    case FailureMode::MatrixA:
      return says(language, "matriz, modo A", "matrix, mode A");
    case FailureMode::MatrixB:
      return says(language, "matriz, modo B", "matrix, mode B");
    case FailureMode::MatrixC:
      return says(language, "matriz, modo C", "matrix, mode C");
  }
  // With no default above, a compiler that warns about unhandled enumerators can name a mode added
  // later.
  unreachable("unknown failure mode");
}

std::string modeWithAngle(FailureMode mode, float fractureAngle, Language language) {
  std::string text(modeName(mode, language));
  // The angle is read only for mode C; for other modes any value may be passed.
  if (mode == FailureMode::MatrixC) text += ", " + sixDigits(fractureAngle) + "°";
  return text;
}

// Each keyword is one word without spaces or commas, unlike modeName's "matrix, mode C".
std::string_view modeKeyword(FailureMode mode) {
  switch (mode) {
    case FailureMode::FibreTension:
      return "fibre-tension";
    case FailureMode::FibreCompression:
      return "fibre-compression";
    case FailureMode::MatrixTension:
      return "matrix-tension";
    case FailureMode::MatrixCompression:
      return "matrix-compression";
    case FailureMode::Shear:
      return "shear";
    case FailureMode::MatrixA:
      return "matrix-A";
    case FailureMode::MatrixB:
      return "matrix-B";
    case FailureMode::MatrixC:
      return "matrix-C";
  }
  unreachable("unknown failure mode");
}

std::string_view resultantName(int component) {
  // Components count from 1, so 1 reads index 0. The range isn't checked here: 0 would wrap to the
  // largest size_t.
  return kResultantNames[static_cast<std::size_t>(component - 1)];
}

std::string stackText(const AnalysisState& s) {
  std::string text = "[";
  for (int i = 1; i <= s.plyCount; ++i) {
    if (i > 1) text += '/';
    text += shortNumber(s.plies.angleDegrees(i));
    // This depends on the state's material count, not on the materials the plies use: with two
    // materials and both plies of the first, 0 and 90 give "[0(1)/90(1)]".
    if (s.materialCount > 1) text += "(" + std::to_string(s.plies.material(i)) + ")";
  }
  return text + "]";
}

}  // namespace plyfail::wording
