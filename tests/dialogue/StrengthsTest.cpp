// Strengths: the keyboard check of positive magnitudes, the repeat points,
// and the FSTRS file with its count check.

#include <gtest/gtest.h>

#include <string>

#include "DialogueTestSupport.h"
#include "ExpectedTexts.h"
#include "dialogue/Sections.h"

namespace plyfail::testing {
namespace {

// clang-format off
// I3, 1X, 5(E12.6, 2X) for material m with strengths 1 2 3 4 5.
std::string echoRowOneToFive(int m) {
  // The two blanks before the number fill the three-character field only while m has one digit. No
  // blanks are expected after the fifth value.
  return lines({"  " + std::to_string(m) + " " "0.100000E+01" "  " "0.200000E+01" "  " "0.300000E+01" "  "
                "0.400000E+01" "  " "0.500000E+01"});
}
// Five reals of 15 characters each, as they stand in the stored file; the blanks at the end of the
// last field are kept before the CR LF.
const std::string kRecordOneToFive =
    "   1.000000    " "   2.000000    " "   3.000000    " "   4.000000    " "   5.000000    " "\r\n";
// clang-format on

class StrengthsTest : public DialogueTest {
 protected:
  void ask(int materialCount, const std::string& typed) {
    // This is also the number that the count at the head of FSTRS has to match, so each test picks
    // it to suit its file.
    state.materialCount = materialCount;
    ScriptedDialogue scripted(typed, directory.path());
    askStrengths(scripted.dialogue(), state.materialCount, state.strengths);
    screen = scripted.screen();
  }
};

TEST_F(StrengthsTest, EntryThatIsNotFivePositiveNumbersIsRefusedAndAskedAgain) {
  const char* refused[] = {
      "1 -2 3 4 5",    // compressive strength typed with its sign
      "0 2 3 4 5",     // zero in the first position
      "1 2 3 4 0",     // zero shear strength
      "1 2 3 -0.0 5",  // a negative zero is not greater than zero
      "1 2 abc 4 5",   // not a number
  };
  // Too large for single precision: the message of that refusal instead.
  ask(1, "N\n1 2 3 4 1e20\n1 2 3 4 5\nS\n");
  EXPECT_EQ(screen, kStrengthQuestion + strengthPrompt(1) + kTooLarge + strengthPrompt(1) +
                        strengthEchoHeading(1) + echoRowOneToFive(1) + kConfirmation);
  for (const char* entry : refused) {
    SCOPED_TRACE(entry);
    ask(1, std::string("N\n") + entry + "\n1 2 3 4 5\nS\n");
    EXPECT_EQ(screen, kStrengthQuestion + strengthPrompt(1) + kStrengthRefused + strengthPrompt(1) +
                          strengthEchoHeading(1) + echoRowOneToFive(1) + kConfirmation);
    EXPECT_EQ(state.strengths(SIG11_MINUS, 1), 2.0f);
  }
}

TEST_F(StrengthsTest, InvalidConfirmationShowsTheTableAgainAndNoRetypesEveryMaterial) {
  // The first two rows fill materials 1 and 2, x is an invalid confirmation, and N asks for both
  // rows again without repeating the opening question. Unlike the stacking sequence, an invalid
  // answer here repeats the table as well.
  ask(2, "N\n1 2 3 4 5\n1 2 3 4 5\nx\nN\n5 5 5 5 5\n1 2 3 4 5\nS\n");
  const std::string echo = strengthEchoHeading(2) + echoRowOneToFive(1) + echoRowOneToFive(2);
  EXPECT_EQ(screen, kStrengthQuestion + strengthPrompt(1) + strengthPrompt(2) + echo + kConfirmation +
                        kInvalidAnswer + echo + kConfirmation + strengthPrompt(1) + strengthPrompt(2) +
                        strengthEchoHeading(2) +
                        lines({"  1 0.500000E+01  0.500000E+01  0.500000E+01  0.500000E+01  0.500000E+01"}) +
                        echoRowOneToFive(2) + kConfirmation);
  // Only the confirmed table is stored: the row of fives has replaced the first entry for material
  // 1.
  EXPECT_EQ(dataFileContent("FSTRS"),
            "           2\r\n"
            "   5.000000       5.000000       5.000000       5.000000       5.000000    \r\n" +
                kRecordOneToFive);
}

TEST_F(StrengthsTest, FileForAnotherNumberOfMaterialsIsIncompatible) {
  writeFile(dataFile("FSTRS"), "2\n1 2 3 4 5\n1 2 3 4 5\n");
  // The two rows in the file are not used even for materials 1 and 2; all three rows are typed,
  // and the file is rewritten with the count 3.
  ask(3, "S\n1 2 3 4 5\n1 2 3 4 5\n1 2 3 4 5\nS\n");
  EXPECT_EQ(screen, kStrengthQuestion + kStrengthIncompatible + strengthPrompt(1) + strengthPrompt(2) +
                        strengthPrompt(3) + strengthEchoHeading(3) + echoRowOneToFive(1) +
                        echoRowOneToFive(2) + echoRowOneToFive(3) + kConfirmation);
  EXPECT_EQ(dataFileContent("FSTRS"),
            "           3\r\n" + kRecordOneToFive + kRecordOneToFive + kRecordOneToFive);
}

TEST_F(StrengthsTest, MissingOrUnreadableFileGivesTheNoFileMessage) {
  // The count is the first thing read here, so a count that is not a number still leads to
  // keyboard entry. In LAMINATE the marker comes first, and the same text as a count is fatal.
  for (const char* file : {"", "\n\n", "two\n1 2 3 4 5\n"}) {
    SCOPED_TRACE(file);
    writeFile(dataFile("FSTRS"), file);
    ask(1, "S\n1 2 3 4 5\nS\n");
    EXPECT_EQ(screen, kStrengthQuestion + kStrengthNoFile + strengthPrompt(1) + strengthEchoHeading(1) +
                          echoRowOneToFive(1) + kConfirmation);
  }
}

TEST_F(StrengthsTest, FileValuesMayStandOnSeveralLinesButMustBePositive) {
  writeFile(dataFile("FSTRS"), "2\n5 1 1 1 1\n1 2\n3\n4 5 6\n");
  ask(2, "S\nS\n");
  EXPECT_EQ(screen, kStrengthQuestion + strengthEchoHeading(2) +
                        lines({"  1 0.500000E+01  0.100000E+01  0.100000E+01  0.100000E+01  0.100000E+01"}) +
                        echoRowOneToFive(2) + kConfirmation);

  // A strength that the keyboard refuses makes the file unusable: the
  // criteria have no envelope for a negative or zero strength.
  // So does one that single precision cannot carry (2^64 or more).
  for (const char* file :
       {"2\n-5 1 1 1 1\n1 2 3 4 5\n", "2\n1 2 3 4 5\n1 2 3 4 0\n", "2\n1 2 3 4 5\n1 2 3e38 4 5\n"}) {
    SCOPED_TRACE(file);
    writeFile(dataFile("FSTRS"), file);
    ask(2, "S\n1 2 3 4 5\n1 2 3 4 5\nS\n");
    EXPECT_EQ(screen, kStrengthQuestion + kStrengthNoFile + strengthPrompt(1) + strengthPrompt(2) +
                          strengthEchoHeading(2) + echoRowOneToFive(1) + echoRowOneToFive(2) + kConfirmation);
  }
}

TEST_F(StrengthsTest, BrokenRecordAfterTheCountEndsTheRun) {
  writeFile(dataFile("FSTRS"), "2\n1 2 3 4 5\n");
  // The count agrees with the two materials, so reading goes on to the rows and runs out at the
  // second.
  expectFatal([&] { ask(2, "S\n"); }, IoFailure::EndOfFile, 10, "FSTRS");
  writeFile(dataFile("FSTRS"), "1\n1 2 x 4 5\n");
  // One material is passed to match this file's count; otherwise the dialogue would report an
  // incompatible file before it reached the x.
  expectFatal([&] { ask(1, "S\n"); }, IoFailure::SyntaxError, 10, "FSTRS");
}

}  // namespace
}  // namespace plyfail::testing
