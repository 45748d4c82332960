#pragma once
// The design's answer by brute force, written from the rules as stated and
// not from the search: every half of a ply count listed one by one, the
// whole stack checked against the layup rules, each case analysed through
// the front door (plyfail's progressive analysis, and with a plate the
// buckling factor of the stack's own D), and the stacks ranked as the
// search must rank them: those that carry every case first, then by reserve
// factor, then by the order of the angles.

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <vector>

#include "buckling/LaminateBending.h"
#include "buckling/SplineBuckling.h"
#include "driver/Analysis.h"
#include "envelope/DirectionResult.h"
#include "evaluation/Stiffness.h"
#include "model/Angles.h"
#include "stacks/Problem.h"
#include "support/LaminateFixture.h"

namespace plyfail::design::brute_force {

// Calls visit(half) for every half of `size` plies, each ply a position in
// a list of `angles` angles; the ply next to the mid-plane changes fastest.
template <class Visit>
void forEachHalf(int angles, int size, Visit&& visit) {
  std::vector<int> half(static_cast<std::size_t>(size), 0);
  for (;;) {
    visit(static_cast<const std::vector<int>&>(half));
    int k = size - 1;
    while (k >= 0 && ++half[static_cast<std::size_t>(k)] == angles) half[static_cast<std::size_t>(k--)] = 0;
    if (k < 0) return;
  }
}

// A half (positions in the problem's angles) and its mirror image, in
// degrees, bottom ply first.
inline std::vector<float> wholeStack(const Problem& p, const std::vector<int>& half) {
  std::vector<float> stack;
  for (int a : half) stack.push_back(p.angles[static_cast<std::size_t>(a)]);
  for (auto a = half.rbegin(); a != half.rend(); ++a) stack.push_back(p.angles[static_cast<std::size_t>(*a)]);
  return stack;
}

// The problem's environment with plies of material 1 at these angles.
inline AnalysisState stackState(const Problem& p, const std::vector<float>& stack) {
  AnalysisState s = p.environment;
  s.plyCount = static_cast<int>(stack.size());
  s.totalThickness = 0.0f;
  for (int k = 1; k <= s.plyCount; ++k) {
    s.plies.material(k) = 1;
    s.plies.angleDegrees(k) = stack[static_cast<std::size_t>(k - 1)];
    s.plies.angleRadians(k) = degreesToRadians(stack[static_cast<std::size_t>(k - 1)]);
    s.totalThickness += s.materials.thickness(1);
  }
  return s;
}

// D of a stack of the fixture's carbon plies, from the ply stiffness
// rotated by matrices and the interface coordinates in millimetres.
inline plyfail::testing::Mat3 bendingStiffness(const std::vector<float>& stack) {
  const plyfail::testing::Mat3 q = plyfail::testing::reducedStiffness(plyfail::testing::kCarbon);
  const double t = plyfail::testing::kCarbon.thickness;
  const double bottom = -0.5 * t * static_cast<double>(stack.size());
  plyfail::testing::Mat3 d{};
  for (std::size_t k = 0; k < stack.size(); ++k) {
    const plyfail::testing::Mat3 qBar =
        plyfail::testing::transformedStiffness(q, stack[k] * std::acos(-1.0) / 180.0);
    const double z0 = bottom + t * static_cast<double>(k), z1 = z0 + t;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) d[i][j] += qBar[i][j] * (z1 * z1 * z1 - z0 * z0 * z0) / 3.0;
  }
  return d;
}

// |D16|/D11 and |D26|/D22 of such a stack.
struct Ratios {
  double d16 = 0.0, d26 = 0.0;
  double c() const { return std::max(d16, d26); }
};

inline Ratios coupling(const std::vector<float>& stack) {
  const plyfail::testing::Mat3 d = bendingStiffness(stack);
  return {std::abs(d[0][2]) / d[0][0], std::abs(d[1][2]) / d[1][1]};
}

// Degrees between two ply angles on the 180-degree circle.
inline double disorientation(float a, float b) {
  const double d = std::fmod(std::abs(static_cast<double>(a) - b), 180.0);
  return std::min(d, 180.0 - d);
}

inline bool meetsStiffness(const Problem& p, const std::vector<float>& stack) {
  const Problem::MinStiffness& m = p.minStiffness;
  if (!m.any()) return true;
  const StackStiffness s = stackStiffness(stackState(p, stack));
  for (const auto& [wanted, value] :
       {std::pair{m.Ex, s.Ex}, std::pair{m.Ey, s.Ey}, std::pair{m.Gxy, s.Gxy}, std::pair{m.D11, s.D11},
        std::pair{m.D22, s.D22}, std::pair{m.D66, s.D66}}) {
    if (wanted && value < *wanted) return false;
  }
  return true;
}

// Every layup rule of the problem, on the whole stack.
inline bool meetsRules(const Problem& p, const std::vector<float>& stack) {
  if (!p.surface.empty()) {
    for (const float face : {stack.front(), stack.back()}) {
      if (std::find(p.surface.begin(), p.surface.end(), face) == p.surface.end()) return false;
    }
  }
  for (std::size_t k = 0; k < stack.size(); ++k) {
    if (k > 0 && p.disorientation && disorientation(stack[k - 1], stack[k]) > *p.disorientation) return false;
    const float a = stack[k];
    if (p.pairs && a != 0.0f && a != 90.0f) {
      const bool paired = (k > 0 && stack[k - 1] == -a) || (k + 1 < stack.size() && stack[k + 1] == -a);
      if (!paired) return false;
    }
  }
  if (p.maxCoupling && coupling(stack).c() > *p.maxCoupling) return false;
  std::map<float, int> count;
  for (float angle : stack) ++count[angle];
  if (p.balanced) {
    for (float angle : p.angles) {
      if (angle != 0.0f && angle != 90.0f && count[angle] != count[-angle]) return false;
    }
  }
  if (p.minShare) {
    for (float angle : p.angles) {
      if (100.0 * count[angle] < *p.minShare * static_cast<double>(stack.size())) return false;
    }
  }
  if (p.maxRun) {
    int run = 0;
    for (std::size_t k = 0; k < stack.size(); ++k) {
      run = k > 0 && stack[k] == stack[k - 1] ? run + 1 : 1;
      if (run > *p.maxRun) return false;
    }
  }
  return meetsStiffness(p, stack);
}

// A stack's buckling factor under a case's Nxx, Nyy, Nxy (infinity: it
// does not buckle); empty without a plate.
using BucklingFactor = std::function<double(const buckling::BendingStiffness&, const Vector6& load)>;

// The converged factor, by the program's own solver.
inline BucklingFactor convergedBuckling(const Problem& p) {
  if (!p.plate) return {};
  auto solver = std::make_shared<buckling::BucklingSolver>(*p.plate);
  return [solver](const buckling::BendingStiffness& d, const Vector6& n) {
    const buckling::BucklingResult b = solver->solve(d, {n(1), n(2), n(3)});
    return b.buckles ? b.factor : std::numeric_limits<double>::infinity();
  };
}

struct Evaluated {
  std::vector<int> half;
  std::vector<float> factors;    // each case's strength factor, as the requirement reads it (0: none)
  std::vector<float> firstPly;   // each case's first-ply failure factor (0: none under load)
  std::vector<float> ultimate;   // each case's ultimate load factor (0: none under load)
  std::vector<double> buckling;  // each case's buckling factor, with a plate
  bool carries = true;
  double reserve = std::numeric_limits<double>::infinity();
  std::size_t governing = 0;
  bool bucklingGoverns = false;    // in the governing case
  bool laterFailureLower = false;  // some case fails last at a lower load than before
};

// A stack's factors by the analysis and its margins by the definition: per
// case the smaller of its strength and buckling factors over F; the
// stack's reserve the smallest of those over the cases, which governs.
inline Evaluated evaluate(const Problem& p, const std::vector<int>& half,
                          const BucklingFactor& bucklingOf = {}) {
  Evaluated e;
  e.half = half;
  const AnalysisState stack = stackState(p, wholeStack(p, half));
  const buckling::BendingStiffness d = buckling::intactBendingStiffness(stack);
  for (const Vector6& reference : p.loadCases) {
    AnalysisState s = stack;
    s.load = reference;
    envelope::DirectionResult r;
    envelope::ResultSink sink(r);
    r.ending = runAnalysis(s, sink, nullptr);
    e.firstPly.push_back(r.failedUnderLoad && r.hygrothermalPlies.count == 0 ? r.firstFactor : 0.0f);
    e.ultimate.push_back(r.failedUnderLoad ? r.ultimateFactor : 0.0f);
    const float factor = p.requirement == Requirement::Ultimate ? e.ultimate.back() : e.firstPly.back();
    const double bucklingFactor =
        bucklingOf ? bucklingOf(d, reference) : std::numeric_limits<double>::infinity();
    e.laterFailureLower = e.laterFailureLower || (r.failedUnderLoad && r.lastFactor < r.ultimateFactor);
    e.factors.push_back(factor);
    if (bucklingOf) e.buckling.push_back(bucklingFactor);
    e.carries = e.carries && factor >= p.safetyFactor && bucklingFactor >= p.safetyFactor;
    const double margin = std::min(static_cast<double>(factor), bucklingFactor) / p.safetyFactor;
    if (margin < e.reserve) {
      e.reserve = margin;
      e.governing = e.factors.size() - 1;
      e.bucklingGoverns = bucklingFactor < factor;
    }
  }
  return e;
}

inline bool ranksBefore(const Evaluated& a, const Evaluated& b) {
  if (a.carries != b.carries) return a.carries;
  if (a.reserve != b.reserve) return a.reserve > b.reserve;
  return a.half < b.half;
}

// Every stack of `plies` plies that meets the rules, evaluated and ranked.
inline std::vector<Evaluated> rankedStacks(const Problem& p, int plies,
                                           const BucklingFactor& bucklingOf = {}) {
  std::vector<Evaluated> all;
  forEachHalf(static_cast<int>(p.angles.size()), plies / 2, [&](const std::vector<int>& half) {
    if (meetsRules(p, wholeStack(p, half))) all.push_back(evaluate(p, half, bucklingOf));
  });
  std::sort(all.begin(), all.end(), ranksBefore);
  return all;
}

// How many stacks of `plies` plies meet the rules.
inline long long stacksOf(const Problem& p, int plies) {
  long long count = 0;
  forEachHalf(static_cast<int>(p.angles.size()), plies / 2,
              [&](const std::vector<int>& half) { count += meetsRules(p, wholeStack(p, half)) ? 1 : 0; });
  return count;
}

// The answer: the fewest plies at which some stack carries every case (or
// the largest count tried, when none does; exactly --plies when given),
// with that count's stacks ranked.
struct Answer {
  int plies = 0;
  std::vector<Evaluated> ranked;
  bool found() const { return !ranked.empty() && ranked.front().carries; }
};

inline Answer fewestPlies(const Problem& p, const BucklingFactor& bucklingOf = {}) {
  const int first = p.exactPlies ? *p.exactPlies : 2;
  const int last = p.exactPlies ? *p.exactPlies : p.maxPlies;
  Answer answer;
  for (int n = first; n <= last; n += 2) {
    answer = {n, rankedStacks(p, n, bucklingOf)};
    if (answer.found()) break;
  }
  return answer;
}

}  // namespace plyfail::design::brute_force
