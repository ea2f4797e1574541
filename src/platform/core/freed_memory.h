// Memory freed by pictures, kept for the next picture of its size up to a budget.
//
// A copy of a picture is a block of megabytes that the drawing driver fills with zeros as it makes it. Made
// in memory fresh from the system, every 4 KB page of it is faulted in on the game thread, which costs some
// four times the fill itself; made in memory freed by a copy given back, it costs the fill alone. So blocks
// up to kOwnMappingBytes come from the allocator's heaps and go back to them when freed, and whatever the
// heaps hold free past kKeptFreeBytes is handed back to the system where the game gives pictures back.
#pragma once

#include <cstddef>

namespace ss::freed_memory {

inline constexpr size_t kOwnMappingBytes = 32u << 20;  // blocks this large or larger are mapped apart
inline constexpr size_t kKeptFreeBytes = 8u << 20;     // the most the heaps keep free past a give-back
// The most they keep free past a drawn frame that made copies, which gives nothing back (see
// Renderer::kPutOffFrames): a screen's first frame leaves its bands within it, a stage's first frames go
// past.
inline constexpr size_t kKeptWhileMakingBytes = kKeptFreeBytes + kKeptFreeBytes / 2;
inline constexpr size_t kKeptTopBytes = 4u << 20;  // the most each heap keeps free at its end
// The most heaps the allocator makes, the main one among them. Each thread that allocates is given a heap of
// its own while there are fewer (the decoding workers, the glyph helpers, the GL driver's threads), and the
// end of a heap other than the main one, up to kKeptTopBytes, is handed back by none of the give-backs: with
// a dozen heaps it was 15 to 26 MB of free memory held, more or less by how the threads happened to share the
// work.
inline constexpr int kMostHeaps = 4;

// Sets the allocator's rules above for the whole process. Call once, before the first picture.
void KeepFreedBlocks();

// Hands what the heaps hold free back to the system when they keep more than `budget` of it in memory (and
// the first time). Call on one thread, where blocks have just been freed. True when it handed memory back.
bool GiveBackPastBudget(size_t budget = kKeptFreeBytes);

// What the heaps keep free in memory since they last handed it back, as GiveBackPastBudget counts it, for
// benchmarks.
size_t KeptFreeBytes();

}  // namespace ss::freed_memory
