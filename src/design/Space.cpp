#include "design/Space.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace plyfail::design {

bool operator<(const Half& a, const Half& b) {
  return std::lexicographical_compare(a.angle.begin(), a.angle.begin() + a.size, b.angle.begin(),
                                      b.angle.begin() + b.size);
}

bool operator==(const Half& a, const Half& b) {
  return a.size == b.size && std::equal(a.angle.begin(), a.angle.begin() + a.size, b.angle.begin());
}

Rules::Rules(const Problem& p)
    : opposite_(p.angles.size(), -1), balanced_(p.balanced), minShare_(p.minShare), maxRun_(p.maxRun) {
  if (!balanced_) return;
  for (std::size_t a = 0; a < p.angles.size(); ++a) {
    if (p.angles[a] == 0.0f || p.angles[a] == 90.0f) continue;
    for (std::size_t b = 0; b < p.angles.size(); ++b) {
      if (p.angles[b] == -p.angles[a]) opposite_[a] = static_cast<int>(b);
    }
  }
}

int Rules::minimumCount(int size) const {
  if (!minShare_) return 0;
  // The share of the whole stack is that of the half: 2c / 2n = c / n.
  int count = 0;
  while (100.0 * count < *minShare_ * size) ++count;
  return count;
}

bool Rules::countsAllowed(std::span<const int> counts, int size) const {
  const int minimum = minimumCount(size);
  for (std::size_t a = 0; a < counts.size(); ++a) {
    if (counts[a] < minimum) return false;
    if (opposite_[a] >= 0 && counts[a] != counts[static_cast<std::size_t>(opposite_[a])]) return false;
  }
  return true;
}

bool Rules::allows(const Half& half) const {
  std::array<int, 64> counts{};
  int run = 0;
  for (int k = 0; k < half.size; ++k) {
    run = k > 0 && half.angle[k] == half.angle[k - 1] ? run + 1 : 1;
    if (!runAllowed(run)) return false;
    ++counts[half.angle[k]];
  }
  return middleRunAllowed(run) &&
         countsAllowed(std::span<const int>(counts.data(), opposite_.size()), half.size);
}

bool Rules::completable(std::span<const int> counts, int placed, int size) const {
  // The plies still to place must bring every angle up to its share and
  // close every pair's difference; either alone is a necessary condition
  // (one ply may serve both, so their sum is not).
  const int left = size - placed;
  const int minimum = minimumCount(size);
  int shareNeeded = 0, balanceNeeded = 0;
  for (std::size_t a = 0; a < counts.size(); ++a) {
    shareNeeded += std::max(0, minimum - counts[a]);
    const int b = opposite_[a];
    if (b > static_cast<int>(a)) balanceNeeded += std::abs(counts[a] - counts[static_cast<std::size_t>(b)]);
  }
  return shareNeeded <= left && balanceNeeded <= left;
}

bool Rules::countsPossible(int size) const {
  const int angles = angleCount();
  const int spare = size - angles * minimumCount(size);
  if (spare < 0) return false;
  // The spare plies go to one angle outside any pair, or two at a time to a pair.
  const bool single = std::any_of(opposite_.begin(), opposite_.end(), [](int b) { return b < 0; });
  return single || spare % 2 == 0;
}

namespace {

// The first order of `left` (counts per angle) after `half`, meeting the
// runs; false when there is none.
bool arrange(const Rules& rules, Half& half, std::array<int, 64>& left, int remaining, int run, int size) {
  const int placed = half.size;
  if (remaining == 0) return rules.middleRunAllowed(run);
  if (const auto& m = rules.maxRun()) {
    // An angle's plies fall into at most (the other plies + 1) runs.
    for (int a = 0; a < rules.angleCount(); ++a) {
      if (left[a] > *m * (remaining - left[a] + 1)) return false;
    }
  }
  for (int a = 0; a < rules.angleCount(); ++a) {
    if (left[a] == 0) continue;
    const int nextRun = placed > 0 && half.angle[placed - 1] == a ? run + 1 : 1;
    if (!rules.runAllowed(nextRun)) continue;
    half.angle[placed] = static_cast<std::uint8_t>(a);
    half.size = placed + 1;
    --left[a];
    const bool found = arrange(rules, half, left, remaining - 1, nextRun, size);
    ++left[a];
    if (found) return true;
    half.size = placed;
  }
  return false;
}

template <class Visit>
void eachCombination(const Rules& rules, int size, std::array<int, 64>& counts, int a, int left,
                     Visit& visit) {
  const int last = rules.angleCount() - 1;
  if (a == last) {
    counts[a] = left;
    visit(counts);
    return;
  }
  for (int c = left; c >= 0; --c) {
    counts[a] = c;
    eachCombination(rules, size, counts, a + 1, left - c, visit);
  }
}

}  // namespace

std::vector<Half> countRepresentatives(const Rules& rules, int size) {
  std::vector<Half> halves;
  std::array<int, 64> counts{};
  auto take = [&](std::array<int, 64>& c) {
    if (!rules.countsAllowed(std::span<const int>(c.data(), rules.angleCount()), size)) return;
    Half half;
    std::array<int, 64> left = c;
    if (arrange(rules, half, left, size, 0, size)) halves.push_back(half);
  };
  eachCombination(rules, size, counts, 0, size, take);
  std::sort(halves.begin(), halves.end());
  return halves;
}

Level::Level(const Rules& rules, int size, int wantedChunks)
    : rules_(rules), size_(size), prefix_(0), chunkCount_(1) {
  while (prefix_ < size_ && chunkCount_ < wantedChunks) {
    ++prefix_;
    chunkCount_ *= rules_.angleCount();
  }
}

}  // namespace plyfail::design
