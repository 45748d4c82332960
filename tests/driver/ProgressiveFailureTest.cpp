#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <sstream>

#include "criteria/Criteria.h"
#include "driver/Analysis.h"
#include "driver/FailureHistory.h"
#include "support/LaminateFixture.h"

namespace plyfail {
namespace {

using testing::HistoryRecord;
using testing::laminate;
using testing::parseRecords;

struct LoopResult {
  Ending ending;
  std::vector<HistoryRecord> records;
  std::string console;
};

LoopResult run(AnalysisState& s) {
  std::ostringstream history, console;
  RecordWriter historyWriter(history, LineEnding::CRLF);
  RecordWriter consoleWriter(console, LineEnding::LF);
  RecordHistory records(historyWriter);
  const Ending ending = runAnalysis(s, records, &consoleWriter);
  return {ending, parseRecords(history.str()), console.str()};
}

// Every ply is reported exactly once, and the records of one event follow
// one another in ascending ply order.
void expectEveryPlyOnce(const LoopResult& r, int plyCount) {
  std::multiset<int> plies;
  for (const HistoryRecord& record : r.records) {
    if (record.ply != 0) plies.insert(record.ply);
  }
  ASSERT_EQ(static_cast<int>(plies.size()), plyCount);
  for (int i = 1; i <= plyCount; ++i) EXPECT_EQ(plies.count(i), 1u) << "ply " << i;
}

AnalysisState crossPly(int criterion) { return laminate({{1, 0}, {1, 90}, {1, 90}, {1, 0}}, criterion); }

// Hand solution of the [0/90]s cross-ply under Nxx = 1 N/mm: eps_x = 2.0835e-5,
// eps_y = -6.2822e-7; the 90 degree plies carry sigma2 = 0.213745 MPa and
// sigma1 = -0.0538584 MPa, the 0 degree plies sigma1 = 3.78626 MPa and
// sigma2 = 0.0538584 MPa. The 90 degree plies' shear stress in material
// axes is tiny but not zero (the float cosine of pi/2 is -4.4e-8), so the
// quadratic criteria see no shear term there.
TEST(ProgressiveFailure, CrossPlyFirstPlyFailureUnderEachCriterion) {
  struct Case {
    int criterion;
    double firstLoad;  // 40 / 0.213745 for maximum stress; the roots of the quadratics
  };
  const Case cases[] = {{MAXIMUM_STRESS, 187.13922}, {TSAI_HILL, 187.11823}, {TSAI_WU, 186.69776}};
  for (const Case& c : cases) {
    AnalysisState s = crossPly(c.criterion);
    const LoopResult r = run(s);
    SCOPED_TRACE(c.criterion);
    EXPECT_EQ(r.ending, Ending::Normal);
    ASSERT_GE(r.records.size(), 2u);
    // Both 90 degree plies fail in the first event, lowest number first.
    EXPECT_EQ(r.records[0].ply, 2);
    EXPECT_EQ(r.records[1].ply, 3);
    EXPECT_EQ(r.records[0].angle, 90.0f);
    for (int k = 0; k < 2; ++k) {
      EXPECT_NEAR(r.records[k].load, c.firstLoad, c.firstLoad * 2e-5);
      // Six decimals in the record: half a unit of the last one, and a little float error.
      EXPECT_NEAR(r.records[k].midplane[0], 2.0835221e-5 * c.firstLoad, 6e-7);
      EXPECT_NEAR(r.records[k].midplane[1], -6.2821514e-7 * c.firstLoad, 6e-7);
    }
    expectEveryPlyOnce(r, 4);
    EXPECT_TRUE(r.console.empty());
  }
}

TEST(ProgressiveFailure, HistoryAlternatesFailuresAndLoadDrops) {
  AnalysisState s = crossPly(MAXIMUM_STRESS);
  const LoopResult r = run(s);
  // 90 degree plies, a load drop at the same strains, then the 0 degree
  // plies together: the run ends after that event, with no load drop.
  ASSERT_EQ(r.records.size(), 5u);
  EXPECT_EQ(r.records[2].ply, 0);
  for (int k = 0; k < 6; ++k) EXPECT_EQ(r.records[2].midplane[k], r.records[1].midplane[k]);
  EXPECT_LT(r.records[2].load, r.records[1].load);
  EXPECT_GT(r.records[2].load, 0.0f);
  EXPECT_EQ(r.records[3].ply, 1);
  EXPECT_EQ(r.records[4].ply, 4);
  EXPECT_EQ(r.records[3].load, r.records[4].load);
  EXPECT_GT(r.records[3].load, r.records[1].load);
}

TEST(ProgressiveFailure, FullRetentionRepeatsTheFailureLoadInTheLoadDrop) {
  AnalysisState s = laminate({{1, 0}, {1, 90}, {1, 90}, {1, 0}}, MAXIMUM_STRESS, 1.0f, 1.0f, 1.0f);
  const LoopResult r = run(s);
  ASSERT_EQ(r.records.size(), 5u);
  EXPECT_EQ(r.records[2].ply, 0);
  EXPECT_NEAR(r.records[2].load, r.records[1].load, r.records[1].load * 1e-5);
  // Nothing was lost, so the 0 degree plies fail where the intact laminate
  // puts them: sigma1 = 3.78626 MPa per N/mm reaching 1500 MPa.
  EXPECT_NEAR(r.records[3].load, 396.16979, 396.16979 * 2e-5);
}

TEST(ProgressiveFailure, CoolingFromCureLowersTheFirstFailureLoad) {
  AnalysisState s = crossPly(MAXIMUM_STRESS);
  s.stressFreeTemperature = 125.0f;
  s.serviceTemperature = 25.0f;
  s.deltaT = -100.0f;
  const LoopResult r = run(s);
  // Cooling leaves sigma2 = 21.2665 MPa in every ply; the 90 degree plies
  // then reach 40 MPa at (40 - 21.2665) / 0.213745 N/mm.
  ASSERT_GE(r.records.size(), 2u);
  EXPECT_EQ(r.records[0].ply, 2);
  EXPECT_NEAR(r.records[0].load, 87.644319, 87.644319 * 1e-4);
  // The free thermal contraction shows in the mid-plane strain at failure.
  EXPECT_NEAR(r.records[0].midplane[0], -1.5239292e-4 + 2.0835221e-5 * 87.644319, 2e-6);
  EXPECT_TRUE(r.console.empty());
  expectEveryPlyOnce(r, 4);
}

TEST(ProgressiveFailure, TemperatureAloneBreaksEveryPlyAndEndsTheRun) {
  AnalysisState s = crossPly(TSAI_WU);
  s.deltaT = -1000.0f;  // sigma2 = 212.66 MPa in every ply before any load
  const LoopResult r = run(s);
  EXPECT_EQ(r.ending, Ending::Hygrothermal);
  ASSERT_EQ(r.records.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(r.records[i].ply, i + 1);
    EXPECT_EQ(r.records[i].load, 0.0f);
    EXPECT_NEAR(r.records[i].midplane[0], -1.5239292e-3, 2e-6);
  }
  EXPECT_EQ(
      r.console,
      "                    ***ATENDION!!***\n"
      "\n"
      "   DE ACUERDO AL CRITERIO DE ROTURA DE TSAI-WU,\n"
      "   Y BASNADOSE EN LAS PROPIEDADES DEL MATERIAL, SECUENCIA DE APILAMIENTO,\n"
      "   VARIACIONES DE TEMPERATURA Y DE HUMEDAD QUE\n"
      "   EL USUARIO HA DEFINIDO, EL(LOS) FALLO(S) DE LAMINA(S) ES(SON) PREDICHO(S) DEBIDO A LAS TENSIONES "
      "DE ORIGEN TERMICO\n"
      "   Y/O DEBIDAS A LA HUMEDAD, SOLAMENTE\n"
      "\n"
      "\n");
}

TEST(ProgressiveFailure, AFailureUnderTemperatureAfterADiscountUsesTheAdditionalText) {
  // An unsymmetric [0/90] pair cooled by 230 degrees: the 90 degree ply fails
  // under a small load; once it is discounted, the residual stresses left in
  // the 0 degree ply break it with no load at all.
  AnalysisState s = laminate({{1, 0}, {1, 90}}, MAXIMUM_STRESS);
  s.deltaT = -230.0f;
  const LoopResult r = run(s);
  EXPECT_EQ(r.ending, Ending::Hygrothermal);
  ASSERT_EQ(r.records.size(), 3u);
  EXPECT_EQ(r.records[0].ply, 2);
  EXPECT_GT(r.records[0].load, 0.0f);
  EXPECT_EQ(r.records[1].ply, 0);  // the load drop after the discount
  for (int k = 0; k < 6; ++k) EXPECT_EQ(r.records[1].midplane[k], r.records[0].midplane[k]);
  EXPECT_EQ(r.records[2].ply, 1);
  EXPECT_EQ(r.records[2].load, 0.0f);
  EXPECT_EQ(r.console,
            "                    ***ATENCION!!***\n"
            "\n"
            "   DE ACUERDO AL CRITERIO DE ROTURA DE TENSION MAXIMA,\n"
            "  DESPUES DE LA ROTURA(S) DE LA(S) LAMINA(S), LAS ROTURAS ADICIONALES DE LA(S) LAMINA(S)\n"
            "  SE DEBEN SOLAMENTE A TENSIONES DE ORIGEN HIGROTERMICO\n"
            "\n"
            "\n");
}

TEST(ProgressiveFailure, TsaiHillStopsWhenBothRootsOfAFaceAreNegative) {
  // Cooled by 141 C, a ply's residual stress lies inside the envelope of the
  // strengths its own signs select (the hygrothermal check passes) but
  // outside the one that the signs of the load's stresses select, and the
  // load drives it further out.
  AnalysisState s = crossPly(TSAI_HILL);
  const float strengths[kStrengthCount] = {1000.0f, 1920.0f, 30.0f, 100.0f, 40.0f};
  for (int k = 1; k <= kStrengthCount; ++k) s.strengths(k, 1) = strengths[k - 1];
  s.deltaT = -141.0f;
  const LoopResult r = run(s);
  EXPECT_EQ(r.ending, Ending::NoSolution);
  EXPECT_TRUE(r.records.empty());
}

TEST(ProgressiveFailure, TsaiHillGoesOnPastRootsBeyondTenToTheTen) {
  // Strengths so large that every root lies beyond 1.0e10: no face offers a
  // candidate, and every ply fails at the sentinel load in one event.
  AnalysisState s = crossPly(TSAI_HILL);
  for (int k = 1; k <= kStrengthCount; ++k) s.strengths(k, 1) = 1.0e12f;
  std::ostringstream history;
  RecordWriter historyWriter(history, LineEnding::CRLF);
  RecordHistory records(historyWriter);
  EXPECT_EQ(runAnalysis(s, records, nullptr), Ending::Normal);
  EXPECT_EQ(s.failureLoad, kNoFailure);
  EXPECT_EQ(s.failureCount, 4);
}

TEST(ProgressiveFailure, ZeroFailureLoadStillReportsAndEnds) {
  // A zero transverse strength makes every candidate 0.0; each step must
  // still report a ply, or the analysis would never end.
  AnalysisState s = crossPly(MAXIMUM_STRESS);
  s.strengths(SIG22_PLUS, 1) = 0.0f;
  const LoopResult r = run(s);
  EXPECT_EQ(r.ending, Ending::Normal);
  expectEveryPlyOnce(r, 4);
  for (const HistoryRecord& record : r.records) {
    if (record.ply != 0) {
      EXPECT_EQ(record.load, 0.0f);
    }
  }
}

TEST(ProgressiveFailure, SingularStiffnessEndsWithoutRecords) {
  AnalysisState s = crossPly(MAXIMUM_STRESS);
  s.materials.E11(1) = 0.0f;
  s.materials.E22(1) = 0.0f;
  s.materials.G12(1) = 0.0f;
  const LoopResult r = run(s);
  EXPECT_EQ(r.ending, Ending::SingularStiffness);
  EXPECT_TRUE(r.records.empty());
}

}  // namespace
}  // namespace plyfail
