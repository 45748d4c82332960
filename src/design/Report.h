#pragma once
// A design's answer as the user reads it (Spanish or English) and as a CSV
// table.

#include <ostream>
#include <string>
#include <string_view>

#include "evaluation/Result.h"
#include "search/SearchControl.h"
#include "stacks/Problem.h"
#include "wording/Language.h"

namespace plyfail::design {

using wording::Language;

// "Nxx=400,Nxy=120": the resultants of a load case that are not 0.
std::string loadText(const Vector6& load);
// The whole stack, bottom ply first: "0/45/-45/90/90/-45/45/0".
std::string fullStackText(const Laminate& laminate);
// The half in brackets, mirrored: "[0/45/-45/90]s".
std::string compactText(const Laminate& laminate);

// The problem as understood, what was proven, and the laminates.
void writeReport(std::ostream& out, const Problem& problem, const SearchControl& control,
                 const Result& result, Language language);

// `#` lines (the problem, what was proven), a header row and one row per
// laminate: rank, plies, stack, compact, reserve_factor, governing_case,
// carries, then first_ply_k and ultimate_k for each load case k (9
// significant digits, enough to give every float back exactly).
void writeCsv(std::ostream& out, const Problem& problem, const Result& result, std::string_view version);

}  // namespace plyfail::design
