/*
 * Renders layout strings with given values into memory and compares the bytes with fixed text. One
 * table-driven suite checks single fields, and the FieldText test sets fixed conversion against
 * printf over many floats. The RecordFormat tests require a prepared layout to give the same bytes
 * as the plain text, whose exact output the RecordWriter tests pin down. Those also cover record
 * ends, held blanks, running out of values and refusal before any output. The last test counts
 * heap allocations, so its buffer and stream must exist before the counter starts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <random>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <vector>

#include "model/HistoryLayout.h"
#include "support/HeapCounter.h"
#include "textio/FieldText.h"
#include "textio/RecordWriter.h"

namespace plyfail {
namespace {

// Returns all the bytes, including the line end that closes the last record, so even an empty
// layout gives "\n". The span only refers to the caller's list, which lives until the call
// returns.
std::string render(std::string_view layout, std::initializer_list<FieldValue> values,
                   LineEnding ending = LineEnding::LF) {
  std::ostringstream out;
  RecordWriter writer(out, ending);
  writer.writeList(layout, std::span<const FieldValue>(values.begin(), values.size()));
  return out.str();
}

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

struct FieldCase {
  const char* layout;
  FieldValue value;
  const char* expected;  // the record without its line end
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FieldCase. Without it a failing case would be reported as raw bytes.
void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.layout << " -> \"" << c.expected << '"'; }

class SingleField : public ::testing::TestWithParam<FieldCase> {};

TEST_P(SingleField, RendersExactColumns) {
  const FieldCase& c = GetParam();
  EXPECT_EQ(render(c.layout, {c.value}), std::string(c.expected) + "\n");
}

// Numbers are right-justified and the sign takes a column. A number that does not fit fills the
// field with asterisks rather than losing digits: the smallest int needs 11 characters, so I11
// holds it and I10 gives ten asterisks.
INSTANTIATE_TEST_SUITE_P(Integer, SingleField,
                         ::testing::Values(FieldCase{"I2", 60, "60"}, FieldCase{"I2", 100, "**"},
                                           FieldCase{"I3", -5, " -5"}, FieldCase{"I2", -5, "-5"},
                                           FieldCase{"I1", -5, "*"}, FieldCase{"I5", 0, "    0"},
                                           FieldCase{"I11", std::numeric_limits<int>::min(), "-2147483648"},
                                           FieldCase{"I10", std::numeric_limits<int>::min(), "**********"}));

// The point and the decimals are kept whatever the width, and the zero before the point is what
// gives way. In F7.6 they fill all seven columns, so 0.5 prints as .500000 and -0.5, needing an
// eighth for its sign, overflows. The width is judged after rounding: 999.9996 becomes 1000.000,
// eight characters, too many for F7.3.
INSTANTIATE_TEST_SUITE_P(
    Fixed, SingleField,
    ::testing::Values(
        // The leading zero: two free columns always, one only for a value that is not negative.
        FieldCase{"F9.6", 0.012345f, " 0.012345"}, FieldCase{"F9.6", -0.012345f, "-0.012345"},
        FieldCase{"F7.3", -0.5f, " -0.500"}, FieldCase{"F7.6", 0.5f, ".500000"},
        FieldCase{"F7.6", -0.5f, "*******"}, FieldCase{"F5.3", -0.25f, "-.250"},
        FieldCase{"F4.2", 0.5f, "0.50"}, FieldCase{"F9.6", 12.3456789f, "12.345679"},
        FieldCase{"F9.6", -10.0f, "*********"},
        // 9.9999990463... rounds up to 10.00000 before the width is checked.
        FieldCase{"F8.5", 9.9999995f, "10.00000"}, FieldCase{"F7.5", 9.9999995f, "*******"},
        FieldCase{"F4.0", 45.0f, " 45."}, FieldCase{"F4.0", -90.0f, "-90."}, FieldCase{"F4.0", 0.0f, "  0."},
        FieldCase{"F7.3", 12.5f, " 12.500"}, FieldCase{"F7.3", -99.9994f, "-99.999"},
        FieldCase{"F7.3", 999.9996f, "*******"}, FieldCase{"F7.3", -100.0f, "*******"},
        FieldCase{"F6.1", -20.0f, " -20.0"}, FieldCase{"F8.6", 0.125f, "0.125000"},
        // Rounding works on the exact binary value, halfway cases to even.
        FieldCase{"F4.0", 22.5f, " 22."}, FieldCase{"F4.0", 23.5f, " 24."}, FieldCase{"F4.1", 0.25f, " 0.2"},
        FieldCase{"F4.1", 0.35f, " 0.3"},  // 0.3499999940...
        FieldCase{"F4.1", 0.15f, " 0.2"},  // 0.1500000059...
        // A negative value that rounds to zero keeps its sign.
        FieldCase{"F7.3", -0.0001f, " -0.000"}, FieldCase{"F7.3", -0.0f, " -0.000"},
        FieldCase{"F5.3", -0.0001f, "-.000"}));

// The mantissa lies between 0.1 and 1, so 1234.5 is 0.123450E+04. In E12.6 the point, six digits
// and four exponent characters take 11 columns; the twelfth holds the leading zero or, for a
// negative value, the minus sign. E5.0 gives asterisks although a point and an exponent would fill
// exactly five columns.
INSTANTIATE_TEST_SUITE_P(
    Exponent, SingleField,
    ::testing::Values(FieldCase{"E12.6", 1234.5f, "0.123450E+04"},
                      FieldCase{"E12.6", -1234.5f, "-.123450E+04"}, FieldCase{"E12.6", 0.0f, "0.000000E+00"},
                      FieldCase{"E12.6", 1.0e20f, "0.100000E+21"}, FieldCase{"E12.6", 1.0f, "0.100000E+01"},
                      FieldCase{"E12.6", 0.9999999f, "0.100000E+01"},  // the carry raises the exponent
                      FieldCase{"E10.3", 1.81e11f, " 0.181E+12"}, FieldCase{"E10.3", -2.5e-6f, "-0.250E-05"},
                      FieldCase{"E10.3", 0.0f, " 0.000E+00"},
                      FieldCase{"E12.6", 3.4028235e38f, "0.340282E+39"},
                      FieldCase{"E12.6", 1.0e-45f, "0.140130E-44"},  // the smallest subnormal
                      FieldCase{"E11.6", 1234.5f, ".123450E+04"}, FieldCase{"E11.6", -1234.5f, "***********"},
                      FieldCase{"E12.6", -0.0f, "-.000000E+00"}, FieldCase{"E5.0", 1.0f, "*****"}));

// The decimals play no part here: only the length of the word counts. NaN therefore fits E3.1,
// where no finite number would, while -Inf needs four columns and overflows F3.1.
INSTANTIATE_TEST_SUITE_P(NonFinite, SingleField,
                         ::testing::Values(FieldCase{"F9.6", kNaN, "      NaN"},
                                           FieldCase{"F9.6", kInf, "      Inf"},
                                           FieldCase{"F9.6", -kInf, "     -Inf"},
                                           FieldCase{"E12.6", -kInf, "        -Inf"},
                                           FieldCase{"E3.1", kNaN, "NaN"}, FieldCase{"F3.1", -kInf, "***"},
                                           FieldCase{"F4.0", kNaN, " NaN"}));

// Puts a converted field together as one string. Blanks and the run of zeros are held as counts,
// and head and tail come with lengths, so neither is read as a terminated string. Overflow is
// tested first because then only the width matters.
std::string text(const FieldText& field) {
  if (field.overflow) return std::string(field.width, '*');
  return std::string(field.padding, ' ') + std::string(field.head, field.headLength) +
         std::string(field.zeros, '0') + std::string(field.tail, field.tailLength);
}

// What printf makes of the value, in a field wide enough to keep its
// leading zero; Fw.0 adds the point that "%.0f" leaves out.
std::string printfFixed(float value, int decimals) {
  char digits[512];
  std::snprintf(digits, sizeof digits, "%.*f%s", decimals, static_cast<double>(value),
                decimals == 0 ? "." : "");
  // The subtraction is unsigned and must not go below zero. The longest text here is a sign, 39
  // integer digits, a point and 14 decimals, 55 characters in all, so 60 columns suffice. The
  // callers of formatFixed must use the same width.
  return std::string(60 - std::strlen(digits), ' ') + digits;
}

// Few decimals take a shortcut through an exact double product; more, or a
// product too large, the general conversion. Both must give printf's digits:
// random floats of every magnitude and sign, and the halfway cases, which
// printf rounds to even on the exact binary value.
TEST(FieldText, FixedDigitsAreThoseOfPrintf) {
  // The fixed seed gives the same sequence on each run, so a failure can be repeated.
  std::mt19937 random(20);
  for (int i = 0; i < 300000; ++i) {
    const std::uint32_t bits = random();
    float value;
    std::memcpy(&value, &bits, sizeof value);
    // Raw bit patterns spread over the whole exponent range, so few of them are of everyday size.
    // Odd passes instead take a six-decimal fraction below 1 and scale it by a power of two from
    // -20 to 19.
    if (i % 2 == 1)
      value = std::ldexp(static_cast<float>(bits % 1000000) / 1.0e6f, static_cast<int>(bits % 40) - 20);
    if (!std::isfinite(value)) continue;
    const int decimals = static_cast<int>(random() % 15);
    ASSERT_EQ(text(formatFixed(value, 60, static_cast<std::size_t>(decimals))), printfFixed(value, decimals))
        << std::hexfloat << value << " with " << decimals << " decimals";
  }
  for (int decimals = 0; decimals <= 12; ++decimals) {
    // (2j + 1) 5^d / 2^(d + 1) lies halfway between two multiples of 10^-d.
    const double fifths = std::pow(5.0, decimals);
    // Only odd j gives a halfway case; an even one would be a multiple of 10^-d itself. With one
    // decimal, j = 1 gives 5 / 4 = 1.25, halfway between 1.2 and 1.3.
    for (int j = 1; j < 20000; j += 2) {
      const double halfway = j * fifths / std::ldexp(1.0, decimals + 1);
      const auto value = static_cast<float>(halfway);
      // Narrowing to float may move the value off the halfway point, and such values are skipped.
      // The product j * 5^d is odd, so it must stay below 2^24: with ten decimals only j = 1
      // passes, at 9765625.
      if (static_cast<double>(value) != halfway) continue;
      for (const float signed_ : {value, -value}) {
        ASSERT_EQ(text(formatFixed(signed_, 60, static_cast<std::size_t>(decimals))),
                  printfFixed(signed_, decimals))
            << std::hexfloat << signed_;
      }
    }
  }
}

// The counterpart of render for a layout that is already parsed; the two must differ in nothing
// else for their results to be comparable.
std::string renderPrepared(const RecordFormat& format, std::initializer_list<FieldValue> values) {
  std::ostringstream out;
  RecordWriter writer(out, LineEnding::LF);
  writer.writeList(format, std::span<const FieldValue>(values.begin(), values.size()));
  return out.str();
}

// A prepared layout writes what walking its text writes: groups unrolled,
// blanks kept only before something, the record ended where the values run
// out.
TEST(RecordFormat, WritesTheBytesOfItsLayout) {
  struct Case {
    std::string_view layout;
    // The list does not own its values. Their arrays live as long as the cases array because it is
    // initialised in place; a Case copied out of this scope would refer to dead values.
    std::initializer_list<FieldValue> values;
  };
  // Several cases supply fewer values than the layout asks for, or none, so the prepared form has
  // to stop at the same descriptor as the text, also in the middle of a nested group.
  const Case cases[] = {
      {kHistoryDataRecord, {1234.5f, 0.004567f, -0.001234f, 0.0f, 0.0f, -1.234f, 12.5f, 7, -45.0f}},
      {kHistoryDataRecord, {-1234.5f, 0.004567f, -0.001234f, 0.0f, 0.0f, -1.234f, 12.5f}},
      {kHistoryDataRecord, {}},
      {" I2 ,\t\"a\" , / ", {5}},
      {"2(I1, /)", {1, 2}},
      {"2(1X, 2(I1, 3X)), \"end\"\"\", 4X", {1, 2, 3, 4}},
      {"2(1X, 2(I1, 3X)), \"end\"", {1, 2, 3}},
      {"3F5.1, 2X, E10.3", {1.0f, -2.5f, 3.25f, 1.0e-3f}},
      {"19X, \" ***ATENCION!!***\", /, /, \"   TEXT,\"", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(renderPrepared(RecordFormat(c.layout), c.values), render(c.layout, c.values)) << c.layout;
  }
}

TEST(RecordFormat, RefusesWhatItCannotWrite) {
  EXPECT_THROW(RecordFormat("2(I1"), std::invalid_argument);
  EXPECT_THROW(RecordFormat("60(I1, 1X)"), std::invalid_argument);  // more descriptors than it holds

  std::ostringstream out;
  RecordWriter writer(out, LineEnding::LF);
  const RecordFormat format(R"("A", /, 2(E12.6, 1X), I2)");
  // The int meets the second E12.6 of the group; in the next call the third float meets I2. Both
  // are found before the literal "A" goes out, and the same writer and format still work
  // afterwards.
  EXPECT_THROW(writer.write(format, 1.0f, 2), std::invalid_argument);
  EXPECT_THROW(writer.write(format, 1.0f, 2.0f, 3.0f), std::invalid_argument);
  EXPECT_EQ(out.str(), "");
  writer.write(format, 1.0f);
  EXPECT_EQ(out.str(), "A\n0.100000E+01\n");
}

TEST(RecordWriter, WideFieldsAreExactAndSafe) {
  EXPECT_EQ(render("I200", {7}), std::string(199, ' ') + "7\n");

  // 0.1f is exactly 0.100000001490116119384765625; further decimals are zeros.
  const std::string exactTenth = "100000001490116119384765625";
  // The zero, the point and 250 decimals take 252 columns, leaving 48 blanks. The E field below
  // needs 2 + 200 + 4 = 206, leaving 94.
  EXPECT_EQ(render("F300.250", {0.1f}),
            std::string(48, ' ') + "0." + exactTenth + std::string(250 - exactTenth.size(), '0') + "\n");
  EXPECT_EQ(render("E300.200", {0.1f}),
            std::string(94, ' ') + "0." + exactTenth + std::string(200 - exactTenth.size(), '0') + "E+00\n");

  // The point and 9999 decimals fill the whole width, so there is no room for the 39 integer
  // digits.
  EXPECT_EQ(render("F10000.9999", {3.4028235e38f}), std::string(10000, '*') + "\n");
  // The smallest subnormal has 105 significant digits; every later digit is a zero.
  const std::string tiny = render("E10000.9990", {-1.0e-45f});
  ASSERT_EQ(tiny.size(), 10001u);
  EXPECT_EQ(tiny.substr(0, 21), "   -0.140129846432481");
  // Three blanks and "-0." take six columns, so the digits start at offset 6. These are the last
  // eight of the 105 significant ones, at positions 97 to 104.
  EXPECT_EQ(tiny.substr(6 + 97, 8), "58203125");
  EXPECT_EQ(tiny.substr(6 + 105), std::string(9990 - 105, '0') + "E-44\n");
}

// Each slash ends a record and so does the end of the layout: five slashes give six line ends.
TEST(RecordWriter, SlashesGiveEmptyRecords) {
  EXPECT_EQ(render(R"(/, "A", /, /, "B", /, /)", {}), "\nA\n\nB\n\n\n");
  EXPECT_EQ(render("", {}), "\n");
  EXPECT_EQ(render(R"("A", /, "B")", {}, LineEnding::CRLF), "A\r\nB\r\n");
}

TEST(RecordWriter, LiteralsKeepBlanksAndDoubledQuotes) {
  EXPECT_EQ(render(R"(" LOS RESULTADOS SE RESUMEN EN LA ARCHIVO ""FAILURE.txt""")", {}),
            " LOS RESULTADOS SE RESUMEN EN LA ARCHIVO \"FAILURE.txt\"\n");
  EXPECT_EQ(render(R"("     ""S"" O ""s"" (LO QUE SIGNIFICA ""SI""), O")", {}),
            "     \"S\" O \"s\" (LO QUE SIGNIFICA \"SI\"), O\n");
  // Parentheses and commas inside a literal are text, also within a group.
  EXPECT_EQ(render(R"x(2("(,", I1, ")"))x", {1, 2}), "(,1)(,2)\n");
  // A lone 0xD1 is not valid UTF-8 and is negative where char is signed, so the writer must
  // neither decode nor classify it.
  EXPECT_EQ(render("\"\xD1\"", {}), "\xD1\n");  // bytes pass through untouched
}

// Blanks from X are held back until a literal or a number follows. A slash, the end of the layout
// or a missing value drops them, so no record ends in position blanks; blanks inside a literal do
// count as written.
TEST(RecordWriter, PositionBlanksOnlyBeforeSomethingWritten) {
  EXPECT_EQ(render(R"("A", 3X, "B")", {}), "A   B\n");
  EXPECT_EQ(render(R"("A", 3X)", {}), "A\n");
  EXPECT_EQ(render(R"("A", 3X, /, 2X, "B", 4X)", {}), "A\n  B\n");
  EXPECT_EQ(render(R"(16X, " ****ERROR!****")", {}), std::string(16, ' ') + " ****ERROR!****\n");
  EXPECT_EQ(render("I3, 1X, 5(E12.6, 2X)", {1, 1.0f}), "  1 0.100000E+01\n");
}

// Running out of values closes the current record and skips the rest, later literals and slashes
// included. Literals before that point still appear, so a layout whose values suffice runs to its
// end. In the last case the first slash has already opened a second record, which is closed empty.
TEST(RecordWriter, StopsAtFirstDataDescriptorWithoutValue) {
  EXPECT_EQ(render(R"("A", I2, "B", /, "C")", {}), "A\n");
  EXPECT_EQ(render(R"(/, "N=", I2, "B", /, "C")", {3}), "\nN= 3B\nC\n");
  EXPECT_EQ(render(R"(2(I2, "x"), "end")", {1}), " 1x\n");
  EXPECT_EQ(render(R"(I2, /, I2, /)", {1}), " 1\n\n");
}

// A count repeats a descriptor or a whole group, and a bare group runs once. Blanks and tabs
// between items mean nothing. A slash ending the last pass still leaves an empty record behind it.
TEST(RecordWriter, GroupsRepeatAndNest) {
  EXPECT_EQ(render("2(1X, 2(I1))", {1, 2, 3, 4}), " 12 34\n");
  EXPECT_EQ(render("3I2", {1, 2, 3}), " 1 2 3\n");
  EXPECT_EQ(render("(I1, 2X), I1", {1, 2}), "1  2\n");
  EXPECT_EQ(render(" I2 ,\t\"a\" , / ", {5}), " 5a\n\n");
  EXPECT_EQ(render("2(I1, /)", {1, 2}), "1\n2\n\n");
}

// The data record of the failure history, full and stopped after the curvatures.
constexpr std::string_view kDataRecord = kHistoryDataRecord;

TEST(RecordWriter, FailureRecordColumns) {
  const std::string failure = render(
      kDataRecord, {1234.5f, 0.004567f, -0.001234f, 0.0f, 0.0f, -1.234f, 12.5f, 7, -45.0f}, LineEnding::CRLF);
  const std::string expected =
      " 0.123450E+04   0.004567  -0.001234   0.000000    0.000   -1.234   12.500      7  -45.";
  ASSERT_EQ(expected.size(), 86u);
  EXPECT_EQ(failure, expected + "\r\n");
  EXPECT_EQ(failure.substr(78, 2), " 7");    // columns 79-80
  EXPECT_EQ(failure.substr(82, 4), "-45.");  // columns 83-86

  // With seven values the record stops before the integer, and the blanks in front of it are
  // dropped too. That leaves 73 columns: 13 for the first field with its blank, then the same 60
  // as in the full record.
  const std::string loadDrop =
      render(kDataRecord, {-1234.5f, 0.004567f, -0.001234f, 0.0f, 0.0f, -1.234f, 12.5f}, LineEnding::CRLF);
  EXPECT_EQ(loadDrop, " -.123450E+04" + expected.substr(13, 60) + "\r\n");
  EXPECT_EQ(loadDrop.size(), 73u + 2u);

  EXPECT_EQ(render(kDataRecord, {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 12, 90.0f}).substr(0, 13),
            " 0.000000E+00");
  EXPECT_EQ(render(kDataRecord, {1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 3, 0.0f}).substr(76),
            "   3    0.\n");
}

// No values are passed, so output would stop at the first data descriptor anyway. That "I2, Z"
// still throws shows that the whole text is checked first. Counts are bounded as well, including
// one too long for a 64-bit integer, and a count must touch its parenthesis.
TEST(RecordWriter, MalformedLayoutsThrowBeforeWriting) {
  const char* const layouts[] = {
      "I",      "I0",    "F9",     "F9.",       "E12",   "X",      "0X",
      "0(I2)",  "\"abc", "(I2",    "I2)",       "I2 I3", "I2,",    ",I2",
      "I2,,I3", "A1",    "Q5",     "2\"a\"",    "3/",    "10001X", "99999999999999999999X",
      "I2, Z",  "F9.x",  "2 (I1)", "(\"a\", I1"};
  for (const char* layout : layouts) {
    std::ostringstream out;
    RecordWriter writer(out, LineEnding::LF);
    EXPECT_THROW(writer.write(layout), std::invalid_argument) << layout;
    EXPECT_EQ(out.str(), "") << layout;
  }

  // Here the parentheses balance and a value is supplied, so nothing but the depth of forty groups
  // is left to refuse.
  std::string deep;
  for (int i = 0; i < 40; ++i) deep += "1(";
  deep += "I1";
  for (int i = 0; i < 40; ++i) deep += ")";
  std::ostringstream out;
  RecordWriter writer(out, LineEnding::LF);
  EXPECT_THROW(writer.write(deep, 1), std::invalid_argument);
}

// An int is not converted for a real field, nor a float for an integer one. The third layout fails
// only in the second pass of its group, so the check must follow repeats as well as the text.
TEST(RecordWriter, ValueOfWrongKindThrowsBeforeWriting) {
  std::ostringstream out;
  RecordWriter writer(out, LineEnding::LF);
  EXPECT_THROW(writer.write(R"("A", /, I5)", 1.0f), std::invalid_argument);
  EXPECT_THROW(writer.write(R"("A", /, F5.1)", 1), std::invalid_argument);
  EXPECT_THROW(writer.write(R"("A", /, 2(E12.6, 1X))", 1.0f, 2), std::invalid_argument);
  EXPECT_EQ(out.str(), "");
}

// A stream buffer over a fixed array: writing into it never allocates.
class FixedBuffer : public std::streambuf {
 public:
  FixedBuffer() { setp(storage_, storage_ + sizeof storage_); }
  std::string text() const { return std::string(pbase(), pptr()); }

 private:
  char storage_[1 << 16];
};

TEST(RecordWriter, WritesWithoutHeapAllocation) {
  // Static storage keeps the 64 KiB array off the stack.
  static FixedBuffer buffer;
  std::ostream out(&buffer);
  RecordWriter writer(out, LineEnding::CRLF);

  // Counting covers the writes alone. The stream is built before it, and stop() comes before the
  // assertions and text(), which may allocate themselves.
  testing::HeapCounter counter;
  writer.write(kDataRecord, 1234.5f, 0.004567f, -0.001234f, 0.0f, 0.0f, -1.234f, 12.5f, 7, -45.0f);
  writer.write(kDataRecord, -1234.5f, 0.004567f, -0.001234f, 0.0f, 0.0f, -1.234f, 12.5f);
  writer.write(R"(/, " LOS RESULTADOS SE RESUMEN EN LA ARCHIVO ""FAILURE.txt""", 20X, /)");
  // The extremes of float in wide fields ask for the longest conversions, where a temporary buffer
  // on the heap would be most likely to show up.
  writer.write("F300.250, E300.200, I200, F9.6", 1.0e-45f, 3.4028235e38f, -1, kNaN);
  counter.stop();
  EXPECT_EQ(counter.allocations(), 0);

  EXPECT_EQ(buffer.text().substr(0, 88),
            " 0.123450E+04   0.004567  -0.001234   0.000000    0.000   -1.234   12.500      7  -45.\r\n");
}

}  // namespace
}  // namespace plyfail
