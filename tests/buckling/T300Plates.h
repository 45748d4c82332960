#pragma once
// Plates of T300/5208 (0.125 mm plies, the fixture's carbon), symmetric
// stacks given by their bottom half in degrees: their D through the
// laminate mechanics, as the programs compute it.

#include <numbers>
#include <vector>

#include "buckling/LaminateBending.h"
#include "buckling/PlateBuckling.h"
#include "support/LaminateFixture.h"

namespace plyfail::testing {

inline buckling::BendingStiffness t300Bending(const std::vector<float>& half) {
  std::vector<float> stack(half);
  stack.insert(stack.end(), half.rbegin(), half.rend());
  AnalysisState s;
  layUp(s, {});
  for (float degrees : stack) {
    const int k = ++s.plyCount;
    s.plies.material(k) = 1;
    s.plies.angleRadians(k) = degrees * std::numbers::pi_v<float> / 180.0f;
    s.plies.failed(k) = 0;
    s.totalThickness += kCarbon.thickness;
  }
  return buckling::intactBendingStiffness(s);
}

inline buckling::BucklingResult t300Buckling(const std::vector<float>& half, const buckling::PlateSize& plate,
                                             const buckling::InPlaneLoad& load) {
  return buckling::bucklingFactor(t300Bending(half), plate, load);
}

}  // namespace plyfail::testing
