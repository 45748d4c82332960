// A thick unidirectional [0]20s laminate, where the load leaves the
// transverse and shear stresses zero (or of rounding size) in every ply and,
// under bending, every stress near the mid-plane: each criterion must find
// the closed-form fibre failure, and in any consistent units.

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "driver/Analysis.h"
#include "driver/FailureHistory.h"
#include "support/LaminateFixture.h"

namespace plyfail {
namespace {

using testing::HistoryRecord;
using testing::kCarbon;
using testing::kCarbonStrengths;
using testing::parseRecords;

constexpr int kHalfPlies = 20;
constexpr int kPlies = 2 * kHalfPlies;

struct Units {
  const char* name;
  float stress;  // one MPa in these units
  float length;  // one mm in these units
};
constexpr Units kMegapascalMillimetre{"MPa and mm", 1.0f, 1.0f};
constexpr Units kPascalMetre{"Pa and m", 1.0e6f, 1.0e-3f};

// [0]20s of T300/5208, plies 0.25 mm thick (H = 10 mm), failed plies keeping
// 1 % of their stiffness, no temperature or moisture change.
AnalysisState thickUnidirectional(const Units& units, int resultant, int criterion) {
  AnalysisState s;
  Material& m = s.materials;
  s.materialCount = 1;
  m.E11(1) = kCarbon.E11 * units.stress;
  m.E22(1) = kCarbon.E22 * units.stress;
  m.NU12(1) = kCarbon.NU12;
  m.G12(1) = kCarbon.G12 * units.stress;
  m.thickness(1) = 0.25f * units.length;
  for (int k = 1; k <= kStrengthCount; ++k) s.strengths(k, 1) = kCarbonStrengths[k - 1] * units.stress;
  s.reduction(1) = s.reduction(2) = s.reduction(3) = 0.01f;
  for (int i = 1; i <= kPlies; ++i) {
    s.plies.material(i) = 1;
    s.totalThickness += m.thickness(1);
  }
  s.plyCount = kPlies;
  s.load(resultant) = 1.0f;
  s.criterion = criterion;
  return s;
}

struct Outcome {
  Ending ending;
  std::vector<HistoryRecord> records;
};

Outcome analyse(AnalysisState& s) {
  std::ostringstream history;
  RecordWriter writer(history, LineEnding::CRLF);
  RecordHistory sink(writer);
  const Ending ending = runAnalysis(s, sink, nullptr);
  return {ending, parseRecords(history.str())};
}

// The plies of the first event and of the last (events are separated by
// load-drop records).
std::vector<int> firstEventPlies(const std::vector<HistoryRecord>& records) {
  std::vector<int> plies;
  for (const HistoryRecord& r : records) {
    if (r.ply == 0) break;
    plies.push_back(r.ply);
  }
  return plies;
}
std::vector<int> lastEventPlies(const std::vector<HistoryRecord>& records) {
  std::vector<int> plies;
  for (const HistoryRecord& r : records) {
    if (r.ply == 0)
      plies.clear();
    else
      plies.push_back(r.ply);
  }
  return plies;
}

TEST(ZeroStress, ThickUnidirectionalFailsAtTheFibreStrengthUnderEveryCriterionAndInAnyUnits) {
  const double xt = kCarbonStrengths[0];  // = XC, so bending breaks both outer faces at once
  const double thickness = 10.0;          // mm
  std::vector<int> allPlies;
  for (int i = 1; i <= kPlies; ++i) allPlies.push_back(i);
  struct Case {
    const char* load;
    int resultant;
    double expected;   // in N/mm or N mm/mm
    double toSiUnits;  // to N/m or N m/m
    std::vector<int> firstPlies, lastPlies;
  };
  const Case cases[] = {
      // sigma1 = Nxx / H in every ply.
      {"Nxx", 1, xt * thickness, 1.0e3, allPlies, allPlies},
      // sigma1 = 6 Mxx / H^2 on the outer faces; the plies then fail in
      // pairs from the outside in, the two next to the mid-plane last.
      {"Mxx", 4, xt * thickness * thickness / 6.0, 1.0, {1, kPlies}, {kHalfPlies, kHalfPlies + 1}},
  };
  for (const Units& units : {kMegapascalMillimetre, kPascalMetre}) {
    for (const Case& c : cases) {
      for (int criterion : {MAXIMUM_STRESS, TSAI_HILL, TSAI_WU}) {
        SCOPED_TRACE(::testing::Message() << c.load << " in " << units.name << ", criterion " << criterion);
        AnalysisState s = thickUnidirectional(units, c.resultant, criterion);
        const Outcome r = analyse(s);
        EXPECT_EQ(r.ending, Ending::Normal);
        ASSERT_FALSE(r.records.empty());
        const double expected = units.stress == 1.0f ? c.expected : c.expected * c.toSiUnits;
        EXPECT_NEAR(r.records.front().load, expected, 2.0e-6 * expected);
        EXPECT_EQ(firstEventPlies(r.records), c.firstPlies);
        EXPECT_EQ(lastEventPlies(r.records), c.lastPlies);
        int reported = 0;
        for (const HistoryRecord& record : r.records) reported += record.ply != 0;
        EXPECT_EQ(reported, kPlies);
      }
    }
  }
}

}  // namespace
}  // namespace plyfail
