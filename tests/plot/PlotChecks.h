#pragma once
// Checks that a plot drawn by plyfail-plot shows the history it was drawn
// from.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "plot/History.h"
#include "plot/ProgramRun.h"
#include "plot/SvgQueries.h"

namespace plyfail::plot::testing {

// xmllint reports a parse error through its exit status, and --noout keeps it from echoing the
// document. It runs in the file's own directory, so a relative path would be resolved from there;
// pass a full one.
inline bool xmlIsWellFormed(const std::filesystem::path& file) {
  return runProgram("xmllint", {"--noout", file.string()}, file.parent_path()).status == 0;
}

// The structure that any history's plot must have, checked against the
// history itself.
inline void expectPlotMatchesHistory(const std::filesystem::path& svgFile, const History& history,
                                     Deformation column) {
  if (!haveTool("xmllint"))
    GTEST_SKIP() << "xmllint (Debian package libxml2-utils) is needed to check the SVG";
  EXPECT_TRUE(xmlIsWellFormed(svgFile));
  const std::string svg = readFile(svgFile);

  int failures = 0;
  int hygrothermal = 0;
  std::vector<std::pair<double, double>> points;  // the history in order, repeats left out
  for (const HistoryRecord& record : history.records) {
    if (!record.load || !record.value(column)) {
      ADD_FAILURE() << "line " << record.line
                    << " has no value to plot; these checks need a complete history";
      return;
    }
    if (record.kind == RecordKind::Failure) (record.isHygrothermalFailure() ? hygrothermal : failures)++;
    const std::pair<double, double> point{*record.value(column), *record.load};
    if (points.empty() || points.back() != point) points.push_back(point);
  }
  EXPECT_EQ(countOccurrences(svg, "class=\"failure-marker\""), failures);
  EXPECT_EQ(countOccurrences(svg, "class=\"hygrothermal-marker\""), hygrothermal);

  const std::vector<Tick> xTicks = ticks(svg, "x");
  const std::vector<Tick> yTicks = ticks(svg, "y");
  ASSERT_GE(xTicks.size(), 2u);
  ASSERT_GE(yTicks.size(), 2u);
  for (const auto& [x, load] : points) {
    EXPECT_LE(xTicks.front().value, x);
    EXPECT_GE(xTicks.back().value, x);
    EXPECT_LE(yTicks.front().value, load);
    EXPECT_GE(yTicks.back().value, load);
  }

  const AxisFromTicks xAxis{xTicks.front(), xTicks.back()};
  const AxisFromTicks yAxis{yTicks.front(), yTicks.back()};
  const std::vector<PixelPoint> vertices = pathVertices(svg);
  ASSERT_EQ(vertices.size(), points.size());
  for (std::size_t k = 0; k < points.size(); ++k) {
    // Coordinates are written with two decimals.
    EXPECT_NEAR(vertices[k].x, xAxis.pixel(points[k].first), 0.01) << "vertex " << k;
    EXPECT_NEAR(vertices[k].y, yAxis.pixel(points[k].second), 0.01) << "vertex " << k;
  }

  // The load rises from zero: from the origin, dashed, when the history
  // begins under load; from its own first records at load 0 otherwise.
  std::smatch rise;
  const bool rises = std::regex_search(
      svg, rise, std::regex("<path id=\"rise\" d=\"M (-?[0-9.]+) (-?[0-9.]+) L (-?[0-9.]+) (-?[0-9.]+)\""));
  EXPECT_EQ(rises, points.front().second != 0.0);
  if (rises) {
    EXPECT_NEAR(std::stod(rise[1]), xAxis.pixel(0.0), 0.01);
    EXPECT_NEAR(std::stod(rise[2]), yAxis.pixel(0.0), 0.01);
    EXPECT_NEAR(std::stod(rise[3]), vertices.front().x, 0.01);
    EXPECT_NEAR(std::stod(rise[4]), vertices.front().y, 0.01);
  }

  // The title names the criterion, in Spanish unless told otherwise.
  const std::vector<std::string> titles = textsOfClass(svg, "title");
  ASSERT_EQ(titles.size(), 1u);
  EXPECT_EQ(titles[0].rfind("Historia del fallo, criterio de ", 0), 0u) << titles[0];
  const std::vector<std::string> xTitle = textsOfClass(svg, "x-title");
  ASSERT_EQ(xTitle.size(), 1u);
  EXPECT_EQ(xTitle[0].rfind(std::string(deformationName(column)) + " (", 0), 0u) << xTitle[0];
  const std::vector<std::string> yTitle = textsOfClass(svg, "y-title");
  ASSERT_EQ(yTitle.size(), 1u);
  EXPECT_EQ(yTitle[0].rfind(std::string(componentName(history.component)) + " (", 0), 0u) << yTitle[0];
}

}  // namespace plyfail::plot::testing
