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

}  // namespace plyfail
