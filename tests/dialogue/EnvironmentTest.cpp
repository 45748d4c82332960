// The growing resultant, the temperatures and moisture, the criterion.

#include <gtest/gtest.h>

#include <string>

#include "DialogueTestSupport.h"
#include "ExpectedTexts.h"
#include "dialogue/Sections.h"

namespace plyfail::testing {
namespace {

// Every entry starts at 7, so one that askLoad left unwritten would show up as 7 instead of 0. The
// typed number picks the entry that becomes 1, and "2.5" is cut to 2 and accepted without a second
// prompt.
TEST(LoadChoiceTest, ChosenResultantIsTheOnlyNonZeroEntry) {
  ScratchDirectory directory;
  struct Case {
    const char* typed;
    int component;
  };
  const Case cases[] = {{"1", 1}, {"2", 2}, {"3", 3}, {"4", 4}, {"5", 5}, {"6", 6}, {"2.5", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Vector6 load;
    load.fill(7.0f);
    ScriptedDialogue scripted(std::string(c.typed) + "\n", directory.path());
    askLoad(scripted.dialogue(), load);
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(load(k), k == c.component ? 1.0f : 0.0f) << "entry " << k;
    EXPECT_EQ(scripted.screen(), kLoadPrompt);
  }
}

TEST(LoadChoiceTest, NumberOutsideOneToSixOrNoNumberIsRefused) {
  ScratchDirectory directory;
  // Four answers are refused in turn: below the range, above it, a word, and a "/" that supplies
  // no value. Each refusal is followed by the whole prompt again, which makes five prompts before
  // the 6 is accepted.
  ScriptedDialogue scripted("0\n7\nNxx\n/\n6\n", directory.path());
  Vector6 load;
  askLoad(scripted.dialogue(), load);
  EXPECT_EQ(scripted.screen(), kLoadPrompt + kLoadRefused + kLoadPrompt + kLoadRefused + kLoadPrompt +
                                   kLoadRefused + kLoadPrompt + kLoadRefused + kLoadPrompt);
  EXPECT_EQ(load(6), 1.0f);
}

TEST(EnvironmentTest, NoAsksForTheThreeValuesAgainAndAnInvalidAnswerForTheQuestionAlone) {
  ScratchDirectory directory;
  // The first round gives a change of 20 - 120 = -100. "x" then repeats only the confirmation,
  // while "N" goes back to the first temperature. The second round gives 25 - (-20.5) = 45.5 and
  // "S" accepts it.
  ScriptedDialogue scripted("120\n20\n0\nx\nN\n-20.5\n25\n-1\nS\n", directory.path());
  float stressFree = 0.0f, service = 0.0f, deltaT = 0.0f, deltaM = 0.0f;
  askEnvironment(scripted.dialogue(), stressFree, service, deltaT, deltaM);

  // -1.00 needs five columns: F4.2 overflows to asterisks.
  EXPECT_EQ(scripted.screen(), kEnvironmentPrompts +
                                   environmentSummary(" 120.0", "  20.0", "-100.0", "0.00") + kConfirmation +
                                   kInvalidAnswer + kConfirmation + kEnvironmentPrompts +
                                   environmentSummary(" -20.5", "  25.0", "  45.5", "****") + kConfirmation);
  EXPECT_EQ(stressFree, -20.5f);
  EXPECT_EQ(service, 25.0f);
  EXPECT_EQ(deltaT, 25.0f - -20.5f);
  EXPECT_EQ(deltaM, -1.0f);
}

TEST(EnvironmentTest, ValuesThatSinglePrecisionCannotCarryAskForTheThreeAgain) {
  // A temperature, the change of temperature (each within the limit, their
  // difference not) or a moisture of 2^64 or more: the three asked again,
  // before the summary.
  ScratchDirectory directory;
  // Every round supplies three values because the size check comes after the third read. In the
  // second round 1.7e19 and -1.7e19 each stay below 2^64, about 1.845e19, but their difference has
  // a magnitude of 3.4e19. The third round fails on the moisture alone, and the fourth passes.
  ScriptedDialogue scripted("1e38\n20\n0\n1.7e19\n-1.7e19\n0\n120\n20\n-3e38\n120\n20\n0\nS\n",
                            directory.path());
  float stressFree = 0.0f, service = 0.0f, deltaT = 0.0f, deltaM = 0.0f;
  askEnvironment(scripted.dialogue(), stressFree, service, deltaT, deltaM);
  EXPECT_EQ(scripted.screen(), kEnvironmentPrompts + kTooLarge + kEnvironmentPrompts + kTooLarge +
                                   kEnvironmentPrompts + kTooLarge + kEnvironmentPrompts +
                                   environmentSummary(" 120.0", "  20.0", "-100.0", "0.00") + kConfirmation);
  EXPECT_EQ(deltaT, -100.0f);
}

TEST(CriterionChoiceTest, OnlyOneTwoOrThreeIsAccepted) {
  ScratchDirectory directory;
  for (int chosen : {1, 2, 3}) {
    // A lone "/" gives no value and must not pass for the earlier choice.
    int criterion = chosen;
    // The refusals cover, in order, no value, a number above the range, a word and a number below
    // it. Only the fifth answer may end the loop.
    ScriptedDialogue scripted("/\n4\nx\n0\n" + std::to_string(chosen) + "\n", directory.path());
    askCriterion(scripted.dialogue(), criterion);
    EXPECT_EQ(criterion, chosen);
    EXPECT_EQ(scripted.screen(), kCriterionPrompt + kCriterionRefused + kCriterionPrompt + kCriterionRefused +
                                     kCriterionPrompt + kCriterionRefused + kCriterionPrompt +
                                     kCriterionRefused + kCriterionPrompt);
  }
}

}  // namespace
}  // namespace plyfail::testing
