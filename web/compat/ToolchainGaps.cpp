// The standard's floating-point conversions that ToolchainGaps.h declares,
// for the browser build, on plyfail::compat's (FloatText.h).

#include "ToolchainGaps.h"

#include <cstdlib>

#include "FloatText.h"

namespace {

using plyfail::compat::Shortest;

// T stays float or double down to the digit search, because a float needs fewer digits to read
// back: 0.1f gives 1e-01 in scientific form, which its widened double would not.
template <class T>
std::to_chars_result shortestIn(char* first, char* last, T value, std::chars_format format) {
  switch (format) {
    case std::chars_format::fixed:
      return plyfail::compat::shortestText(first, last, value, Shortest::Fixed);
    case std::chars_format::scientific:
      return plyfail::compat::shortestText(first, last, value, Shortest::Scientific);
    // General and hex both end the program here instead of returning an error code.
    default:
      // The programs ask for no other shortest form.
      std::abort();
  }
}

}  // namespace

namespace std {

// For example, 1000 stays 1000 against the longer 1e+03, while 100000 becomes 1e+05, one character
// shorter.
to_chars_result to_chars(char* first, char* last, float value) {
  return plyfail::compat::shortestText(first, last, value, Shortest::Plain);
}
to_chars_result to_chars(char* first, char* last, double value) {
  return plyfail::compat::shortestText(first, last, value, Shortest::Plain);
}
to_chars_result to_chars(char* first, char* last, float value, chars_format format) {
  return shortestIn(first, last, value, format);
}
to_chars_result to_chars(char* first, char* last, double value, chars_format format) {
  return shortestIn(first, last, value, format);
}
to_chars_result to_chars(char* first, char* last, float value, chars_format format, int precision) {
  // Widening is exact, so the requested precision rounds the float's own value: 0.1f with general
  // and 9 gives 0.100000001.
  return plyfail::compat::printedText(first, last, static_cast<double>(value), format, precision);
}
// A text longer than the buffer writes nothing and returns last with value_too_large.
to_chars_result to_chars(char* first, char* last, double value, chars_format format, int precision) {
  return plyfail::compat::printedText(first, last, value, format, precision);
}

// The general form only, the one the programs read.
from_chars_result from_chars(const char* first, const char* last, float& value, chars_format) {
  return plyfail::compat::readNumber(first, last, value);
}
// The target's type sets the range: 1e39 is read here but is out of range for the float overload.
from_chars_result from_chars(const char* first, const char* last, double& value, chars_format) {
  return plyfail::compat::readNumber(first, last, value);
}

}  // namespace std
