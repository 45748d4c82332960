#include "driver/ProgressiveFailure.h"

#include <cmath>

#include "criteria/Criteria.h"
#include "criteria/FailureModes.h"
#include "criteria/HygrothermalCheck.h"
#include "criteria/ModeCriteria.h"
#include "mechanics/Hygrothermal.h"
#include "mechanics/LaminateStiffness.h"
#include "mechanics/PlyDirections.h"
#include "mechanics/PlyStiffness.h"
#include "mechanics/StrainStress.h"
#include "model/Unreachable.h"

namespace plyfail {

namespace {

constexpr int kLaminateOrder = 6;

// Resultants in `load` (with the hygrothermal quantities as they stand) to
// the stresses in material axes at both faces of every ply.
void recoverStresses(AnalysisState& s, PlyFaceStresses& stressMaterial) {
  MIDSTRN(s.load, s.thermalResultants, s.moistureResultants, s.abdInverse, s.midplane);
  STRAIN(s.plyCount, s.midplane, s.z, s.interfaceStrains);
  STRESS(s.plyCount, s.deltaT, s.deltaM, s.alphaBar, s.betaBar, s.qBar, s.interfaceStrains, s.stressLaminate);
  ROTATE(s.plyCount, s.angleCosines, s.angleSines, s.stressLaminate, stressMaterial);
}

bool anyPlyFlagged(const AnalysisState& s) {
  for (int i = 1; i <= s.plyCount; ++i) {
    if (s.plies.failed(i) == PlyState::FailedThisStep) return true;
  }
  return false;
}

// The plies that failed under load in the previous step enter the laminate
// with their degraded stiffness; the record gives the load the weakened
// laminate carries at the deformation it had reached.
void reportLoadDrop(AnalysisState& s, HistorySink& history) {
  for (int i = 1; i <= s.plyCount; ++i) {
    if (s.plies.failed(i) == PlyState::FailedThisStep) s.plies.failed(i) = PlyState::Discounted;
  }
  for (int k = 1; k <= 6; ++k) s.load(k) = s.midplane(k);
  // The hygrothermal resultants are still those of the previous step.
  RESTNTS(s.load, s.thermalResultants, s.moistureResultants, s.abd, s.midplane);
  for (int k = 1; k <= 6; ++k) {
    if (s.referenceLoad(k) != 0.0f) history.loadDrop(k, s.load(k), s.midplane);
  }
  for (int k = 1; k <= 6; ++k) s.load(k) = s.referenceLoad(k);
}

// Stresses under the temperature and moisture changes alone, kept as
// hygroStress (recovered there directly rather than copied from
// stressMaterial, which nothing reads before the next recovery).
void computeHygrothermalStresses(AnalysisState& s) {
  for (int k = 1; k <= 6; ++k) {
    s.referenceLoad(k) = s.load(k);
    s.load(k) = 0.0f;
  }
  recoverStresses(s, s.hygroStress);
  for (int k = 1; k <= 6; ++k) s.load(k) = s.referenceLoad(k);
}

void writeHygrothermalNotice(const AnalysisState& s, RecordWriter& console) {
  switch (s.criterion) {
    case MAXIMUM_STRESS:
      console.write(
          R"-(19X, " ***ATENCION!!***", /, /, "   DE ACUERDO AL CRITERIO DE ROTURA DE TENSION MAXIMA,")-");
      break;
    case TSAI_HILL:
      console.write(
          R"-(19X, " ***ATENCION!!***", /, /, "   DE ACUERDO AL CRITERIO DE ROTURA DE TSAI-HILL,")-");
      break;
    case TSAI_WU:
      // "ATENDION" is how this notice has always been spelt.
      console.write(R"-(19X, " ***ATENDION!!***", /, /, "   DE ACUERDO AL CRITERIO DE ROTURA DE TSAI-WU,")-");
      break;
    default:
      unreachable("unknown failure criterion");
  }
  if (s.failureCount == 0) {
    console.write(
        R"-("   Y BASNADOSE EN LAS PROPIEDADES DEL MATERIAL, SECUENCIA DE APILAMIENTO,", /, )-"
        R"-("   VARIACIONES DE TEMPERATURA Y DE HUMEDAD QUE", /, )-"
        R"-("   EL USUARIO HA DEFINIDO, EL(LOS) FALLO(S) DE LAMINA(S) ES(SON) PREDICHO(S) DEBIDO A LAS TENSIONES DE ORIGEN TERMICO", /, )-"
        R"-("   Y/O DEBIDAS A LA HUMEDAD, SOLAMENTE", /, /)-");
  } else {
    console.write(
        R"-("  DESPUES DE LA ROTURA(S) DE LA(S) LAMINA(S), LAS ROTURAS ADICIONALES DE LA(S) LAMINA(S)", /, )-"
        R"-("  SE DEBEN SOLAMENTE A TENSIONES DE ORIGEN HIGROTERMICO", /, /)-");
  }
}

// The StiffnessState that a ply takes: under the by-mode discount a ply
// that failed in a matrix or shear mode keeps E11.
int plyStiffnessState(const AnalysisState& s, int k) {
  const int state = stiffnessStateOf(s.plies.failed(k));
  if (state == StiffnessState::Degraded && s.discount == DiscountRule::ByMode &&
      !isFibreMode(static_cast<FailureMode>(s.plyFailureMode(k))))
    return StiffnessState::MatrixDegraded;
  return state;
}

// The mode of a ply flagged under temperature and moisture alone, at the
// face of its larger index.
FailureMode residualFailureMode(const AnalysisState& s, int ply) {
  const int face = s.hygroIndex(ply, 2) > s.hygroIndex(ply, 1) ? 2 : 1;
  const int m = s.plies.material(ply);
  const double h1 = s.hygroStress(1, ply, face), h2 = s.hygroStress(2, ply, face),
               h6 = s.hygroStress(3, ply, face);
  if (s.criterion <= TSAI_WU) return residualMode(s.criterion, s.strengths, m, h1, h2, h6);
  return modeIndex(modeAllowables(s.criterion, s.strengths, s.materials, s.puckSlopes, m), h1, h2, h6).mode;
}

// The face of a ply flagged under load with the smaller load (Tsai-Wu by
// magnitude, face 1 on a tie), and its mode there.
struct FaceAndMode {
  int face = 1;
  FailureMode mode = FailureMode::FibreTension;
};

FaceAndMode loadFailure(const AnalysisState& s, int ply) {
  const int m = s.plies.material(ply);
  bool found[2] = {};
  float load[2] = {};
  FailureMode mode[2] = {};
  for (int face = 1; face <= 2; ++face) {
    const std::size_t k = static_cast<std::size_t>(face - 1);
    if (s.criterion > TSAI_WU) {
      const ModeFaceFailure f =
          modeFaceFailure(modeAllowables(s.criterion, s.strengths, s.materials, s.puckSlopes, m),
                          s.stressMaterial, s.hygroStress, ply, face);
      found[k] = f.found, load[k] = f.factor, mode[k] = f.mode;
    } else {
      const FaceLoadAndMode f =
          faceLoadAndMode(s.criterion, s.strengths, m, s.stressMaterial, s.hygroStress, ply, face);
      found[k] = f.load.outcome == FaceOutcome::Candidate, load[k] = f.load.load, mode[k] = f.mode;
    }
  }
  const auto size = [&s](float value) { return s.criterion == TSAI_WU ? std::fabs(value) : value; };
  if (found[1] && (!found[0] || size(load[1]) < size(load[0]))) return {2, mode[1]};
  return {1, mode[0]};
}

// Under the by-mode discount, or when the caller asks, the mode (and face)
// of every ply flagged in this step.
void recordFailureModes(AnalysisState& s, bool underLoad) {
  if (s.discount != DiscountRule::ByMode && !s.recordsFailureModes) return;
  for (int i = 1; i <= s.plyCount; ++i) {
    if (s.plies.failed(i) != PlyState::FailedThisStep) continue;
    const FaceAndMode f = underLoad ? loadFailure(s, i) : FaceAndMode{0, residualFailureMode(s, i)};
    s.plyFailureMode(i) = static_cast<int>(f.mode);
    s.plyFailureFace(i) = f.face;
  }
}

// Plies failing at load 0.0: reported and discounted at once.
void reportHygrothermalFailure(AnalysisState& s, HistorySink& history, RecordWriter* console) {
  if (console != nullptr) writeHygrothermalNotice(s, *console);
  recordFailureModes(s, false);
  for (int i = 1; i <= s.plyCount; ++i) {
    if (s.plies.failed(i) != PlyState::FailedThisStep) continue;
    history.failure(0, 0.0f, 0.0f, s.midplane, i, s.plies.angleDegrees(i));
    s.plies.failed(i) = PlyState::Discounted;
    ++s.failureCount;
  }
}

// Runs the chosen criterion on one unit of the load alone; false when
// Tsai-Hill finds no usable root.
bool findFailureLoad(AnalysisState& s) {
  s.savedDeltaT = s.deltaT;
  s.savedDeltaM = s.deltaM;
  s.deltaT = 0.0f;
  s.deltaM = 0.0f;
  for (int k = 1; k <= 6; ++k) {
    s.savedThermalResultants(k) = s.thermalResultants(k);
    s.savedMoistureResultants(k) = s.moistureResultants(k);
    s.thermalResultants(k) = 0.0f;
    s.moistureResultants(k) = 0.0f;
  }
  recoverStresses(s, s.stressMaterial);

  const bool solved = applyCriterion(s);
  recordFailureModes(s, true);

  for (int k = 1; k <= 6; ++k) {
    s.thermalResultants(k) = s.savedThermalResultants(k);
    s.moistureResultants(k) = s.savedMoistureResultants(k);
    s.load(k) = s.failureLoad * s.load(k);
  }
  s.deltaT = s.savedDeltaT;
  s.deltaM = s.savedDeltaM;
  return solved;
}

// The component is picked by the reference load, not by the scaled load, so
// that a failure load of exactly 0.0 is still reported (and the loop ends).
// The count is of plies, not of records: under several loaded components a
// ply has a record for each, and counting records would end the analysis
// when only part of the plies had failed.
void reportMechanicalFailure(AnalysisState& s, HistorySink& history) {
  for (int k = 1; k <= 6; ++k) {
    if (s.referenceLoad(k) == 0.0f) continue;
    for (int j = 1; j <= s.plyCount; ++j) {
      if (s.plies.failed(j) != PlyState::FailedThisStep) continue;
      history.failure(k, s.failureLoad, s.load(k), s.midplane, j, s.plies.angleDegrees(j));
    }
    s.load(k) = s.referenceLoad(k);
  }
  for (int j = 1; j <= s.plyCount; ++j) {
    if (s.plies.failed(j) == PlyState::FailedThisStep) ++s.failureCount;
  }
}

}  // namespace

bool applyCriterion(AnalysisState& s) {
  switch (s.criterion) {
    case MAXIMUM_STRESS:
      MAXSTRS(s.plyCount, s.failureLoad, s.strengths, s.stressMaterial, s.hygroStress, s.governingComponent,
              s.plies.material, s.governingPly, s.plyFailureLoad, s.plies.failed);
      return true;
    case TSAI_HILL:
      return TSAIHLL(s.plyCount, s.failureLoad, s.strengths, s.stressMaterial, s.hygroStress,
                     s.plies.material, s.governingPly, s.plyFailureLoad, s.plies.failed);
    case TSAI_WU:
      TSAIWU(s.plyCount, s.failureLoad, s.strengths, s.stressMaterial, s.hygroStress, s.plies.material,
             s.governingPly, s.plyFailureLoad, s.plies.failed);
      return true;
    case MAXIMUM_STRAIN:
    case HASHIN:
    case PUCK:
      modeCriterionFailure(s.criterion, s.plyCount, s.failureLoad, s.strengths, s.materials, s.puckSlopes,
                           s.stressMaterial, s.hygroStress, s.plies.material, s.governingPly,
                           s.plyFailureLoad, s.plies.failed, s.plyFailureMode);
      return true;
  }
  unreachable("unknown failure criterion");
}

void prepareLaminateGeometry(AnalysisState& s) {
  const Ply& plies = s.plies;
  const Material& m = s.materials;
  plyDirections(plies.angleRadians, s.plyCount, s.angleCosines, s.angleSines);
  EXPANS(m.ALFA11, m.ALFA22, s.angleCosines, s.angleSines, s.alphaBar, plies.material, s.plyCount);
  EXPANS(m.BETA11, m.BETA22, s.angleCosines, s.angleSines, s.betaBar, plies.material, s.plyCount);
  interfaceCoordinates(s.plyCount, s.totalThickness, m.thickness, plies.material, s.z);
}

Ending runProgressiveFailure(AnalysisState& s, HistorySink& history, RecordWriter* console) {
  // What depends on the angles, materials and thicknesses alone is computed
  // once; a ply's transformed stiffness, and its terms of the laminate
  // stiffness and of the hygrothermal resultants, only when its stiffness
  // state changes. Every value is the one that computing everything again
  // in every step would give, bit for bit.
  prepareLaminateGeometry(s);
  for (int k = 1; k <= s.plyCount; ++k) s.qBarState(k) = StiffnessState::None;
  return runProgressiveFailureOnGeometry(s, history, console);
}

Ending runProgressiveFailureOnGeometry(AnalysisState& s, HistorySink& history, RecordWriter* console) {
  Ply& plies = s.plies;
  for (;;) {
    for (int k = 1; k <= s.plyCount; ++k) {
      const int state = plyStiffnessState(s, k);
      if (s.qBarState(k) == state) continue;
      QBAR(k, state, s.q, s.qBar, plies.angleRadians, s.angleCosines, s.angleSines, plies.material);
      stiffnessTerms(k, s.z, s.qBar, s.stiffnessTerms);
      resultantTerms(k, s.deltaT, s.qBar, s.alphaBar, s.z, s.thermalTerms);
      resultantTerms(k, s.deltaM, s.qBar, s.betaBar, s.z, s.moistureTerms);
      s.qBarState(k) = state;
    }
    ABDMATR(s.plyCount, s.stiffnessTerms, s.abd);
    // Inverting before the load-drop record changes no result (neither
    // touches what the other uses) and keeps a record built from a stiffness
    // that cannot be inverted out of the history.
    if (!INVERT(kLaminateOrder, s.abd, s.abdInverse)) return Ending::SingularStiffness;
    if (anyPlyFlagged(s)) reportLoadDrop(s, history);

    THERMAL(s.plyCount, s.thermalTerms, s.moistureTerms, s.thermalResultants, s.moistureResultants);
    computeHygrothermalStresses(s);
    checkHygrothermalFailure(s);

    if (s.hygroFailure == 1) {
      reportHygrothermalFailure(s, history, console);
      if (s.failureCount >= s.plyCount) return Ending::Hygrothermal;
      s.hygroFailure = 0;
      if (!history.wantsMore()) return Ending::Stopped;
      continue;
    }

    if (!findFailureLoad(s)) return Ending::NoSolution;
    // The state at the failure load, hygrothermal effects included: the
    // records need only its mid-plane deformations, and the next step
    // recovers the ply stresses afresh, so they are not recovered here.
    MIDSTRN(s.load, s.thermalResultants, s.moistureResultants, s.abdInverse, s.midplane);
    reportMechanicalFailure(s, history);
    if (s.failureCount >= s.plyCount) return Ending::Normal;
    if (!history.wantsMore()) return Ending::Stopped;
  }
}

}  // namespace plyfail
