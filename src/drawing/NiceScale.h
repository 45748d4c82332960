#pragma once
// Axis scales whose ticks fall on round numbers: the step between ticks is
// 1, 2 or 5 times a power of ten, and the axis runs from a multiple of the
// step at or below the data to a multiple at or above it.

#include <cstdint>
#include <string>

namespace plyfail::drawing {

struct NiceScale {
  // Tick i (from firstIndex to lastIndex) stands at i * mantissa * 10^exponent.
  // Keeping the step as integers lets ticks and their labels be exact
  // decimals instead of sums of rounded steps.
  std::int64_t firstIndex = 0;
  std::int64_t lastIndex = 1;
  int mantissa = 1;  // 1, 2 or 5
  int exponent = 0;

  int intervals() const { return static_cast<int>(lastIndex - firstIndex); }
  double step() const;
  double tick(std::int64_t index) const;
  double low() const { return tick(firstIndex); }
  double high() const { return tick(lastIndex); }
  // The tick's value as a short decimal: 0.004, -250, 1.5e20.
  std::string label(std::int64_t index) const;
};

// The scale with the largest number of intervals, no more than maxIntervals,
// whose ends cover low and high (low <= high, both finite). A range of (next
// to) zero width is widened around its value first.
NiceScale niceScale(double low, double high, int maxIntervals);

}  // namespace plyfail::drawing
