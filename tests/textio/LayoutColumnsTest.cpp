#include <gtest/gtest.h>

#include <stdexcept>

#include "textio/LayoutColumns.h"

namespace plyfail {
namespace {

using Kind = LayoutItem::Kind;

// Columns counted by hand: 1X, then E12.6 in 2-13, 2X, F9.6 in 16-24 ...
TEST(LayoutColumns, FieldsOfTheHistoryRecordStandWhereTheWriterPutsThem) {
  const std::vector<FieldPosition> fields =
      fieldPositions("1X, E12.6, 3(2X, F9.6), 3(2X, F7.3), 5X, I2, 2X, F4.0");
  const FieldPosition expected[] = {
      {2, 12, Kind::Exponent, 6}, {16, 9, Kind::Fixed, 6},   {27, 9, Kind::Fixed, 6},
      {38, 9, Kind::Fixed, 6},    {49, 7, Kind::Fixed, 3},   {58, 7, Kind::Fixed, 3},
      {67, 7, Kind::Fixed, 3},    {79, 2, Kind::Integer, 0}, {83, 4, Kind::Fixed, 0},
  };
  ASSERT_EQ(fields.size(), std::size(expected));
  for (std::size_t k = 0; k < fields.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(fields[k].firstColumn, expected[k].firstColumn);
    EXPECT_EQ(fields[k].width, expected[k].width);
    EXPECT_EQ(fields[k].kind, expected[k].kind);
    EXPECT_EQ(fields[k].decimals, expected[k].decimals);
  }
}

// A doubled quote inside a literal is one column; a repeat count repeats the
// field.
TEST(LayoutColumns, LiteralsAndRepeatCountsMoveTheColumn) {
  const std::vector<FieldPosition> fields = fieldPositions(R"(" ""A"" ", 2I3, 1X, E10.3)");
  ASSERT_EQ(fields.size(), 3u);
  EXPECT_EQ(fields[0].firstColumn, 6u);
  EXPECT_EQ(fields[1].firstColumn, 9u);
  EXPECT_EQ(fields[2].firstColumn, 13u);
  EXPECT_THROW(static_cast<void>(fieldPositions("I2, /, I2")), std::invalid_argument);
}

}  // namespace
}  // namespace plyfail
