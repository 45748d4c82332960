#pragma once
// Floating-point numbers as text and back, exactly as the C++ standard
// specifies std::to_chars and std::from_chars: what the browser build's C++
// library lacks (ToolchainGaps.h). Only that build uses them; a native test
// holds them to the native library's results.

#include <charconv>

namespace plyfail::compat {

// The shortest text that reads back as the value: plain (fixed or exponent,
// whichever is shorter, fixed on a tie), fixed, or scientific.
enum class Shortest { Plain, Fixed, Scientific };
std::to_chars_result shortestText(char* first, char* last, float value, Shortest form);
std::to_chars_result shortestText(char* first, char* last, double value, Shortest form);

// As printf's %.*f, %.*e and %.*g in the "C" locale.
std::to_chars_result printedText(char* first, char* last, double value, std::chars_format format,
                                 int precision);

// The general form: an optional minus, then "inf", "infinity", "nan",
// "nan(...)" in any case, or digits with an optional point and exponent.
// Out of range (a magnitude that overflows, or non-zero digits that round
// to zero) leaves `value` as it was.
std::from_chars_result readNumber(const char* first, const char* last, float& value);
std::from_chars_result readNumber(const char* first, const char* last, double& value);

}  // namespace plyfail::compat
