// Reduction factors: the range check, the repeat points and the REDUCE file.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DialogueTestSupport.h"
#include "ExpectedTexts.h"
#include "dialogue/Sections.h"

namespace plyfail::testing {
namespace {

class ReductionFactorsTest : public DialogueTest {
 protected:
  // One material, T300/5208: NU12^2 E22 / E11 = 0.0044616.
  ReductionFactorsTest() {
    Material& m = state.materials;
    state.materialCount = 1;
    m.E11(1) = 181000.0f, m.E22(1) = 10300.0f, m.NU12(1) = 0.28f, m.G12(1) = 7170.0f;
  }
  void ask(const std::string& typed) {
    const Material& m = state.materials;
    ScriptedDialogue scripted(typed, directory.path());
    askReductionFactors(scripted.dialogue(), state.materialCount, m.E11, m.E22, m.NU12, m.G12,
                        state.reduction);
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

// The refusal of factors that the range allows but the stiffness does not:
// the material, the condition and, when there is one, the largest matrix
// factor that would do.
std::string unsoundFactors(const std::vector<std::string>& condition) {
  std::vector<std::string> text{"", "", "                 ****ERROR!****",
                                "  CON ESTOS FACTORES DE REDUCCION, UNA LAMINA ROTA DEL MATERIAL 1"};
  text.insert(text.end(), condition.begin(), condition.end());
  text.push_back("");
  std::string joined;
  for (const std::string& line : text) joined += line + "\n";
  return joined;
}

TEST_F(ReductionFactorsTest, FactorsThatLeaveTheFailedPlyUnsoundAreRefusedAndTypedAgain) {
  struct Case {
    const char* entry;
    std::vector<std::string> condition;
  };
  const Case cases[] = {
      // f E11 = 181 < NU12^2 g E22 = 807.5: Q11 would be negative. The
      // largest matrix factor for f = 0.001 is f / (f (1 - r) + r).
      {"0.001 1 1",
       {"  NO TENDRIA UNA RIGIDEZ POSITIVA:", "  FIBRA x E11 DEBE SER MAYOR QUE NU12**2 x MATRIZ x E22",
        "  CON ESTE FACTOR DE LA FIBRA, EL DE LA MATRIZ NO PUEDE SUPERAR 0.1833"}},
      // Q12 and Q22 grow by 0.05 %.
      {"0.9 1 1",
       {"  SERIA MAS RIGIDA QUE LA LAMINA INTACTA (SU Q12 CRECERIA)",
        "  CON ESTE FACTOR DE LA FIBRA, EL DE LA MATRIZ NO PUEDE SUPERAR 0.9995"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    ask(std::string("N\n") + c.entry + "\n0.01 0.01 0.01\nS\n");
    EXPECT_EQ(screen, kReductionQuestion + kReductionPrompt + unsoundFactors(c.condition) + kReductionPrompt +
                          reductionEcho("  0.01     0.01     0.01") + kConfirmation);
  }
}

TEST_F(ReductionFactorsTest, AZeroFibreFactorIsTheLimitOfNoNormalStiffnessAndPasses) {
  ask("N\n0 1 0.5\nS\n");
  EXPECT_EQ(screen, kReductionQuestion + kReductionPrompt + reductionEcho("  0.00     1.00     0.50") +
                        kConfirmation);
}

TEST_F(ReductionFactorsTest, FileWithUnsoundFactorsIsRefusedLikeAFileWithABadValue) {
  // 2.5 would make the failed ply's Q11 two and a half times the intact one.
  writeFile(dataFile("REDUCE"), "2.5\n0.2\n0.3 and more\n");
  ask("S\n0.9 0.2 0.3\nS\n");
  EXPECT_EQ(screen, kReductionQuestion +
                        unsoundFactors({"  SERIA MAS RIGIDA QUE LA LAMINA INTACTA (SU Q11 CRECERIA)"}) +
                        kReductionNoFile + kReductionPrompt + reductionEcho("  0.90     0.20     0.30") +
                        kConfirmation);
  EXPECT_EQ(state.reduction(1), 0.9f);
}

TEST_F(ReductionFactorsTest, SoundFileFactorsAreTakenAsStored) {
  writeFile(dataFile("REDUCE"), "1\n0.2\n0.3 and more\n");
  ask("S\nS\n");
  EXPECT_EQ(screen, kReductionQuestion + reductionEcho("  1.00     0.20     0.30") + kConfirmation);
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
