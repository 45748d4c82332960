// Numbers as the companion programs print them.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "wording/NumberText.h"

namespace plyfail::wording {
namespace {

// Trailing zeros go, and a number with more than nine integer digits turns to exponent form, as
// with printf's %.9g.
TEST(NumberText, NineSignificantDigitsInTheShortestFormThatKeepsThem) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {150.0, "150"},
      {1.5e-5, "1.5e-05"},
      {46.67752838134765625, "46.6775284"},  // the float nearest 46.6775284
      {-0.125, "-0.125"},
      {123456789012.0, "1.23456789e+11"},
  };
  for (const auto& c : cases) EXPECT_EQ(number(c.value), c.text) << c.value;
}

TEST(NumberText, NineDigitsGiveBackEveryFloat) {
  // Nine digits are enough to tell any two floats apart. The list includes the smallest normal and
  // the largest float; the last literal is already rounded to 16777216 when it is compiled.
  for (const float value : {0.1f, 1.0f / 3.0f, 46.6775284f, -1.17549435e-38f, 3.40282347e+38f, 16777217.0f}) {
    EXPECT_EQ(std::strtof(number(value).c_str(), nullptr), value) << number(value);
  }
}

TEST(NumberText, ShortNumberIsTheShortestTextOfTheFloat) {
  // A float converted to double would print 0.100000001 and 22.2999992.
  const struct {
    float value;
    const char* text;
  } cases[] = {{45.0f, "45"}, {-22.5f, "-22.5"}, {0.1f, "0.1"}, {22.3f, "22.3"}, {0.0f, "0"}};
  for (const auto& c : cases) EXPECT_EQ(shortNumber(c.value), c.text) << c.value;
}

// The lower bound is included and the upper is not: 1e-5 prints as 0.00001, but 1e7 as 1e+07.
// Negative zero loses its sign.
TEST(NumberText, ShortestTextIsAPlainDecimalFromOneHundredThousandthToTenMillion) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {1234.5, "1234.5"}, {-0.0003, "-0.0003"},   {1e-5, "0.00001"}, {9999999.0, "9999999"},
      {1e7, "1e+07"},     {9.9e-6, "9.9e-06"},    {1e20, "1e+20"},   {-0.0, "0"},
      {0.1, "0.1"},       {-46.6775, "-46.6775"},
  };
  for (const auto& c : cases) EXPECT_EQ(shortestText(c.value), c.text) << c.value;
}

TEST(QuantityText, NoiseOfAZeroPrintsZeroAndValuesThatAgreeWithinRoundingPrintAlike) {
  // B of the quasi-isotropic [0/45/-45/90]s as the analysis sums it, against
  // the scale of its terms (A about 7.6e4, D about 1.1e4): rounding noise.
  const std::vector<double> b = {0.0, 1.52587891e-05, -0.00012207031};
  const QuantityText bText(b, std::sqrt(76368.2 * 10690.7));
  for (const double v : b) EXPECT_EQ(bText(v), "0") << v;

  // The same value in mirrored plies, either side of a sixth digit's
  // rounding; a value apart from them by more than rounding stays apart.
  const std::vector<double> factors = {94.33395, 94.33396, 94.33384, 94.33385, 46.67753, 94.3372};
  const QuantityText factorText = QuantityText::ofRatios(factors);
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {94.33395, "94.3339"}, {94.33396, "94.3339"}, {94.33384, "94.3339"}, {94.33385, "94.3339"},
      {46.67753, "46.6775"}, {94.3372, "94.3372"},  {94.33390, "94.3339"},  // quoted elsewhere
      {1e-9, "1e-09"},                                                      // a ratio is never taken for zero
  };
  for (const auto& c : cases) EXPECT_EQ(factorText(c.value), c.text) << c.value;

  // A small value of a quantity with a large scale is kept when it is above
  // the scale's rounding: a real coupling term of an unsymmetric stack.
  const std::vector<double> stresses = {-32.9631, 32.963, 0.0123, -1.6e-06};
  const QuantityText stressText(stresses, 32.9631);
  EXPECT_EQ(stressText(0.0123), "0.0123");
  EXPECT_EQ(stressText(-1.6e-06), "0");
  EXPECT_EQ(stressText(-0.0), "0");
}

}  // namespace
}  // namespace plyfail::wording
