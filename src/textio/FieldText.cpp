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

FieldText overflowing(std::size_t width) {
  FieldText field;
  field.width = width;
  field.overflow = true;
  return field;
}

void appendHead(FieldText& field, std::string_view text) {
  std::memcpy(field.head + field.headLength, text.data(), text.size());
  field.headLength += text.size();
}

void appendTail(FieldText& field, std::string_view text) {
  std::memcpy(field.tail + field.tailLength, text.data(), text.size());
  field.tailLength += text.size();
}

// Text right-justified in `width` columns, or asterisks when it is wider.
FieldText rightJustified(std::string_view text, std::size_t width) {
  if (text.size() > width) return overflowing(width);
  FieldText field;
  field.width = width;
  field.padding = width - text.size();
  appendHead(field, text);
  return field;
}

// Only a program fault can produce these; the column layout is kept anyway.
FieldText nonFinite(float value, std::size_t width) {
  if (std::isnan(value)) return rightJustified("NaN", width);
  return rightJustified(value > 0.0f ? "Inf" : "-Inf", width);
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

}  // namespace

FieldText formatInteger(int value, std::size_t width) {
  char digits[16];
  const std::to_chars_result result = std::to_chars(digits, digits + sizeof digits, value);
  return rightJustified(std::string_view(digits, static_cast<std::size_t>(result.ptr - digits)), width);
}

FieldText formatFixed(float value, std::size_t width, std::size_t decimals) {
  if (!std::isfinite(value)) return nonFinite(value, width);

  // printf rounds the exact binary value (ties to even) and keeps the minus
  // sign of a negative value that rounds to zero; its digits are used as given.
  const std::size_t exactDecimals = std::min(decimals, kExactDigits);
  char buffer[FieldText::kHeadCapacity];
  std::string_view text = printed(buffer, std::chars_format::fixed, static_cast<int>(exactDecimals), value);
  const bool negative = text.front() == '-';
  if (negative) text.remove_prefix(1);
  const std::size_t point = text.find('.');
  const std::string_view integerDigits = text.substr(0, point);
  const std::string_view fraction = point == std::string_view::npos ? "" : text.substr(point + 1);

  // A zero integer part is optional: it is written only when a column is
  // left over after the sign, the point and the decimals.
  const bool zeroInteger = integerDigits == "0";
  const std::size_t needed = (negative ? 1 : 0) + (zeroInteger ? 0 : integerDigits.size()) + 1 + decimals;
  if (needed > width) return overflowing(width);
  const bool leadingZero = zeroInteger && needed < width;

  FieldText field;
  field.width = width;
  field.padding = width - needed - (leadingZero ? 1 : 0);
  if (negative) appendHead(field, "-");
  if (!zeroInteger || leadingZero) appendHead(field, integerDigits);
  appendHead(field, ".");
  appendHead(field, fraction);
  field.zeros = decimals - exactDecimals;
  return field;
}

FieldText formatExponent(float value, std::size_t width, std::size_t decimals) {
  if (!std::isfinite(value)) return nonFinite(value, width);
  if (decimals == 0) return overflowing(width);  // 0.E+ee has no significant digit at all

  // "%.*e" gives d.ddd...e+xx with the rounding (and its carry into the
  // exponent) already done; 0.d1d2...dd x 10^(xx+1) is the same digits.
  const std::size_t exactDecimals = std::min(decimals - 1, kExactDigits);
  char buffer[FieldText::kHeadCapacity];
  std::string_view text =
      printed(buffer, std::chars_format::scientific, static_cast<int>(exactDecimals), value);
  const bool negative = text.front() == '-';
  if (negative) text.remove_prefix(1);
  const std::size_t letter = text.find('e');
  std::string_view mantissa = text.substr(0, letter);
  const int printedExponent = std::atoi(text.data() + letter + 1);

  const int exponent = value == 0.0f ? 0 : printedExponent + 1;
  if (exponent > 99 || exponent < -99) return overflowing(width);

  const std::size_t needed = (negative ? 1 : 0) + 1 + decimals + 4;
  if (needed > width) return overflowing(width);
  const bool leadingZero = needed < width;  // same room rule as Fw.d

  FieldText field;
  field.width = width;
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
    FieldText field = value == 0.0f ? formatFixed(value, kGeneralFixedWidth, kGeneralDigits - 1)
                                    : nonFinite(value, kGeneralFixedWidth);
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
  return rightJustified(text, kGeneralWidth);
}

}  // namespace plyfail
