// No two texts of a history picture overlap, for the history of every
// example, in either language.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "plot/ProgramRun.h"
#include "support/SvgTextBoxes.h"

namespace plyfail::plot::testing {
namespace {

TEST(HistoryPicture, NoTwoTextsOverlapInThePicturesOfTheExamples) {
  for (const auto& entry : std::filesystem::directory_iterator(sourcePath("examples"))) {
    if (entry.path().extension() != ".in") continue;
    for (const char* language : {"es", "en"}) {
      SCOPED_TRACE(entry.path().filename().string() + " " + language);
      ScratchDirectory dir;
      const ProgramResult run = runProgram(PLYFAIL_EXE, "", dir.path(), entry.path().string());
      ASSERT_EQ(run.status, 0) << run.err;
      const ProgramResult plot = runPlot(std::vector<std::string>{"--lang", language}, dir.path());
      ASSERT_EQ(plot.status, 0) << plot.err;
      EXPECT_EQ(plyfail::testing::overlappingTexts(readFile(dir / "FAILURE.svg")),
                std::vector<std::string>{});
    }
  }
}

}  // namespace
}  // namespace plyfail::plot::testing
