// A whole dialogue typed at the keyboard, then a second run that takes the
// four data files the first one wrote.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DialogueTestSupport.h"
#include "ExpectedTexts.h"
#include "TypedRun.h"
#include "model/Angles.h"

namespace plyfail::testing {
namespace {

// The length of every record of a data file; each must end in CR LF.
std::vector<std::size_t> recordWidths(const std::string& content) {
  // Counts the bytes of each record without its two end bytes, so a line holding a 12-character
  // count gives 12. Empty content gives an empty list.
  std::vector<std::size_t> widths;
  std::size_t start = 0;
  while (start < content.size()) {
    const std::size_t end = content.find("\r\n", start);
    // ADD_FAILURE marks the test failed but lets it go on; the ASSERT macros return without a
    // value and cannot be used in a function that returns a vector. The widths found so far still
    // go back to the caller.
    if (end == std::string::npos) {
      ADD_FAILURE() << "record without CR LF at byte " << start;
      break;
    }
    widths.push_back(end - start);
    start = end + 2;
  }
  return widths;
}

class FullRunTest : public DialogueTest {};

TEST_F(FullRunTest, TypedRunEchoesEverythingAndWritesAllFourFiles) {
  runInput(kTypedRun);

  // Only three ply prompts appear, although the laminate ends up with six plies: a symmetric
  // laminate is typed as its first half.
  const std::string expected =
      kPropertyQuestion + kMaterialCountPrompt + kMaterialNote + materialPrompts(1) + materialPrompts(2) +
      kMaterialEcho + kConfirmation + kStrengthQuestion + strengthPrompt(1) + strengthPrompt(2) +
      kStrengthEcho + kConfirmation + kReductionQuestion + kReductionPrompt + kReductionEcho + kConfirmation +
      kLaminateQuestion + kSymmetricNotice + kSymmetricCountPrompt + plyPrompt("  1") + plyPrompt("  2") +
      plyPrompt("  3") + kListing + kConfirmation + kClosingSteps;
  EXPECT_EQ(screen, expected);

  EXPECT_EQ(state.materialCount, 2);
  const Material& m = state.materials;
  // EXPECT_EQ on floats is exact, so the typed text must convert to the same float as the literal
  // here.
  EXPECT_EQ(m.E11(1), 181.0E9f);
  EXPECT_EQ(m.G12(2), 4.14E9f);
  EXPECT_EQ(m.ALFA22(1), 22.5E-6f);
  EXPECT_EQ(m.BETA22(2), 0.6f);
  EXPECT_EQ(m.thickness(2), 0.00015f);
  EXPECT_EQ(state.strengths(SIG11_MINUS, 2), 610E6f);
  EXPECT_EQ(state.strengths(SIG12, 1), 68E6f);
  EXPECT_EQ(state.reduction(1), 0.90f);
  EXPECT_EQ(state.reduction(3), 0.30f);

  // The typed half (0, 45, -45) and its mirror image.
  const int materials[] = {1, 2, 1, 1, 2, 1};
  // Both lists read the same from either end: plies 4 to 6 repeat plies 3 to 1, material and angle
  // alike.
  const float degrees[] = {0.0f, 45.0f, -45.0f, -45.0f, 45.0f, 0.0f};
  ASSERT_EQ(state.plyCount, 6);
  float total = 0.0f;
  for (int i = 1; i <= 6; ++i) {
    EXPECT_EQ(state.plies.material(i), materials[i - 1]) << "ply " << i;
    EXPECT_EQ(state.plies.angleDegrees(i), degrees[i - 1]) << "ply " << i;
    EXPECT_EQ(state.plies.angleRadians(i), degreesToRadians(degrees[i - 1])) << "ply " << i;
    // Summed in float and in ply order because the comparison below is exact, and another order
    // could round differently.
    total += m.thickness(materials[i - 1]);
  }
  EXPECT_EQ(state.totalThickness, total);
  EXPECT_EQ(state.symmetricFlag, 'Y');

  EXPECT_EQ(state.load(1), 1.0f);
  for (int k = 2; k <= 6; ++k) EXPECT_EQ(state.load(k), 0.0f);
  EXPECT_EQ(state.stressFreeTemperature, 120.0f);
  EXPECT_EQ(state.serviceTemperature, 20.0f);
  // Service minus stress-free temperature: 20 - 120 = -100, so cooling is negative.
  EXPECT_EQ(state.deltaT, -100.0f);
  EXPECT_EQ(state.deltaM, 0.5f);
  EXPECT_EQ(state.criterion, TSAI_WU);

  EXPECT_EQ(dataFileContent("PROPERTY"), kPropertyFile);
  EXPECT_EQ(dataFileContent("FSTRS"), kStrengthFile);
  EXPECT_EQ(dataFileContent("REDUCE"), kReductionFile);
  EXPECT_EQ(dataFileContent("LAMINATE"), kLaminateFile);
  // The count takes 12 characters. Each material then takes two records of 15-character fields:
  // five values (75) and the remaining four (60).
  EXPECT_EQ(recordWidths(dataFileContent("PROPERTY")), (std::vector<std::size_t>{12, 75, 60, 75, 60}));
  EXPECT_EQ(recordWidths(dataFileContent("FSTRS")), (std::vector<std::size_t>{12, 75, 75}));
  EXPECT_EQ(recordWidths(dataFileContent("REDUCE")), (std::vector<std::size_t>{45}));
  // The flag, the count, then one record per ply: 12 characters of material number and 15 of
  // angle. All six plies are stored, not the typed half.
  EXPECT_EQ(recordWidths(dataFileContent("LAMINATE")),
            (std::vector<std::size_t>{1, 12, 27, 27, 27, 27, 27, 27}));
}

TEST_F(FullRunTest, SecondRunReadsTheFilesBackToTheSameStateAndRewritesThemUnchanged) {
  // GoogleTest builds a new fixture object for each test, so the typed run is repeated here to get
  // the files and a state to compare with.
  runInput(kTypedRun);
  const AnalysisState typed = state;

  // Without this reset the comparisons below could pass on values left over from the typed run.
  state = AnalysisState{};
  // Each of the four sections takes two "S": one to use its file, one to confirm the echo. The
  // other lines answer the closing steps.
  runInput("S\nS\nS\nS\nS\nS\nS\nS\n1\n120\n20\n0.5\nS\n3\n");

  // No prompt of the keyboard entry: each file goes straight to its echo.
  EXPECT_EQ(screen, kPropertyQuestion + kMaterialEcho + kConfirmation + kStrengthQuestion + kStrengthEcho +
                        kConfirmation + kReductionQuestion + kReductionEcho + kConfirmation +
                        kLaminateQuestion + kListing + kConfirmation + kClosingSteps);

  EXPECT_EQ(state.materialCount, typed.materialCount);
  EXPECT_TRUE(state.materials.E11 == typed.materials.E11);
  EXPECT_TRUE(state.materials.E22 == typed.materials.E22);
  EXPECT_TRUE(state.materials.NU12 == typed.materials.NU12);
  EXPECT_TRUE(state.materials.G12 == typed.materials.G12);
  EXPECT_TRUE(state.materials.ALFA11 == typed.materials.ALFA11);
  EXPECT_TRUE(state.materials.ALFA22 == typed.materials.ALFA22);
  EXPECT_TRUE(state.materials.BETA11 == typed.materials.BETA11);
  EXPECT_TRUE(state.materials.BETA22 == typed.materials.BETA22);
  EXPECT_TRUE(state.materials.thickness == typed.materials.thickness);
  EXPECT_TRUE(state.strengths == typed.strengths);
  EXPECT_TRUE(state.reduction == typed.reduction);
  EXPECT_EQ(state.plyCount, typed.plyCount);  // not doubled again
  EXPECT_TRUE(state.plies.material == typed.plies.material);
  EXPECT_TRUE(state.plies.angleDegrees == typed.plies.angleDegrees);
  EXPECT_TRUE(state.plies.angleRadians == typed.plies.angleRadians);
  // The flag comes back as "Y" while the file already lists six plies; mirroring them on reading
  // would give twelve.
  EXPECT_EQ(state.symmetricFlag, 'Y');
  // LAMINATE has no record for the total, so it has to be worked out again from the plies and the
  // material thicknesses.
  EXPECT_EQ(state.totalThickness, typed.totalThickness);

  // The same constants as after the typed run: a digit lost in going from text to float and back
  // to text would show here.
  EXPECT_EQ(dataFileContent("PROPERTY"), kPropertyFile);
  EXPECT_EQ(dataFileContent("FSTRS"), kStrengthFile);
  EXPECT_EQ(dataFileContent("REDUCE"), kReductionFile);
  EXPECT_EQ(dataFileContent("LAMINATE"), kLaminateFile);
}

}  // namespace
}  // namespace plyfail::testing
