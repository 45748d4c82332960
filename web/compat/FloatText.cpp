// The conversions of FloatText.h, built on the C library's printf and
// strtod, which are exact (correctly rounded) both in the browser build's C
// library and in the native one, where a test compares them with the
// native C++ library's own. The shortest forms search, from one digit up,
// for the fewest digits that read back as the same value, as the standard
// defines them.

#include "FloatText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

namespace plyfail::compat {

namespace {

using std::chars_format;

template <class T>
T readBack(const char* text);
template <>
float readBack<float>(const char* text) {
  return std::strtof(text, nullptr);
}
template <>
double readBack<double>(const char* text) {
  return std::strtod(text, nullptr);
}

// A positive finite value as decimal digits d1 d2 ... dn and the exponent
// of d1: d1.d2...dn x 10^exponent.
struct Decimal {
  std::string digits;
  int exponent = 0;
};

std::string scientificText(const Decimal& d) {
  std::string text(1, d.digits[0]);
  if (d.digits.size() > 1) text += "." + d.digits.substr(1);
  char exponent[16];
  std::snprintf(exponent, sizeof exponent, "e%c%02d", d.exponent < 0 ? '-' : '+', std::abs(d.exponent));
  return text + exponent;
}

// `d` being the shortest digits of `magnitude`. Where they make a whole
// number, every text of that length reads back, and the standard takes the
// nearest: the value's own digits (it is then a whole number itself, as the
// whole numbers below the precision's limit are all representable).
std::string fixedText(const Decimal& d, double magnitude) {
  const int n = static_cast<int>(d.digits.size());
  const int e = d.exponent;
  if (e < 0) return "0." + std::string(static_cast<std::size_t>(-e - 1), '0') + d.digits;
  if (n <= e + 1) {
    char text[400];
    std::snprintf(text, sizeof text, "%.0f", magnitude);
    return text;
  }
  return d.digits.substr(0, static_cast<std::size_t>(e + 1)) + "." +
         d.digits.substr(static_cast<std::size_t>(e + 1));
}

Decimal fromScientific(const char* text) {
  Decimal d;
  const char* p = text;
  for (; *p != 'e'; ++p) {
    if (*p != '.') d.digits += *p;
  }
  d.exponent = std::atoi(p + 1);
  return d;
}

// The next decimal of as many digits above `d`.
Decimal nextUp(Decimal d) {
  std::size_t i = d.digits.size();
  while (i > 0 && d.digits[i - 1] == '9') d.digits[--i] = '0';
  if (i == 0) {
    d.digits[0] = '1';
    ++d.exponent;
  } else {
    ++d.digits[i - 1];
  }
  return d;
}

template <class T>
bool readsBackAs(const Decimal& d, T value) {
  return readBack<T>(scientificText(d).c_str()) == value;
}

// The fewest digits that read back as `value` (positive, finite); of those,
// the nearest to it. printf rounds to the nearest decimal of each length;
// only where the gap to the next value below is half the gap above (an
// exact power of two) can that decimal miss while the next one up reads
// back.
template <class T>
Decimal shortestDigits(T value) {
  int binaryExponent = 0;
  const bool powerOfTwo = std::frexp(value, &binaryExponent) == static_cast<T>(0.5);
  char text[64];
  Decimal found;
  for (int digits = 1; digits <= std::numeric_limits<T>::max_digits10; ++digits) {
    std::snprintf(text, sizeof text, "%.*e", digits - 1, static_cast<double>(value));
    found = fromScientific(text);
    if (readsBackAs(found, value)) break;
    if (powerOfTwo) {
      const Decimal above = nextUp(found);
      if (readsBackAs(above, value)) {
        found = above;
        break;
      }
    }
  }
  while (found.digits.size() > 1 && found.digits.back() == '0') found.digits.pop_back();
  return found;
}

std::to_chars_result put(char* first, char* last, const std::string& text) {
  if (static_cast<std::size_t>(last - first) < text.size()) return {last, std::errc::value_too_large};
  return {std::copy(text.begin(), text.end(), first), std::errc()};
}

// "inf", "-inf", "nan", "-nan", or nothing for a finite value.
template <class T>
std::string nonFinite(T value) {
  if (std::isinf(value)) return std::signbit(value) ? "-inf" : "inf";
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  return {};
}

template <class T>
std::to_chars_result shortestOf(char* first, char* last, T value, Shortest form) {
  if (const std::string word = nonFinite(value); !word.empty()) return put(first, last, word);
  const std::string sign = std::signbit(value) ? "-" : "";
  if (value == 0) return put(first, last, sign + (form == Shortest::Scientific ? "0e+00" : "0"));
  const T magnitude = std::fabs(value);
  const Decimal d = shortestDigits(magnitude);
  const std::string fixed =
      form == Shortest::Scientific ? std::string() : fixedText(d, static_cast<double>(magnitude));
  const std::string scientific = form == Shortest::Fixed ? std::string() : scientificText(d);
  switch (form) {
    case Shortest::Fixed:
      return put(first, last, sign + fixed);
    case Shortest::Scientific:
      return put(first, last, sign + scientific);
    case Shortest::Plain:
      break;
  }
  return put(first, last, sign + (scientific.size() < fixed.size() ? scientific : fixed));
}

std::to_chars_result printedOf(char* first, char* last, double value, chars_format format, int precision) {
  const char* conversion = nullptr;
  switch (format) {
    case chars_format::fixed:
      conversion = "%.*f";
      break;
    case chars_format::scientific:
      conversion = "%.*e";
      break;
    case chars_format::general:
      conversion = "%.*g";
      break;
    default:
      std::abort();  // hexadecimal: not used
  }
  const int length = std::snprintf(nullptr, 0, conversion, precision, value);
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  std::snprintf(text.data(), text.size(), conversion, precision, value);
  text.pop_back();
  return put(first, last, text);
}

bool startsWithWord(const char* p, const char* last, const char* word) {
  for (; *word != '\0'; ++p, ++word) {
    if (p == last || (*p | 0x20) != *word) return false;
  }
  return true;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The general form only, the one the programs read: an optional minus, then
// "inf", "infinity", "nan", "nan(...)" in any case, or digits with an
// optional point and an optional exponent. Out of range (a magnitude that
// overflows, or non-zero digits that round to zero) leaves `value` as it was.
template <class T>
std::from_chars_result parseOf(const char* first, const char* last, T& value) {
  const char* p = first;
  const bool negative = p != last && *p == '-';
  if (negative) ++p;
  if (startsWithWord(p, last, "inf")) {
    p += startsWithWord(p, last, "infinity") ? 8 : 3;
    value = negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
    return {p, std::errc()};
  }
  if (startsWithWord(p, last, "nan")) {
    p += 3;
    if (p != last && *p == '(') {
      const char* q = p + 1;
      while (q != last && (isDigit(*q) || ((*q | 0x20) >= 'a' && (*q | 0x20) <= 'z') || *q == '_')) ++q;
      if (q != last && *q == ')') p = q + 1;
    }
    value = negative ? -std::numeric_limits<T>::quiet_NaN() : std::numeric_limits<T>::quiet_NaN();
    return {p, std::errc()};
  }
  bool digits = false;
  bool nonZero = false;
  for (; p != last && isDigit(*p); ++p) digits = true, nonZero |= *p != '0';
  if (p != last && *p == '.') {
    ++p;
    for (; p != last && isDigit(*p); ++p) digits = true, nonZero |= *p != '0';
  }
  if (!digits) return {first, std::errc::invalid_argument};
  if (p != last && (*p | 0x20) == 'e') {
    const char* q = p + 1;
    if (q != last && (*q == '+' || *q == '-')) ++q;
    if (q != last && isDigit(*q)) {
      while (q != last && isDigit(*q)) ++q;
      p = q;
    }
  }
  const std::string text(first, p);
  const T read = readBack<T>(text.c_str());
  if (std::isinf(read) || (read == 0 && nonZero)) return {p, std::errc::result_out_of_range};
  value = read;
  return {p, std::errc()};
}

}  // namespace

std::to_chars_result shortestText(char* first, char* last, float value, Shortest form) {
  return shortestOf(first, last, value, form);
}
std::to_chars_result shortestText(char* first, char* last, double value, Shortest form) {
  return shortestOf(first, last, value, form);
}
std::to_chars_result printedText(char* first, char* last, double value, std::chars_format format,
                                 int precision) {
  return printedOf(first, last, value, format, precision);
}
std::from_chars_result readNumber(const char* first, const char* last, float& value) {
  return parseOf(first, last, value);
}
std::from_chars_result readNumber(const char* first, const char* last, double& value) {
  return parseOf(first, last, value);
}

}  // namespace plyfail::compat
