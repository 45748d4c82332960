#pragma once
// The problem that the part-file fuzz target reads every input for: small
// enough that re-analysing a part's entries and merging it takes well under
// a millisecond, with a moment so that every order of the plies counts.

#include "search/SearchControl.h"
#include "stacks/Problem.h"

namespace plyfail::fuzz {

inline design::Problem partFileProblem() {
  design::Problem p;
  AnalysisState& e = p.environment;
  e.materialCount = 1;
  Material& m = e.materials;
  m.E11(1) = 181000.0f;
  m.E22(1) = 10300.0f;
  m.NU12(1) = 0.28f;
  m.G12(1) = 7170.0f;
  m.ALFA11(1) = 0.02e-6f;
  m.ALFA22(1) = 22.5e-6f;
  m.BETA11(1) = 0.0f;
  m.BETA22(1) = 6.0e-3f;
  m.thickness(1) = 0.125f;
  const float strengths[kStrengthCount] = {1500.0f, 1500.0f, 40.0f, 246.0f, 68.0f};
  for (int k = 1; k <= kStrengthCount; ++k) e.strengths(k, 1) = strengths[k - 1];
  e.reduction(1) = e.reduction(2) = e.reduction(3) = 0.01f;
  e.criterion = MAXIMUM_STRESS;
  e.deltaT = -100.0f;
  Vector6 load;
  load.fill(0.0f);
  load(2) = 60.0f;
  load(4) = 150.0f;
  p.loadCases = {load};
  p.angles = {0.0f, 45.0f, -45.0f, 90.0f};
  p.balanced = true;
  p.maxRun = 3;
  p.maxPlies = 12;
  return p;
}

// How its parts were searched.
inline design::SearchControl partFileControl() {
  design::SearchControl c;
  c.top = 4;
  c.timeLimit = 1e9;
  return c;
}

}  // namespace plyfail::fuzz
