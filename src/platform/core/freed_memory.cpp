#include "platform/core/freed_memory.h"

#include <malloc.h>

namespace ss::freed_memory {

void KeepFreedBlocks() {
  // A fixed size: the allocator's own rule would raise it each time a mapped block is freed, past any bound.
  mallopt(M_MMAP_THRESHOLD, static_cast<int>(kOwnMappingBytes));
  // Free memory at the end of a heap goes back at once past two decoding bands: each decoding worker has a
  // heap of its own, and the game thread hands those back nothing at their ends. Within a heap it waits for
  // GiveBackPastBudget.
  mallopt(M_TRIM_THRESHOLD, static_cast<int>(kKeptTopBytes));
}

size_t FreeBytes() {
  // Over every heap, the decoding workers' among them.
  return mallinfo2().fordblks;
}

bool GiveBackPastBudget() {
  // Free memory already handed back still counts here, so the heaps keep at most the budget whatever part
  // of it is still in memory: when pictures' blocks lie scattered, the freed ones go back every time.
  if (FreeBytes() <= kKeptFreeBytes) return false;
  malloc_trim(0);
  return true;
}

}  // namespace ss::freed_memory
