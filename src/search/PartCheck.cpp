// Checking a part whole for its problem: its levels the ply counts of the
// search in turn, every entry a stack of the space analysed again.

#include "search/PartCheck.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "evaluation/Buckling.h"
#include "evaluation/Evaluate.h"
#include "evaluation/Stiffness.h"
#include "search/Design.h"
#include "search/HalfPlies.h"
#include "search/PartText.h"
#include "stacks/Space.h"

namespace plyfail::design {

namespace {

std::string hexFloat(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%a", value);
  return text;
}

// The ply counts the search goes through, fewest first: those of its range
// whose counts of each angle the rules can meet.
std::vector<int> searchedCounts(const Problem& p, const Rules& rules) {
  std::vector<int> plies;
  const HalfPlyRange range = searchedHalfPlies(p);
  for (int halfPlies = range.first; halfPlies <= range.last; ++halfPlies) {
    if (rules.countsPossible(halfPlies)) plies.push_back(2 * halfPlies);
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

Half halfOf(const PartEntry& e) {
  Half half;
  half.size = static_cast<int>(e.half.size());
  for (std::size_t k = 0; k < e.half.size(); ++k) half.angle[k] = static_cast<std::uint8_t>(e.half[k]);
  return half;
}

// The part's entries, each analysed again against the search's space.
class EntryCheck {
 public:
  EntryCheck(const Problem& p, const std::atomic<int>* interrupt)
      : problem_(p),
        space_(spaceOf(p)),
        rules_(space_),
        counts_(searchedCounts(p, rules_)),
        evaluator_(p, interrupt) {}

  void check(const PartResult& part) {
    for (std::size_t l = 0; l < part.levels.size(); ++l) {
      const PartLevel& level = part.levels[l];
      checkCountInTurn(level, l);
      checkStacksCounted(level);
      std::vector<Half> seen;
      for (const PartEntry& e : level.entries) checkEntry(e, level.plies, seen);
    }
  }

 private:
  // Without a moment the search serves each combination of counts by one
  // stack and leaves the coupling limit to the order it lists.
  static Problem spaceOf(const Problem& p) {
    Problem space = p;
    if (orderFree(p)) space.maxCoupling.reset();
    return space;
  }

  // The l-th level is the l-th ply count of the search.
  void checkCountInTurn(const PartLevel& level, std::size_t l) const {
    if (l < counts_.size() && level.plies == counts_[l]) return;
    refuseLine(level.line,
               "a level of " + std::to_string(level.plies) + " plies where the search's " +
                   (l >= counts_.size() ? std::string("counts have ended")
                                        : "next count is " + std::to_string(counts_[l]) + " plies"));
  }

  // No more stacks analysed than the rules allow at its count (when that
  // number is known).
  void checkStacksCounted(const PartLevel& level) const {
    const double stacks = countHalves(rules_, level.plies / 2);
    if (!(stacks >= 0.0 && static_cast<double>(level.stacks) > stacks)) return;
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", stacks);
    refuseLine(level.line, std::to_string(level.stacks) + " stacks analysed of the " + text +
                               " that the rules allow at " + std::to_string(level.plies) + " plies");
  }

  // Listed once, a stack of the space, and the reserve factor and verdict
  // that its analysis gives.
  void checkEntry(const PartEntry& e, int plies, std::vector<Half>& seen) {
    const Half half = halfOf(e);
    if (std::find(seen.begin(), seen.end(), half) != seen.end())
      refuseLine(e.line, "the stack is listed twice at " + std::to_string(plies) + " plies");
    seen.push_back(half);
    if (!rules_.allows(half))
      refuseLine(e.line, "the stack is not one of the search's: it breaks a layup rule");
    evaluator_.setStack(half);
    if (!meetsStiffness(problem_, evaluator_.stack()))
      refuseLine(e.line, "the stack is not one of the search's: it is below the minimum stiffness");
    const StackReserve s = scoreOf(problem_, evaluator_, half);
    if (s.carries == e.carries && sameReserve(s.reserve, e.reserve)) return;
    refuseLine(e.line, "the entry says reserve factor " + hexFloat(e.reserve) + ", " + verdict(e.carries) +
                           "; the analysis of its stack gives " + hexFloat(s.reserve) + ", " +
                           verdict(s.carries));
  }

  const Problem& problem_;
  const Problem space_;
  const Rules rules_;
  const std::vector<int> counts_;
  Evaluator evaluator_;
};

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
  // Five lines of head and tail, then a level line and its entries per
  // count, none longer than the reader takes: 1024 characters and a line
  // feed.
  const std::size_t levels = static_cast<std::size_t>(kMaxSymmetricPlies);
  const std::size_t top = static_cast<std::size_t>(std::clamp(control.top, 0, 1 << 20));
  return (5 + levels * (1 + top)) * 1025;
}

PartResult readCheckedPart(std::istream& in, const Problem& p, const SearchControl& control) {
  PartResult part = readPart(in, partLimits(p, control));
  EntryCheck(p, control.interrupt).check(part);
  return part;
}

}  // namespace plyfail::design
