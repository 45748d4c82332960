#include "wording/NumberText.h"

#include <algorithm>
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

std::string sixDigits(double value) {
  if (value == 0.0) value = 0.0;  // "-0" would only say how a zero was rounded
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6);
  return std::string(text, written.ptr);
}

double largestMagnitude(std::span<const double> values) {
  double largest = 0.0;
  for (const double v : values) largest = std::max(largest, std::abs(v));
  return largest;
}

QuantityText::QuantityText(std::span<const double> values, double scale)
    : zeroBelow_(kRoundingTolerance * std::abs(scale)) {
  std::vector<double> sorted;
  for (const double v : values) {
    if (std::isfinite(v) && std::abs(v) > zeroBelow_) sorted.push_back(v);
  }
  std::sort(sorted.begin(), sorted.end());
  // Each cluster spans at most the tolerance of its first value, so that
  // values a real step apart are never chained into one.
  for (std::size_t first = 0; first < sorted.size();) {
    std::size_t end = first;
    double sum = 0.0;
    while (end < sorted.size() && sorted[end] - sorted[first] <= agreement(sorted[first]))
      sum += sorted[end++];
    clusters_.push_back({sorted[first], sorted[end - 1], sum / static_cast<double>(end - first)});
    first = end;
  }
}

QuantityText QuantityText::ofRatios(std::span<const double> values) { return {values, 0.0}; }

double QuantityText::agreement(double value) { return kRoundingTolerance * std::abs(value); }

std::string QuantityText::operator()(double value) const {
  if (std::abs(value) <= zeroBelow_) return "0";
  for (const Cluster& c : clusters_) {
    // A value of the quantity, or one that agrees with it within rounding.
    if (value >= c.low - agreement(c.low) && value <= c.high + agreement(c.high)) return sixDigits(c.mean);
  }
  return sixDigits(value);
}

}  // namespace plyfail::wording
