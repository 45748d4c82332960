#pragma once
// The state of a ply in the failure analysis, as stored in Ply::failed.
// Kept as plain int values: the criteria and the loop compare and store
// them as the numbers 0, 1 and 2.

namespace plyfail {

namespace PlyState {
enum : int {
  Intact = 0,          // carries load with its full stiffness
  FailedThisStep = 1,  // found failing in the current step, not yet discounted
  Discounted = 2,      // failed in an earlier step; its stiffness is reduced
};
}  // namespace PlyState

// Which of a material's two reduced stiffnesses a ply takes, as an index of
// StiffnessByMaterial's last dimension and as stored in
// AnalysisState::qBarState.
namespace StiffnessState {
enum : int {
  None = 0,      // qBarState only: no stiffness computed yet in this analysis
  Intact = 1,    // the material's own moduli
  Degraded = 2,  // the moduli scaled by the retention factors
  // E22 and G12 scaled by their factors, E11 kept: a ply that failed in a
  // matrix or shear mode under the by-mode discount.
  MatrixDegraded = 3,
};
}  // namespace StiffnessState

// Any flag but intact means the degraded stiffness (under the by-mode
// discount, driver/ProgressiveFailure.cpp picks between the two).
constexpr int stiffnessStateOf(int plyState) {
  return plyState == PlyState::Intact ? StiffnessState::Intact : StiffnessState::Degraded;
}

}  // namespace plyfail
