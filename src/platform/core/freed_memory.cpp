#include "platform/core/freed_memory.h"

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

namespace ss::freed_memory {
namespace {

// The process's resident size, from the kernel's count of its pages.
long long ResidentBytes() {
  static const int statm = open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
  static const long page = sysconf(_SC_PAGESIZE);
  char text[128] = {};
  if (statm < 0 || pread(statm, text, sizeof text - 1, 0) <= 0) return 0;
  char* resident = nullptr;
  std::strtoll(text, &resident, 10);  // the whole size first, then what of it is resident
  return std::strtoll(resident, nullptr, 10) * page;
}

long long InUseBytes() {
  const struct mallinfo2 heaps = mallinfo2();  // over every heap, the decoding workers' among them
  return static_cast<long long>(heaps.uordblks + heaps.hblkhd);
}

// What the process held in memory beyond its blocks in use just after the heaps last handed their free
// memory back: the program, its libraries and stacks, and no free block. Only the game thread gives back.
long long resident_past_use_then = -1;

// The bytes the heaps hold free in memory, those of blocks freed since they last handed memory back.
size_t KeptBytes() {
  // The heaps count a free block handed back to the system as free all the same, so what they keep in
  // memory is told by the resident size instead: a block freed leaves it as it was and the blocks in use
  // fewer, a block taken from memory handed back adds to both.
  if (resident_past_use_then < 0) return 0;
  const long long past_use = ResidentBytes() - InUseBytes();
  // Less than then: the libraries' pages went, not free blocks, of which there were none then.
  resident_past_use_then = std::min(resident_past_use_then, past_use);
  return static_cast<size_t>(past_use - resident_past_use_then);
}

}  // namespace

void KeepFreedBlocks() {
  // A fixed size: the allocator's own rule would raise it each time a mapped block is freed, past any bound.
  mallopt(M_MMAP_THRESHOLD, static_cast<int>(kOwnMappingBytes));
  // Free memory at the end of a heap goes back at once past two decoding bands: a decoding worker may have a
  // heap of its own, whose end the game thread cannot hand back. Within a heap it waits for
  // GiveBackPastBudget.
  mallopt(M_TRIM_THRESHOLD, static_cast<int>(kKeptTopBytes));
  // The threads past kMostHeaps share the heaps there are, so that few such ends are held, and a shared
  // heap's end that several threads free into goes back once past kKeptTopBytes.
  mallopt(M_ARENA_MAX, kMostHeaps);
}

size_t KeptFreeBytes() { return KeptBytes(); }

bool GiveBackPastBudget(size_t budget) {
  if (resident_past_use_then >= 0 && KeptBytes() <= budget) return false;
  malloc_trim(0);
  resident_past_use_then = ResidentBytes() - InUseBytes();
  return true;
}

}  // namespace ss::freed_memory
