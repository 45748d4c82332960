#pragma once
// The half ply counts that a search goes through: the one of --plies, or
// every count from one ply to half the most.

#include "stacks/Problem.h"

namespace plyfail::design {

struct HalfPlyRange {
  int first = 1;
  int last = 1;
};

[[nodiscard]] inline HalfPlyRange searchedHalfPlies(const Problem& p) {
  if (p.exactPlies) return {*p.exactPlies / 2, *p.exactPlies / 2};
  return {1, p.maxPlies / 2};
}

}  // namespace plyfail::design
