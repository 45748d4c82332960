// plyfail-plot as a program: its output for a hand-written history, the
// structure of the SVG, its command line, and its errors.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "plot/HistoryParser.h"
#include "plot/PlotChecks.h"
#include "plot/ProgramRun.h"
#include "plot/SvgQueries.h"

namespace plyfail::plot::testing {
namespace {

const std::string kSmallHistory = sourcePath("tests/plot/data/small_history.txt").string();
const std::string kSmallGolden = sourcePath("tests/plot/data/small_history.svg").string();

TEST(PlotProgram, DrawsTheHandWrittenHistoryByteForByte) {
  ScratchDirectory dir;
  const ProgramResult result = runPlot({kSmallHistory, "-o", "small.svg"}, dir.path());
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(readFile(dir / "small.svg"), readFile(kSmallGolden));

  // Standard input to standard output gives the same bytes.
  const ProgramResult piped = runPlot("-", dir.path(), kSmallHistory);
  EXPECT_EQ(piped.status, 0) << piped.err;
  EXPECT_EQ(piped.out, readFile(kSmallGolden));
}

TEST(PlotProgram, PlotHasOneMarkerPerFailureAndThePathInFileOrder) {
  ScratchDirectory dir;
  ASSERT_EQ(runPlot({kSmallHistory, "-o", "small.svg"}, dir.path()).status, 0);
  expectPlotMatchesHistory(dir / "small.svg", parseHistory(readFile(kSmallHistory)).history,
                           Deformation::EPSxx);

  // Another column on the horizontal axis.
  ASSERT_EQ(runPlot({kSmallHistory, "--x", "epsyy", "-o", "small-y.svg"}, dir.path()).status, 0);
  expectPlotMatchesHistory(dir / "small-y.svg", parseHistory(readFile(kSmallHistory)).history,
                           Deformation::EPSyy);
}

TEST(PlotProgram, TheLoadNamedInTheHeaderChoosesTheDefaultColumn) {
  const std::pair<std::string, std::string> pairs[] = {{"Nxx", "EPSxx"}, {"Nyy", "EPSyy"}, {"Nxy", "GAMxy"},
                                                       {"Mxx", "Kxx"},   {"Myy", "Kyy"},   {"Mxy", "Kxy"}};
  const std::string text = readFile(kSmallHistory);
  const std::size_t at = text.find("      Nxx   ") + 6;
  for (const auto& [load, column] : pairs) {
    SCOPED_TRACE(load);
    ScratchDirectory dir;
    std::string changed = text;
    changed.replace(at, 3, load);
    writeFile(dir / "history.txt", changed);
    ASSERT_EQ(runPlot("history.txt", dir.path()).status, 0);
    const std::string svg = readFile(dir / "history.svg");
    const std::vector<std::string> xTitle = textsOfClass(svg, "x-title");
    ASSERT_EQ(xTitle.size(), 1u);
    EXPECT_EQ(xTitle[0].rfind(column + " (", 0), 0u) << xTitle[0];
  }
}

TEST(PlotProgram, WarnsAboutAsteriskFieldsAndLeavesThemOut) {
  std::string text = readFile(kSmallHistory);
  // Line 11 (ply 1 at 0 degrees): EPSxx too wide for its field; line 12:
  // the same failure with its load not finite.
  const std::string line11 = " 0.620000E+03   0.012500  -0.003900";
  const std::size_t at11 = text.find(line11);
  ASSERT_NE(at11, std::string::npos);
  text.replace(at11 + 15, 9, "*********");
  const std::size_t at12 = text.find(" 0.620000E+03", at11 + 1);
  ASSERT_NE(at12, std::string::npos);
  text.replace(at12 + 1, 12, "         NaN");

  ScratchDirectory dir;
  writeFile(dir / "FAILURE.txt", text);
  const ProgramResult result = runPlot("", dir.path());
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_NE(result.err.find("FAILURE.txt:11: warning: the EPSxx field (columns 16-24) shows '*********'"),
            std::string::npos)
      << result.err;
  EXPECT_NE(result.err.find(
                "FAILURE.txt:12: warning: the load field (columns 2-13) holds the non-finite value 'NaN'"),
            std::string::npos)
      << result.err;

  // Both last failures lose their place in the plot; nothing is invented
  // for them.
  const std::string svg = readFile(dir / "FAILURE.svg");
  EXPECT_EQ(countOccurrences(svg, "class=\"failure-marker\""), 2);
  EXPECT_EQ(pathVertices(svg).size(), 3u);
  EXPECT_EQ(svg.find("ply 1 ("), std::string::npos);
}

TEST(PlotProgram, EscapesTheTitleForXml) {
  std::string text = readFile(kSmallHistory);
  // A title with XML's special characters and a Latin-1 letter (0xD1, Ñ).
  text.replace(0, text.find('\r'),
               "  CARGA & <DESCARGA> \"PEQUE\xD1"
               "A\"");
  ScratchDirectory dir;
  writeFile(dir / "odd.txt", text);
  ASSERT_EQ(runPlot("odd.txt", dir.path()).status, 0);
  if (!haveTool("xmllint")) GTEST_SKIP() << "xmllint (Debian package libxml2-utils) is needed";
  EXPECT_TRUE(xmlIsWellFormed(dir / "odd.svg"));
  EXPECT_NE(readFile(dir / "odd.svg")
                .find(">CARGA &amp; &lt;DESCARGA&gt; &quot;PEQUE\xC3\x91"
                      "A&quot;</text>"),
            std::string::npos);
}

TEST(PlotProgram, NamesTheOutputAfterTheInput) {
  ScratchDirectory dir;
  const std::string history = readFile(kSmallHistory);
  writeFile(dir / "FAILURE.txt", history);
  writeFile(dir / "run2.txt", history);
  writeFile(dir / "history", history);

  EXPECT_EQ(runPlot("", dir.path()).status, 0);
  EXPECT_EQ(readFile(dir / "FAILURE.svg"), readFile(kSmallGolden));
  EXPECT_EQ(runPlot("run2.txt", dir.path()).status, 0);
  EXPECT_TRUE(std::filesystem::exists(dir / "run2.svg"));
  EXPECT_EQ(runPlot("history", dir.path()).status, 0);
  EXPECT_TRUE(std::filesystem::exists(dir / "history.svg"));

  const ProgramResult toStdout = runPlot("run2.txt -o -", dir.path());
  EXPECT_EQ(toStdout.status, 0);
  EXPECT_EQ(toStdout.out, readFile(kSmallGolden));
  EXPECT_EQ(runPlot("--output=named.svg run2.txt", dir.path()).status, 0);
  EXPECT_TRUE(std::filesystem::exists(dir / "named.svg"));
}

TEST(PlotProgram, AnswersHelpAndVersion) {
  ScratchDirectory dir;
  const ProgramResult version = runPlot("--version", dir.path());
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "plyfail-plot 1.0.0\n");
  const ProgramResult help = runPlot("--help", dir.path());
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("Usage: plyfail-plot [FAILURE.txt] [-o FILE.svg] [--x COLUMN]", 0), 0u);
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(PlotProgram, RefusesWrongCommandLinesWithStatusTwo) {
  const std::pair<std::string, std::string> cases[] = {
      {"--colour=red", "unknown option '--colour=red'"},
      {"--x Nxx", "unknown column 'Nxx' for --x"},
      {"--x", "option '--x' needs a value"},
      {"-o", "option '-o' needs a value"},
      {"a.txt b.txt", "only one history can be drawn at a time; 'b.txt' is one too many"},
  };
  for (const auto& [arguments, message] : cases) {
    SCOPED_TRACE(arguments);
    ScratchDirectory dir;
    const ProgramResult result = runPlot(arguments, dir.path());
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("plyfail-plot: " + message), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
  }
}

TEST(PlotProgram, RefusesUnreadableOrMalformedInputWithStatusOne) {
  ScratchDirectory dir;
  const ProgramResult missing = runPlot("", dir.path());
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("plyfail-plot: cannot read 'FAILURE.txt'"), std::string::npos) << missing.err;

  std::string text = readFile(kSmallHistory);
  text.replace(text.find(" 0.355000E+03"), 13, " 355.0000000 ");
  writeFile(dir / "FAILURE.txt", text);
  const ProgramResult malformed = runPlot("", dir.path());
  EXPECT_EQ(malformed.status, 1);
  EXPECT_NE(
      malformed.err.find("plyfail-plot: FAILURE.txt:10: the load field (columns 2-13) should hold a number "
                         "of the form E12.6"),
      std::string::npos)
      << malformed.err;
  EXPECT_FALSE(std::filesystem::exists(dir / "FAILURE.svg"));

  const ProgramResult fromStdin = runPlot("-", dir.path(), (dir / "FAILURE.txt").string());
  EXPECT_EQ(fromStdin.status, 1);
  EXPECT_NE(fromStdin.err.find("(standard input):10:"), std::string::npos) << fromStdin.err;
  EXPECT_EQ(fromStdin.out, "");
}

}  // namespace
}  // namespace plyfail::plot::testing
