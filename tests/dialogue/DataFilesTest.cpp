// The four data files read without a conversation: the same state as a
// dialogue that answers "yes" to every read-from-file question, and every
// unusable file refused by name, with nothing created.

#include <gtest/gtest.h>

#include <string>

#include "DialogueTestSupport.h"
#include "TypedRun.h"
#include "datafiles/DataFiles.h"

namespace plyfail::testing {
namespace {

// Read every file, confirm every section; then Nxx, no temperature change,
// Tsai-Wu.
const std::string kAllFromFiles = "S\nS\nS\nS\nS\nS\nS\nS\n1\n0\n0\n0\nS\n3\n";

class DataFilesTest : public DialogueTest {
 protected:
  // The files of the typed run, as the dialogue saves them.
  void SetUp() override { runInput(kTypedRun); }
};

TEST_F(DataFilesTest, GivesTheStateOfADialogueThatReadsEveryFile) {
  runInput(kAllFromFiles);
  AnalysisState read;
  ASSERT_FALSE(readDataFiles(directory.path(), read).has_value());

  EXPECT_EQ(read.materialCount, state.materialCount);
  EXPECT_EQ(read.materials.E11, state.materials.E11);
  EXPECT_EQ(read.materials.E22, state.materials.E22);
  EXPECT_EQ(read.materials.NU12, state.materials.NU12);
  EXPECT_EQ(read.materials.G12, state.materials.G12);
  EXPECT_EQ(read.materials.ALFA11, state.materials.ALFA11);
  EXPECT_EQ(read.materials.ALFA22, state.materials.ALFA22);
  EXPECT_EQ(read.materials.BETA11, state.materials.BETA11);
  EXPECT_EQ(read.materials.BETA22, state.materials.BETA22);
  EXPECT_EQ(read.materials.thickness, state.materials.thickness);
  EXPECT_EQ(read.strengths, state.strengths);
  EXPECT_EQ(read.reduction, state.reduction);
  EXPECT_EQ(read.plyCount, 6);
  EXPECT_EQ(read.plyCount, state.plyCount);
  EXPECT_EQ(read.plies.material, state.plies.material);
  EXPECT_EQ(read.plies.angleDegrees, state.plies.angleDegrees);
  EXPECT_EQ(read.plies.angleRadians, state.plies.angleRadians);
  EXPECT_EQ(read.symmetricFlag, state.symmetricFlag);
  EXPECT_EQ(read.totalThickness, state.totalThickness);
}

TEST_F(DataFilesTest, RefusesAnUnusableFileByNameAndReason) {
  struct Case {
    const char* file;
    std::string content;
    bool remove;         // the file is removed instead of written
    std::string reason;  // a part of the reason
  };
  const Case cases[] = {
      {"PROPERTY", "", true, "missing"},
      {"PROPERTY", "6\r\n", false, "1 to 5 materials"},
      {"FSTRS", "1\r\n1500 1500 40 246 68\r\n", false, "different number of materials"},
      {"FSTRS", "2\r\n1500 1500 40 246 68\r\n", false, "ends before its last record"},
      {"REDUCE", "", false, "not three numbers"},
      // Factors that leave a failed ply unsound, judged as typed ones are.
      {"REDUCE", "0.001 1 1\r\n", false,
       "with these retention factors a failed ply of material 1 has no positive stiffness (fibre x E11 must "
       "exceed NU12^2 x matrix x E22); with this fibre factor the matrix factor may be at most 0."},
      {"REDUCE", "2.5 0.2 0.3\r\n", false, "material 1 is stiffer than an intact one (its Q11 grows)"},
      {"LAMINATE", "Y\r\n2\r\n1 0\r\n3 90\r\n", false, "material that PROPERTY does not define"},
      {"LAMINATE", "Y\r\n61\r\n", false, "ply count is not 1 to 60"},
      {"LAMINATE", "Y\r\n2\r\n1 zero\r\n", false, "not a number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " holding '" + c.content + "'");
    const std::string saved = dataFileContent(c.file);
    if (c.remove) {
      std::filesystem::remove(dataFile(c.file));
    } else {
      writeFile(dataFile(c.file), c.content);
    }
    AnalysisState read;
    const auto refusal = readDataFiles(directory.path(), read);
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(refusal->file, c.file);
    EXPECT_NE(refusal->reason.find(c.reason), std::string::npos) << refusal->reason;
    // A missing file is not created by the attempt.
    EXPECT_EQ(std::filesystem::exists(dataFile(c.file)), !c.remove);
    writeFile(dataFile(c.file), saved);
  }
}

}  // namespace
}  // namespace plyfail::testing
