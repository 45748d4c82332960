#include "stacks/Space.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <utility>

namespace plyfail::design {

bool operator<(const Half& a, const Half& b) {
  return std::lexicographical_compare(a.angle.begin(), a.angle.begin() + a.size, b.angle.begin(),
                                      b.angle.begin() + b.size);
}

bool operator==(const Half& a, const Half& b) {
  return a.size == b.size && std::equal(a.angle.begin(), a.angle.begin() + a.size, b.angle.begin());
}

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

bool Rules::couplingExceeded(const Half& prefix, std::span<const int> left, int size) const {
  return maxCoupling_ && coupling_.lowerBound(prefix.plies(), left, size) > *maxCoupling_;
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
  for (int k = 0; k < half.size; ++k) {
    if (!placeAllowed(half, k)) return false;
  }
  return middleRunAllowed(run) && endAllowed(half) && couplingAllowed(half) &&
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

// The orders of given counts that meet the rules, in the order of the list
// of angles, bottom ply first: the first of them, or the one of smallest
// coupling (the first of equals), by depth-first search with the coupling's
// lower bound.
class OrderSearch {
 public:
  // A few microseconds of search between two looks at the clock.
  static constexpr long long kNodesBetweenPolls = 1024;

  OrderSearch(const Rules& rules, int size, bool smallest, long long budget,
              const std::function<bool()>& expired)
      : rules_(rules), size_(size), smallest_(smallest), budget_(budget), expired_(expired) {}

  Order run(std::span<const int> counts) {
    std::array<int, 64> left{};
    std::copy(counts.begin(), counts.end(), left.begin());
    Half half;
    search(half, left, size_, 0);
    order_.exact = !stopped_;
    return order_;
  }

 private:
  // False when the search must end: the first order found, the budget
  // spent or the time up.
  bool search(Half& half, std::array<int, 64>& left, int remaining, int run) {
    if ((++nodes_ & (kNodesBetweenPolls - 1)) == 0 && expired_ && expired_()) {
      stopped_ = true;
      return false;
    }
    if (smallest_ && order_.found && nodes_ > budget_) {
      stopped_ = true;
      return false;
    }
    const std::span<const int> counts(left.data(), static_cast<std::size_t>(rules_.angleCount()));
    if (remaining == 0) {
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
    if (const auto& m = rules_.maxRun()) {
      // An angle's plies fall into at most (the other plies + 1) runs.
      for (int a = 0; a < rules_.angleCount(); ++a) {
        if (left[a] > *m * (remaining - left[a] + 1)) return true;
      }
    }
    // Each ply still to place at +a needs a -a beside it, and a ply serves
    // at most its two neighbours (the last one placed, only the next).
    const int previous = half.size > 0 ? half.angle[static_cast<std::size_t>(half.size - 1)] : -1;
    for (int a = 0; a < rules_.angleCount(); ++a) {
      const int b = rules_.partnerNeeded(a);
      if (b < 0 || left[a] == 0) continue;
      const int partners = b < rules_.angleCount() ? left[b] : 0;
      if (left[a] > 2 * partners + (previous == b ? 1 : 0)) return true;
    }
    if (half.size > 0 && (rules_.maxCoupling() || (smallest_ && order_.found))) {
      const double bound = rules_.coupling().lowerBound(half.plies(), counts, size_);
      if (rules_.maxCoupling() && bound > *rules_.maxCoupling()) return true;
      // Only a strictly smaller coupling displaces the order found first.
      if (smallest_ && order_.found && bound >= order_.coupling) return true;
    }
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
  int size_;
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
bool eachCombination(const Rules& rules, int size, std::array<int, 64>& counts, int a, int left,
                     Visit& visit) {
  const int last = rules.angleCount() - 1;
  if (a == last) {
    counts[a] = left;
    return visit(counts);
  }
  for (int c = left; c >= 0; --c) {
    counts[a] = c;
    if (!eachCombination(rules, size, counts, a + 1, left - c, visit)) return false;
  }
  return true;
}

}  // namespace

std::vector<Half> countRepresentatives(const Rules& rules, int size, const std::function<bool()>& expired,
                                       bool& complete) {
  std::vector<Half> halves;
  std::array<int, 64> counts{};
  long long seen = 0;
  // Asked at every combination allowed, whose order is searched, and every
  // few hundred others.
  auto take = [&](std::array<int, 64>& c) {
    const bool allowed = rules.countsAllowed(std::span<const int>(c.data(), rules.angleCount()), size);
    if ((allowed || ++seen % 256 == 0) && expired && expired()) return false;
    if (!allowed) return true;
    const std::span<const int> wanted(c.data(), static_cast<std::size_t>(rules.angleCount()));
    const Order order = OrderSearch(rules, size, false, 0, expired).run(wanted);
    if (!order.exact) return false;  // out of time before the counts were settled
    if (order.found) halves.push_back(order.half);
    return true;
  };
  complete = eachCombination(rules, size, counts, 0, size, take);
  std::sort(halves.begin(), halves.end());
  return halves;
}

class StackCounter::Memo {
 public:
  Memo(const Rules& rules, int size, std::size_t maxStates, std::function<bool()> expired)
      : rules_(rules),
        size_(size),
        maxStates_(maxStates),
        expired_(std::move(expired)),
        minimum_(rules.minimumCountOf(size)),
        keepRun_(rules.maxRun().has_value()),
        keepLast_(keepRun_ || rules.neighbourRules()) {
    // Each pair is counted by its first member.
    for (int a = 0; a < rules.angleCount(); ++a) {
      const int b = rules.oppositeOf(a);
      if (b > a) pairs_.push_back({a, b});
    }
  }

  double count() {
    Half none;
    return fromPrefix(none);
  }

  double fromPrefix(const Half& prefix) {
    if (overflow_) return -1.0;
    std::string state(
        static_cast<std::size_t>(kFixed + pairs_.size()) + static_cast<std::size_t>(rules_.angleCount()),
        '\0');
    for (std::size_t i = 0; i < pairs_.size(); ++i) state[kFixed + i] = static_cast<char>(kZero);
    int last = -1, run = 0;
    for (const std::uint8_t angle : prefix.plies()) {
      const int a = angle;
      run = a == last ? run + 1 : 1;
      state[3] = rules_.waitsForPartner(a, last) ? 1 : 0;
      for (std::size_t i = 0; i < pairs_.size(); ++i) {
        if (pairs_[i].first == a) ++state[kFixed + i];
        if (pairs_[i].second == a) --state[kFixed + i];
      }
      char& count = state[kFixed + pairs_.size() + static_cast<std::size_t>(a)];
      if (static_cast<unsigned char>(count) < minimum_) ++count;
      last = a;
    }
    state[1] = static_cast<char>(keepLast_ ? last + 1 : 0);
    state[2] = static_cast<char>(keepRun_ ? run : 0);
    const double n = completions(state, prefix.size);
    return overflow_ ? -1.0 : n;
  }

 private:
  // The state: position, last angle + 1, its run, whether it waits for its
  // partner; then each pair's difference (offset by kZero) and each angle's
  // count up to the minimum.
  static constexpr std::size_t kFixed = 4;
  static constexpr int kZero = 64;
  // New states counted between two looks at the clock: well under a
  // millisecond's work.
  static constexpr std::size_t kStatesBetweenPolls = 1024;

  double completions(std::string& state, int placed) {
    const int last = static_cast<unsigned char>(state[1]) - 1;
    const int run = static_cast<unsigned char>(state[2]);
    const bool waiting = state[3] != 0;
    if (placed == size_) {
      if (!rules_.middleRunAllowed(run) || waiting) return 0.0;
      for (std::size_t i = 0; i < pairs_.size(); ++i) {
        if (state[kFixed + i] != static_cast<char>(kZero)) return 0.0;
      }
      for (int a = 0; a < rules_.angleCount(); ++a) {
        if (static_cast<unsigned char>(state[kFixed + pairs_.size() + static_cast<std::size_t>(a)]) <
            minimum_)
          return 0.0;
      }
      return 1.0;
    }
    // Plies left against what the counts still need: a necessary condition.
    const int left = size_ - placed;
    int balance = 0, share = 0;
    for (std::size_t i = 0; i < pairs_.size(); ++i) balance += std::abs(state[kFixed + i] - kZero);
    for (int a = 0; a < rules_.angleCount(); ++a)
      share +=
          minimum_ - static_cast<unsigned char>(state[kFixed + pairs_.size() + static_cast<std::size_t>(a)]);
    if (balance > left || share > left) return 0.0;

    state[0] = static_cast<char>(placed);
    if (const auto known = memo_.find(state); known != memo_.end()) return known->second;
    if (memo_.size() >= maxStates_ ||
        ((memo_.size() & (kStatesBetweenPolls - 1)) == 0 && expired_ && expired_())) {
      overflow_ = true;
      return 0.0;
    }
    double total = 0.0;
    for (int a = 0; a < rules_.angleCount() && !overflow_; ++a) {
      const int nextRun = a == last ? run + 1 : 1;
      if (!rules_.runAllowed(nextRun)) continue;
      if (placed == 0 && !rules_.surfaceAllowed(a)) continue;
      if (last >= 0 && !rules_.adjacentAllowed(last, a)) continue;
      if (waiting && a != rules_.partnerNeeded(last)) continue;
      std::string next = state;
      // Only what a rule asks about is kept, so that fewer states differ.
      next[1] = static_cast<char>(keepLast_ ? a + 1 : 0);
      next[2] = static_cast<char>(keepRun_ ? nextRun : 0);
      next[3] = rules_.waitsForPartner(a, last) ? 1 : 0;
      for (std::size_t i = 0; i < pairs_.size(); ++i) {
        if (pairs_[i].first == a) ++next[kFixed + i];
        if (pairs_[i].second == a) --next[kFixed + i];
      }
      char& count = next[kFixed + pairs_.size() + static_cast<std::size_t>(a)];
      if (static_cast<unsigned char>(count) < minimum_) ++count;
      total += completions(next, placed + 1);
    }
    state[0] = static_cast<char>(placed);
    memo_.emplace(state, total);
    return total;
  }

  const Rules& rules_;
  int size_;
  std::size_t maxStates_;
  std::function<bool()> expired_;
  int minimum_;
  bool keepRun_;   // the run matters only under --max-run
  bool keepLast_;  // the last angle, only for the runs and the rules on neighbours
  std::vector<std::pair<int, int>> pairs_;
  std::unordered_map<std::string, double> memo_;
  bool overflow_ = false;
};

double countHalves(const Rules& rules, int size, std::size_t maxStates,
                   const std::function<bool()>& expired) {
  return StackCounter(rules, size, maxStates, expired).total();
}

StackCounter::StackCounter(const Rules& rules, int size, std::size_t maxStates, std::function<bool()> expired)
    : memo_(std::make_unique<Memo>(rules, size, maxStates, std::move(expired))) {}
StackCounter::~StackCounter() = default;
StackCounter::StackCounter(StackCounter&&) noexcept = default;

double StackCounter::total() { return memo_->count(); }

double StackCounter::completions(const Half& prefix) { return memo_->fromPrefix(prefix); }

Order orderOf(const Rules& rules, std::span<const int> counts, int size, bool smallest, long long budget,
              const std::function<bool()>& expired) {
  return OrderSearch(rules, size, smallest, budget, expired).run(counts);
}

Half Level::chunkPrefix(int c) const {
  Half half;
  half.size = prefix_;
  for (int k = prefix_ - 1; k >= 0; --k) {
    half.angle[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(c % rules_.angleCount());
    c /= rules_.angleCount();
  }
  return half;
}

Level::Level(const Rules& rules, int size, int wantedChunks)
    : rules_(rules), size_(size), prefix_(0), chunkCount_(1) {
  while (prefix_ < size_ && chunkCount_ < wantedChunks) {
    ++prefix_;
    chunkCount_ *= rules_.angleCount();
  }
}

}  // namespace plyfail::design
