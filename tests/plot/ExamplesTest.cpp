// The ready-made examples: each answer script runs plyfail to its end in an
// empty directory, and the history it leaves is drawn by plyfail-plot.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "plot/HistoryParser.h"
#include "plot/PlotChecks.h"
#include "plot/ProgramRun.h"

namespace plyfail::plot::testing {
namespace {

std::vector<std::filesystem::path> answerScripts() {
  std::vector<std::filesystem::path> scripts;
  for (const auto& entry : std::filesystem::directory_iterator(sourcePath("examples"))) {
    if (entry.path().extension() == ".in") scripts.push_back(entry.path());
  }
  std::sort(scripts.begin(), scripts.end());
  return scripts;
}

// Runs one example in dir; true when plyfail ended normally.
bool runExample(const std::filesystem::path& script, const ScratchDirectory& dir) {
  const ProgramResult run = runProgram(PLYFAIL_EXE, std::vector<std::string>{}, dir.path(), script.string());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_TRUE(std::filesystem::exists(dir / "FAILURE.txt"));
  return run.status == 0 && std::filesystem::exists(dir / "FAILURE.txt");
}

// The number of plies of the whole stack, as the run saved it in LAMINATE
// (its second line).
int savedPlyCount(const ScratchDirectory& dir) {
  const std::string laminate = readFile(dir / "LAMINATE");
  const std::size_t second = laminate.find('\n');
  return second == std::string::npos ? 0 : std::stoi(laminate.substr(second + 1));
}

TEST(Examples, EveryExampleRunsToItsEndAndItsHistoryPlots) {
  if (!std::filesystem::exists(PLYFAIL_EXE)) GTEST_SKIP() << "plyfail has not been built";
  const std::vector<std::filesystem::path> scripts = answerScripts();
  ASSERT_FALSE(scripts.empty());
  for (const std::filesystem::path& script : scripts) {
    SCOPED_TRACE(script.filename().string());
    ScratchDirectory dir;
    if (!runExample(script, dir)) continue;

    // A run that reaches its end reports every ply exactly once.
    const ParsedHistory parsed = parseHistory(readFile(dir / "FAILURE.txt"));
    EXPECT_TRUE(parsed.warnings.empty());
    std::vector<int> plies;
    for (const HistoryRecord& record : parsed.history.records) {
      if (record.kind == RecordKind::Failure && record.ply) plies.push_back(*record.ply);
    }
    std::sort(plies.begin(), plies.end());
    std::vector<int> everyPly(static_cast<std::size_t>(savedPlyCount(dir)));
    for (std::size_t k = 0; k < everyPly.size(); ++k) everyPly[k] = static_cast<int>(k) + 1;
    EXPECT_EQ(plies, everyPly);

    const ProgramResult plot = runPlot("", dir.path());
    EXPECT_EQ(plot.status, 0) << plot.err;
    EXPECT_EQ(plot.err, "");
    expectPlotMatchesHistory(dir / "FAILURE.svg", parsed.history,
                             conjugateDeformation(parsed.history.component));
  }
}

// Reads the width and height from a PNG's header chunk.
std::pair<unsigned, unsigned> pngSize(const std::string& png) {
  auto bigEndian = [&](std::size_t at) {
    unsigned value = 0;
    for (std::size_t k = 0; k < 4; ++k) value = (value << 8) | static_cast<unsigned char>(png[at + k]);
    return value;
  };
  return {bigEndian(16), bigEndian(20)};
}

TEST(Examples, ARealRendererDrawsTheSvg) {
  if (!std::filesystem::exists(PLYFAIL_EXE)) GTEST_SKIP() << "plyfail has not been built";
  if (!haveTool("rsvg-convert")) GTEST_SKIP() << "rsvg-convert (Debian package librsvg2-bin) is needed";
  ScratchDirectory dir;
  ASSERT_TRUE(runExample(sourcePath("examples/quasi_isotropic_t300_nxx.in"), dir));
  ASSERT_EQ(runPlot("", dir.path()).status, 0);

  const ProgramResult render = runProgram("rsvg-convert", {"-o", "FAILURE.png", "FAILURE.svg"}, dir.path());
  EXPECT_EQ(render.status, 0) << render.err;
  EXPECT_EQ(render.err, "");
  const std::string png = readFile(dir / "FAILURE.png");
  ASSERT_GE(png.size(), 24u);
  EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
  EXPECT_EQ(pngSize(png), (std::pair<unsigned, unsigned>{960, 640}));
}

}  // namespace
}  // namespace plyfail::plot::testing
