#pragma once
// Numbers as text, independent of the locale, so that the same analysis
// always gives the same bytes.

#include <span>
#include <string>
#include <vector>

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

// Six significant digits in the shortest form that keeps them ("46.6775",
// "1.5e-05"); -0 is written "0".
std::string sixDigits(double value);

// How far single-precision results may lie from their exact values, as a
// fraction of the scale of their quantity: 2^-16, 128 times the float's
// rounding unit (2^-23). The companions' numbers come from sums over up to
// 60 plies and a 6x6 inversion in single precision; over 400 random
// symmetric laminates of up to 60 plies the noise of their zeros stayed
// below 2^-18 of the scale, and six printed digits resolve only 1e-5.
inline constexpr double kRoundingTolerance = 0x1p-16;

// The values of one quantity as the companions print them, six significant
// digits, alike wherever they stand (a table's column, a matrix, the
// sentence that quotes one of them). The quantity's scale is the magnitude
// of its largest terms: a value within the rounding tolerance of the scale
// from zero prints "0" (a symmetric stack's B, say, which vanishes only up
// to rounding). Values that agree within the rounding tolerance of their
// own magnitude are one value, printed as their mean (the mirrored plies
// of a symmetric stack, whose factors 94.33395 and 94.33384 would print
// 94.334 and 94.3338).
class QuantityText {
 public:
  QuantityText(std::span<const double> values, double scale);
  // A quantity whose values may lie orders of magnitude apart, each of them
  // meaningful (load factors, say): none is taken for zero.
  static QuantityText ofRatios(std::span<const double> values);
  // Any number: those of the quantity as above, others that agree with a
  // value of the quantity as that value, others in six digits.
  std::string operator()(double value) const;

 private:
  struct Cluster {
    double low, high, mean;
  };
  static double agreement(double value);

  double zeroBelow_;
  std::vector<Cluster> clusters_;  // in increasing order
};

// The largest magnitude among the values (0 for none).
double largestMagnitude(std::span<const double> values);

}  // namespace plyfail::wording
