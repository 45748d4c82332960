#pragma once
// Counts the heap operations of a test program (support/HeapCounter.cpp
// replaces its global operator new and delete), so that a test can check
// that a piece of code allocates nothing.

namespace plyfail::testing {

// Counts between its construction and stop(). Nothing that may allocate (no
// EXPECT, no string) belongs inside that span. One counter at a time.
class HeapCounter {
 public:
  HeapCounter();
  ~HeapCounter();
  HeapCounter(const HeapCounter&) = delete;
  HeapCounter& operator=(const HeapCounter&) = delete;
  void stop();
  long allocations() const;
  long deallocations() const;
};

}  // namespace plyfail::testing
