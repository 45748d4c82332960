#include "laminate/Report.h"

#include <cmath>
#include <limits>

#include "criteria/Criteria.h"
#include "criteria/FaceFailureLoad.h"
#include "criteria/FailureModes.h"
#include "criteria/HygrothermalCheck.h"
#include "criteria/ModeCriteria.h"
#include "criteria/StrengthCoefficients.h"
#include "driver/Analysis.h"
#include "driver/ProgressiveFailure.h"
#include "mechanics/Hygrothermal.h"
#include "mechanics/LaminateStiffness.h"
#include "mechanics/PlyDirections.h"
#include "mechanics/PlyStiffness.h"
#include "mechanics/StrainStress.h"
#include "model/Unreachable.h"

namespace plyfail::laminate {

namespace {

constexpr int kLaminateOrder = 6;

// The intact laminate as the first step of the failure loop sees it: the
// same routines in the same order, so every value is the loop's own.
[[nodiscard]] bool assembleIntactLaminate(AnalysisState& s) {
  Ply& plies = s.plies;
  prepareLaminateGeometry(s);
  for (int k = 1; k <= s.plyCount; ++k) {
    QBAR(k, s.q, s.qBar, plies.angleRadians, s.angleCosines, s.angleSines, plies.material, plies.failed);
    stiffnessTerms(k, s.z, s.qBar, s.stiffnessTerms);
    resultantTerms(k, s.deltaT, s.qBar, s.alphaBar, s.z, s.thermalTerms);
    resultantTerms(k, s.deltaM, s.qBar, s.betaBar, s.z, s.moistureTerms);
  }
  ABDMATR(s.plyCount, s.stiffnessTerms, s.abd);
  if (!INVERT(kLaminateOrder, s.abd, s.abdInverse)) return false;
  THERMAL(s.plyCount, s.thermalTerms, s.thermalResultants);
  THERMAL(s.plyCount, s.moistureTerms, s.moistureResultants);
  return true;
}

// Resultants in `load`, with the hygrothermal quantities as they stand, to
// the ply stresses in laminate and material axes.
void recoverStresses(AnalysisState& s) {
  MIDSTRN(s.load, s.thermalResultants, s.moistureResultants, s.abdInverse, s.midplane);
  STRAIN(s.plyCount, s.midplane, s.z, s.interfaceStrains);
  STRESS(s.plyCount, s.deltaT, s.deltaM, s.alphaBar, s.betaBar, s.qBar, s.interfaceStrains, s.stressLaminate);
  ROTATE(s.plyCount, s.angleCosines, s.angleSines, s.stressLaminate, s.stressMaterial);
}

// The strains at each face under the load recovered last: those of the
// interface, and the same rotated into the ply's axes by the cosines and
// sines that rotate its stresses.
void unitStrains(const AnalysisState& s, Report& r) {
  for (int ply = 1; ply <= s.plyCount; ++ply) {
    const float c = s.angleCosines(ply), n = s.angleSines(ply);
    for (int face = 1; face <= 2; ++face) {
      const int at = ply + face - 1;
      const float ex = s.interfaceStrains(1, at), ey = s.interfaceStrains(2, at),
                  gxy = s.interfaceStrains(3, at);
      r.unitStrainLaminate(1, ply, face) = ex;
      r.unitStrainLaminate(2, ply, face) = ey;
      r.unitStrainLaminate(3, ply, face) = gxy;
      r.unitStrainMaterial(1, ply, face) = c * c * ex + n * n * ey + n * c * gxy;
      r.unitStrainMaterial(2, ply, face) = n * n * ex + c * c * ey - n * c * gxy;
      r.unitStrainMaterial(3, ply, face) = 2.0f * n * c * (ey - ex) + (c * c - n * n) * gxy;
    }
  }
}

// Ex, Ey, Gxy, nuxy, nuyx of a 3x3 block of abd (A from row 1, D from row 4)
// through its inverse c: Ex = scale / c11, Ey = scale / c22, Gxy = scale / c66,
// nuxy = -c12 / c11, nuyx = -c12 / c22.
EngineeringConstants engineeringConstants(const Matrix6& abd, int first, float scale) {
  Matrix6 block;
  for (int i = 1; i <= 3; ++i) {
    for (int j = 1; j <= 3; ++j) block(i, j) = abd(first - 1 + i, first - 1 + j);
  }
  Matrix6 c;
  if (!INVERT(3, block, c)) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    return {nan, nan, nan, nan, nan};
  }
  return {scale / c(1, 1), scale / c(2, 2), scale / c(3, 3), -c(1, 2) / c(1, 1), -c(1, 2) / c(2, 2)};
}

// Mid-plane strains and curvatures under one unit of a change alone.
Vector6 expansionPerUnit(const AnalysisState& s, const PlyVectors& coefficients) {
  Vector6 resultants;
  THERMAL(s.plyCount, 1.0f, s.qBar, coefficients, s.z, resultants);
  const Vector6 none;
  Vector6 midplane;
  MIDSTRN(none, resultants, none, s.abdInverse, midplane);
  return midplane;
}

// Each stress component over the strength it is heading for, the largest.
float largestStressRatio(float sigma1, float sigma2, float tau12, const StrengthTable& strengths, int m) {
  const auto ratio = [&](float stress, int tension, int compression) {
    return stress < 0.0f ? std::fabs(stress / strengths(compression, m)) : stress / strengths(tension, m);
  };
  return std::fmax(ratio(sigma1, SIG11_PLUS, SIG11_MINUS),
                   std::fmax(ratio(sigma2, SIG22_PLUS, SIG22_MINUS), ratio(tau12, SIG12, SIG12)));
}

struct Stress3 {
  double s1, s2, s6;
};

Stress3 stressAt(const AnalysisState& s, double factor, int ply, int face) {
  return {s.hygroStress(1, ply, face) + factor * s.stressMaterial(1, ply, face),
          s.hygroStress(2, ply, face) + factor * s.stressMaterial(2, ply, face),
          s.hygroStress(3, ply, face) + factor * s.stressMaterial(3, ply, face)};
}

// Strength ratio R of a stress state: R times it reaches the envelope.
// False when no multiple of it does (a zero stress, say).
bool strengthRatio(int criterion, const StrengthTable& strengths, int material, const Stress3& t,
                   double& ratio) {
  switch (criterion) {
    case MAXIMUM_STRESS: {
      const auto component = [&](double stress, int tension, int compression) {
        if (stress > 0.0) return strengths(tension, material) / stress;
        if (stress < 0.0) return strengths(compression, material) / -stress;
        return std::numeric_limits<double>::infinity();
      };
      ratio = std::fmin(component(t.s1, SIG11_PLUS, SIG11_MINUS),
                        std::fmin(component(t.s2, SIG22_PLUS, SIG22_MINUS), component(t.s6, SIG12, SIG12)));
      return std::isfinite(ratio);
    }
    case TSAI_HILL: {
      // The index is quadratic in the stresses: R = 1 / sqrt(index).
      const TsaiHillStrengths x =
          tsaiHillStrengths(strengths, material, static_cast<float>(t.s1), static_cast<float>(t.s2));
      const double xx = double{x.x} * x.x;
      const double index = (t.s1 * t.s1 - t.s1 * t.s2) / xx + t.s2 * t.s2 / (double{x.y} * x.y) +
                           t.s6 * t.s6 / (double{x.shear} * x.shear);
      if (!(index > 0.0)) return false;
      ratio = 1.0 / std::sqrt(index);
      return true;
    }
    case TSAI_WU: {
      // a R^2 + b R = 1, a the quadratic and b the linear part of the index.
      const TsaiWuCoefficients f = tsaiWuCoefficients(strengths, material);
      const double a =
          f.f11 * t.s1 * t.s1 + f.f22 * t.s2 * t.s2 + f.f66 * t.s6 * t.s6 + 2.0 * f.f12 * t.s1 * t.s2;
      const double b = f.f1 * t.s1 + f.f2 * t.s2;
      if (a > 0.0) {
        ratio = (-b + std::sqrt(b * b + 4.0 * a)) / (2.0 * a);
        return true;
      }
      if (!(b > 0.0)) return false;
      ratio = 1.0 / b;
      return true;
    }
  }
  unreachable("unknown failure criterion");
}

bool isModeCriterion(int criterion) {
  return criterion == MAXIMUM_STRAIN || criterion == HASHIN || criterion == PUCK;
}

ModeAllowables allowables(int criterion, const AnalysisState& s, int ply) {
  return modeAllowables(criterion, s.strengths, s.materials, s.puckSlopes, s.plies.material(ply));
}

// The criteria by mode give the factor, its mode and the fracture angle
// together.
FaceFailure modeCriterionFace(int criterion, const AnalysisState& s, int ply, int face) {
  const ModeAllowables a = allowables(criterion, s, ply);
  const ModeFaceFailure load = modeFaceFailure(a, s.stressMaterial, s.hygroStress, ply, face);
  FaceFailure result;
  result.found = load.found;
  result.factor = load.factor;
  result.mode = load.mode;
  result.fractureAngle = load.fractureAngle;
  const Stress3 t = stressAt(s, 1.0, ply, face);
  double ratio = 0.0;
  result.hasStrengthRatio = modeStrengthRatio(a, t.s1, t.s2, t.s6, ratio);
  result.strengthRatio = static_cast<float>(ratio);
  return result;
}

FaceFailure faceFailure(int criterion, const AnalysisState& s, int ply, int face, bool& gaveUp) {
  if (isModeCriterion(criterion)) return modeCriterionFace(criterion, s, ply, face);
  const int m = s.plies.material(ply);
  const FaceLoadAndMode load =
      faceLoadAndMode(criterion, s.strengths, m, s.stressMaterial, s.hygroStress, ply, face);
  FaceFailure result;
  if (load.load.outcome == FaceOutcome::GiveUp) gaveUp = true;
  if (load.load.outcome == FaceOutcome::Candidate) {
    result.found = true;
    result.factor = load.load.load;
    result.mode = load.mode;
  }
  double ratio = 0.0;
  result.hasStrengthRatio = strengthRatio(criterion, s.strengths, m, stressAt(s, 1.0, ply, face), ratio);
  result.strengthRatio = static_cast<float>(ratio);
  return result;
}

// The smaller of a ply's two faces, compared as the criterion routine
// compares them (Tsai-Wu by magnitude), face 1 first on a tie.
bool smaller(int criterion, float a, float b) {
  return criterion == TSAI_WU ? std::fabs(a) < std::fabs(b) : a < b;
}

void failureUnderLoad(AnalysisState& s, CriterionReport& r) {
  bool gaveUp = false;
  for (int ply = 1; ply <= s.plyCount; ++ply) {
    PlyFailure& p = r.plies(ply);
    p = PlyFailure{};
    for (int face = 1; face <= 2; ++face) {
      const FaceFailure f = faceFailure(r.criterion, s, ply, face, gaveUp);
      r.faces(ply, face) = f;
      if (f.found && (!p.found || smaller(r.criterion, f.factor, p.factor))) {
        p.found = true;
        p.factor = f.factor;
        p.face = face;
        p.mode = f.mode;
        p.fractureAngle = f.fractureAngle;
      }
      if (f.hasStrengthRatio && (!p.hasStrengthRatio || f.strengthRatio < p.strengthRatio)) {
        p.hasStrengthRatio = true;
        p.strengthRatio = f.strengthRatio;
      }
    }
  }

  // The laminate's first-ply failure is the criterion routine's own call,
  // with the plies it fails together.
  for (int ply = 1; ply <= s.plyCount; ++ply) s.plies.failed(ply) = PlyState::Intact;
  s.criterion = r.criterion;
  const bool solved = applyCriterion(s);
  r.firstPlies = PlyList{};
  if (r.residualFailures.count > 0) {
    r.firstPly = FirstPlyStatus::Residual;
  } else if (!solved || gaveUp) {
    r.firstPly = FirstPlyStatus::NoSolution;
  } else if (s.failureLoad == kNoFailure) {
    r.firstPly = FirstPlyStatus::NoFailure;
  } else {
    r.firstPly = FirstPlyStatus::Found;
    r.firstPlyFactor = s.failureLoad;
    r.firstPlyMode = r.plies(s.governingPly).mode;
    r.firstPlyFractureAngle = r.plies(s.governingPly).fractureAngle;
    for (int ply = 1; ply <= s.plyCount; ++ply) {
      if (s.plies.failed(ply) == PlyState::FailedThisStep) r.firstPlies.add(ply);
    }
  }
}

}  // namespace

void computeReport(const AnalysisState& input, const Vector6* referenceLoad, const int* criteria,
                   int criterionCount, AnalysisState& s, Report& r) {
  s = input;
  prepareAnalysis(s);
  r.criterionCount = criterionCount;
  for (int k = 0; k < criterionCount; ++k) {
    r.criteria[static_cast<std::size_t>(k)] = CriterionReport{};
    r.criteria[static_cast<std::size_t>(k)].criterion = criteria[k];
  }
  r.deltaT = s.deltaT;
  r.deltaM = s.deltaM;
  r.loaded = referenceLoad != nullptr;
  r.invertible = assembleIntactLaminate(s);
  r.z = s.z;
  r.abd = s.abd;
  r.q = s.q;
  r.qBar = s.qBar;
  if (!r.invertible) return;
  r.abdInverse = s.abdInverse;
  r.inPlane = engineeringConstants(s.abd, 1, 1.0f / s.totalThickness);
  const float h = s.totalThickness;
  r.flexural = engineeringConstants(s.abd, 4, 12.0f / (h * h * h));
  r.thermalExpansion = expansionPerUnit(s, s.alphaBar);
  r.moistureExpansion = expansionPerUnit(s, s.betaBar);
  r.thermalResultants = s.thermalResultants;
  r.moistureResultants = s.moistureResultants;

  // The residual stresses: no load, the changes in place.
  s.load = Vector6{};
  recoverStresses(s);
  s.hygroStress = s.stressMaterial;
  r.residualStress = s.hygroStress;
  for (int k = 0; k < criterionCount; ++k) {
    CriterionReport& c = r.criteria[static_cast<std::size_t>(k)];
    for (int ply = 1; ply <= s.plyCount; ++ply) {
      bool fails = false;
      for (int face = 1; face <= 2; ++face) {
        const float h1 = s.hygroStress(1, ply, face), h2 = s.hygroStress(2, ply, face),
                    h6 = s.hygroStress(3, ply, face);
        const int m = s.plies.material(ply);
        // Whether the ply fails is the analysis's own judgement.
        const float index =
            isModeCriterion(c.criterion)
                ? static_cast<float>(modeIndex(allowables(c.criterion, s, ply), h1, h2, h6).index)
                : hygrothermalIndex(c.criterion, h1, h2, h6, s.strengths, m);
        fails = fails || index >= 1.0f;
        // The analysis's maximum stress index counts only ratios that have
        // reached 1; the report shows the largest ratio whatever it is.
        c.residualIndex(ply, face) =
            c.criterion == MAXIMUM_STRESS ? largestStressRatio(h1, h2, h6, s.strengths, m) : index;
      }
      if (fails) c.residualFailures.add(ply);
    }
    if (c.residualFailures.count > 0) {
      s.criterion = c.criterion;
      checkHygrothermalFailure(s);
      for (int ply = 1; ply <= s.plyCount; ++ply) {
        if (s.plies.failed(ply) == PlyState::FailedThisStep) c.residualFirst.add(ply);
        s.plies.failed(ply) = PlyState::Intact;
      }
    }
  }
  if (!r.loaded) return;

  // One unit of the reference load alone, the changes set aside, as the
  // analysis finds its failure load.
  r.referenceLoad = *referenceLoad;
  s.load = *referenceLoad;
  s.referenceLoad = *referenceLoad;
  s.deltaT = 0.0f;
  s.deltaM = 0.0f;
  s.thermalResultants = Vector6{};
  s.moistureResultants = Vector6{};
  recoverStresses(s);
  r.unitMidplane = s.midplane;
  r.unitStressLaminate = s.stressLaminate;
  r.unitStressMaterial = s.stressMaterial;
  unitStrains(s, r);
  for (int k = 0; k < criterionCount; ++k) failureUnderLoad(s, r.criteria[static_cast<std::size_t>(k)]);
}

}  // namespace plyfail::laminate
