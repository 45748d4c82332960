// The browser build's floating-point conversions (web/compat/FloatText.h)
// against the native C++ library's std::to_chars and std::from_chars, which
// the standard specifies to the byte: random bit patterns, short decimals,
// powers of two (where the shortest digits are hardest to find) and the
// limits, in every form the programs use.

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "compat/FloatText.h"

namespace {

using plyfail::compat::Shortest;

// Returns 14 fixed edge values followed by three generated ones per count, so a count of 20000
// gives 60014. Infinities are in the list and NaNs can turn up among the random bit patterns, so
// callers have to cope with both.
template <class T>
std::vector<T> sampleValues(int count) {
  using Bits = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;
  // A fixed seed makes the generator deliver the same sequence on every run, so a value that fails
  // once can be met again.
  std::mt19937_64 random(20270103);
  std::vector<T> values = {T(0),
                           -T(0),
                           T(1),
                           T(0.1),
                           T(1e-5),
                           T(1e7),
                           T(123456789),
                           T(1) / T(3),
                           std::numeric_limits<T>::max(),
                           std::numeric_limits<T>::min(),
                           std::numeric_limits<T>::denorm_min(),
                           std::numeric_limits<T>::lowest(),
                           std::numeric_limits<T>::infinity(),
                           -std::numeric_limits<T>::infinity()};
  for (int i = 0; i < count; ++i) {
    // For float the cast keeps the low 32 bits of the 64-bit draw. Taking raw bits spreads the
    // values over all exponents, subnormals included, which a uniform draw over a range would
    // hardly reach.
    const Bits bits = static_cast<Bits>(random());
    T value;
    std::memcpy(&value, &bits, sizeof value);
    values.push_back(value);
    // A whole number from -1000000 to 1000000 divided by one from 1 to 10000.
    values.push_back(static_cast<T>(static_cast<int>(random() % 2000001) - 1000000) /
                     static_cast<T>(1 + random() % 10000));
    // For float the exponents run from -125 to 127 (a span of 128 + 125 = 253), for double from
    // -1021 to 1023, so each power is a normal, finite number.
    const int span = std::numeric_limits<T>::max_exponent - std::numeric_limits<T>::min_exponent;
    values.push_back(
        std::ldexp(T(1), static_cast<int>(random() % span) + std::numeric_limits<T>::min_exponent));
  }
  return values;
}

struct Texts {
  std::string expected, actual;
};

// Checks that the error codes agree and copies out what each conversion wrote, from its start to
// its returned end. The copies let the caller reuse its buffers for the next value.
Texts both(std::to_chars_result expected, const char* expectedStart, std::to_chars_result actual,
           const char* actualStart) {
  EXPECT_EQ(expected.ec, actual.ec);
  return {std::string(expectedStart, static_cast<std::size_t>(expected.ptr - expectedStart)),
          std::string(actualStart, static_cast<std::size_t>(actual.ptr - actualStart))};
}

template <class T>
void expectShortestAsTheLibrary(int count) {
  char a[512];
  char b[512];
  // Shared by all forms and values: mismatches past the tenth are counted but not printed, the
  // test having failed by then.
  int differences = 0;
  for (const T value : sampleValues<T>(count)) {
    const std::pair<std::chars_format, Shortest> forms[] = {
        {std::chars_format::scientific, Shortest::Scientific}, {std::chars_format::fixed, Shortest::Fixed}};
    Texts t = both(std::to_chars(a, a + sizeof a, value), a,
                   plyfail::compat::shortestText(b, b + sizeof b, value, Shortest::Plain), b);
    if (t.expected != t.actual && ++differences <= 10)
      ADD_FAILURE() << t.expected << " shown as " << t.actual;
    for (const auto& [format, form] : forms) {
      // Skips the fixed form above 1e30 in magnitude, which also leaves out the infinities; they
      // are still compared in the plain and scientific forms. NaN goes through in every form.
      if (!std::isnan(value) && form == Shortest::Fixed && std::fabs(value) > T(1e30)) continue;
      t = both(std::to_chars(a, a + sizeof a, value, format), a,
               plyfail::compat::shortestText(b, b + sizeof b, value, form), b);
      if (t.expected != t.actual && ++differences <= 10)
        ADD_FAILURE() << t.expected << " shown as " << t.actual;
    }
  }
}

TEST(FloatText, ShortestFormsAsTheNativeLibrary) {
  expectShortestAsTheLibrary<float>(20000);
  expectShortestAsTheLibrary<double>(20000);
}

TEST(FloatText, PrintedFormsAsTheNativeLibrary) {
  char a[512];
  char b[512];
  int differences = 0;
  std::mt19937 random(7);
  for (const double value : sampleValues<double>(20000)) {
    for (const std::chars_format format :
         {std::chars_format::general, std::chars_format::fixed, std::chars_format::scientific}) {
      // Infinities fall under this limit too and are compared in the other two formats only.
      if (format == std::chars_format::fixed && std::fabs(value) > 1e100) continue;
      // From 0 to 17 digits, drawn anew for each format that is not skipped.
      const int precision = static_cast<int>(random() % 18);
      const Texts t = both(std::to_chars(a, a + sizeof a, value, format, precision), a,
                           plyfail::compat::printedText(b, b + sizeof b, value, format, precision), b);
      if (t.expected != t.actual && ++differences <= 10)
        ADD_FAILURE() << t.expected << " shown as " << t.actual;
    }
  }
  // Too small a buffer: nothing but the error.
  EXPECT_EQ(plyfail::compat::printedText(b, b + 3, 123.25, std::chars_format::fixed, 2).ec,
            std::errc::value_too_large);
  // The shortest text, "123.25", takes six characters and the buffer is given as three.
  EXPECT_EQ(plyfail::compat::shortestText(b, b + 3, 123.25f, Shortest::Plain).ec, std::errc::value_too_large);
}

template <class T>
void expectReadAsTheLibrary(const std::string& text) {
  // Both start from the same 7 because std::from_chars leaves its target alone on failure: after
  // "-" or an overflow, the 7 must still stand in both.
  T expected = T(7);
  T actual = T(7);
  const char* end = text.data() + text.size();
  const auto e = std::from_chars(text.data(), end, expected);
  const auto a = plyfail::compat::readNumber(text.data(), end, actual);
  EXPECT_EQ(e.ec, a.ec) << "'" << text << "'";
  // Equal offsets mean that both stopped at the same character: "1e+" is read as 1 with the
  // exponent left over, and "1.5e-3x" stops before the x.
  EXPECT_EQ(e.ptr - text.data(), a.ptr - text.data()) << "'" << text << "'";
  // NaN equals nothing, itself included, so two NaNs are let pass here; a NaN on one side only
  // still fails the comparison.
  if (!std::isnan(expected) || !std::isnan(actual)) {
    EXPECT_EQ(expected, actual) << "'" << text << "'";
  }
}

TEST(FloatText, ReadsAsTheNativeLibrary) {
  // Each text is read as both types, so one entry can test two outcomes: 1e-46 is too small for a
  // float but ordinary for a double, and 3.4028236e38 overflows only float, while 3.4028235e38
  // rounds to the largest float.
  const char* const texts[] = {"1",
                               "-2.5",
                               "1e",
                               "1e+",
                               ".5",
                               "5.",
                               ".",
                               "-",
                               "-.e1",
                               "1e400",
                               "1e-400",
                               "1e-45",
                               "1e-46",
                               "inf",
                               "-Infinity",
                               "INFINITE",
                               "nan(12_ab)",
                               "nan(",
                               "+1",
                               " 1",
                               "0x10",
                               "1.5e-3x",
                               "00012",
                               "-0",
                               "3.4028236e38",
                               "3.4028235e38",
                               "1e-39",
                               "1.17549435e-38",
                               "2.2250738585072011e-308",
                               "17976931348623158079372897140530341507993413271003782693617377898044496829276"
                               "47509466490179775872070963302864166928879109465555478519404026306574886715058"
                               "20681908902000708383676273854845817711531764475730270069855571366959622842914"
                               "819860834936475292719074168444365510704342711559699508093042208831056144075"};
  for (const char* text : texts) {
    expectReadAsTheLibrary<float>(text);
    expectReadAsTheLibrary<double>(text);
  }
  std::mt19937_64 random(3);
  char buffer[64];
  for (const float value : sampleValues<float>(5000)) {
    // The library's shortest text of a float is read back by both readers. to_chars writes no
    // terminating null, so the string is cut at the returned end.
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    expectReadAsTheLibrary<float>(std::string(buffer, written.ptr));
  }
}

}  // namespace
