#pragma once
// One face of one ply under one criterion: the load factor at which
// hygroStress + factor x stressMaterial meets the criterion there. The
// criterion routines take the smallest over faces and plies; a report that
// shows each ply and face asks here, so that both give the same numbers.

#include "criteria/StrengthCoefficients.h"
#include "model/AnalysisState.h"

namespace plyfail {

enum class FaceOutcome {
  NoCandidate,  // the face does not fail along the load
  Candidate,    // it fails at `load`
  GiveUp        // Tsai-Hill: both roots negative; the analysis cannot go on
};

struct FaceFailureLoad {
  FaceOutcome outcome = FaceOutcome::NoCandidate;
  float load = 0.0f;
  int component = 0;  // maximum stress: the governing component, 1 sigma1, 2 sigma2, 3 tau12
};

FaceFailureLoad maximumStressFaceLoad(const StrengthTable& strengths, int material,
                                      const PlyFaceStresses& stressMaterial,
                                      const PlyFaceStresses& hygroStress, int ply, int face);
FaceFailureLoad tsaiHillFaceLoad(const StrengthTable& strengths, int material,
                                 const PlyFaceStresses& stressMaterial, const PlyFaceStresses& hygroStress,
                                 int ply, int face);
FaceFailureLoad tsaiWuFaceLoad(const TsaiWuCoefficients& coefficients, const PlyFaceStresses& stressMaterial,
                               const PlyFaceStresses& hygroStress, int ply, int face);

}  // namespace plyfail
