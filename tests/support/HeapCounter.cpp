// Replaces the global operator new and delete of a test program with
// versions that count, but only while a HeapCounter is open; the rest of the
// time they are plain malloc and free, so every other test of the program
// runs as before.

#include "support/HeapCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Constant-initialised, so an operator new reached from another object's static initialisation
// already reads false here. Atomic because the operators may run on several threads at once.
std::atomic<bool> counting{false};
std::atomic<long> heapAllocations{0};
std::atomic<long> heapDeallocations{0};

// Yields null on failure instead of throwing, so the nothrow forms can return its result as it is.
// The request is counted before malloc runs, so a failed one counts too.
void* allocate(std::size_t size) noexcept {
  if (counting.load(std::memory_order_relaxed)) heapAllocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which allocateOrThrow would take for exhausted memory, so an empty
  // request asks for one byte.
  return std::malloc(size == 0 ? 1 : size);
}

// Rounds the size up to whole alignment units: 40 bytes aligned to 32 become (40 + 31) / 32 * 32 =
// 64.
void* allocate(std::size_t size, std::align_val_t alignment) noexcept {
  if (counting.load(std::memory_order_relaxed)) heapAllocations.fetch_add(1, std::memory_order_relaxed);
  const auto align = static_cast<std::size_t>(alignment);
  // aligned_alloc wants a size that is a multiple of the alignment.
  const std::size_t rounded = (size + align - 1) / align * align;
  // A size of 0 stays 0 after rounding, so one full unit is requested instead.
  return std::aligned_alloc(align, rounded == 0 ? align : rounded);
}

void* allocateOrThrow(void* memory) {
  if (memory == nullptr) throw std::bad_alloc();
  return memory;
}

// Deleting null returns before the count, so it is not a heap operation here. free accepts memory
// from both malloc and aligned_alloc, which lets every delete form below end here and ignore its
// size and alignment.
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

namespace plyfail::testing {

// The totals are zeroed before counting starts, so an allocation on another thread cannot be
// counted and then wiped. The state is global: a second counter would reset the first one's
// totals.
HeapCounter::HeapCounter() {
  heapAllocations = 0;
  heapDeallocations = 0;
  counting = true;
}
HeapCounter::~HeapCounter() { counting = false; }
// Leaves the totals in place, so they can be read afterwards while the checks themselves allocate
// freely.
void HeapCounter::stop() { counting = false; }
long HeapCounter::allocations() const { return heapAllocations; }
// May include blocks allocated before the counter opened, so it need not match allocations().
long HeapCounter::deallocations() const { return heapDeallocations; }

}  // namespace plyfail::testing
