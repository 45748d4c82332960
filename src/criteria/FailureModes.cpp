/*
 * Names the mode in which a ply face fails, either at the load its criterion gives or for a stress
 * state already known. Both paths reduce to a component number, 1 to 3, which componentMode turns
 * into a mode by the sign of that component's stress. The numbers from largestTerm and from the
 * maximum stress routine must therefore keep the same meaning. Nothing is stored between calls.
 */
#include "criteria/FailureModes.h"

#include <cmath>

#include "criteria/StrengthCoefficients.h"
#include "model/Unreachable.h"

namespace plyfail {

namespace {

int largestTerm(double fibre, double matrix, double shear) {
  if (fibre >= matrix && fibre >= shear) return 1;
  return matrix >= shear ? 2 : 3;
}

}  // namespace

FailureMode componentMode(int component, double stress) {
  switch (component) {
    case 1:
      return stress < 0.0 ? FailureMode::FibreCompression : FailureMode::FibreTension;
    case 2:
      return stress < 0.0 ? FailureMode::MatrixCompression : FailureMode::MatrixTension;
    case 3:
      return FailureMode::Shear;
  }
  unreachable("unknown stress component");
}

// Any criterion other than TSAI_HILL is evaluated as Tsai-Wu, so callers must divert
// MAXIMUM_STRESS first.
FailureMode quadraticMode(int criterion, const StrengthTable& strengths, int material, double s1, double s2,
                          double s6) {
  if (criterion == TSAI_HILL) {
    const TsaiHillStrengths x =
        tsaiHillStrengths(strengths, material, static_cast<float>(s1), static_cast<float>(s2));
    const double fibre = s1 * s1 / (double{x.x} * x.x);
    const double matrix = s2 * s2 / (double{x.y} * x.y);
    const double shear = s6 * s6 / (double{x.shear} * x.shear);
    const int c = largestTerm(fibre, matrix, shear);
    // For c == 3 the s2 passed is ignored, since shear has no signed modes.
    return componentMode(c, c == 1 ? s1 : s2);
  }
  const TsaiWuCoefficients f = tsaiWuCoefficients(strengths, material);
  // The linear part keeps its sign, so a term can be negative: -0.5 + 0.2 = -0.3 loses to a shear
  // term of 0.
  const double fibre = f.f1 * s1 + f.f11 * s1 * s1;
  const double matrix = f.f2 * s2 + f.f22 * s2 * s2;
  const double shear = f.f66 * s6 * s6;
  const int c = largestTerm(fibre, matrix, shear);
  return componentMode(c, c == 1 ? s1 : s2);
}

FaceLoadAndMode faceLoadAndMode(int criterion, const StrengthTable& strengths, int m,
                                const PlyFaceStresses& stressMaterial, const PlyFaceStresses& hygroStress,
                                int ply, int face) {
  FaceLoadAndMode result;
  switch (criterion) {
    case MAXIMUM_STRESS:
      result.load = maximumStressFaceLoad(strengths, m, stressMaterial, hygroStress, ply, face);
      break;
    case TSAI_HILL:
      result.load = tsaiHillFaceLoad(strengths, m, stressMaterial, hygroStress, ply, face);
      break;
    case TSAI_WU:
      result.load = tsaiWuFaceLoad(tsaiWuCoefficients(strengths, m), stressMaterial, hygroStress, ply, face);
      break;
    default:
      unreachable("not one of the analysis's three criteria");
  }
  // Without a candidate, mode keeps its default and means nothing; callers must test the outcome
  // first.
  if (result.load.outcome != FaceOutcome::Candidate) return result;
  if (criterion == MAXIMUM_STRESS) {
    // The sign comes from the stress per unit load, the direction in which a growing load drives
    // the component, not from the hygrothermal part.
    result.mode = componentMode(result.load.component, stressMaterial(result.load.component, ply, face));
    return result;
  }
  const auto at = [&](int c) {
    return double{hygroStress(c, ply, face)} + double{result.load.load} * stressMaterial(c, ply, face);
  };
  result.mode = quadraticMode(criterion, strengths, m, at(1), at(2), at(3));
  return result;
}

FailureMode residualMode(int criterion, const StrengthTable& strengths, int m, double s1, double s2,
                         double s6) {
  if (criterion != MAXIMUM_STRESS) return quadraticMode(criterion, strengths, m, s1, s2, s6);
  // Each stress is measured against the strength of its own sign: -30 against a compressive 60
  // gives 0.5, ahead of a shear ratio of 0.25.
  const auto ratio = [&](double stress, int tension, int compression) {
    return stress < 0.0 ? -stress / strengths(compression, m) : stress / strengths(tension, m);
  };
  const int c = largestTerm(ratio(s1, SIG11_PLUS, SIG11_MINUS), ratio(s2, SIG22_PLUS, SIG22_MINUS),
                            std::fabs(s6) / strengths(SIG12, m));
  return componentMode(c, c == 1 ? s1 : s2);
}

}  // namespace plyfail
