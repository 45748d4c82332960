#include "drawing/NiceScale.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace plyfail::drawing {

namespace {

constexpr std::array<int, 3> kMantissas = {1, 2, 5};

// 10^exponent as the double nearest that decimal: a division by an exact
// power of ten rounds once, where repeated multiplication by 0.1 would drift.
double powerOfTen(int exponent) {
  double power = 1.0;
  for (int k = 0; k < std::abs(exponent); ++k) power *= 10.0;
  return exponent >= 0 ? power : 1.0 / power;
}

double scaled(double value, int exponent) {
  return exponent >= 0 ? value * powerOfTen(exponent) : value / powerOfTen(-exponent);
}

// Narrower spans, relative to the values, are taken as a single value.
constexpr double kNarrowestSpan = 1e-9;

// Quotients that come out a hair beyond a whole number only through
// rounding should not add a whole interval to the axis.
constexpr double kWholeTolerance = 1e-9;

std::int64_t floorIndex(double quotient) {
  const double whole = std::round(quotient);
  return static_cast<std::int64_t>(std::abs(quotient - whole) < kWholeTolerance ? whole
                                                                                : std::floor(quotient));
}

std::int64_t ceilIndex(double quotient) {
  const double whole = std::round(quotient);
  return static_cast<std::int64_t>(std::abs(quotient - whole) < kWholeTolerance ? whole
                                                                                : std::ceil(quotient));
}

}  // namespace

double NiceScale::step() const { return scaled(mantissa, exponent); }

double NiceScale::tick(std::int64_t index) const {
  return scaled(static_cast<double>(index * mantissa), exponent);
}

std::string NiceScale::label(std::int64_t index) const {
  const std::int64_t units = index * mantissa;
  if (units == 0) return "0";
  std::string digits = std::to_string(std::llabs(units));
  const std::string sign = units < 0 ? "-" : "";
  int power = exponent;
  // Trailing zeros of the integer belong to the power of ten.
  while (digits.size() > 1 && digits.back() == '0') {
    digits.pop_back();
    ++power;
  }
  const int length = static_cast<int>(digits.size());
  const int magnitude = length - 1 + power;  // the power of ten of the leading digit
  if (magnitude > 6 || magnitude < -5) {
    std::string mantissaText = digits.substr(0, 1);
    if (length > 1) mantissaText += "." + digits.substr(1);
    return sign + mantissaText + "e" + std::to_string(magnitude);
  }
  if (power >= 0) return sign + digits + std::string(static_cast<std::size_t>(power), '0');
  const int decimals = -power;
  if (decimals >= length) {
    return sign + "0." + std::string(static_cast<std::size_t>(decimals - length), '0') + digits;
  }
  return sign + digits.substr(0, static_cast<std::size_t>(length - decimals)) + "." +
         digits.substr(static_cast<std::size_t>(length - decimals));
}

NiceScale niceScale(double low, double high, int maxIntervals) {
  const double magnitude = std::max(std::abs(low), std::abs(high));
  if (high - low <= kNarrowestSpan * magnitude) {
    // One value, near enough: show it on a span of its own size (or a unit
    // span at zero). This also keeps the tick indices far from overflow.
    const double half = magnitude == 0.0 ? 0.5 : magnitude * 0.5;
    low -= half;
    high += half;
  }
  // The finest step worth trying is a tenth of the span divided among the
  // intervals; from there the steps grow 1, 2, 5, 10, 20, ...
  int exponent = static_cast<int>(std::floor(std::log10((high - low) / maxIntervals))) - 1;
  for (;; ++exponent) {
    for (const int mantissa : kMantissas) {
      NiceScale scale;
      scale.mantissa = mantissa;
      scale.exponent = exponent;
      scale.firstIndex = floorIndex(scaled(low, -exponent) / mantissa);
      scale.lastIndex = ceilIndex(scaled(high, -exponent) / mantissa);
      if (scale.intervals() <= maxIntervals) return scale;
    }
  }
}

}  // namespace plyfail::drawing
