#pragma once
// Load cases of the design tests, written by the names of their resultants.

#include <initializer_list>
#include <utility>

#include "model/AnalysisState.h"

namespace plyfail::design::testing {

inline constexpr int Nxx = 1, Nyy = 2, Nxy = 3, Mxx = 4, Myy = 5, Mxy = 6;

// The resultants named, the others 0: load({{Mxx, 200}, {Nxx, 300}}).
inline Vector6 load(std::initializer_list<std::pair<int, float>> components) {
  Vector6 v;
  for (const auto& [c, value] : components) v(c) = value;
  return v;
}

}  // namespace plyfail::design::testing
