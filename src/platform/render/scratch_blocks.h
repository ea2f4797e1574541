// SDL's scratch pictures, kept from one drawn frame to the next.
//
// SDL's software renderer draws a picture scaled past the window's edge through a scratch picture of its
// whole size, zero-filled, made and freed within the call: the restaurant behind every screen makes 20 to
// 28 MB of them each frame, some 5 MB at a time. Frame after frame the heap hands the same blocks back,
// already in memory, until a give-back (freed_memory::GiveBackPastBudget, after an opening's decoding or
// copies given back) hands every free block's pages to the system: the next frame, and the one after, then
// fault them in afresh, some thousand pages a frame. Here the blocks of kSmallestBytes and more that SDL
// frees while a frame is drawn stay allocated, up to kKeptBytes, and SDL asking for a block then takes the
// smallest of them that holds it, in the same frame (SDL frees each scratch picture before it makes the next)
// or the next drawn one; what a frame neither took nor freed is freed at its end. So a give-back between two
// frames leaves them in memory.
#pragma once

#include <cstddef>

namespace ss::scratch_blocks {

inline constexpr size_t kSmallestBytes = size_t{64} << 10;
inline constexpr size_t kKeptBytes = size_t{32} << 20;

// Routes SDL's allocations through the keeping below, once for the whole process; the blocks themselves
// come from and go back to SDL's own functions (the system allocator's).
void Install();

// While one lives, the calling thread draws a frame: the blocks SDL makes and frees on it are those above.
class Drawing {
 public:
  Drawing();
  ~Drawing();
  Drawing(const Drawing&) = delete;
  Drawing& operator=(const Drawing&) = delete;
};

// On the calling thread: the bytes kept for the next frame, and the blocks taken from those kept so far.
size_t KeptBytes();
size_t BlocksTaken();

}  // namespace ss::scratch_blocks
