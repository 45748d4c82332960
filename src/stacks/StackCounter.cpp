// The count of a level's halves: a memo over the plies placed so far that
// keeps of them only what the rules still ask about.
#include "stacks/StackCounter.h"

#include <cstdlib>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace plyfail::design {

class StackCounter::Memo {
 public:
  Memo(const Rules& rules, int halfPlies, std::size_t maxStates, std::function<bool()> expired)
      : rules_(rules),
        halfPlies_(halfPlies),
        maxStates_(maxStates),
        expired_(std::move(expired)),
        minimum_(rules.minimumCount(halfPlies)),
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
    std::string state = emptyState();
    int last = -1, run = 0;
    for (const std::uint8_t angle : prefix.plies()) {
      const int a = angle;
      run = a == last ? run + 1 : 1;
      place(state, a, last, run);
      last = a;
    }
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

  std::string emptyState() const {
    std::string state(kFixed + pairs_.size() + static_cast<std::size_t>(rules_.angleCount()), '\0');
    for (std::size_t i = 0; i < pairs_.size(); ++i) state[kFixed + i] = static_cast<char>(kZero);
    return state;
  }
  char& difference(std::string& state, std::size_t pair) const { return state[kFixed + pair]; }
  int differenceOf(const std::string& state, std::size_t pair) const { return state[kFixed + pair]; }
  char& count(std::string& state, int a) const {
    return state[kFixed + pairs_.size() + static_cast<std::size_t>(a)];
  }
  int countOf(const std::string& state, int a) const {
    return static_cast<unsigned char>(state[kFixed + pairs_.size() + static_cast<std::size_t>(a)]);
  }

  // The state after a ply at `a` follows one at `last` (-1: none), its run
  // then `run`. Only what a rule asks about is kept, so that fewer states
  // differ.
  void place(std::string& state, int a, int last, int run) const {
    state[1] = static_cast<char>(keepLast_ ? a + 1 : 0);
    state[2] = static_cast<char>(keepRun_ ? run : 0);
    state[3] = rules_.waitsForPartner(a, last) ? 1 : 0;
    for (std::size_t i = 0; i < pairs_.size(); ++i) {
      if (pairs_[i].first == a) ++difference(state, i);
      if (pairs_[i].second == a) --difference(state, i);
    }
    if (countOf(state, a) < minimum_) ++count(state, a);
  }

  // Whether a whole half in this state meets the rules.
  bool wholeAllowed(const std::string& state) const {
    if (!rules_.middleRunAllowed(static_cast<unsigned char>(state[2])) || state[3] != 0) return false;
    for (std::size_t i = 0; i < pairs_.size(); ++i) {
      if (differenceOf(state, i) != kZero) return false;
    }
    for (int a = 0; a < rules_.angleCount(); ++a) {
      if (countOf(state, a) < minimum_) return false;
    }
    return true;
  }

  // Plies left against what the counts still need: a necessary condition.
  bool cannotComplete(const std::string& state, int placed) const {
    const int left = halfPlies_ - placed;
    int balance = 0, share = 0;
    for (std::size_t i = 0; i < pairs_.size(); ++i) balance += std::abs(differenceOf(state, i) - kZero);
    for (int a = 0; a < rules_.angleCount(); ++a) share += minimum_ - countOf(state, a);
    return balance > left || share > left;
  }

  // Whether a new state may not be counted: too many states, or the time up.
  bool mustGiveUp() const {
    return memo_.size() >= maxStates_ ||
           ((memo_.size() & (kStatesBetweenPolls - 1)) == 0 && expired_ && expired_());
  }

  // Whether a ply at `a` may follow one at `last` at position `placed`.
  bool mayPlace(int a, int last, int nextRun, bool waiting, int placed) const {
    if (!rules_.runAllowed(nextRun)) return false;
    if (placed == 0 && !rules_.surfaceAllowed(a)) return false;
    if (last >= 0 && !rules_.adjacentAllowed(last, a)) return false;
    return !waiting || a == rules_.partnerNeeded(last);
  }

  double completions(std::string& state, int placed) {
    if (placed == halfPlies_) return wholeAllowed(state) ? 1.0 : 0.0;
    if (cannotComplete(state, placed)) return 0.0;
    state[0] = static_cast<char>(placed);
    if (const auto known = memo_.find(state); known != memo_.end()) return known->second;
    if (mustGiveUp()) {
      overflow_ = true;
      return 0.0;
    }
    const double total = nextPlies(state, placed);
    state[0] = static_cast<char>(placed);
    memo_.emplace(state, total);
    return total;
  }

  // The completions of the state summed over the angle of the next ply.
  double nextPlies(const std::string& state, int placed) {
    const int last = static_cast<unsigned char>(state[1]) - 1;
    const int run = static_cast<unsigned char>(state[2]);
    const bool waiting = state[3] != 0;
    double total = 0.0;
    for (int a = 0; a < rules_.angleCount() && !overflow_; ++a) {
      const int nextRun = a == last ? run + 1 : 1;
      if (!mayPlace(a, last, nextRun, waiting, placed)) continue;
      std::string next = state;
      place(next, a, last, nextRun);
      total += completions(next, placed + 1);
    }
    return total;
  }

  const Rules& rules_;
  int halfPlies_;
  std::size_t maxStates_;
  std::function<bool()> expired_;
  int minimum_;
  bool keepRun_;   // the run matters only under --max-run
  bool keepLast_;  // the last angle, only for the runs and the rules on neighbours
  std::vector<std::pair<int, int>> pairs_;
  std::unordered_map<std::string, double> memo_;
  bool overflow_ = false;
};

double countHalves(const Rules& rules, int halfPlies, std::size_t maxStates,
                   const std::function<bool()>& expired) {
  return StackCounter(rules, halfPlies, maxStates, expired).total();
}

StackCounter::StackCounter(const Rules& rules, int halfPlies, std::size_t maxStates,
                           std::function<bool()> expired)
    : memo_(std::make_unique<Memo>(rules, halfPlies, maxStates, std::move(expired))) {}
StackCounter::~StackCounter() = default;
StackCounter::StackCounter(StackCounter&&) noexcept = default;

double StackCounter::total() { return memo_->count(); }

double StackCounter::completions(const Half& prefix) { return memo_->fromPrefix(prefix); }

}  // namespace plyfail::design
