// The mid-plane strains' boxes: exact at whole counts, unions above them.
#include "bounds/PlaneBoxes.h"

#include <algorithm>
#include <limits>
#include <span>

namespace plyfail::design {

namespace {

constexpr double kUnboundedStrain = std::numeric_limits<double>::infinity();

// Widens `box` to hold `child` as well.
void widen(PlaneBox& box, const PlaneBox& child) {
  // Both boxes must hold equally many vectors: either way of filling a box in whole() gives one
  // per case and one more for temperature and moisture.
  for (std::size_t v = 0; v < box.low.size(); ++v) {
    for (int i = 0; i < 3; ++i) {
      box.low[v][i] = std::min(box.low[v][i], child.low[v][i]);
      box.high[v][i] = std::max(box.high[v][i], child.high[v][i]);
    }
  }
}

}  // namespace

PlaneBoxes::PlaneBoxes(const Problem& problem, const std::vector<AngleTerms>& terms, double thickness,
                       const std::vector<std::pair<V3, V3>>& loads, int halfPlies)
    : rules_(problem), terms_(terms), thickness_(thickness), loads_(loads), halfPlies_(halfPlies) {}

std::uint64_t PlaneBoxes::keyOf(const std::array<int, 64>& counts) const {
  std::uint64_t key = 0;
  // Each count must stay below 32 or it spills into its neighbour's bits; counts 2, 1, 0 give 2 *
  // 1024 + 1 * 32 + 0 = 2080.
  for (std::size_t a = 0; a < terms_.size(); ++a) key = key << 5 | static_cast<std::uint64_t>(counts[a]);
  return key;
}

const PlaneBox& PlaneBoxes::of(std::array<int, 64>& counts, int placed) {
  const std::uint64_t key = keyOf(counts);
  // Orders of stacking with equal counts share one entry, so the recursion visits each set of
  // counts once. The reference returned holds only until a later call adds a box.
  if (const auto found = index_.find(key); found != index_.end()) return boxes_[found->second];
  PlaneBox box = placed == halfPlies_ ? whole(counts) : unionOfChildren(counts, placed);
  // The size is read after the recursion, which has appended the children's boxes by then.
  index_.emplace(key, boxes_.size());
  boxes_.push_back(std::move(box));
  return boxes_.back();
}

PlaneBox PlaneBoxes::whole(const std::array<int, 64>& counts) const {
  PlaneBox box;
  if (!rules_.countsAllowed(std::span<const int>(counts.data(), terms_.size()), halfPlies_)) return box;
  M3 a{};
  V3 force{};
  for (std::size_t angle = 0; angle < terms_.size(); ++angle) {
    // Twice, for the mirrored half: 3 plies of 0.125 weigh 0.75.
    const double weight = 2.0 * thickness_ * counts[angle];
    for (int i = 0; i < 3; ++i) {
      force[i] += weight * terms_[angle].freeForce[i];
      for (int j = 0; j < 3; ++j) a[i][j] += weight * terms_[angle].qBar[i][j];
    }
  }
  box.any = true;
  M3 inverse;
  if (!invert(a, inverse)) {
    // Not invertible: nothing is known (the analysis ends the stack with
    // factor 0, below any bound; an unbounded box keeps it so).
    const std::size_t vectors = loads_.size() + 1;
    // Infinite ends survive every later widening, so each union above stays unbounded too.
    box.low.assign(vectors, V3{-kUnboundedStrain, -kUnboundedStrain, -kUnboundedStrain});
    box.high.assign(vectors, V3{kUnboundedStrain, kUnboundedStrain, kUnboundedStrain});
    return box;
  }
  for (const auto& load : loads_) box.low.push_back(times(inverse, load.first));
  box.low.push_back(times(inverse, force));
  // Whole counts give a single point, so both ends coincide.
  box.high = box.low;
  return box;
}

PlaneBox PlaneBoxes::unionOfChildren(std::array<int, 64>& counts, int placed) {
  PlaneBox box;
  for (std::size_t angle = 0; angle < terms_.size(); ++angle) {
    ++counts[angle];
    const PlaneBox child = of(counts, placed + 1);
    --counts[angle];
    if (!child.any) continue;
    // The first allowed child is taken whole, as an empty box has no vectors to widen.
    if (!box.any) {
      box = child;
      continue;
    }
    widen(box, child);
  }
  return box;
}

}  // namespace plyfail::design
