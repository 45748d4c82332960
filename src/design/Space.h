#pragma once
// The stacks a design may choose from: symmetric, one material, the bottom
// half given ply by ply from the list of angles and mirrored about the
// mid-plane; and the layup rules that narrow them.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "design/Problem.h"

namespace plyfail::design {

inline constexpr int kMaxHalf = kMaxSymmetricPlies;

// A bottom half, bottom ply first, as positions in the list of angles.
struct Half {
  int size = 0;
  std::array<std::uint8_t, kMaxHalf> angle{};

  std::span<const std::uint8_t> plies() const { return {angle.data(), static_cast<std::size_t>(size)}; }
  // Bottom ply first, in the order of the list of angles: how equal reserve
  // factors are ranked.
  friend bool operator<(const Half& a, const Half& b);
  friend bool operator==(const Half& a, const Half& b);
};

// The layup rules, counted on the whole stack (twice the half).
class Rules {
 public:
  explicit Rules(const Problem& problem);

  int angleCount() const { return static_cast<int>(opposite_.size()); }
  // Whether `counts` (plies per angle in a half of `size` plies) meet the
  // balance and the minimum share.
  bool countsAllowed(std::span<const int> counts, int size) const;
  // Whether the half meets every rule.
  bool allows(const Half& half) const;
  // The smallest number of plies per angle in a half of `size` plies.
  int minimumCount(int size) const;

  // Whether a half of `size` plies whose first `placed` plies give these
  // counts, and whose last `run` plies are alike, can still be completed:
  // necessary conditions only, so no allowed stack is ever left out.
  bool completable(std::span<const int> counts, int placed, int size) const;
  // Whether some counts of a half of `size` plies meet the balance and the
  // share (the runs aside).
  bool countsPossible(int size) const;
  bool runAllowed(int run) const { return !maxRun_ || run <= *maxRun_; }
  // At the mid-plane the innermost run meets its mirror image.
  bool middleRunAllowed(int run) const { return !maxRun_ || 2 * run <= *maxRun_; }
  const std::optional<int>& maxRun() const { return maxRun_; }

 private:
  std::vector<int> opposite_;  // position of -a for a balanced pair, -1 otherwise
  bool balanced_;
  std::optional<double> minShare_;
  std::optional<int> maxRun_;
};

// Every allowed half of one size, in the order of the list of angles, cut
// into chunks by their first plies so that threads can share them.
class Level {
 public:
  Level(const Rules& rules, int size, int wantedChunks);
  int size() const { return size_; }
  int chunkCount() const { return chunkCount_; }
  // Calls visit(half) for every allowed half of chunk c in order, until it
  // returns false; false when it was stopped so. `ruledOut(partial)` is
  // asked for every partial half beyond the chunk's first plies (the full
  // half included) before it is extended: when it says yes, none of its
  // completions is visited.
  template <class Visit, class RuledOut>
  bool visit(int c, Visit&& visit, RuledOut&& ruledOut) const;
  template <class Visit>
  bool visit(int c, Visit&& visit) const {
    return this->visit(c, visit, [](const Half&) { return false; });
  }

 private:
  template <class Visit, class RuledOut>
  bool extend(Half& half, std::array<int, 64>& counts, int run, Visit& visit, RuledOut& ruledOut) const;

  const Rules& rules_;
  int size_;
  int prefix_;  // plies fixed by the chunk
  int chunkCount_;
};

// Every allowed combination of ply counts of one size, each with the first
// half (in the order of the list of angles) that has those counts and meets
// the rules; combinations that no order allows are left out. `expired` is
// asked now and then: when it says yes, the list is left incomplete and
// `complete` false.
std::vector<Half> countRepresentatives(const Rules& rules, int size, const std::function<bool()>& expired,
                                       bool& complete);

// ---- implementation of the templates --------------------------------------

template <class Visit, class RuledOut>
bool Level::extend(Half& half, std::array<int, 64>& counts, int run, Visit& visit, RuledOut& ruledOut) const {
  const int placed = half.size;
  if (placed == size_) {
    if (!rules_.middleRunAllowed(run)) return true;
    if (!rules_.countsAllowed(std::span<const int>(counts.data(), rules_.angleCount()), size_)) return true;
    return visit(static_cast<const Half&>(half));
  }
  for (int a = 0; a < rules_.angleCount(); ++a) {
    const int nextRun = placed > 0 && half.angle[placed - 1] == a ? run + 1 : 1;
    if (!rules_.runAllowed(nextRun)) continue;
    half.angle[placed] = static_cast<std::uint8_t>(a);
    half.size = placed + 1;
    ++counts[a];
    const bool go =
        !rules_.completable(std::span<const int>(counts.data(), rules_.angleCount()), placed + 1, size_) ||
        ruledOut(static_cast<const Half&>(half)) || extend(half, counts, nextRun, visit, ruledOut);
    --counts[a];
    half.size = placed;
    if (!go) return false;
  }
  return true;
}

template <class Visit, class RuledOut>
bool Level::visit(int c, Visit&& visit, RuledOut&& ruledOut) const {
  Half half;
  std::array<int, 64> counts{};
  // The chunk's first plies: c written in base angleCount, first ply first.
  int run = 0;
  int code = c;
  const int base = rules_.angleCount();
  for (int k = prefix_ - 1; k >= 0; --k) {
    half.angle[k] = static_cast<std::uint8_t>(code % base);
    code /= base;
  }
  for (int k = 0; k < prefix_; ++k) {
    const int a = half.angle[k];
    run = k > 0 && half.angle[k - 1] == a ? run + 1 : 1;
    if (!rules_.runAllowed(run)) return true;
    ++counts[a];
    half.size = k + 1;
    if (!rules_.completable(std::span<const int>(counts.data(), base), k + 1, size_)) return true;
  }
  return extend(half, counts, run, visit, ruledOut);
}

}  // namespace plyfail::design
