#pragma once
// The design tests' usual problem: the fixture's one material, the angles
// 0, 45, -45 and 90, the loads and ply limit each test gives.

#include <utility>
#include <vector>

#include "stacks/Problem.h"
#include "support/LaminateFixture.h"

namespace plyfail::design::testing {

inline Problem quasiIsotropicProblem(int criterion, std::vector<Vector6> loads, int maxPlies) {
  Problem p;
  p.environment = plyfail::testing::laminate({{1, 0.0f}}, criterion);
  p.loadCases = std::move(loads);
  p.angles = {0, 45, -45, 90};
  p.maxPlies = maxPlies;
  return p;
}

}  // namespace plyfail::design::testing
