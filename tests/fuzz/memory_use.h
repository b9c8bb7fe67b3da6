// How much memory the process holds: live heap blocks (counted by this file's operator new)
// and the resident set as the kernel reports it.
#pragma once

struct MemoryUse {
  long long liveBlocks;      // blocks from operator new not yet deleted
  long long liveBytes;       // their usable size
  long long allocations;     // calls of operator new so far
  long long allocatedBytes;  // their usable size, all added up
  long residentKiB;          // VmRSS
  long peakResidentKiB;      // VmHWM
};

// Needs memory_use.cpp linked into the executable itself, where it replaces operator new.
MemoryUse CurrentMemoryUse();
