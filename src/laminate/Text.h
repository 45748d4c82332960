#pragma once
// Numbers and columns of the report and its table, independent of the
// locale, so that the same laminate always gives the same bytes.

#include <cstddef>
#include <string>
#include <string_view>

#include "model/AnalysisState.h"

namespace plyfail::laminate {

// Six significant digits, as the failure history prints its loads ("46.6775").
std::string shown(double value);

// Nine significant digits, enough to give back every float ("46.6775284").
std::string exact(double value);

// The characters of UTF-8 `text` as a terminal shows them (a letter
// counts once, however many bytes it takes).
std::size_t displayWidth(std::string_view text);

// `text` right-aligned in `width` characters (UTF-8 letters count once).
std::string right(std::string_view text, std::size_t width);
// `text` left-aligned in `width` characters.
std::string left(std::string_view text, std::size_t width);

// The resultants of a load that are not zero, "Nxx = 100, Nxy = 50".
std::string loadText(const Vector6& load);

}  // namespace plyfail::laminate
