// plyfail-design's search against the naive one, in the same run: every
// stack of the space that meets the rules, fewest plies first, each load
// case through the front door with a sink that keeps only the factors, one
// thread, stopping at the first ply count that has a stack carrying every
// case. Two problems:
//   R1  first-ply failure, a moment in the load case, 20 plies or more in the answer;
//   R2  ultimate load, two load cases, 24 plies or more in the answer.
// Each search runs RUNS times (default 3) in turn with the naive one; the
// medians are printed, and the answers are checked to agree.
//
//   design-bench [RUNS] [R1|R2]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "design/StackText.h"
#include "evaluation/Buckling.h"
#include "evaluation/Evaluate.h"
#include "search/Design.h"
#include "stacks/Space.h"

namespace {

using namespace plyfail;
using namespace plyfail::design;
using Clock = std::chrono::steady_clock;

// T300/5208 carbon/epoxy, as the worked examples type it; retention
// factors 0.01; no change of temperature or moisture.
AnalysisState carbon(int criterion) {
  AnalysisState s;
  s.materialCount = 1;
  Material& m = s.materials;
  m.E11(1) = 181000.0f, m.E22(1) = 10300.0f, m.NU12(1) = 0.28f, m.G12(1) = 7170.0f;
  m.ALFA11(1) = 0.02e-6f, m.ALFA22(1) = 22.5e-6f, m.BETA11(1) = 0.0f, m.BETA22(1) = 0.006f;
  m.thickness(1) = 0.125f;
  const float strengths[] = {1500.0f, 1500.0f, 40.0f, 246.0f, 68.0f};
  for (int k = 1; k <= kStrengthCount; ++k) s.strengths(k, 1) = strengths[k - 1];
  s.reduction(1) = s.reduction(2) = s.reduction(3) = 0.01f;
  s.criterion = criterion;
  return s;
}

Vector6 load(std::initializer_list<std::pair<int, float>> components) {
  Vector6 v;
  for (const auto& [c, value] : components) v(c) = value;
  return v;
}

Problem r1() {
  Problem p;
  p.environment = carbon(MAXIMUM_STRESS);
  p.loadCases = {load({{4, 1200.0f}, {2, 200.0f}})};  // Mxx, Nyy
  p.requirement = Requirement::FirstPly;
  p.angles = {0, 45, -45, 90};
  p.balanced = true;
  p.maxRun = 4;
  return p;
}

Problem r2() {
  Problem p;
  p.environment = carbon(TSAI_WU);
  p.loadCases = {load({{1, 700.0f}, {3, 175.0f}}), load({{2, 350.0f}, {1, -120.0f}})};  // Nxx Nxy; Nyy Nxx
  p.requirement = Requirement::Ultimate;
  p.safetyFactor = 1.5;
  p.angles = {0, 60, -60};
  p.balanced = true;
  return p;
}

struct Answer {
  int plies = 0;
  double bestReserve = 0.0;
  long long stacks = 0;  // stacks analysed in all
};

Answer naive(const Problem& p) {
  const Rules rules(p);
  Evaluator evaluator(p, nullptr);
  Answer answer;
  const int base = static_cast<int>(p.angles.size());
  for (int size = 1; size <= p.maxPlies / 2; ++size) {
    Half half;
    half.size = size;
    bool found = false;
    double best = -std::numeric_limits<double>::infinity();
    for (;;) {
      if (rules.allows(half)) {
        ++answer.stacks;
        evaluator.setStack(half);
        bool carries = true;
        double reserve = std::numeric_limits<double>::infinity();
        for (int k = 0; k < static_cast<int>(p.loadCases.size()); ++k) {
          const float factor = requiredFactor(evaluator.analyse(k, false), p.requirement);
          carries = carries && factor >= p.safetyFactor;
          reserve = std::min(reserve, factor / p.safetyFactor);
        }
        if (carries) {
          found = true;
          best = std::max(best, reserve);
        }
      }
      int k = size - 1;
      while (k >= 0 && ++half.angle[static_cast<std::size_t>(k)] == base)
        half.angle[static_cast<std::size_t>(k--)] = 0;
      if (k < 0) break;
    }
    if (found) {
      answer.plies = 2 * size;
      answer.bestReserve = best;
      return answer;
    }
  }
  return answer;
}

double seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

int compare(const char* name, Problem p, int runs) {
  std::vector<double> naiveTimes, one, two;
  Answer expected;
  Result result;
  for (int run = 0; run < runs; ++run) {
    Clock::time_point t = Clock::now();
    expected = naive(p);
    naiveTimes.push_back(seconds(t));
    for (const int threads : {1, 2}) {
      SearchControl control;
      control.timeLimit = 3600;
      control.threads = threads;
      t = Clock::now();
      result = plyfail::design::design(p, control);
      (threads == 1 ? one : two).push_back(seconds(t));
    }
  }
  const double reserve = result.laminates.empty() ? 0.0 : result.laminates.front().reserve;
  const bool agree =
      result.status == Status::Optimum && result.plies == expected.plies &&
      (result.byCounts ? std::abs(reserve - expected.bestReserve) <= 1e-5 * expected.bestReserve
                       : reserve == expected.bestReserve);
  std::printf("%s: %d plies, best reserve factor %.6g (naive: %d plies, %.6g; %lld stacks analysed)%s\n",
              name, result.plies, reserve, expected.plies, expected.bestReserve, expected.stacks,
              agree ? "" : "  ANSWERS DIFFER");
  if (!result.laminates.empty()) std::printf("  winner %s\n", compactText(result.laminates.front()).c_str());
  const double n = median(naiveTimes), a = median(one), b = median(two);
  std::printf("  naive %.3f s; search, 1 thread %.4f s (%.1f times faster), 2 threads %.4f s (%.1f times)\n",
              n, a, n / a, b, n / b);
  std::fflush(stdout);
  return agree ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  const std::string only = argc > 2 ? argv[2] : "";
  int status = 0;
  if (only.empty() || only == "R1") status |= compare("R1", r1(), runs);
  if (only.empty() || only == "R2") status |= compare("R2", r2(), runs);
  return status;
}
