// What a search counts does not depend on the threads: with several load
// cases, which case a stack tries first follows the stacks a worker scored
// before it, so a chunk's analyses depend on the chunks its thread took
// earlier. The counts (analyses, and with them every part file's bytes)
// must be those of one thread whoever took which chunk; each problem is
// searched many times on several threads, so that the threads take the
// chunks in many orders.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "search/Design.h"
#include "support/DesignProblems.h"
#include "support/LoadCases.h"
#include "support/SearchControls.h"

namespace plyfail::design {
namespace {

using namespace testing;

Problem casesProblem(int criterion, std::vector<Vector6> loads) {
  return quasiIsotropicProblem(criterion, std::move(loads), 14);
}

std::vector<std::pair<const char*, Problem>> multiCaseProblems() {
  std::vector<std::pair<const char*, Problem>> problems;
  {
    // Bending, the bounds at work, three cases that fail different stacks.
    Problem p = casesProblem(TSAI_WU, {load({{Mxx, 80}}), load({{Myy, 60}, {Nxy, 30}}), load({{Nxx, -200}})});
    p.balanced = true;
    problems.push_back({"bounds, three cases", p});
    p.exactPlies = 10;
    problems.push_back({"bounds, three cases, ranked", p});
  }
  {
    // No bound: every stack analysed until it is settled.
    Problem p = casesProblem(MAXIMUM_STRAIN, {load({{Mxx, 60}}), load({{Myy, 30}, {Nxy, 40}})});
    p.maxRun = 3;
    problems.push_back({"two cases, no bound", p});
  }
  {
    // In-plane: one stack per combination of counts.
    Problem p = casesProblem(TSAI_HILL, {load({{Nxx, 400}}), load({{Nyy, 300}, {Nxy, -100}})});
    p.maxPlies = 24;
    p.requirement = Requirement::Ultimate;
    problems.push_back({"in-plane, ultimate", p});
  }
  {
    // A plate under two compressions: a buckling solve per case analysed.
    Problem p = casesProblem(TSAI_WU, {load({{Nxx, -40}, {Nxy, 10}}), load({{Nyy, -30}})});
    p.plate = buckling::PlateSize{150.0, 120.0};
    p.maxPlies = 10;
    problems.push_back({"plate, two cases", p});
  }
  return problems;
}

std::string partText(const Problem& p, const SearchControl& control, int part, int parts) {
  std::ostringstream out;
  writePart(out, designPart(p, control, part, parts));
  return out.str();
}

TEST(ThreadCounts, AnalysesAndPartsAreThoseOfOneThread) {
  SearchControl one = plyfail::testing::answerControl();
  one.threads = 1;
  for (const auto& [name, p] : multiCaseProblems()) {
    SCOPED_TRACE(name);
    const Result alone = design(p, one);
    const std::string part = partText(p, one, 2, 3);
    for (const int threads : {2, 3, 5, 8}) {
      SCOPED_TRACE(threads);
      SearchControl shared = one;
      shared.threads = threads;
      for (int run = 0; run < 4; ++run) {
        const Result r = design(p, shared);
        EXPECT_EQ(r.analyses, alone.analyses);
        EXPECT_EQ(r.stacks, alone.stacks);
        EXPECT_EQ(r.claims.settled, alone.claims.settled);
        EXPECT_EQ(partText(p, shared, 2, 3), part);
      }
    }
  }
}

}  // namespace
}  // namespace plyfail::design
