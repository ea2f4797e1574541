#include "platform/core/freed_memory.h"

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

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

// Scratch blocks kept for the next; any thread may free or take one through SDL.
struct Kept {
  void* block;
  size_t bytes;
  double freed_at;  // the frame time LetUntakenBlocksGo was last given when it was freed
};
std::mutex kept_mutex;
std::vector<Kept> kept;
size_t kept_bytes = 0;
double kept_now = 0;

// The smallest kept block that holds `bytes` without holding more than twice as much, taken out of the kept
// ones; or none. A block the size of a popup's dim behind it stays for the next such, not for a small piece.
void* TakeKept(size_t bytes) {
  std::lock_guard lock(kept_mutex);
  auto best = kept.end();
  for (auto k = kept.begin(); k != kept.end(); ++k) {
    if (k->bytes >= bytes && k->bytes / 2 <= bytes && (best == kept.end() || k->bytes < best->bytes))
      best = k;
  }
  if (best == kept.end()) return nullptr;
  void* block = best->block;
  kept_bytes -= best->bytes;
  kept.erase(best);
  return block;
}

// A scratch block is made a power of two in size, so that the next ones of a popup growing frame by frame,
// and the next popup's, fit in it.
bool Scratch(size_t bytes) { return bytes >= kScratchBytes && bytes <= kKeptScratchBytes / 2; }

}  // namespace

void* TakeBlock(size_t bytes) {
  if (!Scratch(bytes)) return std::malloc(bytes);
  if (void* block = TakeKept(bytes)) return block;
  return std::malloc(std::bit_ceil(bytes));
}

void* TakeZeroedBlock(size_t count, size_t size) {
  if (size == 0 || count > SIZE_MAX / size || !Scratch(count * size)) return std::calloc(count, size);
  if (void* block = TakeKept(count * size)) return std::memset(block, 0, count * size);
  return std::calloc(1, std::bit_ceil(count * size));
}

void FreeBlock(void* block) {
  if (!block) return;
  const size_t bytes = malloc_usable_size(block);
  if (bytes < kScratchBytes || bytes > kKeptScratchBytes) {
    std::free(block);
    return;
  }
  std::lock_guard lock(kept_mutex);
  kept.push_back({block, bytes, kept_now});
  kept_bytes += bytes;
  // Past the budget, the longest kept go first (the one just freed last of all).
  while (kept_bytes > kKeptScratchBytes) {
    auto oldest = std::min_element(kept.begin(), kept.end(),
                                   [](const Kept& a, const Kept& b) { return a.freed_at < b.freed_at; });
    kept_bytes -= oldest->bytes;
    std::free(oldest->block);
    kept.erase(oldest);
  }
}

void LetUntakenBlocksGo(double now) {
  std::lock_guard lock(kept_mutex);
  kept_now = now;
  std::erase_if(kept, [now](const Kept& k) {
    if (now - k.freed_at < kKeptScratchSeconds) return false;
    kept_bytes -= k.bytes;
    std::free(k.block);
    return true;
  });
}

void KeepFreedBlocks() {
  // A fixed size: the allocator's own rule would raise it each time a mapped block is freed, past any bound.
  mallopt(M_MMAP_THRESHOLD, static_cast<int>(kOwnMappingBytes));
  // Free memory at the end of a heap goes back at once past two decoding bands: each decoding worker has a
  // heap of its own, whose end the game thread cannot hand back. Within a heap it waits for
  // GiveBackPastBudget.
  mallopt(M_TRIM_THRESHOLD, static_cast<int>(kKeptTopBytes));
}

bool GiveBackPastBudget() {
  if (resident_past_use_then >= 0 && KeptBytes() <= kKeptFreeBytes) return false;
  malloc_trim(0);
  resident_past_use_then = ResidentBytes() - InUseBytes();
  return true;
}

}  // namespace ss::freed_memory
