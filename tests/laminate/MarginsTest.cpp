// The margins report on two load cases computed by hand, and the program's
// text and table of it.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "driver/Margins.h"
#include "laminate/MarginsText.h"
#include "support/LaminateFixture.h"

namespace plyfail::testing {
namespace {

// [0/90]s of plies 1 thick with E11 = 100, E22 = 10, NU12 = 0, so that x
// and y decouple (four springs side by side in each direction);
// X = X' = 1000, Y = Y' = 10, S = 20; every retention factor 0.01; maximum
// stress; F = 2. Intact, A11 = A22 = 2 (100 + 10) = 220.
// Case 1, Nxx = 100: the 90 degree plies carry sigma2 = 10 f 100 / 220 and
// crack first at f = 2.2 (reserve 1.1, margin 0.1); then A11 = 200 + 0.2 and
// the 0 degree plies' fibres, sigma1 = 100 f 100 / 200.2, break at
// f = 20.02 (reserve 10.01, margin 9.01), the ultimate load.
// Case 2, Nyy = 50: the same with the roles swapped and half the load: the
// 0 degree plies crack at f = 4.4 (reserve 2.2, margin 1.2), the 90
// degree plies' fibres break at f = 40.04 (reserve 20.02, margin 19.02).
AnalysisState springCrossPly() {
  constexpr Lamina kSpring{100.0f, 10.0f, 0.0f, 5.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f};
  AnalysisState s = laminate({{1, 0}, {1, 90}, {1, 90}, {1, 0}}, MAXIMUM_STRESS, 0.01f, 0.01f, 0.01f);
  setMaterial(s, 1, kSpring);
  s.totalThickness = 4.0f;
  const float strengths[] = {1000.0f, 1000.0f, 10.0f, 10.0f, 20.0f};
  for (int k = 1; k <= kStrengthCount; ++k) s.strengths(k, 1) = strengths[k - 1];
  return s;
}

std::vector<Vector6> twoCases() {
  Vector6 nxx, nyy;
  nxx(1) = 100.0f;
  nyy(2) = 50.0f;
  return {nxx, nyy};
}

TEST(Margins, TwoCasesOfACrossPlyByHand) {
  const int criterion = MAXIMUM_STRESS;
  std::optional<std::string> unanswerable;
  const Margins m = computeMargins(springCrossPly(), twoCases(), &criterion, 1, 2.0f, true, unanswerable);
  ASSERT_FALSE(unanswerable);
  struct Expected {
    int loadCase;
    bool ultimate;
    int ply;
    FailureMode mode;
    double factor;
  };
  const Expected expected[] = {{1, false, 2, FailureMode::MatrixTension, 2.2},
                               {1, true, 1, FailureMode::FibreTension, 20.02},
                               {2, false, 1, FailureMode::MatrixTension, 4.4},
                               {2, true, 2, FailureMode::FibreTension, 40.04}};
  ASSERT_EQ(m.lines.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    const MarginLine& l = m.lines[i];
    const Expected& e = expected[i];
    SCOPED_TRACE(i);
    ASSERT_TRUE(l.found);
    EXPECT_EQ(l.loadCase, e.loadCase);
    EXPECT_EQ(l.ultimate, e.ultimate);
    EXPECT_EQ(l.ply, e.ply);
    EXPECT_EQ(l.face, 1);  // the faces of a ply are alike in-plane: face 1 keeps the tie
    EXPECT_EQ(static_cast<int>(l.mode), static_cast<int>(e.mode));
    EXPECT_NEAR(l.factor, e.factor, 1e-6 * e.factor);
    EXPECT_NEAR(l.reserve, e.factor / 2.0, 1e-6 * e.factor);
    EXPECT_NEAR(l.margin, e.factor / 2.0 - 1.0, 1e-6 * e.factor);
    EXPECT_FALSE(l.afterResidual);
  }
  // The ultimate margins are asked for: case 1's, the smaller, governs.
  ASSERT_EQ(m.governing.size(), 1u);
  EXPECT_EQ(m.governing[0], 1u);

  std::ostringstream english, table;
  laminate::writeMargins(english, m, springCrossPly(), "test", laminate::Language::English);
  EXPECT_NE(english.str().find("Load case 2: Nyy = 50\n"), std::string::npos) << english.str();
  EXPECT_NE(english.str().find("Smallest margin (Maximum stress, ultimate): case 1, ply 1 (0), face 1, fibre "
                               "tension, margin 9.01\n"),
            std::string::npos)
      << english.str();
  laminate::writeMarginsCsv(table, m);
  EXPECT_NE(
      table.str().find("1,max-stress,first-ply,2,1,matrix-tension,,2.20000005,1.10000002,0.100000024,0\n"),
      std::string::npos)
      << table.str();
  std::ostringstream spanish;
  laminate::writeMargins(spanish, m, springCrossPly(), "test", laminate::Language::Spanish);
  EXPECT_NE(spanish.str().find("Margen menor (Tensión máxima, última): caso 1, lámina 1 (0), cara 1"),
            std::string::npos)
      << spanish.str();
}

TEST(Margins, TheHeadingNamesPucksSlopesAndTheDiscountThatTheFactorsDependOn) {
  AnalysisState s = springCrossPly();
  s.puckSlopes = {0.35f, 0.3f};
  s.discount = DiscountRule::ByMode;
  const int criteria[] = {MAXIMUM_STRESS, PUCK};
  const struct {
    int count;
    bool ultimate;
    const char* heading;
  } cases[] = {
      {2, true,
       "\nCriteria: Maximum stress, Puck (p+ 0.35, p- 0.3); discount by mode: a ply failing in a matrix or "
       "shear mode keeps E11\n"},
      // The first failure does not depend on the discount.
      {2, false, "\nCriteria: Maximum stress, Puck (p+ 0.35, p- 0.3)\n"},
      {1, false, "\nCriterion: Maximum stress\n"},
  };
  for (const auto& c : cases) {
    std::optional<std::string> unanswerable;
    const Margins m = computeMargins(s, twoCases(), criteria, c.count, 1.0f, c.ultimate, unanswerable);
    ASSERT_FALSE(unanswerable);
    std::ostringstream text;
    laminate::writeMargins(text, m, s, "test", laminate::Language::English);
    EXPECT_NE(text.str().find(c.heading), std::string::npos) << text.str();
  }
}

// Cooled by 100 with ALFA22 = 0.02 (ALFA11 = 0), each direction's
// mid-plane strain is 2 x 10 x 0.02 x (-100) / 220 = -0.1818, and every
// ply's transverse stress 10 (2 - 0.1818) = 18.2 exceeds Y = 10: all four
// fail before any load, and no case has a factor.
TEST(Margins, EveryPlyFailingUnderTemperatureAloneLeavesNoFactor) {
  AnalysisState s = springCrossPly();
  s.materials.ALFA22(1) = 0.02f;
  s.deltaT = -100.0f;
  const int criterion = MAXIMUM_STRESS;
  std::optional<std::string> unanswerable;
  const Margins m = computeMargins(s, twoCases(), &criterion, 1, 1.0f, false, unanswerable);
  ASSERT_FALSE(unanswerable);
  ASSERT_EQ(m.lines.size(), 2u);
  for (const MarginLine& l : m.lines) EXPECT_FALSE(l.found);
  ASSERT_EQ(m.governing.size(), 1u);
  EXPECT_EQ(m.governing[0], 0u);
  std::ostringstream text;
  laminate::writeMargins(text, m, s, "test", laminate::Language::English);
  EXPECT_NE(text.str().find("case 1, every ply fails under temperature and moisture alone\n"),
            std::string::npos)
      << text.str();
}

}  // namespace
}  // namespace plyfail::testing
