#pragma once
// Numbers as text, independent of the locale, so that the same analysis
// always gives the same bytes.

#include <string>

namespace plyfail::wording {

// 9 significant digits, the shortest form that keeps them ("150", "1.5e-05"):
// enough to give back every float exactly.
std::string number(double value);

// The shortest text that reads back to the same float ("45", "-22.5").
std::string shortNumber(float value);

// The shortest text that reads back to the same double: a plain decimal
// from 1e-5 up to 1e7 ("1234.5", "-0.0003"), exponent form outside
// ("1e+20"); -0 is written "0".
std::string shortestText(double value);

}  // namespace plyfail::wording
