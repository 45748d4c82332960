// The 360-direction Nxx-Nyy envelope of the 60-ply case, on one thread and
// on two: one whole progressive failure analysis per direction.

#include <benchmark/benchmark.h>

#include "Case60.h"
#include "envelope/Envelope.h"

namespace plyfail::bench {
namespace {

constexpr int kDirections = 360;

// range(0): criterion; range(1): threads.
void BM_Envelope360(benchmark::State& state) {
  const AnalysisState input = case60(static_cast<int>(state.range(0)));
  const int threads = static_cast<int>(state.range(1));
  int stopped = 0;
  for (auto _ : state) {
    const envelope::Envelope e =
        envelope::computeEnvelope(input, envelope::Plane{1, 2}, kDirections, threads);
    stopped = e.stoppedEarlyCount();
    benchmark::DoNotOptimize(e.results.data());
  }
  state.counters["directions"] = kDirections;
  state.counters["stopped"] = stopped;
  state.counters["us_per_direction"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kDirections,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Envelope360)
    ->ArgNames({"criterion", "threads"})
    ->ArgsProduct({{1, 2, 3}, {1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace plyfail::bench
