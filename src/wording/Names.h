#pragma once
// The names of what the companion programs report: the criterion, the
// failure mode, the resultants, the laminate's stack.

#include <string>
#include <string_view>

#include "model/AnalysisState.h"
#include "model/FailureMode.h"
#include "wording/Language.h"

namespace plyfail::wording {

// "Tensión máxima" or "Maximum stress", "Tsai-Hill", "Tsai-Wu",
// "Deformación máxima" or "Maximum strain", "Hashin", "Puck".
std::string_view criterionName(int criterion, Language language);

// The criterion in a picture's title: "criterio de Tsai-Wu" or "Tsai-Wu
// criterion", "criterio de tensión máxima" or "maximum stress criterion".
std::string_view criterionPhrase(int criterion, Language language);

// The criterion's name, and for Puck its slopes as the state holds them:
// "Puck (p+ 0.35, p- 0.3)".
std::string criterionNameWithSlopes(int criterion, const PuckSlopes& slopes, Language language);

// "discount by mode: a ply failing in a matrix or shear mode keeps E11":
// what a report that used the by-mode discount says of it.
std::string_view byModeDiscountText(Language language);

// "fibra a tracción" or "fibre tension" ... "cortadura" or "shear".
std::string_view modeName(FailureMode mode, Language language);

// The mode's name and, for Puck's mode C, the angle of its fracture plane
// in six significant digits as the reports print their values: "matrix,
// mode C, 50.7685°".
std::string modeWithAngle(FailureMode mode, float fractureAngle, Language language);

// "fibre-tension", "fibre-compression", "matrix-tension",
// "matrix-compression", "shear", "matrix-A", "matrix-B", "matrix-C": the
// mode in a table, in any language.
std::string_view modeKeyword(FailureMode mode);

// Nxx ... Mxy for component 1 to 6.
std::string_view resultantName(int component);

// A load's resultants that are not zero, Nxx to Mxy, each value written by
// `number`: "Nxx=-380,Nxy=150" as a command line gives a load (Compact), or
// "Nxx = -380, Nxy = 150" in a sentence (Spaced).
enum class LoadLayout { Compact, Spaced };
template <class Number>
std::string loadText(const Vector6& load, LoadLayout layout, Number number) {
  const bool spaced = layout == LoadLayout::Spaced;
  std::string text;
  for (int c = 1; c <= 6; ++c) {
    if (load(c) == 0.0f) continue;
    if (!text.empty()) text += spaced ? ", " : ",";
    text += std::string(resultantName(c)) + (spaced ? " = " : "=") + number(load(c));
  }
  return text;
}

// The stack bottom ply first, "[0/45/-45/90/90/-45/45/0]"; with several
// materials each angle carries its material, "0(1)".
std::string stackText(const AnalysisState& state);

}  // namespace plyfail::wording
