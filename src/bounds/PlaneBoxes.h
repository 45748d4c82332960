#pragma once
// The mid-plane strains of the completions of a partial half, as boxes.
//
// The mid-plane strains of a symmetric stack, under each case's forces and
// under temperature and moisture, depend on its counts of plies per angle
// alone (A and the hygrothermal forces are sums with equal weights). For
// the counts placed so far, the smallest box that holds them for every
// count that a completion can reach under the rules of counts is the union
// of the completions' exact values, found once per counts and kept.

#include <array>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "bounds/AngleTerms.h"
#include "bounds/Matrix3.h"
#include "stacks/Rules.h"

namespace plyfail::design {

struct PlaneBox {
  bool any = false;           // some completion meets the rules of counts
  std::vector<V3> low, high;  // per case, then temperature and moisture
};

class PlaneBoxes {
 public:
  // For halves of `halfPlies` plies of `thickness` under the cases' forces
  // (`loads`: per case the forces and the moments).
  PlaneBoxes(const Problem& problem, const std::vector<AngleTerms>& terms, double thickness,
             const std::vector<std::pair<V3, V3>>& loads, int halfPlies);

  // The box of the completions of `placed` plies with these counts per
  // angle (changed on the way, restored on return).
  [[nodiscard]] const PlaneBox& of(std::array<int, 64>& counts, int placed);

 private:
  // The exact strains of whole counts (any, when they meet the rules).
  [[nodiscard]] PlaneBox whole(const std::array<int, 64>& counts) const;
  // The union of the boxes of one more ply at each angle.
  [[nodiscard]] PlaneBox unionOfChildren(std::array<int, 64>& counts, int placed);
  [[nodiscard]] std::uint64_t keyOf(const std::array<int, 64>& counts) const;

  Rules rules_;
  const std::vector<AngleTerms>& terms_;
  double thickness_;
  const std::vector<std::pair<V3, V3>>& loads_;
  int halfPlies_;
  std::unordered_map<std::uint64_t, std::size_t> index_;
  std::vector<PlaneBox> boxes_;
};

}  // namespace plyfail::design
