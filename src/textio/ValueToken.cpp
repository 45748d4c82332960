#include "textio/ValueToken.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

#include "textio/Characters.h"

namespace plyfail {

namespace {

bool isSign(char c) { return c == '+' || c == '-'; }
bool isExponentLetter(char c) { return c == 'E' || c == 'e' || c == 'D' || c == 'd' || c == 'Q' || c == 'q'; }

bool hasPointOrExponent(std::string_view token) {
  for (const char c : token) {
    if (c == '.' || isExponentLetter(c)) return true;
  }
  return false;
}

// The C library knows only E as the exponent letter.
std::string withExponentE(std::string_view token) {
  std::string text(token);
  for (char& c : text) {
    if (isExponentLetter(c)) c = 'e';
  }
  return text;
}

// Digits only, so the range check can be done while accumulating, before
// anything can overflow.
ReadOutcome storeWholeInteger(std::string_view token, int& target) {
  const bool negative = token.front() == '-';
  if (isSign(token.front())) token.remove_prefix(1);
  const std::int64_t limit = negative ? -static_cast<std::int64_t>(std::numeric_limits<int>::min())
                                      : std::numeric_limits<int>::max();
  std::int64_t magnitude = 0;
  for (const char c : token) {
    magnitude = magnitude * 10 + (c - '0');
    if (magnitude > limit) return ReadOutcome::ConversionError;
  }
  target = static_cast<int>(negative ? -magnitude : magnitude);
  return ReadOutcome::Success;
}

// A point or an exponent: the value is taken in double precision and
// truncated toward zero (2.7 gives 2, -2.7 gives -2, 1E1 gives 10).
ReadOutcome storeTruncatedInteger(std::string_view token, int& target) {
  const double value = std::trunc(std::strtod(withExponentE(token).c_str(), nullptr));
  if (!(value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max())) {
    return ReadOutcome::ConversionError;
  }
  target = static_cast<int>(value);
  return ReadOutcome::Success;
}

// strtof gives the nearest float. Underflow to a subnormal or to zero is
// accepted; only an overflow (HUGE_VALF) is a conversion error.
ReadOutcome storeReal(std::string_view token, float& target) {
  const std::string text = withExponentE(token);
  errno = 0;
  const float value = std::strtof(text.c_str(), nullptr);
  if (errno == ERANGE && std::fabs(value) == HUGE_VALF) return ReadOutcome::ConversionError;
  target = value;
  return ReadOutcome::Success;
}

}  // namespace

bool isValueToken(std::string_view token) {
  std::size_t i = 0;
  const std::size_t n = token.size();
  if (i < n && isSign(token[i])) ++i;
  std::size_t mantissaDigits = 0;
  bool point = false;
  for (; i < n; ++i) {
    if (isDigit(token[i])) {
      ++mantissaDigits;
    } else if (token[i] == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (mantissaDigits == 0) return false;
  if (i == n) return true;
  if (!isExponentLetter(token[i])) return false;
  ++i;
  if (i < n && isSign(token[i])) ++i;
  std::size_t exponentDigits = 0;
  for (; i < n && isDigit(token[i]); ++i) ++exponentDigits;
  return exponentDigits > 0 && i == n;
}

ReadOutcome storeValue(std::string_view token, const ReadItem& item) {
  if (!item.isInteger()) return storeReal(token, item.real());
  if (hasPointOrExponent(token)) return storeTruncatedInteger(token, item.integer());
  return storeWholeInteger(token, item.integer());
}

}  // namespace plyfail
