// The CSV table and the picture of an envelope: a direction stopped early
// is kept in the table and left as a gap in both outlines.

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>

#include "envelope/Csv.h"
#include "envelope/EnvelopeSvg.h"
#include "support/LaminateFixture.h"

namespace plyfail {
namespace {

using envelope::DirectionResult;

// Four directions (the axes) with first and ultimate factors 100k+10 and
// 100k+20, the third one stopped early when `gap` is set.
envelope::Envelope fourDirections(bool gap) {
  envelope::Envelope e;
  for (int k = 0; k < 4; ++k) {
    e.directions.push_back(envelope::direction(k, 4));
    DirectionResult r;
    r.failedUnderLoad = true;
    r.firstFactor = 100.0f * static_cast<float>(k) + 10.0f;
    r.ultimateFactor = r.firstFactor + 10.0f;
    r.lastFactor = r.firstFactor + 5.0f;
    r.firstPlies.add(2);
    r.firstPlies.add(3);
    e.results.push_back(r);
  }
  if (gap) e.results[2].ending = Ending::NoSolution;
  return e;
}

std::string path(const std::string& svg, const std::string& id) {
  std::smatch match;
  const std::regex element("<path id=\"" + id + "\" d=\"([^\"]*)\"");
  return std::regex_search(svg, match, element) ? match[1].str() : "(none)";
}

int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(EnvelopeOutput, TableRowsCarryNineDigitsAndTheStatus) {
  const AnalysisState s = testing::laminate({{1, 0.0f}, {1, 90.0f}, {1, 90.0f}, {1, 0.0f}}, TSAI_WU);
  envelope::Envelope e = fourDirections(true);
  e.results[1].firstFactor = 1.0f / 3.0f;
  std::ostringstream csv;
  envelope::writeCsv(csv, e, s, "9.9.9");
  const std::string text = csv.str();
  EXPECT_NE(text.find("# plyfail-envelope 9.9.9\n"), std::string::npos);
  EXPECT_NE(text.find("# criterion: Tsai-Wu\n"), std::string::npos);
  EXPECT_NE(text.find("# laminate: 4 plies [0/90/90/0]"), std::string::npos);
  EXPECT_NE(text.find("# directions stopped early: 1\n"), std::string::npos);
  EXPECT_NE(text.find("\nangle,Nxx_first,Nyy_first,first_plies,first_ply_angles,Nxx_ultimate,Nyy_ultimate,"
                      "Nxx_last,Nyy_last,status\n"),
            std::string::npos);
  EXPECT_NE(text.find("\n0,10,0,2;3,90;90,20,0,15,0,complete\n"), std::string::npos);
  // 9 significant digits give the float back.
  EXPECT_NE(text.find("\n90,0,0.333333343,2;3,90;90,0,120,0,115,complete\n"), std::string::npos);
  EXPECT_NE(text.find("\n180,-210,0,2;3,90;90,-220,0,-215,0,no-solution\n"), std::string::npos);
  EXPECT_NE(text.find("\n270,0,-310,"), std::string::npos);
}

TEST(EnvelopeOutput, StoppedDirectionIsAGapInBothOutlines) {
  const AnalysisState s = testing::laminate({{1, 0.0f}, {1, 90.0f}, {1, 90.0f}, {1, 0.0f}}, TSAI_WU);
  const std::string whole = envelope::renderEnvelopeSvg(fourDirections(false), s, wording::Language::English);
  const std::string gapped = envelope::renderEnvelopeSvg(fourDirections(true), s, wording::Language::English);
  for (const char* id : {"first-ply", "ultimate"}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(count(path(whole, id), "M "), 1);
    EXPECT_EQ(count(path(whole, id), " Z"), 1);
    EXPECT_EQ(count(path(whole, id), " L "), 3);
    // The piece after the gap runs on through direction 0: one piece of three points.
    EXPECT_EQ(count(path(gapped, id), "M "), 1);
    EXPECT_EQ(count(path(gapped, id), " Z"), 0);
    EXPECT_EQ(count(path(gapped, id), " L "), 2);
  }
  EXPECT_NE(gapped.find("1 directions stopped early (gaps)"), std::string::npos);
  // The intercepts of the directions drawn, labelled with their values.
  for (const char* value : {">10<", ">20<", ">-320<"})
    EXPECT_NE(whole.find(value), std::string::npos) << value;
  EXPECT_EQ(gapped.find(">-220<"), std::string::npos);
}

}  // namespace
}  // namespace plyfail
