#pragma once
// The mode in which a face fails under the analysis's three criteria: the
// component that gives the load under maximum stress, the component whose
// own term of the index is the largest at the failure stress under Tsai-Hill
// and Tsai-Wu. The laminate report prints it, and the by-mode discount of
// the companions' analysis acts on it.

#include "criteria/FaceFailureLoad.h"
#include "model/AnalysisState.h"
#include "model/FailureMode.h"

namespace plyfail {

// Component 1 sigma1, 2 sigma2, 3 tau12, in tension or compression by the
// sign of `stress`.
[[nodiscard]] FailureMode componentMode(int component, double stress);

// Tsai-Hill or Tsai-Wu at a stress state: the component whose own term is
// the largest (the interaction term names no mode; ties keep the fibre,
// then the matrix).
[[nodiscard]] FailureMode quadraticMode(int criterion, const StrengthTable& strengths, int material,
                                        double sigma1, double sigma2, double tau12);

// One face's load factor under MAXIMUM_STRESS, TSAI_HILL or TSAI_WU, by the
// criterion's own routine, with its mode there.
struct FaceLoadAndMode {
  FaceFailureLoad load;
  FailureMode mode = FailureMode::FibreTension;
};
[[nodiscard]] FaceLoadAndMode faceLoadAndMode(int criterion, const StrengthTable& strengths, int material,
                                              const PlyFaceStresses& stressMaterial,
                                              const PlyFaceStresses& hygroStress, int ply, int face);

// The mode of a stress state that the hygrothermal check fails: the
// component of the largest ratio (maximum stress), or the largest term.
[[nodiscard]] FailureMode residualMode(int criterion, const StrengthTable& strengths, int material,
                                       double sigma1, double sigma2, double tau12);

}  // namespace plyfail
