// Numbers as the companion programs print them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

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

}  // namespace
}  // namespace plyfail::wording
