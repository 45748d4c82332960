#include "search/PartCheck.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>
#include <string>

#include "evaluation/Buckling.h"
#include "evaluation/Evaluate.h"
#include "evaluation/Stiffness.h"
#include "search/Design.h"
#include "stacks/Space.h"

namespace plyfail::design {

namespace {

[[noreturn]] void refuse(int line, const std::string& what) {
  throw std::runtime_error("line " + std::to_string(line) + ": " + what);
}

std::string hexFloat(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%a", value);
  return text;
}

// The ply counts the search goes through, fewest first: those whose counts
// the rules can meet, from the first to the last of the problem.
std::vector<int> searchedCounts(const Problem& p, const Rules& rules) {
  std::vector<int> plies;
  const int first = p.exactPlies ? *p.exactPlies / 2 : 1;
  const int last = p.exactPlies ? *p.exactPlies / 2 : p.maxPlies / 2;
  for (int size = first; size <= last; ++size) {
    if (rules.countsPossible(size)) plies.push_back(2 * size);
  }
  return plies;
}

// The entry's stack as the search scores it: every case analysed, by the
// search's own rule (StackReserve).
StackReserve scoreOf(const Problem& p, Evaluator& evaluator, const Half& half) {
  evaluator.setStack(half);
  StackReserve s;
  const bool firstOnly = p.requirement == Requirement::FirstPly;
  for (int k = 0; k < static_cast<int>(p.loadCases.size()); ++k)
    (void)s.add(p, k, evaluator.analyse(k, firstOnly));
  return s;
}

bool sameReserve(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

std::string verdict(bool carries) { return carries ? "carries every case" : "does not carry every case"; }

void checkEntries(const Problem& p, const std::atomic<int>* interrupt, const PartResult& part) {
  // Without a moment the search serves each combination of counts by one
  // stack and leaves the coupling limit to the order it lists.
  Problem space = p;
  if (orderFree(p)) space.maxCoupling.reset();
  const Rules rules(space);
  const std::vector<int> counts = searchedCounts(p, rules);
  Evaluator evaluator(p, interrupt);
  for (std::size_t l = 0; l < part.levels.size(); ++l) {
    const PartLevel& level = part.levels[l];
    if (l >= counts.size() || level.plies != counts[l]) {
      refuse(level.line, "a level of " + std::to_string(level.plies) + " plies where the search's " +
                             (l >= counts.size() ? std::string("counts have ended")
                                                 : "next count is " + std::to_string(counts[l]) + " plies"));
    }
    const double stacks = countHalves(rules, level.plies / 2);
    if (stacks >= 0.0 && static_cast<double>(level.stacks) > stacks) {
      char text[32];
      std::snprintf(text, sizeof text, "%.0f", stacks);
      refuse(level.line, std::to_string(level.stacks) + " stacks analysed of the " + text +
                             " that the rules allow at " + std::to_string(level.plies) + " plies");
    }
    std::vector<Half> seen;
    for (const PartEntry& e : level.entries) {
      Half half;
      half.size = static_cast<int>(e.half.size());
      for (std::size_t k = 0; k < e.half.size(); ++k) half.angle[k] = static_cast<std::uint8_t>(e.half[k]);
      if (std::find(seen.begin(), seen.end(), half) != seen.end())
        refuse(e.line, "the stack is listed twice at " + std::to_string(level.plies) + " plies");
      seen.push_back(half);
      if (!rules.allows(half)) refuse(e.line, "the stack is not one of the search's: it breaks a layup rule");
      evaluator.setStack(half);
      if (!meetsStiffness(p, evaluator.stack()))
        refuse(e.line, "the stack is not one of the search's: it is below the minimum stiffness");
      const StackReserve s = scoreOf(p, evaluator, half);
      if (s.carries != e.carries || !sameReserve(s.reserve, e.reserve)) {
        refuse(e.line, "the entry says reserve factor " + hexFloat(e.reserve) + ", " + verdict(e.carries) +
                           "; the analysis of its stack gives " + hexFloat(s.reserve) + ", " +
                           verdict(s.carries));
      }
    }
  }
}

}  // namespace

PartLimits partLimits(const Problem& p, const SearchControl& control) {
  PartLimits limits;
  limits.problem = problemKey(p, control);
  limits.angles = static_cast<int>(p.angles.size());
  limits.top = control.top;
  limits.fewestPlies = p.exactPlies.value_or(2);
  limits.mostPlies = p.exactPlies.value_or(p.maxPlies);
  return limits;
}

std::size_t largestPart(const SearchControl& control) {
  // Four lines of head and tail, then a level line and its entries per
  // count, none longer than the reader takes.
  const std::size_t levels = static_cast<std::size_t>(kMaxSymmetricPlies);
  const std::size_t top = static_cast<std::size_t>(std::clamp(control.top, 0, 1 << 20));
  return (5 + levels * (1 + top)) * 1025;
}

PartResult readCheckedPart(std::istream& in, const Problem& p, const SearchControl& control) {
  PartResult part = readPart(in, partLimits(p, control));
  checkEntries(p, control.interrupt, part);
  return part;
}

}  // namespace plyfail::design
