// The failure analysis allocates nothing: a run over hundreds of laminates
// must not grow or fragment the heap, and a record costs only its
// formatting. This file replaces the global operator new and delete of the
// driver test program with versions that count, but only while a counter
// is open; the rest of the time they are plain malloc and free, so every
// other test of the program runs as before.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <set>
#include <string>
#include <vector>

#include "../../bench/Case60.h"
#include "LaminateFixture.h"
#include "ProgramRun.h"
#include "driver/ProgressiveFailure.h"

namespace {

std::atomic<bool> counting{false};
std::atomic<long> heapAllocations{0};
std::atomic<long> heapDeallocations{0};

void* allocate(std::size_t size) noexcept {
  if (counting.load(std::memory_order_relaxed)) heapAllocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size == 0 ? 1 : size);
}

void* allocate(std::size_t size, std::align_val_t alignment) noexcept {
  if (counting.load(std::memory_order_relaxed)) heapAllocations.fetch_add(1, std::memory_order_relaxed);
  const auto align = static_cast<std::size_t>(alignment);
  // aligned_alloc wants a size that is a multiple of the alignment.
  const std::size_t rounded = (size + align - 1) / align * align;
  return std::aligned_alloc(align, rounded == 0 ? align : rounded);
}

void* allocateOrThrow(void* memory) {
  if (memory == nullptr) throw std::bad_alloc();
  return memory;
}

void release(void* memory) noexcept {
  if (memory == nullptr) return;
  if (counting.load(std::memory_order_relaxed)) heapDeallocations.fetch_add(1, std::memory_order_relaxed);
  std::free(memory);
}

}  // namespace

void* operator new(std::size_t size) { return allocateOrThrow(allocate(size)); }
void* operator new[](std::size_t size) { return allocateOrThrow(allocate(size)); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new(std::size_t size, std::align_val_t alignment) {
  return allocateOrThrow(allocate(size, alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return allocateOrThrow(allocate(size, alignment));
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return allocate(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return allocate(size, alignment);
}

void operator delete(void* memory) noexcept { release(memory); }
void operator delete[](void* memory) noexcept { release(memory); }
void operator delete(void* memory, std::size_t) noexcept { release(memory); }
void operator delete[](void* memory, std::size_t) noexcept { release(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { release(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { release(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { release(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { release(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { release(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { release(memory); }
void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept { release(memory); }
void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept { release(memory); }

namespace plyfail {
namespace {

// Counts the heap operations between its construction and stop(). Nothing
// that may allocate (no EXPECT, no string) belongs inside that span.
class HeapCounter {
 public:
  HeapCounter() {
    heapAllocations = 0;
    heapDeallocations = 0;
    counting = true;
  }
  ~HeapCounter() { counting = false; }
  void stop() { counting = false; }
  long allocations() const { return heapAllocations; }
  long deallocations() const { return heapDeallocations; }
};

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

    HeapCounter counter;
    out.ending = runProgressiveFailure(state, history, console);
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
