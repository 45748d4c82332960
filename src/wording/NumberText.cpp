#include "wording/NumberText.h"

#include <array>
#include <charconv>
#include <cmath>

namespace plyfail::wording {

std::string number(double value) {
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 9);
  return std::string(text, written.ptr);
}

std::string shortNumber(float value) {
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, value);
  return std::string(text, written.ptr);
}

std::string shortestText(double value) {
  if (value == 0.0) return "0";
  // Plain decimals for the magnitudes of strains, curvatures and loads;
  // exponent form only where a decimal would need a long run of zeros.
  const double magnitude = std::abs(value);
  const auto format =
      magnitude >= 1e-5 && magnitude < 1e7 ? std::chars_format::fixed : std::chars_format::scientific;
  std::array<char, 64> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format);
  return std::string(buffer.data(), result.ptr);
}

}  // namespace plyfail::wording
