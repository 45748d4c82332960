/*
 * Checks the written form of one record field character by character and converts it to a number
 * only when the whole field fits. Each reader strips the left padding, looks for the overflow
 * asterisks and then walks the expected layout. A reading starts out as Malformed, so a plain
 * early return is a refusal, and the status has to be set explicitly for any other outcome.
 */
#include "plot/RecordFields.h"

#include <charconv>

#include "plot/IgnoringCase.h"

namespace plyfail::plot {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Fields are right-justified: leading blanks are padding, anything else is
// part of the field.
std::string_view withoutPadding(std::string_view field) {
  // A field of blanks alone becomes an empty view, which fails the form checks and so ends as
  // Malformed.
  const std::size_t first = field.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view{} : field.substr(first);
}

bool isAsterisks(std::string_view text) {
  return !text.empty() && text.find_first_not_of('*') == std::string_view::npos;
}

bool isNonFinite(std::string_view text) {
  // One sign at most is taken off, so -Inf is recognised but --Inf is not.
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
  return sameIgnoringCase(text, "nan") || sameIgnoringCase(text, "inf") || sameIgnoringCase(text, "infinity");
}

std::size_t countDigits(std::string_view text, std::size_t from) {
  std::size_t to = from;
  while (to < text.size() && isDigit(text[to])) ++to;
  return to - from;
}

// Overflow and non-finite markers are common to every numeric field.
bool classifySpecial(std::string_view text, FieldReading& reading) {
  if (isAsterisks(text)) {
    reading.status = FieldStatus::Overflow;
    return true;
  }
  if (isNonFinite(text)) {
    reading.status = FieldStatus::NonFinite;
    return true;
  }
  return false;
}

// The conversion does not depend on the locale. A number beyond the range of double gives an error
// code, and the reading then stays Malformed with the value 0.
FieldReading convert(std::string_view text) {
  FieldReading reading;
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, reading.value);
  if (result.ec == std::errc{} && result.ptr == end) reading.status = FieldStatus::Value;
  return reading;
}

}  // namespace

FieldReading readExponentField(std::string_view field, int decimals) {
  const std::string_view text = withoutPadding(field);
  FieldReading reading;
  if (classifySpecial(text, reading)) return reading;

  // With six decimals, -.123450E+04 takes the index past the minus to 1, past the point to 2, past
  // the digits to 8, past E and the sign to 10, and the two exponent digits end at 12, the field's
  // length.
  std::size_t at = 0;
  if (at < text.size() && text[at] == '-') ++at;
  if (at < text.size() && text[at] == '0') ++at;
  if (at >= text.size() || text[at] != '.') return reading;
  ++at;
  // The whole run of digits is counted, so one digit too many is refused just like one too few.
  if (countDigits(text, at) != static_cast<std::size_t>(decimals)) return reading;
  at += static_cast<std::size_t>(decimals);
  if (at >= text.size() || text[at] != 'E') return reading;
  ++at;
  if (at >= text.size() || (text[at] != '+' && text[at] != '-')) return reading;
  ++at;
  if (countDigits(text, at) != 2 || at + 2 != text.size()) return reading;
  return convert(text);
}

FieldReading readFixedField(std::string_view field, int decimals) {
  const std::string_view text = withoutPadding(field);
  FieldReading reading;
  if (classifySpecial(text, reading)) return reading;

  std::size_t at = 0;
  if (at < text.size() && text[at] == '-') ++at;
  const std::size_t integerDigits = countDigits(text, at);
  at += integerDigits;
  if (at >= text.size() || text[at] != '.') return reading;
  ++at;
  const std::size_t fractionDigits = countDigits(text, at);
  if (fractionDigits != static_cast<std::size_t>(decimals) || at + fractionDigits != text.size())
    return reading;
  // With no decimals, a lone point or "-." passes the tests above without holding a digit.
  if (integerDigits + fractionDigits == 0) return reading;
  // from_chars wants a digit on one side of the point at least; "45." is
  // read as "45".
  return convert(decimals == 0 ? text.substr(0, text.size() - 1) : text);
}

// NaN and Inf are not looked for here, so in an integer field they fail the digit test and are
// Malformed.
FieldReading readIntegerField(std::string_view field) {
  const std::string_view text = withoutPadding(field);
  FieldReading reading;
  if (isAsterisks(text)) {
    reading.status = FieldStatus::Overflow;
    return reading;
  }
  const std::size_t sign = (!text.empty() && text.front() == '-') ? 1 : 0;
  if (countDigits(text, sign) == 0 || sign + countDigits(text, sign) != text.size()) return reading;
  int value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  // Digits that pass the form check can still exceed the range of int; such a field stays
  // Malformed and is not reported as Overflow, which stands for asterisks.
  if (result.ec != std::errc{}) return reading;
  reading.status = FieldStatus::Value;
  reading.value = value;
  return reading;
}

}  // namespace plyfail::plot
