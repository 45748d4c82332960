#pragma once
// What a ply at each listed angle contributes to the first-ply bound, in
// exact lamination theory (double precision): its stiffness, the map from
// laminate strains to material stresses, and its hygrothermal terms.

#include <vector>

#include "bounds/Matrix3.h"
#include "stacks/Problem.h"

namespace plyfail::design {

struct AngleTerms {
  M3 qBar{};        // transformed reduced stiffness
  M3 toMaterial{};  // laminate-axes strain to material-axes stress: T qBar
  V3 freeForce{};   // qBar (alphaBar dT + betaBar dM): hygrothermal resultant per unit thickness
  V3 freeStress{};  // T freeForce: the stress that holds the ply at its free strain, in material axes
  V3 rowSums{};     // sum over j of |toMaterial(i, j)|
};

// The terms of every listed angle of the problem, in the list's order.
[[nodiscard]] std::vector<AngleTerms> angleTerms(const Problem& problem);

// The central choice of stiffness: the mean of the angles' qBar.
[[nodiscard]] M3 centralStiffness(const std::vector<AngleTerms>& terms);

}  // namespace plyfail::design
