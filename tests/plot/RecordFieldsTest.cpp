// Reading the fields of a failure-history record back into numbers.

#include <gtest/gtest.h>

#include <string>

#include "plot/RecordFields.h"

namespace plyfail::plot {
namespace {

struct FieldCase {
  char form;  // 'E' for E12.6, 'F' for Fw.d, 'I' for I2
  int decimals;
  std::string field;
  FieldStatus status;
  double value;
};

FieldReading readAs(const FieldCase& c) {
  switch (c.form) {
    case 'E':
      return readExponentField(c.field, c.decimals);
    case 'F':
      return readFixedField(c.field, c.decimals);
    default:
      return readIntegerField(c.field);
  }
}

TEST(RecordFields, ReadsEveryFieldAsTheRecordWriterRendersIt) {
  const FieldCase cases[] = {
      // E12.6 of the load: the leading 0 only when there is room for it.
      {'E', 6, "0.123450E+04", FieldStatus::Value, 1234.5},
      {'E', 6, "-.123450E+04", FieldStatus::Value, -1234.5},
      {'E', 6, "0.000000E+00", FieldStatus::Value, 0.0},
      {'E', 6, "0.100000E+21", FieldStatus::Value, 1.0e20},
      {'E', 6, "0.329221E-02", FieldStatus::Value, 0.00329221},
      // F9.6 strains and F7.3 curvatures, right-justified.
      {'F', 6, " 0.004567", FieldStatus::Value, 0.004567},
      {'F', 6, "-0.001234", FieldStatus::Value, -0.001234},
      {'F', 6, "-0.000000", FieldStatus::Value, 0.0},
      {'F', 6, "12.345679", FieldStatus::Value, 12.345679},
      {'F', 6, ".500000", FieldStatus::Value, 0.5},
      {'F', 3, " -1.234", FieldStatus::Value, -1.234},
      {'F', 3, " 12.500", FieldStatus::Value, 12.5},
      // F4.0 angles and I2 ply numbers.
      {'F', 0, "-45.", FieldStatus::Value, -45.0},
      {'F', 0, " 90.", FieldStatus::Value, 90.0},
      {'F', 0, "  0.", FieldStatus::Value, 0.0},
      {'I', 0, " 7", FieldStatus::Value, 7.0},
      {'I', 0, "60", FieldStatus::Value, 60.0},
      // What the file shows instead of a value.
      {'F', 6, "*********", FieldStatus::Overflow, 0.0},
      {'F', 3, "*******", FieldStatus::Overflow, 0.0},
      {'E', 6, "************", FieldStatus::Overflow, 0.0},
      {'I', 0, "**", FieldStatus::Overflow, 0.0},
      {'F', 6, "      NaN", FieldStatus::NonFinite, 0.0},
      {'F', 3, "    Inf", FieldStatus::NonFinite, 0.0},
      {'E', 6, "        -Inf", FieldStatus::NonFinite, 0.0},
      // Not of the field's form: shifted, truncated, blank, foreign.
      {'E', 6, "0.12345E+04 ", FieldStatus::Malformed, 0.0},
      {'E', 6, " 1234.500000", FieldStatus::Malformed, 0.0},
      {'E', 6, "1.234500E+03", FieldStatus::Malformed, 0.0},
      {'E', 6, "0.123450E+4 ", FieldStatus::Malformed, 0.0},
      {'F', 6, "0.004567 ", FieldStatus::Malformed, 0.0},
      {'F', 6, "  0.00456", FieldStatus::Malformed, 0.0},
      {'F', 6, "         ", FieldStatus::Malformed, 0.0},
      {'F', 6, "  0.0O4567", FieldStatus::Malformed, 0.0},
      {'F', 0, "  45", FieldStatus::Malformed, 0.0},
      {'F', 0, "  -.", FieldStatus::Malformed, 0.0},
      {'F', 6, " 0,004567", FieldStatus::Malformed, 0.0},
      {'I', 0, "  ", FieldStatus::Malformed, 0.0},
      {'I', 0, "7 ", FieldStatus::Malformed, 0.0},
  };
  for (const FieldCase& c : cases) {
    SCOPED_TRACE("field '" + c.field + "'");
    const FieldReading reading = readAs(c);
    EXPECT_EQ(reading.status, c.status);
    if (c.status == FieldStatus::Value) {
      EXPECT_DOUBLE_EQ(reading.value, c.value);
    }
  }
}

}  // namespace
}  // namespace plyfail::plot
