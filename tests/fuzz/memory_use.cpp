// Counting replacements of operator new and delete, and the resident set from /proc.
#include "memory_use.h"

#include <malloc.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// Initialised at compile time, so they are ready even for allocations made by constructors of
// other static objects.
std::atomic<long long> liveBlocks{0}, liveBytes{0}, allocations{0}, allocatedBytes{0};

void* Allocate(std::size_t size) {
  // malloc(0) may return null, which operator new would take for lack of memory.
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p) {
    ++liveBlocks;
    ++allocations;
    // The usable size, not the requested one, because Release can ask for the same number again
    // and the balance comes out even.
    const auto size = static_cast<long long>(malloc_usable_size(p));
    liveBytes += size;
    allocatedBytes += size;
  }
  return p;
}

void Release(void* p) {
  if (!p) return;
  --liveBlocks;
  // Has to be asked before free, after which the pointer may no longer be used.
  liveBytes -= static_cast<long long>(malloc_usable_size(p));
  std::free(p);
}

// The field name includes its colon; strtol skips the blanks after it and stops at the unit.
// Returns -1 if the file cannot be opened or lacks the field.
long StatusKiB(const char* field) {
  std::FILE* status = std::fopen("/proc/self/status", "r");
  if (!status) return -1;
  char line[256];
  long kib = -1;
  const std::size_t length = std::strlen(field);
  while (std::fgets(line, sizeof line, status))
    if (std::strncmp(line, field, length) == 0) kib = std::strtol(line + length, nullptr, 10);
  std::fclose(status);
  return kib;
}

}  // namespace

void* operator new(std::size_t size) {
  if (void* p = Allocate(size)) return p;
  throw std::bad_alloc();
}
// Goes through the single form, so an array is counted once.
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Release(p); }

MemoryUse CurrentMemoryUse() {
  return {liveBlocks.load(),     liveBytes.load(),    allocations.load(),
          allocatedBytes.load(), StatusKiB("VmRSS:"), StatusKiB("VmHWM:")};
}
