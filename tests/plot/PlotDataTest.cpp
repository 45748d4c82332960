// What the plot and the summary take from a history: the saw-tooth path, the
// failure marks and their labels, and the key points.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "plot/KeyPoints.h"
#include "plot/PlotData.h"

namespace plyfail::plot {
namespace {

HistoryRecord failure(int line, double load, double strain, int ply, double angle) {
  HistoryRecord record;
  record.line = line;
  record.kind = RecordKind::Failure;
  record.load = load;
  record.deformation[0] = strain;
  record.ply = ply;
  record.angle = angle;
  return record;
}

HistoryRecord loadDrop(int line, double load, double strain) {
  HistoryRecord record;
  record.line = line;
  record.kind = RecordKind::LoadDrop;
  record.load = load;
  record.deformation[0] = strain;
  return record;
}

std::vector<std::string> labels(const PlotData& data) {
  std::vector<std::string> found;
  for (const FailureMark& mark : data.marks) found.push_back(mark.label);
  return found;
}

TEST(PlotData, JoinsFailuresAndDropsIntoASawTooth) {
  History h;
  h.records = {failure(6, 40.0, 0.0005, 4, 90.0),   failure(7, 40.0, 0.0005, 5, 90.0),
               loadDrop(8, 38.0, 0.0005),           failure(9, 90.0, 0.0015, 2, 45.0),
               failure(10, 90.0, 0.0015, 3, -45.0), failure(11, 90.0, 0.0015, 6, -45.0),
               failure(12, 90.0, 0.0015, 7, 45.0),  loadDrop(13, 80.0, 0.0015),
               failure(14, 350.0, 0.008, 1, 0.0),   failure(15, 350.0, 0.008, 8, 0.0)};
  const PlotData data = plotData(h, Deformation::EPSxx, Language::Spanish);

  // Plies failing together make one vertex; a drop is a vertical step.
  ASSERT_EQ(data.path.size(), 1u);
  const std::vector<std::pair<double, double>> expected = {
      {0.0005, 40.0}, {0.0005, 38.0}, {0.0015, 90.0}, {0.0015, 80.0}, {0.008, 350.0}};
  ASSERT_EQ(data.path[0].size(), expected.size());
  for (std::size_t k = 0; k < expected.size(); ++k) {
    EXPECT_EQ(data.path[0][k].deformation, expected[k].first);
    EXPECT_EQ(data.path[0][k].load, expected[k].second);
  }

  ASSERT_EQ(data.marks.size(), 3u);
  EXPECT_EQ(data.marks[1].records.size(), 4u);
  EXPECT_EQ(labels(data), (std::vector<std::string>{"láminas 4, 5 (90°)", "láminas 2, 7 (45°); 3, 6 (-45°)",
                                                    "láminas 1, 8 (0°)"}));
  EXPECT_EQ(
      labels(plotData(h, Deformation::EPSxx, Language::English)),
      (std::vector<std::string>{"plies 4, 5 (90°)", "plies 2, 7 (45°); 3, 6 (-45°)", "plies 1, 8 (0°)"}));
  EXPECT_EQ(data.deformationLow, 0.0);  // zero is always in view
  EXPECT_EQ(data.deformationHigh, 0.008);
  EXPECT_EQ(data.loadHigh, 350.0);
}

TEST(PlotData, KeepsHygrothermalFailuresApartFromFailuresUnderLoad) {
  History h;
  h.records = {failure(6, 0.0, -0.0002, 2, 90.0), failure(7, 0.0, -0.0002, 5, 90.0),
               failure(8, 0.0, -0.0001, 1, 0.0), failure(9, 750.0, 0.0083, 3, 0.0)};
  const PlotData data = plotData(h, Deformation::EPSxx, Language::English);
  ASSERT_EQ(data.marks.size(), 3u);
  EXPECT_TRUE(data.marks[0].hygrothermal);
  EXPECT_TRUE(data.marks[1].hygrothermal);  // a later event at another strain is its own mark
  EXPECT_FALSE(data.marks[2].hygrothermal);
  EXPECT_EQ(labels(data), (std::vector<std::string>{"plies 2, 5 (90°)", "ply 1 (0°)", "ply 3 (0°)"}));
  EXPECT_EQ(data.deformationLow, -0.0002);
}

TEST(PlotData, AnUnknownValueBreaksThePathAndDropsOnlyItsOwnMark) {
  History h;
  HistoryRecord unknownStrain = failure(8, 90.0, 0.0, 3, -45.0);
  unknownStrain.deformation[0].reset();
  HistoryRecord unknownPly = failure(10, 350.0, 0.008, 1, 0.0);
  unknownPly.ply.reset();
  h.records = {failure(6, 40.0, 0.0005, 2, 90.0), loadDrop(7, 38.0, 0.0005), unknownStrain,
               loadDrop(9, 80.0, 0.0015), unknownPly};
  const PlotData data = plotData(h, Deformation::EPSxx, Language::Spanish);

  ASSERT_EQ(data.path.size(), 2u);
  EXPECT_EQ(data.path[0].size(), 2u);
  EXPECT_EQ(data.path[1].size(), 2u);
  EXPECT_EQ(data.path[1][0].deformation, 0.0015);
  // The unknown strain is not guessed: that failure has no mark at all,
  // while a missing ply number only shows as unknown in the label.
  EXPECT_EQ(labels(data), (std::vector<std::string>{"lámina 2 (90°)", "lámina ? (0°)"}));
}

TEST(PlotData, PlotsTheChosenColumn) {
  History h;
  HistoryRecord record = failure(6, 5.0, 0.0, 4, 90.0);
  record.deformation[3] = 15.543;  // Kxx
  h.records = {record};
  const PlotData data = plotData(h, Deformation::Kxx, Language::Spanish);
  ASSERT_EQ(data.marks.size(), 1u);
  EXPECT_EQ(data.marks[0].point.deformation, 15.543);
}

std::vector<int> pliesOf(const std::vector<const HistoryRecord*>& records) {
  std::vector<int> plies;
  for (const HistoryRecord* record : records) plies.push_back(record->ply.value_or(0));
  return plies;
}

TEST(KeyPoints, FirstPlyUltimateAndLastFailureOfASawTooth) {
  History h;
  // Hygrothermal cracking first; the highest load is the second event; the
  // last failure comes at a lower load, as under a bending moment.
  h.records = {failure(6, 0.0, -0.0002, 2, 90.0), failure(7, 0.0, -0.0002, 5, 90.0),
               failure(8, 5.1, 0.0004, 4, 90.0),  loadDrop(9, 4.4, 0.0004),
               failure(10, 17.9, 0.001, 3, 0.0),  failure(11, 17.9, 0.001, 6, 0.0),
               loadDrop(12, 10.0, 0.001),         failure(13, 3.6, 0.02, 1, 90.0)};
  const KeyPoints key = keyPoints(h);
  ASSERT_TRUE(key.firstPly);
  EXPECT_EQ(key.firstPly->first->line, 8);
  EXPECT_EQ(pliesOf(key.firstPly->records), (std::vector<int>{4}));
  ASSERT_NE(key.ultimate, nullptr);
  EXPECT_EQ(key.ultimate->line, 10);
  EXPECT_EQ(pliesOf(key.ultimatePlies), (std::vector<int>{3, 6}));
  ASSERT_TRUE(key.lastFailure);
  EXPECT_EQ(key.lastFailure->first->line, 13);
  EXPECT_EQ(pliesOf(key.hygrothermal), (std::vector<int>{2, 5}));
}

TEST(KeyPoints, LargestLoadInMagnitudeFirstOnATieAndUnknownLoadsLeftOut) {
  History h;
  HistoryRecord unknownLoad = failure(9, 0.0, 0.003, 7, 0.0);
  unknownLoad.load.reset();
  // Two events at one load but at different strains are two events.
  h.records = {failure(6, -40.0, -0.001, 1, 90.0), failure(7, -90.0, -0.002, 2, 0.0),
               failure(8, -90.0, -0.0025, 3, 0.0), unknownLoad};
  const KeyPoints key = keyPoints(h);
  ASSERT_NE(key.ultimate, nullptr);
  EXPECT_EQ(key.ultimate->line, 7);
  EXPECT_EQ(pliesOf(key.ultimatePlies), (std::vector<int>{2}));
  ASSERT_TRUE(key.lastFailure);
  EXPECT_EQ(key.lastFailure->first->line, 8);
  EXPECT_TRUE(key.hygrothermal.empty());

  // A history of hygrothermal failures alone has no first-ply failure and
  // no ultimate load.
  History thermal;
  thermal.records = {failure(6, 0.0, -0.0002, 2, 90.0)};
  EXPECT_FALSE(keyPoints(thermal).firstPly);
  EXPECT_EQ(keyPoints(thermal).ultimate, nullptr);
  EXPECT_EQ(pliesOf(keyPoints(thermal).hygrothermal), (std::vector<int>{2}));
}

TEST(KeyPoints, LoadDropAboveEveryFailureIsNotTheUltimateLoad) {
  // A load-drop record holds all six resultants of the weakened laminate at
  // the failure's deformation, less the residual ones of before the
  // discount: it can read more than any failure.
  History h;
  h.records = {failure(6, 987.609, 0.008351, 1, 0.0), failure(7, 987.609, 0.008351, 6, 0.0),
               loadDrop(8, 993.083, 0.008351), failure(9, 914.848, 0.007807, 2, 15.0)};
  const KeyPoints key = keyPoints(h);
  ASSERT_NE(key.ultimate, nullptr);
  EXPECT_EQ(key.ultimate->line, 6);
  EXPECT_EQ(pliesOf(key.ultimatePlies), (std::vector<int>{1, 6}));
}

}  // namespace
}  // namespace plyfail::plot
