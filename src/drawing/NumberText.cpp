#include "drawing/NumberText.h"

#include <array>
#include <charconv>
#include <cmath>

namespace plyfail::drawing {

std::string coordinateText(double value) {
  std::array<char, 64> buffer{};
  const auto result =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, 2);
  std::string text(buffer.data(), result.ptr);
  return text == "-0.00" ? "0.00" : text;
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

}  // namespace plyfail::drawing
