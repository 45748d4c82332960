#pragma once
// Included before every source of the browser build (and of no other): what
// the C++ library of Debian's Emscripten (3.1.6, libc++ 14) lacks of C++20
// and the programs use. The floating-point forms of std::to_chars and
// std::from_chars are declared here with the signatures of the standard and
// defined in ToolchainGaps.cpp so that they give exactly what the standard
// (and so the native build) gives.

#include <charconv>

namespace std {

// The shortest text that reads back as `value`: plain (fixed or exponent,
// whichever is shorter, fixed on a tie), fixed or scientific.
to_chars_result to_chars(char* first, char* last, float value);
to_chars_result to_chars(char* first, char* last, double value);
to_chars_result to_chars(char* first, char* last, float value, chars_format format);
to_chars_result to_chars(char* first, char* last, double value, chars_format format);
// As printf's %.*f, %.*e and %.*g in the "C" locale.
to_chars_result to_chars(char* first, char* last, float value, chars_format format, int precision);
to_chars_result to_chars(char* first, char* last, double value, chars_format format, int precision);

from_chars_result from_chars(const char* first, const char* last, float& value,
                             chars_format format = chars_format::general);
from_chars_result from_chars(const char* first, const char* last, double& value,
                             chars_format format = chars_format::general);

}  // namespace std
