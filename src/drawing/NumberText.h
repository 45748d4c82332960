#pragma once
// Numbers as text, independent of the locale, so that the same history
// always gives the same bytes.

#include <string>

namespace plyfail::drawing {

// Fixed point with two decimals, for SVG coordinates ("-0.00" is written
// "0.00").
std::string coordinateText(double value);

// The shortest text that reads back to the same double: a plain decimal
// from 1e-5 up to 1e7 ("1234.5", "-0.0003"), exponent form outside
// ("1e+20"); -0 is written "0".
std::string shortestText(double value);

}  // namespace plyfail::drawing
