// The report prints the ranking as the rule states it: reserve factor, then
// the order of the angles. Two stacks whose factors differ only past the
// sixth digit must not print alike, or the list would seem to break the
// rule; equal factors print alike.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "design/Report.h"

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
  writeReport(out, p, r, Language::English);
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

}  // namespace
}  // namespace plyfail::design::reporttest
