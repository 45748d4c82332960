#pragma once
// The layup rules that narrow the stack space: balance, the minimum share
// of each angle, runs, the surface angles, pairs, disorientation and the
// coupling limit, counted on the whole stack (twice the half).

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "stacks/Coupling.h"
#include "stacks/Half.h"
#include "stacks/Problem.h"

namespace plyfail::design {

class Rules {
 public:
  explicit Rules(const Problem& problem);

  int angleCount() const { return static_cast<int>(opposite_.size()); }
  // Whether `counts` (plies per angle in a half of `halfPlies` plies) meet
  // the balance and the minimum share.
  bool countsAllowed(std::span<const int> counts, int halfPlies) const;
  // Whether the half meets every rule.
  bool allows(const Half& half) const;

  // The rules on neighbours, for ply k of `half` just placed after plies 0
  // to k-1 (the run aside): the surface for the outermost ply, the
  // disorientation from the ply before, and the pairing of the ply before,
  // whose neighbours are now both known.
  bool placeAllowed(const Half& half, int k) const;
  // The pairing of the innermost ply, whose other neighbour is its own
  // mirror image: decided by the whole half.
  bool endAllowed(const Half& half) const;
  // The coupling limit, on a whole half. The count of a level's halves
  // (stacks/StackCounter.h) and a level's visit leave it aside; the search
  // judges each whole half by it and rules out a partial half by
  // couplingExceeded.
  bool couplingAllowed(const Half& half) const;
  // Whether no completion of `prefix` (its plies so far) to `halfPlies`
  // plies, with `left` plies of each angle still to place (empty: any), can
  // meet the coupling limit.
  bool couplingExceeded(const Half& prefix, std::span<const int> left, int halfPlies) const;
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
  // Whether any rule asks about a ply's neighbours (pairs, disorientation).
  bool neighbourRules() const { return pairs_ || disorientation_; }
  int oppositeOf(int a) const { return opposite_[static_cast<std::size_t>(a)]; }
  // The smallest number of plies per angle in a half of `halfPlies` plies.
  int minimumCount(int halfPlies) const;

  // Whether a half of `halfPlies` plies whose first `placed` plies give
  // these counts can still be completed to the share and the balance:
  // necessary conditions only, so no allowed stack is ever left out (the
  // runs are the visit's own check, ply by ply).
  bool completable(std::span<const int> counts, int placed, int halfPlies) const;
  // Whether some counts of a half of `halfPlies` plies meet the balance and
  // the share (the runs aside).
  bool countsPossible(int halfPlies) const;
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

}  // namespace plyfail::design
