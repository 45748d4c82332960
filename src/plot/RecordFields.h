#pragma once
// Reading one right-justified field of a fixed-layout record back into a
// number. The field's own form is checked, so a record that has slipped by a
// column is noticed instead of being read as some other number.

#include <string_view>

namespace plyfail::plot {

enum class FieldStatus {
  Value,      // a number written in the field's form
  Overflow,   // all asterisks: the value did not fit the field
  NonFinite,  // NaN, Inf or -Inf
  Malformed,  // anything else, blank fields included
};

struct FieldReading {
  FieldStatus status = FieldStatus::Malformed;
  double value = 0.0;
};

// Ew.d: an optional minus, an optional 0, a point, d digits, E, the exponent's
// sign and two digits (0.123450E+04, -.123450E+04).
FieldReading readExponentField(std::string_view field, int decimals);
// Fw.d: an optional minus, integer digits, a point and d digits (-0.001234,
// .500000, -45.); at least one digit in all.
FieldReading readFixedField(std::string_view field, int decimals);
// Iw: an optional minus and digits.
FieldReading readIntegerField(std::string_view field);

}  // namespace plyfail::plot
