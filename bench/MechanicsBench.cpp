// Each routine of one analysis pass, on the intact 60-ply case: the parts
// from which a step of the failure loop is made.

#include <benchmark/benchmark.h>

#include "Case60.h"
#include "criteria/Criteria.h"
#include "criteria/HygrothermalCheck.h"
#include "driver/ProgressiveFailure.h"
#include "mechanics/Hygrothermal.h"
#include "mechanics/LaminateStiffness.h"
#include "mechanics/PlyStiffness.h"
#include "mechanics/StrainStress.h"

namespace plyfail::bench {
namespace {

void recoverStresses(AnalysisState& s) {
  MIDSTRN(s.load, s.thermalResultants, s.moistureResultants, s.abdInverse, s.midplane);
  STRAIN(s.plyCount, s.midplane, s.z, s.interfaceStrains);
  STRESS(s.plyCount, s.deltaT, s.deltaM, s.alphaBar, s.betaBar, s.qBar, s.interfaceStrains, s.stressLaminate);
  ROTATE(s.plyCount, s.plies.angleRadians, s.stressLaminate, s.stressMaterial);
}

// Every derived field filled as the first step of the loop leaves it just
// before the criterion is called: hygroStress under temperature and moisture,
// stressMaterial under one unit of the growing resultant alone.
AnalysisState firstStep(int criterion, int growingResultant = kGrowingResultant,
                        float hygrothermalShare = 1.0f) {
  AnalysisState s = case60(criterion);
  s.load.fill(0.0f);
  s.load(growingResultant) = 1.0f;
  s.deltaT *= hygrothermalShare;
  s.deltaM *= hygrothermalShare;
  Material& m = s.materials;
  QBAR(s.q, s.qBar, s.plies.angleRadians, s.plies.material, s.plyCount, s.plies.failed);
  EXPANS(m.ALFA11, m.ALFA22, s.plies.angleRadians, s.alphaBar, s.plies.material, s.plyCount);
  EXPANS(m.BETA11, m.BETA22, s.plies.angleRadians, s.betaBar, s.plies.material, s.plyCount);
  ABDMATR(s.plyCount, s.totalThickness, s.z, s.qBar, s.abd, m.thickness, s.plies.material);
  if (!INVERT(6, s.abd, s.abdInverse)) return s;
  THERMAL(s.plyCount, s.deltaT, s.qBar, s.alphaBar, s.z, s.thermalResultants);
  THERMAL(s.plyCount, s.deltaM, s.qBar, s.betaBar, s.z, s.moistureResultants);

  const Vector6 reference = s.load;
  s.load.fill(0.0f);
  recoverStresses(s);
  s.hygroStress = s.stressMaterial;

  s.load = reference;
  s.deltaT = 0.0f, s.deltaM = 0.0f;
  s.thermalResultants.fill(0.0f), s.moistureResultants.fill(0.0f);
  recoverStresses(s);
  return s;
}

const AnalysisState& intact() {
  static const AnalysisState s = firstStep(MAXIMUM_STRESS);
  return s;
}

// The routines write only their outputs, so one copy of the state serves
// every iteration.
#define PLYFAIL_ROUTINE_BENCHMARK(NAME, CALL) \
  void BM_##NAME(benchmark::State& state) {   \
    AnalysisState s = intact();               \
    Material& m = s.materials;                \
    static_cast<void>(m);                     \
    for (auto _ : state) {                    \
      CALL;                                   \
      benchmark::ClobberMemory();             \
    }                                         \
  }                                           \
  BENCHMARK(BM_##NAME)

PLYFAIL_ROUTINE_BENCHMARK(QUEW, QUEW(m.E11, m.E22, m.NU12, m.G12, s.q, s.materialCount, s.reduction));
PLYFAIL_ROUTINE_BENCHMARK(QBAR, QBAR(s.q, s.qBar, s.plies.angleRadians, s.plies.material, s.plyCount,
                                     s.plies.failed));
PLYFAIL_ROUTINE_BENCHMARK(EXPANS, EXPANS(m.ALFA11, m.ALFA22, s.plies.angleRadians, s.alphaBar,
                                         s.plies.material, s.plyCount));
PLYFAIL_ROUTINE_BENCHMARK(ABDMATR, ABDMATR(s.plyCount, s.totalThickness, s.z, s.qBar, s.abd, m.thickness,
                                           s.plies.material));
PLYFAIL_ROUTINE_BENCHMARK(INVERT, benchmark::DoNotOptimize(INVERT(6, s.abd, s.abdInverse)));
PLYFAIL_ROUTINE_BENCHMARK(THERMAL,
                          THERMAL(s.plyCount, s.deltaT, s.qBar, s.alphaBar, s.z, s.thermalResultants));
PLYFAIL_ROUTINE_BENCHMARK(RESTNTS, {
  s.load = s.midplane;
  RESTNTS(s.load, s.thermalResultants, s.moistureResultants, s.abd, s.midplane);
});
PLYFAIL_ROUTINE_BENCHMARK(MIDSTRN, MIDSTRN(s.load, s.thermalResultants, s.moistureResultants, s.abdInverse,
                                           s.midplane));
PLYFAIL_ROUTINE_BENCHMARK(STRAIN, STRAIN(s.plyCount, s.midplane, s.z, s.interfaceStrains));
PLYFAIL_ROUTINE_BENCHMARK(STRESS, STRESS(s.plyCount, s.deltaT, s.deltaM, s.alphaBar, s.betaBar, s.qBar,
                                         s.interfaceStrains, s.stressLaminate));
PLYFAIL_ROUTINE_BENCHMARK(ROTATE,
                          ROTATE(s.plyCount, s.plies.angleRadians, s.stressLaminate, s.stressMaterial));

// The criteria and the hygrothermal check flag plies; the flags are cleared
// before each call so that every call examines all 60 plies. Tsai-Hill gives
// up at the first face without a usable root, so the criteria get a state in
// which every face has one: Nxx (under a moment the faces at the mid-plane
// carry no stress), and half the cool-down (the full one has already broken
// the glass core, whose faces then have two negative roots).
void BM_Criterion(benchmark::State& state) {
  constexpr int kNxx = 1;
  AnalysisState s = firstStep(static_cast<int>(state.range(0)), kNxx, 0.5f);
  bool solved = true;
  for (auto _ : state) {
    s.plies.failed.fill(0);
    solved = applyCriterion(s);
    benchmark::DoNotOptimize(solved);
    benchmark::ClobberMemory();
  }
  if (!solved) state.SkipWithError("Tsai-Hill found no usable root");
}
BENCHMARK(BM_Criterion)->ArgName("criterion")->Arg(MAXIMUM_STRESS)->Arg(TSAI_HILL)->Arg(TSAI_WU);

void BM_HygrothermalCheck(benchmark::State& state) {
  AnalysisState s = firstStep(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    s.plies.failed.fill(0);
    checkHygrothermalFailure(s);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_HygrothermalCheck)->ArgName("criterion")->Arg(MAXIMUM_STRESS)->Arg(TSAI_HILL)->Arg(TSAI_WU);

}  // namespace
}  // namespace plyfail::bench
