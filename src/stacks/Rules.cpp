// The layup rules: what each rule asks of a half, ply by ply and whole.
#include "stacks/Rules.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace plyfail::design {

namespace {

// The position of -a in the list, or -1 (also for 0 and 90, their own opposites).
int oppositePosition(const std::vector<float>& angles, std::size_t a) {
  if (angles[a] == 0.0f || angles[a] == 90.0f) return -1;
  for (std::size_t b = 0; b < angles.size(); ++b) {
    if (angles[b] == -angles[a]) return static_cast<int>(b);
  }
  return -1;
}

// The angle between two fibre directions, 0 to 90 degrees: a direction
// and its reverse are one, so angles live on a circle of 180 degrees.
double disorientationOf(double a, double b) {
  const double d = std::fmod(std::abs(a - b), 180.0);
  return std::min(d, 180.0 - d);
}

}  // namespace

Rules::Rules(const Problem& p)
    : opposite_(p.angles.size(), -1),
      balanced_(p.balanced),
      minShare_(p.minShare),
      maxRun_(p.maxRun),
      adjacent_(p.angles.size() * p.angles.size(), 1),
      surface_(p.angles.size(), 1),
      partner_(p.angles.size(), -1),
      pairs_(p.pairs),
      disorientation_(p.disorientation.has_value()),
      coupling_(p),
      maxCoupling_(p.maxCoupling) {
  const std::size_t n = p.angles.size();
  for (std::size_t a = 0; a < n; ++a) {
    if (balanced_) opposite_[a] = oppositePosition(p.angles, a);
    if (p.pairs && p.angles[a] != 0.0f && p.angles[a] != 90.0f) {
      // An angle whose opposite is not listed can never be paired: its
      // partner is then a position no ply takes.
      const int b = oppositePosition(p.angles, a);
      partner_[a] = b >= 0 ? b : static_cast<int>(n);
    }
    if (!p.surface.empty()) {
      surface_[a] = std::find(p.surface.begin(), p.surface.end(), p.angles[a]) != p.surface.end();
    }
    for (std::size_t b = 0; b < n; ++b) {
      // A whisker of tolerance: 45 and -45 differ by 90 exactly, however the
      // angles were rounded on their way to LAMINATE.
      adjacent_[a * n + b] =
          !p.disorientation || disorientationOf(p.angles[a], p.angles[b]) <= *p.disorientation + 1e-9;
    }
  }
}

bool Rules::placeAllowed(const Half& half, int k) const {
  const int a = half.angle[static_cast<std::size_t>(k)];
  if (k == 0) return surfaceAllowed(a);
  const int before = half.angle[static_cast<std::size_t>(k - 1)];
  if (!adjacentAllowed(before, a)) return false;
  if (!pairs_) return true;
  const int outer = k >= 2 ? half.angle[static_cast<std::size_t>(k - 2)] : -1;
  return !waitsForPartner(before, outer) || a == partnerNeeded(before);
}

bool Rules::endAllowed(const Half& half) const {
  if (!pairs_ || half.size == 0) return true;
  const int last = half.size - 1;
  const int outer = last >= 1 ? half.angle[static_cast<std::size_t>(last - 1)] : -1;
  return !waitsForPartner(half.angle[static_cast<std::size_t>(last)], outer);
}

bool Rules::couplingAllowed(const Half& half) const {
  return !maxCoupling_ || coupling_.of(half.plies()).c() <= *maxCoupling_;
}

bool Rules::couplingExceeded(const Half& prefix, std::span<const int> left, int halfPlies) const {
  return maxCoupling_ && coupling_.lowerBound(prefix.plies(), left, halfPlies) > *maxCoupling_;
}

int Rules::minimumCount(int halfPlies) const {
  if (!minShare_) return 0;
  // The share of the whole stack is that of the half: 2c / 2n = c / n.
  int count = 0;
  while (100.0 * count < *minShare_ * halfPlies) ++count;
  return count;
}

bool Rules::countsAllowed(std::span<const int> counts, int halfPlies) const {
  const int minimum = minimumCount(halfPlies);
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
  for (int k = 0; k < half.size; ++k) {
    if (!placeAllowed(half, k)) return false;
  }
  return middleRunAllowed(run) && endAllowed(half) && couplingAllowed(half) &&
         countsAllowed(std::span<const int>(counts.data(), opposite_.size()), half.size);
}

bool Rules::completable(std::span<const int> counts, int placed, int halfPlies) const {
  // The plies still to place must bring every angle up to its share and
  // close every pair's difference; either alone is a necessary condition
  // (one ply may serve both, so their sum is not).
  const int left = halfPlies - placed;
  const int minimum = minimumCount(halfPlies);
  int shareNeeded = 0, balanceNeeded = 0;
  for (std::size_t a = 0; a < counts.size(); ++a) {
    shareNeeded += std::max(0, minimum - counts[a]);
    const int b = opposite_[a];
    if (b > static_cast<int>(a)) balanceNeeded += std::abs(counts[a] - counts[static_cast<std::size_t>(b)]);
  }
  return shareNeeded <= left && balanceNeeded <= left;
}

bool Rules::countsPossible(int halfPlies) const {
  const int angles = angleCount();
  const int spare = halfPlies - angles * minimumCount(halfPlies);
  if (spare < 0) return false;
  // The spare plies go to one angle outside any pair, or two at a time to a pair.
  const bool single = std::any_of(opposite_.begin(), opposite_.end(), [](int b) { return b < 0; });
  return single || spare % 2 == 0;
}

}  // namespace plyfail::design
