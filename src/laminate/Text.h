#pragma once
// Numbers and columns of the report and its table, independent of the
// locale, so that the same laminate always gives the same bytes.

#include <string>
#include <string_view>

namespace plyfail::laminate {

// Six significant digits, as the failure history prints its loads ("46.6775").
std::string shown(double value);

// Nine significant digits, enough to give back every float ("46.6775284").
std::string exact(double value);

// `text` right-aligned in `width` characters (UTF-8 letters count once).
std::string right(std::string_view text, std::size_t width);
// `text` left-aligned in `width` characters.
std::string left(std::string_view text, std::size_t width);

}  // namespace plyfail::laminate
