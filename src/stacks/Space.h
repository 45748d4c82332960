#pragma once
// The stacks a design may choose from: symmetric, one material, the bottom
// half given ply by ply from the list of angles and mirrored about the
// mid-plane; and the layup rules that narrow them.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "stacks/Coupling.h"
#include "stacks/Problem.h"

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

  // The rules on neighbours, for ply k of `half` just placed after plies 0
  // to k-1 (the run aside): the surface for the outermost ply, the
  // disorientation from the ply before, and the pairing of the ply before,
  // whose neighbours are now both known.
  bool placeAllowed(const Half& half, int k) const;
  // The pairing of the innermost ply, whose other neighbour is its own
  // mirror image: settled by the whole half.
  bool endAllowed(const Half& half) const;
  // The coupling limit, on a whole half. The stacks of a ply count are
  // counted and visited without it; the search judges each one by it.
  bool couplingAllowed(const Half& half) const;
  // Whether no completion of `prefix` (its plies so far) to `size` plies,
  // with `left` plies of each angle still to place (empty: any), can meet
  // the coupling limit.
  bool couplingExceeded(const Half& prefix, std::span<const int> left, int size) const;
  bool adjacentAllowed(int a, int b) const {
    return adjacent_[static_cast<std::size_t>(a) * opposite_.size() + static_cast<std::size_t>(b)] != 0;
  }
  bool surfaceAllowed(int a) const { return surface_[static_cast<std::size_t>(a)] != 0; }
  // The angle that a ply at `a` must lie next to, or -1 when it needs none.
  int partnerNeeded(int a) const { return partner_[static_cast<std::size_t>(a)]; }
  const Coupling& coupling() const { return coupling_; }
  const std::optional<double>& maxCoupling() const { return maxCoupling_; }
  // Whether a ply at `a`, whose outer neighbour is `outer` (-1: none),
  // still waits for its inner neighbour to be its partner.
  bool waitsForPartner(int a, int outer) const {
    const int b = partnerNeeded(a);
    return b >= 0 && outer != b;
  }
  int minimumCountOf(int size) const { return minimumCount(size); }
  // Whether any rule asks about a ply's neighbours (pairs, disorientation).
  bool neighbourRules() const { return pairs_ || disorientation_; }
  int oppositeOf(int a) const { return opposite_[static_cast<std::size_t>(a)]; }
  // The smallest number of plies per angle in a half of `size` plies.
  int minimumCount(int size) const;

  // Whether a half of `size` plies whose first `placed` plies give these
  // counts can still be completed to the share and the balance: necessary
  // conditions only, so no allowed stack is ever left out (the runs are
  // the visit's own check, ply by ply).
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
  std::vector<std::uint8_t> adjacent_;  // angleCount^2: whether a may lie next to b
  std::vector<std::uint8_t> surface_;   // whether a may be the outermost ply
  std::vector<int> partner_;            // with --pairs: the position of -a, or -1
  bool pairs_;
  bool disorientation_;
  Coupling coupling_;
  std::optional<double> maxCoupling_;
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
  // The chunk's first plies (fewer when the half is shorter).
  Half chunkPrefix(int c) const;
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

// How many halves of `size` plies the rules allow, the coupling aside,
// counted without listing them: a count over the plies placed so far,
// keeping of them only what the rules still ask about (the last angle and
// its run, whether it waits for its partner, each pair's difference and
// each angle's count up to its minimum). Below 0 when that takes more than
// `maxStates` states, or when `expired` (asked now and then; may be empty)
// says to stop first. Exact up to 2^53.
double countHalves(const Rules& rules, int size, std::size_t maxStates = std::size_t{1} << 18,
                   const std::function<bool()>& expired = {});

// The same count, kept for a level so that the completions of any prefix
// can be had: the stacks settled when a prefix is ruled out whole.
class StackCounter {
 public:
  // `expired` (may be empty) is asked now and then while new states are
  // counted: when it says yes, the count is given up (as with too many
  // states). It must outlive the counter.
  StackCounter(const Rules& rules, int size, std::size_t maxStates = std::size_t{1} << 18,
               std::function<bool()> expired = {});
  ~StackCounter();
  StackCounter(StackCounter&&) noexcept;
  // The halves the rules allow (< 0: more states than allowed).
  double total();
  // The halves that the rules allow and begin with `prefix`, a prefix that
  // the rules allow so far (< 0: more states than allowed).
  double completions(const Half& prefix);

 private:
  class Memo;
  std::unique_ptr<Memo> memo_;
};

// An order of given ply counts that meets the rules.
struct Order {
  bool found = false;     // some order meets them
  Half half;              // that order
  double coupling = 0.0;  // its c
  bool exact = true;      // the search ended by itself (not by the budget or the time)
};

// The first order of `counts` (plies per angle in a half of `size`) in the
// order of the list of angles that meets the rules, or with `smallest` the
// one of smallest coupling, the first of equals. The search for the
// smallest stops after about `budget` steps once it has an order (then not
// exact); every search stops when `expired` says so (then not exact).
Order orderOf(const Rules& rules, std::span<const int> counts, int size, bool smallest, long long budget,
              const std::function<bool()>& expired);

// ---- implementation of the templates --------------------------------------

template <class Visit, class RuledOut>
bool Level::extend(Half& half, std::array<int, 64>& counts, int run, Visit& visit, RuledOut& ruledOut) const {
  const int placed = half.size;
  if (placed == size_) {
    if (!rules_.middleRunAllowed(run)) return true;
    if (!rules_.countsAllowed(std::span<const int>(counts.data(), rules_.angleCount()), size_)) return true;
    if (!rules_.endAllowed(half)) return true;
    return visit(static_cast<const Half&>(half));
  }
  for (int a = 0; a < rules_.angleCount(); ++a) {
    const int nextRun = placed > 0 && half.angle[placed - 1] == a ? run + 1 : 1;
    if (!rules_.runAllowed(nextRun)) continue;
    half.angle[placed] = static_cast<std::uint8_t>(a);
    half.size = placed + 1;
    if (!rules_.placeAllowed(half, placed)) {
      half.size = placed;
      continue;
    }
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
    if (!rules_.placeAllowed(half, k)) return true;
    if (!rules_.completable(std::span<const int>(counts.data(), base), k + 1, size_)) return true;
  }
  if (prefix_ > 0 && ruledOut(static_cast<const Half&>(half))) return true;
  return extend(half, counts, run, visit, ruledOut);
}

}  // namespace plyfail::design
