// Stacking sequence: the typed half and its mirror, the refusals, the
// repeat points, and the LAMINATE file taken as stored or refused.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "DialogueTestSupport.h"
#include "ExpectedTexts.h"
#include "dialogue/Sections.h"
#include "model/Angles.h"

namespace plyfail::testing {
namespace {

// clang-format off
// I5, 6X, I5, 10X, F8.6, 10X, F7.2 for ply i with a given material, F8.6
// thickness field and F7.2 angle field.
std::string listingLine(const std::string& ply, const std::string& material, const std::string& thickness,
                        const std::string& angle) {
  // Nothing is padded here, so the caller passes each field at its full width: 5 characters for
  // ply and material, 8 for the thickness and 7 for the angle, as in "  30.00".
  return lines({ply + "      " + material + "          " + thickness + "          " + angle});
}
// clang-format on

// Two materials, 0.1 and 0.2 thick.
class StackingSequenceTest : public DialogueTest {
 protected:
  void SetUp() override {
    // With two materials defined, 3 is the smallest number that is too high; the refusal cases
    // below depend on that.
    state.materialCount = 2;
    state.materials.thickness(1) = 0.1f;
    state.materials.thickness(2) = 0.2f;
  }

  // Plays the typed lines through one stacking-sequence dialogue. The state and the directory
  // outlive the call, so a LAMINATE file stored by one call is still there for the next one in the
  // same test.
  void ask(const std::string& typed) {
    ScriptedDialogue scripted(typed, directory.path());
    Ply& p = state.plies;
    askStackingSequence(scripted.dialogue(), state.materialCount, state.materials.thickness, state.plyCount,
                        p.material, p.angleDegrees, p.angleRadians, state.symmetricFlag,
                        state.totalThickness);
    screen = scripted.screen();
  }

  // The one-ply half (material 1, 30 degrees) and its listing.
  static std::string onePlyListing() {
    // One typed ply becomes two through the mirror, so the heading counts 2 and the total is 0.1 +
    // 0.1 = 0.2.
    return listingHeading("  2") + listingLine("    1", "    1", "0.100000", "  30.00") +
           listingLine("    2", "    1", "0.100000", "  30.00") + totalThicknessLine(" 0.200000");
  }
};

TEST_F(StackingSequenceTest, TypedHalfIsMirroredAboutTheMidPlane) {
  // N turns down the stored file, 3 is the number of plies in the half, and S confirms the
  // listing. Ply 4 repeats ply 3, ply 5 repeats ply 2 and ply 6 repeats ply 1.
  ask("N\n3\n1 0\n2 45\n1 -45\nS\n");

  EXPECT_EQ(screen, kLaminateQuestion + kSymmetricNotice + kSymmetricCountPrompt + plyPrompt("  1") +
                        plyPrompt("  2") + plyPrompt("  3") + listingHeading("  6") +
                        listingLine("    1", "    1", "0.100000", "   0.00") +
                        listingLine("    2", "    2", "0.200000", "  45.00") +
                        listingLine("    3", "    1", "0.100000", " -45.00") +
                        listingLine("    4", "    1", "0.100000", " -45.00") +
                        listingLine("    5", "    2", "0.200000", "  45.00") +
                        listingLine("    6", "    1", "0.100000", "   0.00") +
                        totalThicknessLine(" 0.800000") + kConfirmation);
  const int materials[] = {1, 2, 1, 1, 2, 1};
  const float degrees[] = {0.0f, 45.0f, -45.0f, -45.0f, 45.0f, 0.0f};
  ASSERT_EQ(state.plyCount, 6);
  for (int i = 1; i <= 6; ++i) {
    // The state counts plies from 1 and the expected arrays from 0, hence i - 1.
    EXPECT_EQ(state.plies.material(i), materials[i - 1]);
    EXPECT_EQ(state.plies.angleDegrees(i), degrees[i - 1]);
    // Compared without a tolerance, so the dialogue has to convert with the same single-precision
    // arithmetic as degreesToRadians.
    EXPECT_EQ(state.plies.angleRadians(i), degreesToRadians(degrees[i - 1]));
  }
  // Added in ply order from zero, in single precision.
  EXPECT_EQ(state.totalThickness, ((((0.1f + 0.2f) + 0.1f) + 0.1f) + 0.2f) + 0.1f);
  EXPECT_EQ(state.symmetricFlag, 'Y');
}

TEST_F(StackingSequenceTest, ThirtySymmetricPliesFillTheWholeStack) {
  std::string typed = "N\n30\n";
  // Materials alternate 2, 1, 2, ... and the angles run 3, 6, ..., 90. No two plies of the half
  // share an angle, so a mirror that is off by one ply shows up.
  for (int i = 1; i <= 30; ++i) typed += std::to_string(1 + i % 2) + " " + std::to_string(3 * i) + "\n";
  ask(typed + "S\n");

  ASSERT_EQ(state.plyCount, 60);
  for (int j = 1; j <= 60; ++j) {
    // Ply 1 pairs with ply 60 and ply 30 with ply 31; the two indices of a pair add up to 61.
    const int mirror = 61 - j;
    EXPECT_EQ(state.plies.material(j), state.plies.material(mirror));
    EXPECT_EQ(state.plies.angleDegrees(j), state.plies.angleDegrees(mirror));
    EXPECT_EQ(state.plies.angleRadians(j), state.plies.angleRadians(mirror));
    EXPECT_EQ(state.plies.angleRadians(j), degreesToRadians(state.plies.angleDegrees(j))) << "ply " << j;
  }
  // The mirror checks compare the stack only with itself and would pass if all angles were zero.
  // This ties ply 30 to its typed value, 3 * 30 = 90.
  EXPECT_EQ(state.plies.angleDegrees(30), 90.0f);
  EXPECT_NE(screen.find(listingHeading(" 60")), std::string::npos);
}

TEST_F(StackingSequenceTest, SymmetricPlyCountOutsideOneToThirtyIsRefused) {
  struct Case {
    const char* typed;
    const std::string& message;
  };
  // Text that is not a number and a lone slash get the same message as zero. The upper limit is 30
  // because the mirror doubles the count to the 60 plies of a full stack.
  const Case cases[] = {
      {"0", kSymmetricCountNotPositive},   {"-1", kSymmetricCountNotPositive},
      {"abc", kSymmetricCountNotPositive}, {"/", kSymmetricCountNotPositive},
      {"31", kSymmetricCountAbove30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // The line after the refused count answers the repeated count prompt; the question about the
    // stored laminate is not asked again.
    ask(std::string("N\n") + c.typed + "\n1\n1 30\nS\n");
    EXPECT_EQ(screen, kLaminateQuestion + kSymmetricNotice + kSymmetricCountPrompt + c.message +
                          kSymmetricCountPrompt + plyPrompt("  1") + onePlyListing() + kConfirmation);
  }
}

TEST_F(StackingSequenceTest, UndefinedMaterialNumberAsksForTheSamePlyAgain) {
  struct Case {
    const char* typed;
    std::string message;
  };
  const Case cases[] = {
      {"3 0", materialTooHigh(" 3", "2")},
      {"0 0", materialBelowOne(" 0")},
      {"-1 0", materialBelowOne("-1")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // Ply 1 is accepted as material 2 at 15 degrees, then ply 2 is refused. Only ply 2 is asked
    // again, and ply 1 keeps its values, which gives 0.2 + 0.1 + 0.1 + 0.2 = 0.6.
    ask(std::string("N\n2\n2 15\n") + c.typed + "\n1 30\nS\n");
    EXPECT_EQ(screen, kLaminateQuestion + kSymmetricNotice + kSymmetricCountPrompt + plyPrompt("  1") +
                          plyPrompt("  2") + c.message + plyPrompt("  2") + listingHeading("  4") +
                          listingLine("    1", "    2", "0.200000", "  15.00") +
                          listingLine("    2", "    1", "0.100000", "  30.00") +
                          listingLine("    3", "    1", "0.100000", "  30.00") +
                          listingLine("    4", "    2", "0.200000", "  15.00") +
                          totalThicknessLine(" 0.600000") + kConfirmation);
  }
}

TEST_F(StackingSequenceTest, InvalidConfirmationRepeatsTheQuestionAloneAndNoStartsAgainWithTheNotice) {
  // The ? brings back the confirmation without the listing. N then drops the first half and
  // returns to the notice, so the second listing has 2 plies, not 4: nothing carries over from the
  // discarded entry.
  ask("N\n1\n2 0\n?\nN\n1\n1 30\nS\n");
  EXPECT_EQ(screen, kLaminateQuestion + kSymmetricNotice + kSymmetricCountPrompt + plyPrompt("  1") +
                        listingHeading("  2") + listingLine("    1", "    2", "0.200000", "   0.00") +
                        listingLine("    2", "    2", "0.200000", "   0.00") +
                        totalThicknessLine(" 0.400000") + kConfirmation + kInvalidAnswer + kConfirmation +
                        kSymmetricNotice + kSymmetricCountPrompt + plyPrompt("  1") + onePlyListing() +
                        kConfirmation);
}

TEST_F(StackingSequenceTest, UnsymmetricFileIsTakenAsStored) {
  // The marker line counts only by its first character, and the text after the last angle is
  // ignored. Three plies, an odd number, could not come from a mirrored half.
  writeFile(dataFile("LAMINATE"), "X anything\n3\n1 0\n2 90\n1 45 tail\n");
  // The first S takes the file and the second confirms the listing, with no count or ply prompt
  // between them.
  ask("S\nS\n");

  EXPECT_EQ(screen, kLaminateQuestion + listingHeading("  3") +
                        listingLine("    1", "    1", "0.100000", "   0.00") +
                        listingLine("    2", "    2", "0.200000", "  90.00") +
                        listingLine("    3", "    1", "0.100000", "  45.00") +
                        totalThicknessLine(" 0.400000") + kConfirmation);
  EXPECT_EQ(state.plyCount, 3);
  EXPECT_EQ(state.symmetricFlag, 'X');
  EXPECT_EQ(state.plies.angleRadians(2), degreesToRadians(90.0f));
  // A stack taken from the file is written back once confirmed, in the writer's own layout, so
  // "anything" and "tail" are gone.
  EXPECT_EQ(dataFileContent("LAMINATE"),
            "X\r\n"
            "           3\r\n"
            "           1   0.000000    \r\n"
            "           2   90.00000    \r\n"
            "           1   45.00000    \r\n");
}

TEST_F(StackingSequenceTest, EmptyFirstLineIsABlankMarker) {
  // The empty line still counts as the marker record, so the ply count is read from the second
  // line. The marker is written back as one blank.
  writeFile(dataFile("LAMINATE"), "\n1\n2 -30\n");
  ask("S\nS\n");
  EXPECT_EQ(state.symmetricFlag, ' ');
  EXPECT_EQ(dataFileContent("LAMINATE"), " \r\n           1\r\n           2  -30.00000    \r\n");
}

TEST_F(StackingSequenceTest, UnusableFileGivesTheNoFileMessageAndKeyboardEntry) {
  struct Case {
    const char* what;
    std::optional<std::string> file;
  };
  // One ply above the capacity of 60. All 61 records are present, so the count alone makes this
  // file unusable.
  std::string sixtyOne = "Y\n61\n";
  for (int i = 1; i <= 61; ++i) sixtyOne += "1 0\n";
  const Case cases[] = {
      {"missing", std::nullopt},
      {"empty", ""},
      {"more plies than the capacity", sixtyOne},
      {"no ply", "Y\n0\n"},
      {"undefined material", "Y\n2\n1 0\n3 0\n"},
      {"material zero", "Y\n1\n0 0\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Confirming the keyboard entry stores a LAMINATE file, which the next case would otherwise
    // find. A case without a file therefore needs the old one removed first.
    std::filesystem::remove(dataFile("LAMINATE"));
    if (c.file) writeFile(dataFile("LAMINATE"), *c.file);
    // S asks for the file; when it cannot be used, the dialogue goes straight on to the count
    // prompt, which the 1 answers.
    ask("S\n1\n1 30\nS\n");
    EXPECT_EQ(screen, kLaminateQuestion + kLaminateNoFile + kSymmetricNotice + kSymmetricCountPrompt +
                          plyPrompt("  1") + onePlyListing() + kConfirmation);
    // The mirrored keyboard entry replaces the unusable file, with the marker Y and both plies
    // written out.
    EXPECT_EQ(dataFileContent("LAMINATE"),
              "Y\r\n           2\r\n           1   30.00000    \r\n"
              "           1   30.00000    \r\n");
  }
}

TEST_F(StackingSequenceTest, BrokenRecordAfterTheMarkerEndsTheRun) {
  // The count promises two plies and the file ends after one. An empty file leads to keyboard
  // entry, but once the marker has been read a failed read is fatal.
  writeFile(dataFile("LAMINATE"), "Y\n2\n1 0\n");
  expectFatal([&] { ask("S\n"); }, IoFailure::EndOfFile, 10, "LAMINATE");
  writeFile(dataFile("LAMINATE"), "Y\ntwo\n");
  expectFatal([&] { ask("S\n"); }, IoFailure::SyntaxError, 10, "LAMINATE");
}

}  // namespace
}  // namespace plyfail::testing
