// Reduction factors: the range check, the repeat points and the REDUCE file.

#include <gtest/gtest.h>

#include <string>

#include "DialogueTestSupport.h"
#include "ExpectedTexts.h"
#include "dialogue/Sections.h"

namespace plyfail::testing {
namespace {

class ReductionFactorsTest : public DialogueTest {
 protected:
  void ask(const std::string& typed) {
    ScriptedDialogue scripted(typed, directory.path());
    askReductionFactors(scripted.dialogue(), state.reduction);
    screen = scripted.screen();
  }
};

TEST_F(ReductionFactorsTest, FactorOutsideZeroToOneIsRefusedAndAllThreeAreTypedAgain) {
  for (const char* entry : {"1.01 0.5 0.5", "0.5 1.01 0.5", "0.5 0.5 1.01", "-0.01 0.5 0.5", "0.5 0.5 -1"}) {
    SCOPED_TRACE(entry);
    ask(std::string("N\n") + entry + "\n0.0 0.5 1.0\nS\n");
    EXPECT_EQ(screen, kReductionQuestion + kReductionPrompt + kReductionOutOfRange + kReductionPrompt +
                          reductionEcho("  0.00     0.50     1.00") + kConfirmation);
    // clang-format off
    EXPECT_EQ(dataFileContent("REDUCE"), "   0.000000    " "  0.5000000    " "   1.000000    " "\r\n");
    // clang-format on
  }
}

TEST_F(ReductionFactorsTest, InvalidConfirmationRepeatsTheQuestionAloneAndNoRetypes) {
  ask("N\n0.90 0.20 0.30\n\nN\n3*0.5\nS\n");
  EXPECT_EQ(screen, kReductionQuestion + kReductionPrompt + reductionEcho("  0.90     0.20     0.30") +
                        kConfirmation + kInvalidAnswer + kConfirmation + kReductionPrompt +
                        reductionEcho("  0.50     0.50     0.50") + kConfirmation);
}

TEST_F(ReductionFactorsTest, FileFactorsAreTakenWithoutTheRangeCheck) {
  writeFile(dataFile("REDUCE"), "2.5\n0.2\n0.3 and more\n");
  ask("S\nS\n");
  EXPECT_EQ(screen, kReductionQuestion + reductionEcho("  2.50     0.20     0.30") + kConfirmation);
  EXPECT_EQ(state.reduction(1), 2.5f);
}

TEST_F(ReductionFactorsTest, ShortOrUnreadableFileGivesTheNoFileMessage) {
  for (const char* file : {"", "0.5 0.5\n", "0.5 x 0.5\n"}) {
    SCOPED_TRACE(file);
    writeFile(dataFile("REDUCE"), file);
    ask("S\n0.9 0.2 0.3\nS\n");
    EXPECT_EQ(screen, kReductionQuestion + kReductionNoFile + kReductionPrompt +
                          reductionEcho("  0.90     0.20     0.30") + kConfirmation);
  }
}

}  // namespace
}  // namespace plyfail::testing
