#pragma once
// Texts shared by the CSV and the picture: numbers, the criterion, the
// resultants, the laminate.

#include <string>
#include <string_view>

#include "envelope/DirectionResult.h"
#include "model/AnalysisState.h"

namespace plyfail::envelope {

// 9 significant digits, the shortest form that keeps them ("150", "1.5e-05"):
// enough to give back every float exactly.
std::string number(double value);

// The shortest text that reads back to the same float ("45", "-22.5").
std::string shortNumber(float value);

// "Maximum stress", "Tsai-Hill", "Tsai-Wu".
std::string_view criterionName(int criterion);

// Nxx ... Mxy for component 1 to 6.
std::string_view resultantName(int component);

// The stack bottom ply first, "[0/45/-45/90/90/-45/45/0]"; with several
// materials each angle carries its material, "0(1)".
std::string stackText(const AnalysisState& state);

// "3 (90), 4 (90)", or "none".
std::string plyListText(const PlyList& plies, const AnalysisState& state);

}  // namespace plyfail::envelope
