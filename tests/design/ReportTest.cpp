// The report prints the ranking as the rule states it: reserve factor, then
// the order of the angles. Two stacks whose factors differ only past the
// sixth digit must not print alike, or the list would seem to break the
// rule; equal factors print alike.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "design/Report.h"
#include "design/Table.h"
#include "search/Design.h"
#include "support/LaminateFixture.h"

namespace plyfail::design::reporttest {
namespace {

Laminate stack(std::vector<float> angles, double reserve) {
  Laminate l;
  l.stack = angles;
  for (auto a = angles.rbegin(); a != angles.rend(); ++a) l.stack.push_back(*a);
  l.reserve = reserve;
  l.carries = true;
  l.cases.push_back({});
  return l;
}

std::vector<std::string> reserveLines(const Result& r, const Problem& p) {
  std::ostringstream out;
  writeReport(out, p, {}, r, Language::English);
  std::vector<std::string> lines;
  std::istringstream in(out.str());
  for (std::string line; std::getline(in, line);) {
    const auto at = line.find("reserve factor ");
    if (at != std::string::npos) lines.push_back(line.substr(at + 15, line.find(',', at) - at - 15));
  }
  return lines;
}

TEST(Report, PrintedReserveFactorsShowTheOrder) {
  Problem p;
  p.environment.criterion = TSAI_WU;
  p.angles = {0, 90};
  p.loadCases.push_back({});
  Result r;
  r.plies = 4;
  r.claims.plies = 4;
  r.claims.complete = true;
  // 1.33592 to six digits, all three; the first two differ in the eighth.
  r.laminates = {stack({90, 0}, 1.33592107), stack({0, 90}, 1.33592101), stack({0, 0}, 1.33592101),
                 stack({90, 90}, 1.2)};
  const std::vector<std::string> printed = reserveLines(r, p);
  ASSERT_EQ(printed.size(), 4u);
  EXPECT_EQ(printed[0], "1.3359211");
  EXPECT_EQ(printed[1], "1.335921");
  EXPECT_EQ(printed[2], "1.335921");  // equal factors print alike: the angles decide
  EXPECT_EQ(printed[3], "1.2");
}

// Under each case of the best laminate, the governing ply, face and mode
// and the case's reserve factor and margin: the governing case's reserve is
// the laminate's.
TEST(Report, BestLaminateNamesWhatGovernsEachCase) {
  Problem p;
  p.environment = plyfail::testing::laminate({{1, 0.0f}}, PUCK);
  p.angles = {0, 45, -45, 90};
  Vector6 tension, shear;
  tension(1) = 300.0f;
  shear(3) = 100.0f;
  p.loadCases = {tension, shear};
  p.safetyFactor = 1.5;
  p.maxPlies = 12;
  const Result r = design(p, {});
  ASSERT_FALSE(r.laminates.empty());
  const Laminate& best = r.laminates.front();
  std::ostringstream out;
  writeReport(out, p, {}, r, Language::English);
  const std::string text = out.str();
  std::vector<std::string> governs;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("     governs: ply ", 0) == 0) governs.push_back(line);
  }
  ASSERT_EQ(governs.size(), 2u) << text;  // the best laminate's two cases, no other laminate's
  const std::string& line = governs[static_cast<std::size_t>(best.governingCase)];
  const auto at = line.find("reserve factor ");
  ASSERT_NE(at, std::string::npos);
  EXPECT_NEAR(std::stod(line.substr(at + 15)), best.reserve, 1e-5 * best.reserve) << line;
  const auto margin = line.find("margin ");
  EXPECT_NEAR(std::stod(line.substr(margin + 7)), best.reserve - 1.0, 1e-5 * best.reserve) << line;
  EXPECT_NE(line.find("matrix, mode"), std::string::npos) << line;

  // Below the answer, the strongest stack of the count below fails its
  // governing case: its reserve factor there is under 1.
  ASSERT_EQ(r.status, Status::Optimum);
  ASSERT_GE(r.plies, 4);
  const std::string below = "The strongest stack of " + std::to_string(r.plies - 2) + " plies, [";
  const auto rejected = text.find(below);
  ASSERT_NE(rejected, std::string::npos) << text;
  const std::string rejectedLine = text.substr(rejected, text.find('\n', rejected) - rejected);
  const auto reserve = rejectedLine.find("reserve factor ");
  ASSERT_NE(reserve, std::string::npos) << rejectedLine;
  EXPECT_LT(std::stod(rejectedLine.substr(reserve + 15)), 1.0) << rejectedLine;
}

TEST(Report, TheReportAndTableNameTheByModeDiscountAndPucksSlopes) {
  // The ultimate loads the report prints depend on the discount: two
  // searches that differ only by it must not print the same heading.
  Problem p;
  p.environment = plyfail::testing::laminate({{1, 0.0f}}, PUCK);
  p.environment.puckSlopes = {0.35f, 0.3f};
  p.environment.discount = DiscountRule::ByMode;
  p.angles = {0, 90};
  Vector6 tension;
  tension(1) = 300.0f;
  p.loadCases = {tension};
  p.maxPlies = 8;
  const Result r = design(p, {});
  std::ostringstream text, table;
  writeReport(text, p, {}, r, Language::English);
  writeCsv(table, p, r, "test");
  EXPECT_NE(text.str().find("criterion Puck (p+ 0.35, p- 0.3);"), std::string::npos) << text.str();
  EXPECT_NE(
      text.str().find("at least 1; discount by mode: a ply failing in a matrix or shear mode keeps E11\n"),
      std::string::npos)
      << text.str();
  EXPECT_NE(table.str().find("# criterion: puck\n# Puck's slopes p+ 0.35, p- 0.3\n# discount by mode: a ply "
                             "failing in a matrix or shear mode keeps E11\n"),
            std::string::npos)
      << table.str();

  p.environment.discount = DiscountRule::AllModuli;
  std::ostringstream all;
  writeReport(all, p, {}, design(p, {}), Language::English);
  EXPECT_EQ(all.str().find("discount"), std::string::npos) << all.str();
}

}  // namespace
}  // namespace plyfail::design::reporttest
