// The search for orders of given counts, depth-first in the order of the
// list of angles, with the coupling's lower bound; and the combinations of
// counts, each with its first order.
#include "stacks/Orders.h"

#include <algorithm>
#include <array>

namespace plyfail::design {

namespace {

// The orders of given counts that meet the rules, in the order of the list
// of angles, bottom ply first: the first of them, or the one of smallest
// coupling (the first of equals), by depth-first search with the coupling's
// lower bound.
class OrderSearch {
 public:
  // A few microseconds of search between two looks at the clock.
  static constexpr long long kNodesBetweenPolls = 1024;

  OrderSearch(const Rules& rules, int halfPlies, bool smallest, long long budget,
              const std::function<bool()>& expired)
      : rules_(rules), halfPlies_(halfPlies), smallest_(smallest), budget_(budget), expired_(expired) {}

  Order run(std::span<const int> counts) {
    std::array<int, 64> left{};
    std::copy(counts.begin(), counts.end(), left.begin());
    Half half;
    search(half, left, halfPlies_, 0);
    order_.exact = !stopped_;
    return order_;
  }

 private:
  // False when the search must end: the first order found, the budget
  // spent or the time up.
  bool search(Half& half, std::array<int, 64>& left, int remaining, int run) {
    if (mustStop()) return false;
    if (remaining == 0) return takeWhole(half, run);
    if (runsImpossible(left, remaining) || partnersImpossible(half, left) || couplingRulesOut(half, left))
      return true;
    return placeEach(half, left, remaining, run);
  }

  // Counts a step; whether the time is up or, for the smallest coupling,
  // the budget spent once an order is found.
  bool mustStop() {
    if ((++nodes_ & (kNodesBetweenPolls - 1)) == 0 && expired_ && expired_()) {
      stopped_ = true;
      return true;
    }
    if (smallest_ && order_.found && nodes_ > budget_) {
      stopped_ = true;
      return true;
    }
    return false;
  }

  // A whole half: kept when it meets the rules and, for the smallest
  // coupling, improves on the order found. False when the search ends here.
  bool takeWhole(const Half& half, int run) {
    if (!rules_.middleRunAllowed(run) || !rules_.endAllowed(half) || !rules_.couplingAllowed(half))
      return true;
    const double c = rules_.coupling().of(half.plies()).c();
    if (!order_.found || c < order_.coupling) {
      order_.found = true;
      order_.half = half;
      order_.coupling = c;
    }
    return smallest_;
  }

  // An angle's plies fall into at most (the other plies + 1) runs.
  bool runsImpossible(const std::array<int, 64>& left, int remaining) const {
    const auto& m = rules_.maxRun();
    if (!m) return false;
    for (int a = 0; a < rules_.angleCount(); ++a) {
      if (left[a] > *m * (remaining - left[a] + 1)) return true;
    }
    return false;
  }

  // Each ply still to place at +a needs a -a beside it, and a ply serves
  // at most its two neighbours (the last one placed, only the next).
  bool partnersImpossible(const Half& half, const std::array<int, 64>& left) const {
    const int previous = half.size > 0 ? half.angle[static_cast<std::size_t>(half.size - 1)] : -1;
    for (int a = 0; a < rules_.angleCount(); ++a) {
      const int b = rules_.partnerNeeded(a);
      if (b < 0 || left[a] == 0) continue;
      const int partners = b < rules_.angleCount() ? left[b] : 0;
      if (left[a] > 2 * partners + (previous == b ? 1 : 0)) return true;
    }
    return false;
  }

  // Whether the coupling's lower bound over the completions breaks the
  // limit or, for the smallest coupling, cannot beat the order found.
  bool couplingRulesOut(const Half& half, const std::array<int, 64>& left) const {
    if (half.size == 0 || !(rules_.maxCoupling() || (smallest_ && order_.found))) return false;
    const std::span<const int> counts(left.data(), static_cast<std::size_t>(rules_.angleCount()));
    const double bound = rules_.coupling().lowerBound(half.plies(), counts, halfPlies_);
    if (rules_.maxCoupling() && bound > *rules_.maxCoupling()) return true;
    // Only a strictly smaller coupling displaces the order found first.
    return smallest_ && order_.found && bound >= order_.coupling;
  }

  // Places each angle still left as the next ply and searches on.
  bool placeEach(Half& half, std::array<int, 64>& left, int remaining, int run) {
    const int placed = half.size;
    for (int a = 0; a < rules_.angleCount(); ++a) {
      if (left[a] == 0) continue;
      const int nextRun = placed > 0 && half.angle[placed - 1] == a ? run + 1 : 1;
      if (!rules_.runAllowed(nextRun)) continue;
      half.angle[placed] = static_cast<std::uint8_t>(a);
      half.size = placed + 1;
      if (rules_.placeAllowed(half, placed)) {
        --left[a];
        const bool go = search(half, left, remaining - 1, nextRun);
        ++left[a];
        if (!go) {
          half.size = placed;
          return false;
        }
      }
      half.size = placed;
    }
    return true;
  }

  const Rules& rules_;
  int halfPlies_;
  bool smallest_;
  long long budget_;
  const std::function<bool()>& expired_;
  long long nodes_ = 0;
  bool stopped_ = false;
  Order order_;
};

// Calls visit(counts) for every way of sharing `left` plies among angles a
// and after, until it returns false; false when it was stopped so.
template <class Visit>
bool eachCombination(const Rules& rules, std::array<int, 64>& counts, int a, int left, Visit& visit) {
  const int last = rules.angleCount() - 1;
  if (a == last) {
    counts[a] = left;
    return visit(counts);
  }
  for (int c = left; c >= 0; --c) {
    counts[a] = c;
    if (!eachCombination(rules, counts, a + 1, left - c, visit)) return false;
  }
  return true;
}

}  // namespace

Order orderOf(const Rules& rules, std::span<const int> counts, int halfPlies, bool smallest, long long budget,
              const std::function<bool()>& expired) {
  return OrderSearch(rules, halfPlies, smallest, budget, expired).run(counts);
}

std::vector<Half> countRepresentatives(const Rules& rules, int halfPlies,
                                       const std::function<bool()>& expired, bool& complete) {
  std::vector<Half> halves;
  std::array<int, 64> counts{};
  long long seen = 0;
  // Asked at every combination allowed, whose order is searched, and every
  // few hundred others.
  auto take = [&](std::array<int, 64>& c) {
    const std::span<const int> wanted(c.data(), static_cast<std::size_t>(rules.angleCount()));
    const bool allowed = rules.countsAllowed(wanted, halfPlies);
    if ((allowed || ++seen % 256 == 0) && expired && expired()) return false;
    if (!allowed) return true;
    const Order order = OrderSearch(rules, halfPlies, false, 0, expired).run(wanted);
    if (!order.exact) return false;  // out of time before the counts were decided
    if (order.found) halves.push_back(order.half);
    return true;
  };
  complete = eachCombination(rules, counts, 0, halfPlies, take);
  std::sort(halves.begin(), halves.end());
  return halves;
}

}  // namespace plyfail::design
