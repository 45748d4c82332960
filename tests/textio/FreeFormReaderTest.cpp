/*
 * Feeds fixed texts to the list-directed reader and checks three things at once: the outcome
 * returned, the values stored, and the items left alone. The parameterized suite covers
 * separators, null values, repeat counts and syntax errors on three reals; the plain tests cover
 * number conversion, how successive reads move from record to record, and the reads that throw
 * FatalIoError instead of returning an outcome. Each case builds its own stream, channel and
 * reader, so no input position carries over between cases, while the record tests make several
 * reads on one reader on purpose.
 */
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <sstream>
#include <string>

#include "textio/FatalIoError.h"
#include "textio/FreeFormReader.h"

namespace plyfail {
namespace {

// A reader over a fixed text, as if typed at the console.
struct Typed {
  explicit Typed(const std::string& text, int unit = kConsoleInputUnit, std::string name = kConsoleInputName)
      : in(text), channel(in, unit, std::move(name)), reader(channel) {}
  // Members are built in declaration order, and each is constructed from the one above it, so this
  // order must stay: stream, channel, reader.
  std::istringstream in;
  LineChannel channel;
  FreeFormReader reader;
};

// No case's input contains -7, so an item still holding it was not written by the read.
constexpr float kUnset = -7.0f;  // an item that the read must leave alone

struct SyntaxCase {
  const char* input;
  ReadOutcome outcome;
  std::array<float, 3> items;
};

// gtest finds this overload by argument type and shows the input text in a failure message instead
// of the raw bytes of the struct.
void PrintTo(const SyntaxCase& c, std::ostream* os) { *os << '"' << c.input << '"'; }

class ThreeReals : public ::testing::TestWithParam<SyntaxCase> {};

TEST_P(ThreeReals, FillsItemsAsTheSyntaxSays) {
  const SyntaxCase& c = GetParam();
  Typed typed(c.input);
  std::array<float, 3> items{kUnset, kUnset, kUnset};
  EXPECT_EQ(typed.reader.read(items[0], items[1], items[2]), c.outcome);
  // Compared after failed reads too, which pins down exactly which items were stored before the
  // failure.
  EXPECT_EQ(items, c.items);
}

constexpr ReadOutcome S = ReadOutcome::Success;
constexpr ReadOutcome End = ReadOutcome::EndOfInput;
constexpr ReadOutcome Syntax = ReadOutcome::SyntaxError;
constexpr ReadOutcome Conversion = ReadOutcome::ConversionError;

// A comma with blanks or a record end around it is still one separator, so "1\n,2\n3" has no null
// between 1 and 2. A comma is never a decimal sign: "1,5 7" gives 1, 5 and 7. Surplus values, as
// in "1 2 3 4 5", are no error.
INSTANTIATE_TEST_SUITE_P(
    Separators, ThreeReals,
    ::testing::Values(SyntaxCase{"1 2 3", S, {1, 2, 3}}, SyntaxCase{"1,2,3", S, {1, 2, 3}},
                      SyntaxCase{"\t1 ,  2\t, 3 ", S, {1, 2, 3}}, SyntaxCase{"1\n,2\n3", S, {1, 2, 3}},
                      SyntaxCase{"1,\n2,\n3", S, {1, 2, 3}}, SyntaxCase{"1 2\n3 4", S, {1, 2, 3}},
                      SyntaxCase{"1 2 3 4 5", S, {1, 2, 3}}, SyntaxCase{"\n   \n\t\n1\n\n2 3", S, {1, 2, 3}},
                      SyntaxCase{"1,5 7", S, {1, 5, 7}}));

// A null value counts as an item but leaves its variable unchanged, and the read still succeeds.
// "2* 7" is two nulls and then 7, while "1 2*4" gives 1, 4, 4. A slash ends the read at once, even
// in the middle of "1/2 3", so the remaining items keep their old values and later records are not
// consulted.
INSTANTIATE_TEST_SUITE_P(
    NullsRepeatsSlash, ThreeReals,
    ::testing::Values(SyntaxCase{"1,,3", S, {1, kUnset, 3}}, SyntaxCase{",2,3", S, {kUnset, 2, 3}},
                      SyntaxCase{", ,3", S, {kUnset, kUnset, 3}},
                      SyntaxCase{"0.9,,0.3", S, {0.9f, kUnset, 0.3f}},
                      SyntaxCase{"3*0.5", S, {0.5f, 0.5f, 0.5f}}, SyntaxCase{"1 2*4", S, {1, 4, 4}},
                      SyntaxCase{"5*9", S, {9, 9, 9}}, SyntaxCase{"2* 7", S, {kUnset, kUnset, 7}},
                      SyntaxCase{"2*,7", S, {kUnset, kUnset, 7}}, SyntaxCase{"1 /", S, {1, kUnset, kUnset}},
                      SyntaxCase{"/", S, {kUnset, kUnset, kUnset}},
                      SyntaxCase{"1/2 3", S, {1, kUnset, kUnset}}, SyntaxCase{"1,2,/", S, {1, 2, kUnset}},
                      SyntaxCase{"\n/\n1 2 3", S, {kUnset, kUnset, kUnset}}));

// Input that runs out keeps what was already stored: "1 2" ends with 1, 2 and an untouched third
// item. A repeat count must be positive and unsigned, so "0*5" and "+2*5" are syntax errors.
// Well-formed numbers too large for a float, such as 1e39, are reported as conversion errors
// instead.
INSTANTIATE_TEST_SUITE_P(Failures, ThreeReals,
                         ::testing::Values(SyntaxCase{"", End, {kUnset, kUnset, kUnset}},
                                           SyntaxCase{"1 2", End, {1, 2, kUnset}},
                                           SyntaxCase{"1 2\n\n  \n", End, {1, 2, kUnset}},
                                           SyntaxCase{"1,", End, {1, kUnset, kUnset}},
                                           SyntaxCase{"1 abc 3", Syntax, {1, kUnset, kUnset}},
                                           SyntaxCase{"+", Syntax, {kUnset, kUnset, kUnset}},
                                           SyntaxCase{"1.2.3", Syntax, {kUnset, kUnset, kUnset}},
                                           SyntaxCase{"1e", Syntax, {kUnset, kUnset, kUnset}},
                                           SyntaxCase{"1e5e3", Syntax, {kUnset, kUnset, kUnset}},
                                           SyntaxCase{".e5", Syntax, {kUnset, kUnset, kUnset}},
                                           SyntaxCase{"e5", Syntax, {kUnset, kUnset, kUnset}},
                                           SyntaxCase{"inf", Syntax, {kUnset, kUnset, kUnset}},
                                           SyntaxCase{"nan", Syntax, {kUnset, kUnset, kUnset}},
                                           SyntaxCase{"0x10", Syntax, {kUnset, kUnset, kUnset}},
                                           SyntaxCase{"1.0+5", Syntax, {kUnset, kUnset, kUnset}},
                                           SyntaxCase{"- 1", Syntax, {kUnset, kUnset, kUnset}},
                                           SyntaxCase{"1;2", Syntax, {kUnset, kUnset, kUnset}},
                                           SyntaxCase{"0*5", Syntax, {kUnset, kUnset, kUnset}},
                                           SyntaxCase{"*5", Syntax, {kUnset, kUnset, kUnset}},
                                           SyntaxCase{"+2*5", Syntax, {kUnset, kUnset, kUnset}},
                                           SyntaxCase{"2*3*4", Syntax, {kUnset, kUnset, kUnset}},
                                           SyntaxCase{"2*x", Syntax, {kUnset, kUnset, kUnset}},
                                           SyntaxCase{"'a'", Syntax, {kUnset, kUnset, kUnset}},
                                           SyntaxCase{"5\r6", Syntax, {kUnset, kUnset, kUnset}},
                                           SyntaxCase{"1 1e39 3", Conversion, {1, kUnset, kUnset}},
                                           SyntaxCase{"2*-1e39", Conversion, {kUnset, kUnset, kUnset}}));

struct RealCase {
  const char* token;
  float expected;
};

TEST(FreeFormReader, RealConversion) {
  // D and Q serve as exponent letters just like E, in either case: "1q2" is 1 times 10 to the 2,
  // or 100. Results are compared exactly, so each token must round to the very float the literal
  // names.
  const RealCase cases[] = {
      {"5", 5.0f},
      {"-12", -12.0f},
      {"0.28", 0.28f},
      {".5", 0.5f},
      {"5.", 5.0f},
      {"+3", 3.0f},
      {"1.8E11", 1.8e11f},
      {"1.8e+11", 1.8e11f},
      {"2.0D-8", 2.0e-8f},
      {"2.0d-8", 2.0e-8f},
      {"1q2", 100.0f},
      {"1Q+2", 100.0f},
      {"3.4028235e38", std::numeric_limits<float>::max()},
      {"1e-45", std::numeric_limits<float>::denorm_min()},  // underflow to a subnormal is kept
      {"1e-50", 0.0f},
      {"0.1000000015", 0.1f},  // nearest float
  };
  for (const RealCase& c : cases) {
    Typed typed(c.token);
    float item = kUnset;
    EXPECT_EQ(typed.reader.read(item), S) << c.token;
    EXPECT_EQ(item, c.expected) << c.token;
  }
  // 3.5e38 lies just above the largest float, about 3.4028235e38, and 1d400 exceeds even a double.
  // Overflow must neither store infinity nor touch the item, whereas underflow above succeeds.
  for (const char* overflow : {"1e39", "-1e39", "3.5e38", "1d400"}) {
    Typed typed(overflow);
    float item = kUnset;
    EXPECT_EQ(typed.reader.read(item), Conversion) << overflow;
    EXPECT_EQ(item, kUnset) << overflow;
  }
}

struct IntegerCase {
  const char* token;
  ReadOutcome outcome;
  int expected;
};

TEST(FreeFormReader, IntegerConversion) {
  // Real notation is accepted for an integer and truncated toward zero, so -2.7 gives -2. The
  // range applies after truncation: -2147483648.9 still fits, but -2147483649 does not. The 99
  // expected in failing rows is the item's initial value, left unchanged.
  const IntegerCase cases[] = {
      {"7", S, 7},
      {"-7", S, -7},
      {"+0", S, 0},
      {"2.9", S, 2},
      {"2.7", S, 2},
      {"-2.7", S, -2},
      {"1E1", S, 10},
      {"0.5d1", S, 5},
      {"1e-400", S, 0},
      {"2147483647", S, 2147483647},
      {"-2147483648", S, std::numeric_limits<int>::min()},
      {"-2147483648.9", S, std::numeric_limits<int>::min()},
      {"00000000000000000000012", S, 12},
      {"2147483648", Conversion, 99},
      {"3000000000", Conversion, 99},
      {"-2147483649", Conversion, 99},
      {"99999999999999999999999", Conversion, 99},
      {"1e10", Conversion, 99},
      {"1d400", Conversion, 99},
      {"abc", Syntax, 99},
  };
  for (const IntegerCase& c : cases) {
    Typed typed(c.token);
    int item = 99;
    EXPECT_EQ(typed.reader.read(item), c.outcome) << c.token;
    EXPECT_EQ(item, c.expected) << c.token;
  }
}

TEST(FreeFormReader, RepeatFillsItemsOfEachType) {
  // The repeated token is converted anew for each item's type, so 2.7 becomes 2 for the int and
  // stays 2.7 for the floats.
  Typed typed("3*2.7");
  int count = 0;
  float a = 0, b = 0;
  EXPECT_EQ(typed.reader.read(count, a, b), S);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(a, 2.7f);
  EXPECT_EQ(b, 2.7f);
}

TEST(FreeFormReader, EachReadStartsOnANewRecord) {
  // Values beyond the items are dropped with the rest of their record.
  Typed typed("1 2 3\n4\n5 6\n7 8 9 10 11\n");
  // The first read takes 1 and 2 and drops 3; the next gets 4. The four-item read needs two
  // records, taking 5 6 and then 7 8, and drops 9 10 11, so the last read meets the end.
  float a = 0, b = 0, c = 0, d = 0;
  EXPECT_EQ(typed.reader.read(a, b), S);
  EXPECT_EQ(typed.reader.read(c), S);
  EXPECT_EQ(c, 4);
  EXPECT_EQ(typed.reader.read(a, b, c, d), S);
  EXPECT_EQ((std::array{a, b, c, d}), (std::array<float, 4>{5, 6, 7, 8}));
  EXPECT_EQ(typed.reader.read(a), End);
}

TEST(FreeFormReader, FailedReadDropsTheRestOfItsRecord) {
  // The syntax error at x discards the 3, so the following read starts at 9. The conversion error
  // at 1e39 discards the 8 in the same way, and the last read gets 6.
  Typed typed("1 x 3\n9\n1e39 8\n6");
  float a = 0, b = 0, c = 0;
  EXPECT_EQ(typed.reader.read(a, b, c), Syntax);
  EXPECT_EQ(typed.reader.read(a), S);
  EXPECT_EQ(a, 9);
  EXPECT_EQ(typed.reader.read(a, b), Conversion);
  EXPECT_EQ(typed.reader.read(a), S);
  EXPECT_EQ(a, 6);
}

TEST(FreeFormReader, ReadsFirstCharacterOfARecord) {
  // Each call uses up a whole record, so the i of "si" is never seen. An empty record yields a
  // blank, and a leading blank is returned as it is rather than skipped to reach the S.
  Typed typed("si\n\n S\nN");
  char answer = '?';
  EXPECT_EQ(typed.reader.readCharacter(answer), S);
  EXPECT_EQ(answer, 's');
  EXPECT_EQ(typed.reader.readCharacter(answer), S);
  EXPECT_EQ(answer, ' ');
  EXPECT_EQ(typed.reader.readCharacter(answer), S);
  EXPECT_EQ(answer, ' ');
  typed.reader.readCharacterOrStop(answer);
  EXPECT_EQ(answer, 'N');
  EXPECT_EQ(typed.reader.readCharacter(answer), End);
  EXPECT_THROW(typed.reader.readCharacterOrStop(answer), FatalIoError);
}

struct FatalCase {
  const char* input;
  IoFailure failure;
  const char* message;
};

TEST(FreeFormReader, UnguardedReadStopsWithItsMessage) {
  // In each row the first item reads well and the second fails, so the message and the partly
  // stored result can be checked together.
  const FatalCase cases[] = {
      {"1", IoFailure::EndOfFile, "plyfail: fatal error 5001: end-of-file during read, unit 5, file stdin"},
      {"1 E", IoFailure::SyntaxError,
       "plyfail: fatal error 5002: list-directed I/O syntax error, unit 5, file stdin"},
      {"1 1e40", IoFailure::ConversionError,
       "plyfail: fatal error 5003: input conversion error, unit 5, file stdin"},
  };
  for (const FatalCase& c : cases) {
    Typed typed(c.input);
    float a = 0, b = 0;
    try {
      typed.reader.readOrStop(a, b);
      // Reached only if nothing was thrown; without it a read that wrongly succeeded would go
      // unnoticed here.
      ADD_FAILURE() << c.input << ": no failure";
    } catch (const FatalIoError& error) {
      EXPECT_EQ(error.failure(), c.failure);
      EXPECT_EQ(error.unit(), 5);
      EXPECT_EQ(error.file(), "stdin");
      EXPECT_STREQ(error.what(), c.message);
    }
    EXPECT_EQ(a, 1.0f) << "a value stored before the failure stays";
  }

  // The unit and file name in the message come from the channel, so a data file reports its own
  // instead of the console's.
  Typed file("", kDataFileUnit, "FSTRS");
  int count = 0;
  try {
    file.reader.readOrStop(count);
    ADD_FAILURE() << "no failure";
  } catch (const FatalIoError& error) {
    EXPECT_STREQ(error.what(), "plyfail: fatal error 5001: end-of-file during read, unit 10, file FSTRS");
  }
}

TEST(FatalIoError, OpenAndWriteFailuresNameTheirReason) {
  // The reason is appended in parentheses when one is given; without it the message ends at the
  // file name.
  EXPECT_STREQ(FatalIoError(IoFailure::OpenFailed, 10, "PROPERTY", "Is a directory").what(),
               "plyfail: fatal error 5004: cannot open file, unit 10, file PROPERTY (Is a directory)");
  EXPECT_STREQ(FatalIoError(IoFailure::WriteFailed, 11, "FAILURE.txt").what(),
               "plyfail: fatal error 5005: write error, unit 11, file FAILURE.txt");
}

}  // namespace
}  // namespace plyfail
