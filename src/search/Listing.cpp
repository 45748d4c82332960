#include "search/Listing.h"

#include <array>
#include <cstdint>
#include <span>
#include <utility>

#include "evaluation/Evaluate.h"

namespace plyfail::design {

namespace {

// Steps of the search for the order of smallest coupling of one listed
// combination of counts: enough to finish it for the spaces of ordinary
// rules, bounded so that the listing never waits long on one.
constexpr long long kOrderBudget = 2'000'000;

// The factors do not depend on the order: of the orders of these counts
// that meet the rules, the one an engineer would lay up, with the least
// bending-twisting coupling.
Order leastCoupledOrder(const Rules& rules, const Half& half, Shared& shared) {
  std::array<int, 64> counts{};
  for (const std::uint8_t a : half.plies()) ++counts[a];
  return orderOf(rules, std::span<const int>(counts.data(), static_cast<std::size_t>(rules.angleCount())),
                 half.size, true, kOrderBudget, [&shared] { return shared.expired(); });
}

}  // namespace

std::vector<Laminate> describeAll(const Problem& p, const Rules& rules, const std::vector<Entry>& entries,
                                  bool carryingOnly, bool byCounts, Shared& shared) {
  Evaluator evaluator(p, shared.interrupt);
  std::vector<Laminate> laminates;
  for (const Entry& e : entries) {
    if (carryingOnly && !e.carries) continue;
    Half half = e.half;
    bool smallest = false;
    if (byCounts) {
      const Order order = leastCoupledOrder(rules, half, shared);
      if (order.found) half = order.half;
      smallest = order.found && order.exact;
    }
    Laminate l = describe(p, half, evaluator);
    const CouplingRatios ratios = rules.coupling().of(half.plies());
    l.d16Ratio = ratios.d16;
    l.d26Ratio = ratios.d26;
    l.orderByCoupling = byCounts;
    l.smallestCoupling = smallest;
    laminates.push_back(std::move(l));
  }
  return laminates;
}

}  // namespace plyfail::design
