#include "allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

// Every allocation of the devtools test program is counted; the replacement sits in a file of its
// own so no caller sees it inline.
namespace {
std::atomic<long long> g_allocations{0};
}  // namespace

long long AllocationCount() { return g_allocations.load(); }

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer keeps its own operator new and checks that every delete matches it; a
// replacement here would pair with its other forms (nothrow, aligned, arrays) wrongly.
bool AllocationCounting() { return false; }
#else
bool AllocationCounting() { return true; }

void* operator new(std::size_t size) {
  ++g_allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#endif
