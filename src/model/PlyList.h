#pragma once
// Plies by number, each once, in the order they are added: the plies of
// one failure event, or those that fail under temperature and moisture
// alone, as the programs and the module report them.

#include <array>
#include <cstddef>

#include "model/AnalysisState.h"

namespace plyfail {

struct PlyList {
  int count = 0;
  std::array<int, kMaxPlies> ply{};

  // Adds ply p, once only.
  void add(int p) {
    if (!contains(p) && count < kMaxPlies) ply[static_cast<std::size_t>(count++)] = p;
  }
  [[nodiscard]] bool contains(int p) const {
    for (int i = 0; i < count; ++i) {
      if (ply[static_cast<std::size_t>(i)] == p) return true;
    }
    return false;
  }
};

}  // namespace plyfail
