// Memory freed by pictures, kept for the next picture of its size up to a budget.
//
// A copy of a picture is a block of megabytes that the drawing driver fills with zeros as it makes it. Made
// in memory fresh from the system, every 4 KB page of it is faulted in on the game thread, which costs some
// four times the fill itself; made in memory freed by a copy given back, it costs the fill alone. So blocks
// up to kOwnMappingBytes come from the allocator's heaps and go back to them when freed, and whatever the
// heaps hold free past kKeptFreeBytes is handed back to the system where the game gives pictures back.
#pragma once

#include <atomic>
#include <cstddef>
#include <vector>

namespace ss::freed_memory {

inline constexpr size_t kOwnMappingBytes = 32u << 20;  // blocks this large or larger are mapped apart
inline constexpr size_t kKeptFreeBytes = 8u << 20;     // the most the heaps keep free past a give-back
inline constexpr size_t kKeptTopBytes = 4u << 20;      // the most each heap keeps free at its end

// Sets the allocator's rules above for the whole process. Call once, before the first picture.
void KeepFreedBlocks();

// Hands what the heaps hold free back to the system when they keep more than kKeptFreeBytes of it in
// memory (and the first time). Call on one thread, where blocks have just been freed. True when it handed
// memory back.
bool GiveBackPastBudget();

// Blocks about to be allocated on this thread, their pages faulted in meanwhile by threads kept for it.
//
// A copy made in memory fresh from the system faults its pages in one at a time on the game thread, as the
// driver fills it with zeros, in the frame that opens a screen. The frame knows the copies' sizes before it
// makes them: it allocates a block of each here, of the bytes the driver will ask the allocator for, those
// threads fault the blocks in (which changes none of their bytes, so that it is safe whoever holds them by
// then), and each block is freed just before its copy is made, which the allocator then makes in that block,
// freed last and of its very size. A block the copy does not take is free memory like any other, kept within
// kKeptFreeBytes.
class Readied {
 public:
  explicit Readied(const std::vector<size_t>& sizes);
  ~Readied();  // frees the blocks left, and waits until no faulting thread touches any of them
  Readied(const Readied&) = delete;
  Readied& operator=(const Readied&) = delete;

  // Frees block `i`, for the allocation that follows.
  void Free(size_t i);
  // Waits until the faulting threads have faulted every block in.
  void Wait();

  struct Piece {
    char* begin;
    size_t bytes;
  };

 private:
  std::vector<void*> blocks_;
  std::vector<Piece> pieces_;  // the blocks' whole pages in pieces, the last made first
  std::atomic<size_t> next_{0};
  std::atomic<bool> stop_{false};
  friend class Faulters;
};

}  // namespace ss::freed_memory
