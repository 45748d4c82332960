// The failure analysis allocates nothing: a run over hundreds of laminates
// must not grow or fragment the heap, and a record costs only its
// formatting.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "../../bench/Case60.h"
#include "ProgramRun.h"
#include "driver/Analysis.h"
#include "driver/FailureHistory.h"
#include "support/HeapCounter.h"
#include "support/LaminateFixture.h"

namespace plyfail {
namespace {

using testing::HeapCounter;

// Makes the pointer escape, so that the compiler cannot drop the allocation.
void escape(const void* pointer) { asm volatile("" : : "r"(pointer) : "memory"); }

// Without this, a replacement that the linker had not picked up would let
// every other test here pass without counting anything.
TEST(Allocation, CounterSeesTheHeapOperationsOfItsSpan) {
  volatile std::size_t length = 1000;
  HeapCounter counter;
  {
    std::vector<char> block(length, 'x');
    escape(block.data());
  }
  counter.stop();
  EXPECT_EQ(counter.allocations(), 1);
  EXPECT_EQ(counter.deallocations(), 1);
}

struct RunOutput {
  Ending ending;
  int failureCount;
  long allocations;
  long deallocations;
  std::string history;
  std::string console;
};

// The analysis of the 60-ply case with both destinations opened, and so
// given their buffers, before the counter starts, as in a real run.
RunOutput analyseCase60(int criterion) {
  const testing::ScratchDirectory dir;
  AnalysisState state = bench::case60(criterion);
  RunOutput out{};
  {
    std::ofstream historyFile(dir.path() / "FAILURE.txt", std::ios::binary | std::ios::trunc);
    std::ofstream consoleFile(dir.path() / "console.txt", std::ios::binary | std::ios::trunc);
    RecordWriter history(historyFile, LineEnding::CRLF);
    RecordWriter console(consoleFile, LineEnding::LF);
    RecordHistory records(history);

    HeapCounter counter;
    out.ending = runAnalysis(state, records, &console);
    counter.stop();
    out.allocations = counter.allocations();
    out.deallocations = counter.deallocations();
  }
  out.failureCount = state.failureCount;
  out.history = dir.read("FAILURE.txt");
  out.console = dir.read("console.txt");
  return out;
}

// The case is chosen so that every criterion goes through many steps of
// both kinds: the plies failing under temperature and moisture alone write
// console notices, the others failure and load-drop records.
TEST(Allocation, FailureAnalysisOf60PliesAllocatesNothingUnderEachCriterion) {
  for (const int criterion : {MAXIMUM_STRESS, TSAI_HILL, TSAI_WU}) {
    SCOPED_TRACE(criterion);
    const RunOutput run = analyseCase60(criterion);
    EXPECT_EQ(run.allocations, 0);
    EXPECT_EQ(run.deallocations, 0);

    // The span counted was a whole analysis, not one cut short.
    EXPECT_EQ(run.ending, Ending::Normal);
    EXPECT_EQ(run.failureCount, 60);
    const std::vector<testing::HistoryRecord> records = testing::parseRecords(run.history);
    std::set<int> reported;
    int loadDrops = 0;
    for (const testing::HistoryRecord& record : records) {
      if (record.ply == 0) {
        ++loadDrops;
      } else {
        reported.insert(record.ply);
      }
    }
    EXPECT_EQ(reported.size(), 60u);
    EXPECT_GE(loadDrops, 20);
    EXPECT_NE(run.console.find("SOLAMENTE A TENSIONES DE ORIGEN HIGROTERMICO"), std::string::npos);
  }
}

}  // namespace
}  // namespace plyfail

namespace plyfail {
namespace {

// The companions' analysis, which writes no console notices: the criteria
// by mode and the by-mode discount, with the modes and faces recorded,
// allocate nothing either.
TEST(Allocation, CriteriaByModeAndTheByModeDiscountAllocateNothing) {
  for (const int criterion : {MAXIMUM_STRAIN, HASHIN, PUCK, TSAI_WU}) {
    SCOPED_TRACE(criterion);
    const testing::ScratchDirectory dir;
    AnalysisState state = bench::case60(criterion);
    state.discount = DiscountRule::ByMode;
    state.recordsFailureModes = true;
    std::ofstream historyFile(dir.path() / "FAILURE.txt", std::ios::binary | std::ios::trunc);
    RecordWriter history(historyFile, LineEnding::CRLF);
    RecordHistory records(history);
    testing::HeapCounter counter;
    const Ending ending = runAnalysis(state, records, nullptr);
    counter.stop();
    EXPECT_EQ(counter.allocations(), 0);
    EXPECT_EQ(counter.deallocations(), 0);
    EXPECT_EQ(ending, Ending::Normal);
    EXPECT_EQ(state.failureCount, 60);
  }
}

}  // namespace
}  // namespace plyfail
