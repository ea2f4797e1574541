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
inline constexpr size_t kKeptTopBytes = 4u << 20;      // the most each heap keeps free at its end

// Sets the allocator's rules above for the whole process. Call once, before the first picture.
void KeepFreedBlocks();

// Hands what the heaps hold free back to the system when they keep more than kKeptFreeBytes of it in
// memory (and the first time). Call on one thread, where blocks have just been freed. True when it handed
// memory back.
bool GiveBackPastBudget();

// Scratch blocks. SDL's software renderer makes a scratch picture for every picture it draws scaled (the
// whole picture's size where it reaches past the window's edge, as the dim behind every popup does, 1900 x
// 3400) and frees it again at once. Freed at the end of a heap, such a block goes back to the system at once,
// past kKeptTopBytes, or at the next GiveBackPastBudget, and the next frame would fault in the same
// megabytes afresh, page by page, to draw the same pictures: tens of megabytes a frame behind a popup. Blocks
// of kScratchBytes and more that go through these are made a power of two in size and kept for the next that
// fits, for kKeptScratchSeconds after they were last freed, so that the next popup's first frame finds its
// dim's scratch too.
inline constexpr size_t kScratchBytes = 1u << 20;       // smaller blocks go to the heaps as they are
inline constexpr size_t kKeptScratchBytes = 96u << 20;  // the most kept at once; the longest kept go first
inline constexpr double kKeptScratchSeconds = 10;       // as long as an idle picture's copy is kept

// Any block, from a kept one that fits where the size is a scratch block's.
void* TakeBlock(size_t bytes);
// The same, zeroed.
void* TakeZeroedBlock(size_t count, size_t size);
// Any block from the allocator, or none; a scratch block's size is kept, within kKeptScratchBytes.
void FreeBlock(void* block);
// Frees the kept blocks freed kKeptScratchSeconds or more before `now` (the frame clock): call at the end of
// each drawn frame, before GiveBackPastBudget.
void LetUntakenBlocksGo(double now);

}  // namespace ss::freed_memory
