// The buckling factor of a plate of a 48-ply laminate, D16 and D26 kept:
// the converged factor (the B-spline levels solved until the estimate
// settles, target at most 5 ms), first with the plate's levels built in
// the loop as a single call builds them, then with them built once as a
// design's worker reuses them; and the double sine series of 12 x 12
// terms, the cheap upper bound that plyfail.buckling(terms=) gives.

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

#include "buckling/LaminateBending.h"
#include "buckling/PlateBuckling.h"
#include "buckling/SplineBuckling.h"

namespace {

using namespace plyfail;

// [45/-45/0/90/0/0/45/-45/0/90/0/0/...]s, 48 plies of carbon/epoxy 0.125 mm:
// quasi-isotropic-like and not balanced through the thickness, so D16 and
// D26 are far from 0.
AnalysisState stack48() {
  AnalysisState s;
  s.materialCount = 1;
  s.materials.E11(1) = 181000.0f;
  s.materials.E22(1) = 10300.0f;
  s.materials.NU12(1) = 0.28f;
  s.materials.G12(1) = 7170.0f;
  s.materials.thickness(1) = 0.125f;
  s.reduction(1) = s.reduction(2) = s.reduction(3) = 1.0f;
  const float half[6] = {45.0f, -45.0f, 0.0f, 90.0f, 0.0f, 0.0f};
  s.plyCount = 48;
  for (int k = 1; k <= 24; ++k) {
    const float angle = half[(k - 1) % 6];
    for (int ply : {k, 49 - k}) {
      s.plies.material(ply) = 1;
      s.plies.angleDegrees(ply) = angle;
      s.plies.angleRadians(ply) = angle * std::numbers::pi_v<float> / 180.0f;
      s.plies.failed(ply) = 0;
    }
  }
  s.totalThickness = 48 * 0.125f;
  return s;
}

void BucklingFactor48Plies12x12(benchmark::State& state) {
  const AnalysisState s = stack48();
  const buckling::PlateSize plate{600.0, 400.0};
  const buckling::InPlaneLoad load{-100.0, -20.0, 30.0};
  for (auto _ : state) {
    const buckling::BendingStiffness d = buckling::intactBendingStiffness(s);
    const buckling::BucklingResult r = buckling::sineSeriesFactor(d, plate, load, 12, 12);
    benchmark::DoNotOptimize(r.factor);
  }
}
BENCHMARK(BucklingFactor48Plies12x12)->Unit(benchmark::kMicrosecond);

void BucklingFactor48PliesConverged(benchmark::State& state) {
  const AnalysisState s = stack48();
  const buckling::PlateSize plate{600.0, 400.0};
  const buckling::InPlaneLoad load{-100.0, -20.0, 30.0};
  for (auto _ : state) {
    const buckling::BucklingResult r =
        buckling::bucklingFactor(buckling::intactBendingStiffness(s), plate, load);
    benchmark::DoNotOptimize(r.factor);
  }
}
BENCHMARK(BucklingFactor48PliesConverged)->Unit(benchmark::kMillisecond);

void BucklingFactor48PliesConvergedReusingLevels(benchmark::State& state) {
  const AnalysisState s = stack48();
  const buckling::PlateSize plate{600.0, 400.0};
  const buckling::InPlaneLoad load{-100.0, -20.0, 30.0};
  buckling::BucklingSolver solver(plate);
  for (auto _ : state) {
    const buckling::BucklingResult r = solver.solve(buckling::intactBendingStiffness(s), load);
    benchmark::DoNotOptimize(r.factor);
  }
}
BENCHMARK(BucklingFactor48PliesConvergedReusingLevels)->Unit(benchmark::kMillisecond);

}  // namespace
