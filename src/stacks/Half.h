#pragma once
// A half stack: the bottom half of a symmetric stack, given ply by ply as
// positions in the list of angles and mirrored about the mid-plane.

#include <array>
#include <cstdint>
#include <span>

#include "stacks/Problem.h"

namespace plyfail::design {

inline constexpr int kMaxHalf = kMaxSymmetricPlies;

// A bottom half, bottom (that is outermost) ply first, as positions in the
// list of angles.
struct Half {
  int size = 0;  // the half's plies placed
  std::array<std::uint8_t, kMaxHalf> angle{};

  std::span<const std::uint8_t> plies() const { return {angle.data(), static_cast<std::size_t>(size)}; }
  // Bottom ply first, in the order of the list of angles: how equal reserve
  // factors are ranked.
  friend bool operator<(const Half& a, const Half& b);
  friend bool operator==(const Half& a, const Half& b);
};

}  // namespace plyfail::design
