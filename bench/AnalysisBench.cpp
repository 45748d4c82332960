// The whole progressive failure analysis of the 60-ply case, from the state
// the dialogue leaves to the last record, under each criterion.

#include <benchmark/benchmark.h>

#include <string_view>

#include "Case60.h"
#include "MemoryStream.h"
#include "driver/Analysis.h"
#include "driver/FailureHistory.h"

namespace plyfail::bench {
namespace {

constexpr std::size_t kRunOutputCapacity = 1 << 16;  // several times what one run writes

struct Work {
  int records = 0;
  int steps = 0;  // passes of the failure loop: one per failure event
};

// Every record ends with a line feed. A load-drop record ends after the
// curvatures (column 73, or 78 with its trailing blanks) and follows every
// event under load but the last of the run; every event under temperature
// and moisture alone writes one heading (ATENCION or ATENDION) to the console.
Work countWork(std::string_view history, std::string_view console, Ending ending) {
  Work work;
  int loadDrops = 0;
  for (std::size_t start = 0, end; (end = history.find('\n', start)) != std::string_view::npos;
       start = end + 1) {
    ++work.records;
    if (end - start < 80) ++loadDrops;
  }
  int hygrothermalEvents = 0;
  for (std::size_t at = 0; (at = console.find("***ATEN", at)) != std::string_view::npos; ++at)
    ++hygrothermalEvents;
  work.steps = loadDrops + (ending == Ending::Normal ? 1 : 0) + hygrothermalEvents;
  return work;
}

// Each iteration starts again from the filled state: copying it (about
// 12 KB) is part of the time, and BM_CopyState shows how small that part is.
void BM_ProgressiveFailure(benchmark::State& state) {
  const AnalysisState filled = case60(static_cast<int>(state.range(0)));
  MemoryStream history(kRunOutputCapacity);
  MemoryStream console(kRunOutputCapacity);
  RecordWriter historyWriter(history, LineEnding::CRLF);
  RecordWriter consoleWriter(console, LineEnding::LF);
  RecordHistory historyRecords(historyWriter);
  AnalysisState s;
  Ending ending = Ending::Normal;
  for (auto _ : state) {
    s = filled;
    history.rewind();
    console.rewind();
    ending = runAnalysis(s, historyRecords, &consoleWriter);
    benchmark::DoNotOptimize(ending);
  }

  if (history.overflowed() || console.overflowed())
    state.SkipWithError("the history did not fit in the stream");
  if (ending != Ending::Normal && ending != Ending::Hygrothermal)
    state.SkipWithError("the analysis stopped early");
  const Work work = countWork(history.text(), console.text(), ending);
  state.counters["records"] = work.records;
  state.counters["steps"] = work.steps;
  state.counters["plyFailures"] = s.failureCount;
  state.counters["historyBytes"] = static_cast<double>(history.text().size());
  state.counters["consoleBytes"] = static_cast<double>(console.text().size());
}
BENCHMARK(BM_ProgressiveFailure)
    ->ArgName("criterion")
    ->Arg(MAXIMUM_STRESS)
    ->Arg(TSAI_HILL)
    ->Arg(TSAI_WU)
    ->Unit(benchmark::kMicrosecond);

void BM_CopyState(benchmark::State& state) {
  const AnalysisState filled = case60(MAXIMUM_STRESS);
  AnalysisState s;
  for (auto _ : state) {
    s = filled;
    benchmark::DoNotOptimize(s);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_CopyState);

}  // namespace
}  // namespace plyfail::bench
