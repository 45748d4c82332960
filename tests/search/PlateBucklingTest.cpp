// The search with a plate against brute force: every stack of the space
// analysed through the front door for strength and given its buckling
// factor from its own D, the answer read off the sorted list. The search
// must find the same fewest-ply count, the same best reserve and the same
// listed stacks in the same order, each with the margin that governs it;
// the bound on partial halves must rule stacks out unanalysed without
// changing any of that.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bounds/BucklingBound.h"
#include "buckling/LaminateBending.h"
#include "buckling/SplineBuckling.h"
#include "evaluation/Buckling.h"
#include "evaluation/Claims.h"
#include "search/Design.h"
#include "search/PartCheck.h"
#include "search/Parts.h"
#include "support/DesignBruteForce.h"
#include "support/LaminateFixture.h"
#include "support/LoadCases.h"
#include "support/SearchControls.h"

namespace plyfail::design {
// Named: the test program compiles its files together, and the other
// brute-force test has helpers of the same names.
namespace plate_search {

using namespace testing;

const SearchControl kControl = plyfail::testing::answerControl();

struct PlateCase {
  const char* name = "";
  std::vector<float> angles{};
  std::vector<Vector6> loads{};
  buckling::PlateSize plate{};
  double safetyFactor = 1.0;
  Problem::MinStiffness stiffness{};
  int maxPlies = 12;
  Status status = Status::Optimum;
  int plies = 0;
  bool bucklingDecides = true;  // buckling, not strength, governs the best stack's reserve
  bool boundRulesOut = true;    // the bounds rule some stacks of the answer's count out
};

Problem problemOf(const PlateCase& c) {
  Problem p;
  p.environment = plyfail::testing::laminate({{1, 0.0f}}, TSAI_WU);
  p.loadCases = c.loads;
  p.safetyFactor = c.safetyFactor;
  p.angles = c.angles;
  p.maxPlies = c.maxPlies;
  p.plate = c.plate;
  p.minStiffness = c.stiffness;
  return p;
}

using brute_force::Evaluated;
using brute_force::ranksBefore;
using brute_force::stackState;
using brute_force::wholeStack;

// The sine series that bounds the brute force's own work: 10 x 10 terms, an
// upper bound of the converged factor as every Ritz factor is, widened by
// the search's rounding allowance: the margins it gives are upper bounds.
constexpr int kSeries = 10;

brute_force::BucklingFactor seriesCeiling(const Problem& p) {
  const buckling::PlateSize plate = *p.plate;
  const double widened = 1.0 + p.roundingAllowance;
  return [plate, widened](const buckling::BendingStiffness& d, const Vector6& n) {
    const buckling::BucklingResult b =
        buckling::sineSeriesFactor(d, plate, {n(1), n(2), n(3)}, kSeries, kSeries);
    return b.buckles ? b.factor * widened : std::numeric_limits<double>::infinity();
  };
}

// The best stacks of `plies` plies, ranked (at least kControl.top of them, all
// with their converged factors): every stack is given its margins' upper
// bounds, then, from the highest bound down, its converged margins, until
// the kControl.top-th best converged reserve is above every bound left (a stack
// carries exactly when its reserve reaches 1, so the reserve ranks alone).
std::vector<Evaluated> bestStacks(const Problem& p, int plies) {
  std::vector<Evaluated> bounds;
  const brute_force::BucklingFactor ceiling = seriesCeiling(p);
  brute_force::forEachHalf(static_cast<int>(p.angles.size()), plies / 2, [&](const std::vector<int>& half) {
    if (brute_force::meetsRules(p, wholeStack(p, half)))
      bounds.push_back(brute_force::evaluate(p, half, ceiling));
  });
  std::sort(bounds.begin(), bounds.end(), ranksBefore);
  const brute_force::BucklingFactor converged = brute_force::convergedBuckling(p);
  std::vector<Evaluated> best;
  for (const Evaluated& bound : bounds) {
    if (best.size() >= static_cast<std::size_t>(kControl.top) &&
        best[static_cast<std::size_t>(kControl.top) - 1].reserve > bound.reserve)
      break;
    best.push_back(brute_force::evaluate(p, bound.half, converged));
    EXPECT_LE(best.back().reserve, bound.reserve);
    std::sort(best.begin(), best.end(), ranksBefore);
  }
  return best;
}

class PlateAgainstBruteForce : public ::testing::TestWithParam<PlateCase> {};

TEST_P(PlateAgainstBruteForce, SameAnswer) {
  const PlateCase& c = GetParam();
  Problem p = problemOf(c);
  ASSERT_EQ(checkProblem(p), std::nullopt);
  EXPECT_FALSE(orderFree(p)) << "buckling depends on the order of the plies";

  int plies = 0;
  std::vector<Evaluated> level;
  for (int n = 2; n <= c.maxPlies; n += 2) {
    level = bestStacks(p, n);
    plies = n;
    if (!level.empty() && level.front().carries) break;
  }
  ASSERT_EQ(plies, c.plies);
  const long long stacks = brute_force::stacksOf(p, plies);
  ASSERT_EQ(level.front().bucklingGoverns, c.bucklingDecides);

  for (const bool bounds : {true, false}) {
    SCOPED_TRACE(bounds ? "bounds" : "exhaustive");
    // Every stack of the largest case is analysed once already by the brute force.
    if (!bounds && c.plies > 12) continue;
    p.bounds = bounds;
    const Result r = design(p, kControl);
    ASSERT_EQ(r.status, c.status);
    EXPECT_EQ(r.plies, plies);
    if (bounds) {
      if (c.boundRulesOut) {
        EXPECT_LT(r.stacks, static_cast<long long>(stacks)) << "the bound rules stacks out";
      }
    } else {
      EXPECT_EQ(r.stacks, static_cast<long long>(stacks));
    }
    ASSERT_LE(r.laminates.size(), level.size());
    ASSERT_FALSE(r.laminates.empty());
    for (std::size_t i = 0; i < r.laminates.size(); ++i) {
      const Laminate& l = r.laminates[i];
      const Evaluated& e = level[i];
      EXPECT_EQ(l.half, e.half) << i;
      EXPECT_EQ(l.reserve, e.reserve) << i;
      EXPECT_EQ(l.carries, e.carries) << i;
      EXPECT_EQ(static_cast<std::size_t>(l.governingCase), e.governing) << i;
      EXPECT_EQ(bucklingGoverns(p, l.cases[static_cast<std::size_t>(l.governingCase)]), e.bucklingGoverns)
          << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Design, PlateAgainstBruteForce,
                         ::testing::Values(
                             // A compression panel: strength alone needs 2 plies; buckling needs 16.
                             PlateCase{.name = "CompressionPanel16",
                                       .angles = {0, 45, -45, 90},
                                       .loads = {load({{Nxx, -100}})},
                                       .plate = {200.0, 150.0},
                                       .maxPlies = 16,
                                       .plies = 16},
                             // Shear governed by strength, compression across by buckling; none
                             // carries both with the safety factor.
                             PlateCase{.name = "ShearStrengthCompressionBuckling",
                                       .angles = {0, 45, -45, 90},
                                       .loads = {load({{Nxy, 200}}), load({{Nyy, -250}})},
                                       .plate = {90.0, 60.0},
                                       .safetyFactor = 1.2,
                                       .maxPlies = 12,
                                       .status = Status::NoneCarries,
                                       .plies = 12},
                             // A compression panel that must also be stiff in tension along x
                             // and in bending: the answer keeps its count, the stacks change.
                             PlateCase{.name = "CompressionPanelMinStiffness",
                                       .angles = {0, 45, -45, 90},
                                       .loads = {load({{Nxx, -60}})},
                                       .plate = {150.0, 120.0},
                                       .stiffness = {.Ex = 60000.0, .D11 = 3000.0},
                                       .maxPlies = 12,
                                       .plies = 12},
                             // Tension with shear, one direction mildly compressed: the
                             // buckling modes are narrow bands, slow to converge, and far
                             // above the strength's factor, which governs. Some thinner
                             // stacks' factors do not converge on the finest level while
                             // their Ritz factors pass: 6 plies are the fewest that carry,
                             // but their ranking stays open.
                             PlateCase{.name = "TensionWithShear",
                                       .angles = {0, 45, -45, 90},
                                       .loads = {load({{Nxx, 100}, {Nyy, 50}, {Nxy, 80}})},
                                       .plate = {300.0, 200.0},
                                       .maxPlies = 8,
                                       .status = Status::Undecided,
                                       .plies = 6,
                                       .bucklingDecides = false,
                                       .boundRulesOut = false},
                             // Compression with shear on an angle-ply list (D16, D26 and Nxy
                             // couple every term), carried at 10 plies.
                             PlateCase{.name = "AnglePlyCompressionWithShear",
                                       .angles = {30, -30, 60, -60},
                                       .loads = {load({{Nxx, -50}, {Nxy, 25}})},
                                       .plate = {120.0, 100.0},
                                       .maxPlies = 12,
                                       .plies = 10}),
                         [](const ::testing::TestParamInfo<PlateCase>& info) {
                           return std::string(info.param.name);
                         });

// The bound on partial halves, by brute force: for every partial half of
// an 8-ply space, the ceiling that its trial modes alone give (asked with
// nothing to beat, so that it answers from them as soon as they are finite)
// and the one from the level's own Ritz factor are at least the converged
// buckling margin of every completion.
TEST(PlateDesign, CeilingsOfPartialHalvesBoundEveryCompletion) {
  for (const PlateCase& c : {PlateCase{.name = "angle-ply, compression with shear",
                            .angles = {30, -30, 60, -60},
                            .loads = {load({{Nxx, -50}, {Nxy, 25}})},
                            .plate = {120.0, 100.0}},
                             PlateCase{.name = "cross and angle plies, two cases, long plate",
                             .angles = {0, 45, -45, 90},
                             .loads = {load({{Nxx, -60}}), load({{Nyy, -20}, {Nxy, -30}})},
                             .plate = {450.0, 100.0}}}) {
    SCOPED_TRACE(c.name);
    const Problem p = problemOf(c);
    const int size = 4, base = 4;
    buckling::BucklingSolver solver(c.plate);
    // The converged margin (buckling alone) of every whole half.
    std::vector<double> margin(256);
    for (int code = 0; code < 256; ++code) {
      std::vector<int> half{code / 64, code / 16 % 4, code / 4 % 4, code % 4};
      const buckling::BendingStiffness d =
          buckling::intactBendingStiffness(stackState(p, wholeStack(p, half)));
      double m = std::numeric_limits<double>::infinity();
      for (const Vector6& n : c.loads)
        m = std::min(m, solver.solve(d, {n(1), n(2), n(3)}).factor / p.safetyFactor);
      margin[static_cast<std::size_t>(code)] = m;
    }
    const std::unique_ptr<PartialBound> bound = bucklingBound(p, size, p.roundingAllowance);
    int fromTrials = 0;
    for (const bool trialsOnly : {false, true}) {
      for (int placed = 1; placed <= size; ++placed) {
        const int completions = 1 << (2 * (size - placed));
        for (int prefix = 0; prefix < (1 << (2 * placed)); ++prefix) {
          Half partial;
          partial.size = placed;
          for (int k = 0; k < placed; ++k)
            partial.angle[static_cast<std::size_t>(k)] =
                static_cast<std::uint8_t>(prefix >> (2 * (placed - 1 - k)) & (base - 1));
          const double ceiling =
              bound->reserveCeiling(partial, trialsOnly ? std::numeric_limits<double>::infinity()
                                                        : -std::numeric_limits<double>::infinity());
          if (trialsOnly && std::isfinite(ceiling)) ++fromTrials;
          for (int rest = 0; rest < completions; ++rest) {
            const int code = prefix * completions + rest;
            ASSERT_GE(ceiling, margin[static_cast<std::size_t>(code)])
                << "prefix " << prefix << " of " << placed;
          }
        }
      }
    }
    EXPECT_GT(fromTrials, 0);
  }
}

// Two searches that the fixed sine series once "proved" wrong: it put
// [-45/-45/-45/45]s (8 plies, T300/5208) at 1.016 under Nxx = -13,
// Nxy = 13 on 300 x 150, and a balanced 8-ply stack at 1.006 under
// Nxy = 26.2 on 200 x 200. On the converged factor no 8-ply stack carries
// either case (every one checked here), 10 plies is the fewest, and each
// listed stack carries on a factor converged ten times tighter.
TEST(PlateDesign, FalseProofsOfTheSineSeriesAnsweredOnTheConvergedFactor) {
  struct FalseProof {
    const char* name;
    Vector6 load;
    buckling::PlateSize plate;
    bool balanced;
  };
  for (const FalseProof& c :
       {FalseProof{"compression with shear", load({{Nxx, -13}, {Nxy, 13}}), {300, 150}, false},
        FalseProof{"shear, balanced", load({{Nxy, 26.2f}}), {200, 200}, true}}) {
    SCOPED_TRACE(c.name);
    PlateCase pc{
        .name = c.name, .angles = {0, 45, -45, 90}, .loads = {c.load}, .plate = c.plate, .maxPlies = 60};
    Problem p = problemOf(pc);
    p.balanced = c.balanced;
    ASSERT_EQ(checkProblem(p), std::nullopt);
    const Result r = design(p, kControl);
    ASSERT_EQ(r.status, Status::Optimum);
    EXPECT_EQ(r.plies, 10);
    EXPECT_EQ(r.claims.failsBelow, 10);
    // The bounds' trial modes come from a chunk's own solves: the same
    // stacks are analysed on any number of threads.
    for (const int threads : {1, 3}) {
      SearchControl c = kControl;
      c.threads = threads;
      const Result again = design(p, c);
      EXPECT_EQ(again.stacks, r.stacks) << threads << " threads";
      EXPECT_EQ(again.analyses, r.analyses) << threads << " threads";
      ASSERT_EQ(again.laminates.size(), r.laminates.size());
      for (std::size_t i = 0; i < r.laminates.size(); ++i)
        EXPECT_EQ(again.laminates[i].half, r.laminates[i].half);
    }
    const buckling::InPlaneLoad membrane{c.load(1), c.load(2), c.load(3)};
    buckling::BucklingSolver solver(c.plate);
    const brute_force::BucklingFactor converged = brute_force::convergedBuckling(p);
    for (const Laminate& l : r.laminates) {
      ASSERT_TRUE(l.carries);
      const Evaluated e = brute_force::evaluate(p, l.half, converged);
      EXPECT_EQ(e.reserve, l.reserve);
      const buckling::BucklingResult tight =
          solver.solve(buckling::intactBendingStiffness(stackState(p, l.stack)), membrane, 5e-5);
      EXPECT_GE(tight.factor - tight.errorEstimate, 1.0);
    }
    // Every 8-ply stack of the space fails the case on its converged factor
    // or its strength.
    int eightPly = 0;
    brute_force::forEachHalf(4, 4, [&](const std::vector<int>& half) {
      if (!brute_force::meetsRules(p, wholeStack(p, half))) return;
      ++eightPly;
      EXPECT_FALSE(brute_force::evaluate(p, half, converged).carries);
    });
    EXPECT_EQ(eightPly, c.balanced ? 70 : 256);
  }
  // The stack the series listed: its converged factor is 0.963, the series' 1.016.
  const buckling::PlateSize plate{300, 150};
  PlateCase pc{
      .name = "", .angles = {0, 45, -45, 90}, .loads = {load({{Nxx, -13}, {Nxy, 13}})}, .plate = plate};
  const Problem p = problemOf(pc);
  const buckling::BendingStiffness d =
      buckling::intactBendingStiffness(stackState(p, {-45, -45, -45, 45, 45, -45, -45, -45}));
  // The series the search used then: 16 x 8 terms.
  EXPECT_NEAR(buckling::sineSeriesFactor(d, plate, {-13, 0, 13}, 16, 8).factor, 1.016, 0.0005);
  EXPECT_NEAR(buckling::bucklingFactor(d, plate, {-13, 0, 13}).factor, 0.963, 0.0005);
}

// A plate far longer than wide is refused, the ratio named, rather than
// answered on a factor that the solver cannot vouch for (the sine series
// once "proved" [90]s for Nxx = -30 on 150000 x 150: its factor is 0.0023).
TEST(PlateDesign, PlatesBeyondTheSolversRatioAreRefused) {
  for (const buckling::PlateSize plate : {buckling::PlateSize{150000, 150}, buckling::PlateSize{15, 1500}}) {
    PlateCase pc{.name = "", .angles = {0, 45, -45, 90}, .loads = {load({{Nxx, -30}})}, .plate = plate};
    const std::optional<std::string> refusal = checkProblem(problemOf(pc));
    ASSERT_TRUE(refusal.has_value());
    EXPECT_NE(refusal->find("--plate: a/b = "), std::string::npos) << *refusal;
    EXPECT_NE(refusal->find("1/10 to 10"), std::string::npos) << *refusal;
  }
  PlateCase pc{.name = "", .angles = {0, 45, -45, 90}, .loads = {load({{Nxx, -30}})}, .plate = {1500, 150}};
  EXPECT_EQ(checkProblem(problemOf(pc)), std::nullopt);
}

// A stack kept out only by a buckling factor that did not converge may
// carry: no claim may say that it fails. With a tolerance that no factor
// reaches, a light compression with shear that thin +-45 plates carry (by
// far, on their converged factors) is found carried by no count, and
// nothing from the first undecided count up is claimed proven, in a whole
// search and in merged parts alike.
TEST(PlateDesign, UnconvergedFactorsLeaveTheirCountsUndecided) {
  PlateCase pc{.name = "",
               .angles = {45, -45},
               .loads = {load({{Nxx, -0.3f}, {Nxy, 0.3f}})},
               .plate = {300, 150},
               .maxPlies = 4};
  Problem p = problemOf(pc);
  const Result converged = design(p, kControl);
  ASSERT_EQ(converged.status, Status::Optimum);
  ASSERT_FALSE(converged.laminates.empty());
  EXPECT_TRUE(converged.laminates.front().carries);
  p.bucklingTolerance = 1e-15;
  const Result whole = design(p, kControl);
  std::ostringstream text;
  writePart(text, designPart(p, kControl, 1, 1));
  std::istringstream in(text.str());
  const Result merged = mergeParts(p, kControl, {readCheckedPart(in, p, kControl)});
  for (const Result* r : {&whole, &merged}) {
    EXPECT_EQ(r->status, Status::Undecided);
    EXPECT_GE(r->claims.undecidedAt, 2);
    EXPECT_LE(r->claims.undecidedAt, 4);
    EXPECT_FALSE(r->claims.fewestProven && r->claims.undecidedAt < r->claims.plies);
    EXPECT_FALSE(r->claims.complete);
    EXPECT_EQ(r->claims.noneCarriesUpTo, 0);
    EXPECT_LE(r->claims.failsBelow, r->claims.undecidedAt);
    for (const Laminate& l : r->laminates) EXPECT_FALSE(l.carries);
    const auto sentences = claimSentences(r->claims, wording::Language::English);
    EXPECT_TRUE(std::any_of(sentences.begin(), sentences.end(), [](const std::string& s) {
      return s.find("did not converge") != std::string::npos;
    }));
    EXPECT_FALSE(std::any_of(sentences.begin(), sentences.end(), [](const std::string& s) {
      return s.find("Proven: no stack") != std::string::npos || s.find("is the fewest") != std::string::npos;
    }));
  }
  EXPECT_EQ(merged.claims.undecidedAt, whole.claims.undecidedAt);
  EXPECT_EQ(merged.claims.failsBelow, whole.claims.failsBelow);
}

}  // namespace plate_search
}  // namespace plyfail::design
