#include "textio/FieldText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace plyfail {

namespace {

// Every float is a multiple of 2^-149, so its exact decimal expansion has at
// most 149 digits after the point and at most 112 significant digits. Asking
// printf for more than this many digits only adds zeros, which are streamed
// instead, so a field of any width needs no more than a small fixed buffer.
constexpr std::size_t kExactDigits = 150;

constexpr std::size_t kGeneralWidth = 15;
constexpr std::size_t kGeneralFixedWidth = 11;  // G15.7 in fixed form: F11.d followed by 4 blanks
constexpr std::size_t kGeneralDigits = 7;

// Each formatter fills one FieldText and returns that object on every path,
// so the compiler builds it in the caller's place instead of copying its
// few hundred bytes.
void overflow(FieldText& field) {
  field.overflow = true;
  field.padding = 0;
  field.headLength = 0;
  field.zeros = 0;
  field.tailLength = 0;
}

void appendHead(FieldText& field, std::string_view text) {
  std::memcpy(field.head + field.headLength, text.data(), text.size());
  field.headLength += text.size();
}

void appendTail(FieldText& field, std::string_view text) {
  std::memcpy(field.tail + field.tailLength, text.data(), text.size());
  field.tailLength += text.size();
}

// Text right-justified in the field's width, or asterisks when it is wider.
void rightJustify(FieldText& field, std::string_view text) {
  if (text.size() > field.width) return overflow(field);
  field.padding = field.width - text.size();
  appendHead(field, text);
}

// Only a program fault can produce these; the column layout is kept anyway.
void nonFinite(FieldText& field, float value) {
  if (std::isnan(value)) return rightJustify(field, "NaN");
  rightJustify(field, value > 0.0f ? "Inf" : "-Inf");
}

FieldText emptyField(std::size_t width) {
  FieldText field;
  field.width = width;
  return field;
}

// The digits printf would give ("C" locale, %.*f, %.*e): std::to_chars is
// required by the C++ standard to produce exactly those, and does so
// without printf's multi-precision arithmetic, several times faster.
std::string_view printed(char (&buffer)[FieldText::kHeadCapacity], std::chars_format format, int precision,
                         double value) {
  // The buffer holds the longest result (see kExactDigits) and its
  // terminator, so this cannot fail; the exponent is read back with atoi.
  const std::to_chars_result result =
      std::to_chars(buffer, buffer + sizeof buffer - 1, value, format, precision);
  *result.ptr = '\0';
  return std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer));
}

// The digits of "%.*f": the sign, the integer digits and the decimals.
struct FixedDigits {
  bool negative = false;
  std::string_view integer;
  std::string_view fraction;
};

// For a float with few decimals, the common case of the history's fields,
// they come without the general conversion: a float's 24-bit significand
// times 10^12 (5^12 < 2^28, the rest a power of two) still fits double's 53
// bits, so |value| x 10^decimals is exact, and adding and taking away 2^52
// rounds it to the nearest integer, ties to even, just as printf rounds the
// exact binary value (the compiler may not fold the two, as it keeps IEEE
// semantics). Larger products take the general path.
constexpr std::size_t kMostQuickDecimals = 12;
constexpr double kTwoToThe52 = 4503599627370496.0;

FixedDigits fixedDigits(char (&buffer)[FieldText::kHeadCapacity], std::size_t decimals, float value) {
  static constexpr double kPowersOfTen[kMostQuickDecimals + 1] = {1e0, 1e1, 1e2, 1e3,  1e4,  1e5, 1e6,
                                                                  1e7, 1e8, 1e9, 1e10, 1e11, 1e12};
  FixedDigits digits;
  const double scaled = decimals <= kMostQuickDecimals
                            ? std::fabs(static_cast<double>(value)) * kPowersOfTen[decimals]
                            : kTwoToThe52;
  if (scaled < kTwoToThe52) {
    const auto units = static_cast<unsigned long long>((scaled + kTwoToThe52) - kTwoToThe52);
    // Zeros in front up to one digit before the point, as printf writes.
    constexpr std::size_t kZeros = kMostQuickDecimals + 1;
    std::memset(buffer, '0', kZeros);
    char* end = std::to_chars(buffer + kZeros, buffer + sizeof buffer, units).ptr;
    const auto length = static_cast<std::size_t>(end - (buffer + kZeros));
    const std::size_t shown = std::max(length, decimals + 1);
    const std::string_view all(end - shown, shown);
    digits.negative = std::signbit(value);
    digits.integer = all.substr(0, shown - decimals);
    digits.fraction = all.substr(shown - decimals);
    return digits;
  }
  std::string_view text = printed(buffer, std::chars_format::fixed, static_cast<int>(decimals), value);
  digits.negative = text.front() == '-';
  if (digits.negative) text.remove_prefix(1);
  const std::size_t point = text.find('.');
  digits.integer = text.substr(0, point);
  digits.fraction = point == std::string_view::npos ? "" : text.substr(point + 1);
  return digits;
}

}  // namespace

FieldText formatInteger(int value, std::size_t width) {
  char digits[16];
  const std::to_chars_result result = std::to_chars(digits, digits + sizeof digits, value);
  FieldText field = emptyField(width);
  rightJustify(field, std::string_view(digits, static_cast<std::size_t>(result.ptr - digits)));
  return field;
}

FieldText formatFixed(float value, std::size_t width, std::size_t decimals) {
  FieldText field = emptyField(width);
  if (!std::isfinite(value)) {
    nonFinite(field, value);
    return field;
  }

  // printf rounds the exact binary value (ties to even) and keeps the minus
  // sign of a negative value that rounds to zero; its digits are used as given.
  const std::size_t exactDecimals = std::min(decimals, kExactDigits);
  char buffer[FieldText::kHeadCapacity];
  const FixedDigits digits = fixedDigits(buffer, exactDecimals, value);

  // A zero integer part is optional: it is written only when a column is
  // left over after the sign, the point and the decimals.
  const bool zeroInteger = digits.integer == "0";
  const std::size_t needed =
      (digits.negative ? 1 : 0) + (zeroInteger ? 0 : digits.integer.size()) + 1 + decimals;
  if (needed > width) {
    overflow(field);
    return field;
  }
  const bool leadingZero = zeroInteger && needed < width;

  field.padding = width - needed - (leadingZero ? 1 : 0);
  if (digits.negative) appendHead(field, "-");
  if (!zeroInteger || leadingZero) appendHead(field, digits.integer);
  appendHead(field, ".");
  appendHead(field, digits.fraction);
  field.zeros = decimals - exactDecimals;
  return field;
}

FieldText formatExponent(float value, std::size_t width, std::size_t decimals) {
  FieldText field = emptyField(width);
  if (!std::isfinite(value)) {
    nonFinite(field, value);
    return field;
  }
  if (decimals == 0) {  // 0.E+ee has no significant digit at all
    overflow(field);
    return field;
  }

  // "%.*e" gives d.ddd...e+xx with the rounding (and its carry into the
  // exponent) already done; 0.d1d2...dd x 10^(xx+1) is the same digits.
  const std::size_t exactDecimals = std::min(decimals - 1, kExactDigits);
  char buffer[FieldText::kHeadCapacity];
  std::string_view text =
      printed(buffer, std::chars_format::scientific, static_cast<int>(exactDecimals), value);
  const bool negative = text.front() == '-';
  if (negative) text.remove_prefix(1);
  // d.ddd...e+xx: the letter follows the first digit, and the point and
  // the decimals when there are any.
  const std::size_t letter = exactDecimals == 0 ? 1 : exactDecimals + 2;
  std::string_view mantissa = text.substr(0, letter);
  int printedExponent = 0;
  for (const char digit : text.substr(letter + 2)) printedExponent = printedExponent * 10 + (digit - '0');
  if (text[letter + 1] == '-') printedExponent = -printedExponent;

  const int exponent = value == 0.0f ? 0 : printedExponent + 1;
  const std::size_t needed = (negative ? 1 : 0) + 1 + decimals + 4;
  if (exponent > 99 || exponent < -99 || needed > width) {
    overflow(field);
    return field;
  }
  const bool leadingZero = needed < width;  // same room rule as Fw.d

  field.padding = width - needed - (leadingZero ? 1 : 0);
  if (negative) appendHead(field, "-");
  if (leadingZero) appendHead(field, "0");
  appendHead(field, ".");
  appendHead(field, mantissa.substr(0, 1));
  if (mantissa.size() > 2) appendHead(field, mantissa.substr(2));  // the digits after printf's point
  field.zeros = decimals - 1 - exactDecimals;
  const int magnitude = exponent < 0 ? -exponent : exponent;
  const char exponentText[4] = {'E', exponent < 0 ? '-' : '+', static_cast<char>('0' + magnitude / 10),
                                static_cast<char>('0' + magnitude % 10)};
  appendTail(field, std::string_view(exponentText, 4));
  return field;
}

FieldText formatGeneral(float value) {
  if (!std::isfinite(value) || value == 0.0f) {
    FieldText field = formatFixed(value, kGeneralFixedWidth, kGeneralDigits - 1);
    field.width = kGeneralWidth;
    appendTail(field, "    ");
    return field;
  }

  // The choice of form depends on the magnitude after rounding to 7
  // significant digits, which is what "%.6e" gives.
  char buffer[FieldText::kHeadCapacity];
  const std::string_view rounded =
      printed(buffer, std::chars_format::scientific, static_cast<int>(kGeneralDigits - 1), std::fabs(value));
  const int exponent = std::atoi(rounded.data() + rounded.find('e') + 1);
  if (exponent >= -1 && exponent <= 6) {
    const std::size_t integerDigits = exponent < 0 ? 0 : static_cast<std::size_t>(exponent) + 1;
    FieldText field = formatFixed(value, kGeneralFixedWidth, kGeneralDigits - integerDigits);
    field.width = kGeneralWidth;
    appendTail(field, "    ");
    return field;
  }
  std::string_view text =
      printed(buffer, std::chars_format::scientific, static_cast<int>(kGeneralDigits), value);
  const std::size_t letter = text.find('e');
  if (letter != std::string_view::npos) buffer[letter] = 'E';
  FieldText field = emptyField(kGeneralWidth);
  rightJustify(field, text);
  return field;
}

}  // namespace plyfail
