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

// The runs take place in a scratch directory, so both files are named through sourcePath rather
// than relative to the working directory.
const std::string kSmallHistory = sourcePath("tests/plot/data/small_history.txt").string();
const std::string kSmallGolden = sourcePath("tests/plot/data/small_history.svg").string();

// The comparison is of whole files, so a change in number formatting, element order or wording
// shows up here, and the stored picture must then be renewed with it.
TEST(PlotProgram, DrawsTheHandWrittenHistoryByteForByte) {
  ScratchDirectory dir;
  const ProgramResult result = runPlot({kSmallHistory, "-o", "small.svg"}, dir.path());
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(readFile(dir / "small.svg"), readFile(kSmallGolden));

  // Standard input to standard output gives the same bytes.
  const ProgramResult piped = runPlot("-", dir.path(), kSmallHistory);
  EXPECT_EQ(piped.status, 0) << piped.err;
  // Equality with the whole picture also proves that nothing else is written to standard output.
  EXPECT_EQ(piped.out, readFile(kSmallGolden));
}

// The expected values are not stored: the history is parsed again here, and
// expectPlotMatchesHistory turns its points into pixels through the picture's own axis ticks, then
// compares them with the path's vertices in order.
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
  // The search text starts with six blanks, so adding 6 puts the position on the N of Nxx.
  const std::size_t at = text.find("      Nxx   ") + 6;
  for (const auto& [load, column] : pairs) {
    SCOPED_TRACE(load);
    ScratchDirectory dir;
    std::string changed = text;
    // Every load name has three letters like the one it replaces, so the rest of the header stays
    // in its columns. Working on a fresh copy keeps the position valid for each pair.
    changed.replace(at, 3, load);
    writeFile(dir / "history.txt", changed);
    ASSERT_EQ(runPlot("history.txt", dir.path()).status, 0);
    const std::string svg = readFile(dir / "history.svg");
    const std::vector<std::string> xTitle = textsOfClass(svg, "x-title");
    ASSERT_EQ(xTitle.size(), 1u);
    // Including the " (" makes the whole column name match, not just its beginning.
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
  // The match begins at column 1, so offset 15 is column 16, and nine asterisks fill columns 16-24
  // exactly. A replacement of another length would shift the fields after it.
  text.replace(at11 + 15, 9, "*********");
  const std::size_t at12 = text.find(" 0.620000E+03", at11 + 1);
  ASSERT_NE(at12, std::string::npos);
  text.replace(at12 + 1, 12, "         NaN");

  ScratchDirectory dir;
  writeFile(dir / "FAILURE.txt", text);
  const ProgramResult result = runPlot("", dir.path());
  // Unusable fields are warnings, not errors: the run still ends with status 0 and draws the rest.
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
  // The markers left are those of plies 2 and 5 at load 410; the failures at load 0 have a class
  // of their own. The path keeps three vertices, at loads 0, 410 and 355, because plies failing at
  // the same point share one.
  EXPECT_EQ(countOccurrences(svg, "class=\"failure-marker\""), 2);
  EXPECT_EQ(pathVertices(svg).size(), 3u);
  EXPECT_EQ(svg.find("ply 1 ("), std::string::npos);
}

TEST(PlotProgram, SpeaksSpanishUnlessToldEnglishAndRingsTheKeyPoints) {
  ScratchDirectory dir;
  ASSERT_EQ(runPlot({kSmallHistory, "-o", "es.svg"}, dir.path()).status, 0);
  ASSERT_EQ(runPlot({kSmallHistory, "--lang", "en", "-o", "en.svg"}, dir.path()).status, 0);
  const std::string es = readFile(dir / "es.svg");
  const std::string en = readFile(dir / "en.svg");

  // The first failure under load is at 410 (plies 2 and 5; plies 3 and 4 crack
  // at load 0), the largest load 620 (plies 1 and 6).
  const std::pair<std::string, std::vector<std::string>> expected[] = {
      {es,
       {"title", "Historia del fallo, criterio de tensión máxima", "x-title",
        "EPSxx (deformación del plano medio)", "y-title", "Nxx (fuerza por unidad de ancho)", "legend-text",
        "historia del fallo", "legend-text", "fallo de lámina bajo carga", "legend-text",
        "fallo de lámina solo por temperatura y humedad (carga 0)", "key-label",
        "primer fallo de lámina: Nxx = 410, EPSxx = 0.0075", "key-label",
        "carga última: Nxx = 620, EPSxx = 0.0125", "ply-label", "láminas 3, 4 (90°)"}},
      {en,
       {"title", "Failure history, maximum stress criterion", "x-title", "EPSxx (mid-plane strain)",
        "y-title", "Nxx (force per unit width)", "legend-text", "failure history", "legend-text",
        "ply failure under load", "legend-text", "ply failure under temperature and moisture alone (load 0)",
        "key-label", "first-ply failure: Nxx = 410, EPSxx = 0.0075", "key-label",
        "ultimate load: Nxx = 620, EPSxx = 0.0125", "ply-label", "plies 3, 4 (90°)"}},
  };
  // The texts alternate between a class and a string expected in it, hence the step of 2.
  // Membership is enough because a class such as legend-text occurs several times.
  for (const auto& [svg, texts] : expected) {
    for (std::size_t k = 0; k < texts.size(); k += 2) {
      const std::vector<std::string> found = textsOfClass(svg, texts[k]);
      EXPECT_NE(std::find(found.begin(), found.end(), texts[k + 1]), found.end()) << texts[k + 1];
    }
    // The counts are exact, so an extra ring or label fails even when the two expected labels are
    // present.
    EXPECT_EQ(textsOfClass(svg, "key-label").size(), 2u);
    EXPECT_EQ(countOccurrences(svg, "class=\"key-marker\""), 2);
  }
  EXPECT_NE(es.find("<title>línea 8: lámina 2 (45°), Nxx = 410, EPSxx = 0.0075</title>"), std::string::npos);

  // One ring when the first failure under load is also the largest load.
  std::string text = readFile(kSmallHistory);
  // Each call changes the first occurrence still left, so two identical lines are needed to reach
  // both failures at 620. They drop to 400, below the 410 of the first failure, which then becomes
  // the largest load as well. Both strings have 13 characters, so the columns hold.
  text.replace(text.find(" 0.620000E+03"), 13, " 0.400000E+03");
  text.replace(text.find(" 0.620000E+03"), 13, " 0.400000E+03");
  writeFile(dir / "weak.txt", text);
  ASSERT_EQ(runPlot("weak.txt", dir.path()).status, 0);
  EXPECT_EQ(textsOfClass(readFile(dir / "weak.svg"), "key-label"),
            std::vector<std::string>{"primer fallo de lámina y carga última: Nxx = 410, EPSxx = 0.0075"});
}

TEST(PlotProgram, EscapesTheTitleForXml) {
  // Only the text before the first carriage return is replaced, so the header keeps its line
  // ending. The literal is split after \xD1 because a hex escape takes in every hex digit that
  // follows, and the A would be read as one.
  std::string text = readFile(kSmallHistory);
  // A title with XML's special characters and a Latin-1 letter (0xD1, Ñ).
  text.replace(0, text.find('\r'),
               "  CARGA & <DESCARGA> \"PEQUE\xD1"
               "A\"");
  ScratchDirectory dir;
  writeFile(dir / "odd.txt", text);
  ASSERT_EQ(runPlot("odd.txt", dir.path()).status, 0);
  if (!haveTool("xmllint")) GTEST_SKIP() << "xmllint (Debian package libxml2-utils) is needed";
  // A bare & or < would make the XML malformed, which xmllint reports through its exit status.
  EXPECT_TRUE(xmlIsWellFormed(dir / "odd.svg"));
  // The Latin-1 byte D1 must come out as the two UTF-8 bytes C3 91. The ">" directly before CARGA
  // shows that the title's leading blanks are dropped.
  EXPECT_NE(readFile(dir / "odd.svg")
                .find(">CARGA &amp; &lt;DESCARGA&gt; &quot;PEQUE\xC3\x91"
                      "A&quot;</text>"),
            std::string::npos);
}

// The name comes from the input: FAILURE.txt, read when no file is given, leads to FAILURE.svg,
// run2.txt to run2.svg, and a name without an extension simply gains .svg.
TEST(PlotProgram, NamesTheOutputAfterTheInput) {
  ScratchDirectory dir;
  const std::string history = readFile(kSmallHistory);
  writeFile(dir / "FAILURE.txt", history);
  writeFile(dir / "run2.txt", history);
  writeFile(dir / "history", history);

  EXPECT_EQ(runPlot("", dir.path()).status, 0);
  // The same golden file serves for another input name, so the picture must not depend on what its
  // files are called.
  EXPECT_EQ(readFile(dir / "FAILURE.svg"), readFile(kSmallGolden));
  EXPECT_EQ(runPlot("run2.txt", dir.path()).status, 0);
  EXPECT_TRUE(std::filesystem::exists(dir / "run2.svg"));
  EXPECT_EQ(runPlot("history", dir.path()).status, 0);
  EXPECT_TRUE(std::filesystem::exists(dir / "history.svg"));

  const ProgramResult toStdout = runPlot("run2.txt -o -", dir.path());
  EXPECT_EQ(toStdout.status, 0);
  EXPECT_EQ(toStdout.out, readFile(kSmallGolden));
  // This covers the long option joined by "=" and placed before the input file.
  EXPECT_EQ(runPlot("--output=named.svg run2.txt", dir.path()).status, 0);
  EXPECT_TRUE(std::filesystem::exists(dir / "named.svg"));
}

TEST(PlotProgram, AnswersHelpAndVersion) {
  ScratchDirectory dir;
  const ProgramResult version = runPlot("--version", dir.path());
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "plyfail-plot " + std::string(PLYFAIL_VERSION) + "\n");
  const ProgramResult help = runPlot("--help", dir.path());
  EXPECT_EQ(help.status, 0);
  for (const std::string option : {"Usage: plyfail-plot", "-o,--output", "--x", "--lang", "--summary"}) {
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  }
  // The directory holds no FAILURE.txt, so both options must be answered without looking for a
  // history, and they leave no file behind.
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// None of the named input files exists here. Status 2 instead of the 1 given for unreadable input
// therefore shows that the command line is judged before a file is opened.
TEST(PlotProgram, RefusesWrongCommandLinesWithStatusTwo) {
  const std::pair<std::string, std::string> cases[] = {
      {"--colour=red", "--colour=red"},
      {"--x Nxx", "--x: unknown column 'Nxx'; use EPSxx, EPSyy, GAMxy, Kxx, Kyy or Kxy"},
      {"--x", "--x: 1 required"},
      {"-o", "--output: 1 required"},
      {"--lang fr", "--lang: fr not in {es,en}"},
      {"a.txt b.txt", "not expected: b.txt"},
  };
  for (const auto& [arguments, message] : cases) {
    SCOPED_TRACE(arguments);
    ScratchDirectory dir;
    const ProgramResult result = runPlot(arguments, dir.path());
    EXPECT_EQ(result.status, 2);
    // rfind with position 0 can match only at the start, so the message must begin with the
    // program's name.
    EXPECT_EQ(result.err.rfind("plyfail-plot: ", 0), 0u) << result.err;
    EXPECT_NE(result.err.find(message), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
  }
}

TEST(PlotProgram, RefusesUnreadableOrMalformedInputWithStatusOne) {
  ScratchDirectory dir;
  // This run must come before FAILURE.txt is written below, since it relies on the default input
  // being absent.
  const ProgramResult missing = runPlot("", dir.path());
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("plyfail-plot: cannot read 'FAILURE.txt'"), std::string::npos) << missing.err;

  std::string text = readFile(kSmallHistory);
  // The new field has the same 13 characters and still reads as 355, so it is refused for its form
  // alone, not for its value or for shifted columns.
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

  // The same bad text arrives through standard input, where there is no file name to report, so
  // the message uses "(standard input)" with the same line number.
  const ProgramResult fromStdin = runPlot("-", dir.path(), (dir / "FAILURE.txt").string());
  EXPECT_EQ(fromStdin.status, 1);
  EXPECT_NE(fromStdin.err.find("(standard input):10:"), std::string::npos) << fromStdin.err;
  EXPECT_EQ(fromStdin.out, "");
}

}  // namespace
}  // namespace plyfail::plot::testing
