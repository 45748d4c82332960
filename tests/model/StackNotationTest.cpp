// The stack notation of --stack: every form the reports print, and the
// texts that are not a stack, refused with the place they go wrong.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/StackNotation.h"

namespace plyfail {
namespace {

// The whole ply list is compared, so each case pins order as well as count. A repeat count is
// applied before the mirror: [0/90]2s becomes 0, 90, 0, 90 and then the same four reversed, eight
// plies in all.
TEST(StackNotation, EveryFormGivesItsPlies) {
  const struct {
    const char* text;
    std::vector<float> angles;
  } cases[] = {
      {"[0/45/-45/90]s", {0, 45, -45, 90, 90, -45, 45, 0}},
      {"[0/±45/90]s", {0, 45, -45, 90, 90, -45, 45, 0}},
      {"[0/+-45/90]", {0, 45, -45, 90}},
      {"[(0/90)2]s", {0, 90, 0, 90, 90, 0, 90, 0}},
      {"[((((((((0))))))))]", {0}},
      {"[0/90₂]s", {0, 90, 90, 90, 90, 0}},
      {"[0/90_2/0]", {0, 90, 90, 0}},
      {"[45]8", {45, 45, 45, 45, 45, 45, 45, 45}},
      {"[0/90]2s", {0, 90, 0, 90, 90, 0, 90, 0}},
      {"[(±30)2/0]", {30, -30, 30, -30, 0}},
      {"[22.5/-67.5]", {22.5f, -67.5f}},
      {"[0/45/-45/90/90/-45/45/0]", {0, 45, -45, 90, 90, -45, 45, 0}},
  };
  for (const auto& c : cases) {
    const StackNotation s = parseStackNotation(c.text);
    EXPECT_EQ(s.error, "") << c.text;
    EXPECT_EQ(s.angles, c.angles) << c.text;
  }
}

TEST(StackNotation, ZeroIsNeverNegative) {
  // The reports printed [0/-0] and "ply 2 (-0)" for [±0].
  for (const char* text : {"[±0]", "[-0/90]", "[+-0.0]s"}) {
    const StackNotation s = parseStackNotation(text);
    // A refused text leaves no angles, and the loop below would then pass without checking
    // anything, so the test must stop here.
    ASSERT_EQ(s.error, "") << text;
    // The sign bit is tested because -0.0f == 0.0f holds, so an equality check would accept a
    // negative zero.
    for (const float angle : s.angles) EXPECT_FALSE(std::signbit(angle)) << text;
  }
}

// Each reason is a fragment searched for in the message. The 31 repeats of two plies make 62, past
// the limit of 60 even before the mirror, and the nine parentheses are one more than the deepest
// text accepted above.
TEST(StackNotation, TextsThatAreNotAStackSayWhere) {
  const struct {
    const char* text;
    const char* reason;
  } cases[] = {
      {"0/90", "does not begin with '['"}, {"[0/90", "']' is missing"},
      {"[(0/90]", "')' is missing"},       {"[0/x]", "an angle is expected at 'x]'"},
      {"[0/90]t", "'t' follows"},          {"[0_]", "count is expected after '_'"},
      {"[(0/90)0]", "count 0 is not 1"},   {"[(0/90)31]s", "more than 60 plies"},
      {"[]", "an angle is expected"},      {"[(((((((((0)))))))))]", "nested more than 8 deep"},
  };
  for (const auto& c : cases) {
    const StackNotation s = parseStackNotation(c.text);
    EXPECT_NE(s.error.find(c.reason), std::string::npos) << c.text << ": " << s.error;
    // A refusal must not hand back the plies read before the error, as the 0 of "[0/x]".
    EXPECT_TRUE(s.angles.empty()) << c.text;
  }
}

TEST(StackNotation, AHundredThousandOpeningParenthesesAreRefusedNotACrash) {
  // Each '(' was a level of recursion: this text overflowed the call stack.
  const std::string text = "[" + std::string(100000, '(') + "0" + std::string(100000, ')') + "]";
  const StackNotation s = parseStackNotation(text);
  EXPECT_NE(s.error.find("nested more than 8 deep"), std::string::npos) << s.error;
  EXPECT_TRUE(s.angles.empty());
}

}  // namespace
}  // namespace plyfail
