#include "platform/core/freed_memory.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <barrier>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "support/page_faults.h"

namespace ss {
namespace {

using test::FaultsSoFar;
using test::kSystemAllocator;

const size_t kPage = static_cast<size_t>(sysconf(_SC_PAGESIZE));

// Writes a block's every byte where the compiler cannot leave the block out, as a copy's filling does.
void Fill(void* block, size_t bytes, int value) {
  memset(block, value, bytes);
  asm volatile("" : : "g"(block) : "memory");
}

// How much of a block, freed or not, is still in memory: its whole pages that are.
size_t ResidentBytes(const void* block, size_t bytes) {
  const auto begin = (reinterpret_cast<uintptr_t>(block) + kPage - 1) / kPage * kPage;
  const auto end = (reinterpret_cast<uintptr_t>(block) + bytes) / kPage * kPage;
  std::vector<unsigned char> in_memory((end - begin) / kPage);
  if (mincore(reinterpret_cast<void*>(begin), end - begin, in_memory.data()) != 0) return 0;  // unmapped
  size_t resident = 0;
  for (unsigned char page : in_memory) resident += (page & 1) ? kPage : 0;
  return resident;
}

TEST(FreedMemory, APictureFreedIsUsedAgainByTheNextOfItsSize) {
  if (!kSystemAllocator) GTEST_SKIP() << "the sanitizer's own allocator";
  freed_memory::KeepFreedBlocks();
  // A small picture's copy, a decoding band of 2,048 x 256 and a screen's background of 750 x 1,334.
  for (size_t bytes : {size_t{256} * 256 * 4, size_t{2048} * 256 * 4, size_t{750} * 1334 * 4}) {
    SCOPED_TRACE(bytes);
    void* first = malloc(bytes);
    Fill(first, bytes, 1);
    free(first);
    const long before = FaultsSoFar();
    void* next = malloc(bytes);
    Fill(next, bytes, 0);
    const long faults = FaultsSoFar() - before;
    free(next);
    // Fresh from the system, every page of it would fault in.
    EXPECT_LT(faults, static_cast<long>(bytes / kPage / 8));
  }
}

TEST(FreedMemory, WhatTheHeapsKeepFreeStaysWithinTheBudget) {
  if (!kSystemAllocator) GTEST_SKIP() << "the sanitizer's own allocator";
  freed_memory::KeepFreedBlocks();
  // Past a frame that gives back, and past one that made copies; freed past the budget, and within the
  // larger but past the smaller.
  constexpr size_t kCopyBytes = size_t{512} * 512 * 4;
  struct Case {
    size_t budget, freed;
    bool handed_back;
  };
  for (const Case& c :
       {Case{freed_memory::kKeptFreeBytes, 3 * freed_memory::kKeptFreeBytes, true},
        Case{freed_memory::kKeptWhileMakingBytes, 3 * freed_memory::kKeptWhileMakingBytes, true},
        Case{freed_memory::kKeptWhileMakingBytes, freed_memory::kKeptWhileMakingBytes - kCopyBytes, false}}) {
    SCOPED_TRACE(c.budget + c.freed);
    freed_memory::GiveBackPastBudget();
    // Copies of 512 x 512 made one after another and every other one given back: those freed lie apart, each
    // between two still held, so none of them is at a heap's top.
    const int copies_count = static_cast<int>(2 * (c.freed / kCopyBytes));
    std::vector<void*> copies;
    for (int i = 0; i < copies_count; ++i) {
      copies.push_back(malloc(kCopyBytes));
      Fill(copies.back(), kCopyBytes, 1);
    }
    for (int i = 0; i < copies_count; i += 2) free(copies[i]);
    EXPECT_EQ(freed_memory::GiveBackPastBudget(c.budget), c.handed_back);
    size_t kept = 0;
    for (int i = 0; i < copies_count; i += 2) kept += ResidentBytes(copies[i], kCopyBytes);
    EXPECT_LE(kept, c.handed_back ? c.budget : c.freed);
    if (!c.handed_back) {
      EXPECT_GT(kept, freed_memory::kKeptFreeBytes);
    }
    for (int i = 1; i < copies_count; i += 2) free(copies[i]);
  }
}

TEST(FreedMemory, ThreadsFreeingAtTheirHeapsEndsHoldAFewEndsAtMost) {
  if (!kSystemAllocator) GTEST_SKIP() << "the sanitizer's own allocator";
  freed_memory::KeepFreedBlocks();
  // A dozen threads alive together, as the decoding workers, the glyph helpers and the driver's threads are,
  // each filling and freeing a block of a decoding band's size, under kKeptTopBytes, at its heap's end. No
  // give-back hands a heap's end back, so each heap the threads were given keeps one.
  constexpr int kThreads = 12;
  constexpr size_t kBlockBytes = 3u << 20;
  std::vector<void*> blocks(kThreads);
  std::barrier filled(kThreads + 1), freed(kThreads + 1), counted(kThreads + 1);
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) {
    threads.emplace_back([&, i] {
      blocks[i] = malloc(kBlockBytes);
      Fill(blocks[i], kBlockBytes, 1);
      filled.arrive_and_wait();
      free(blocks[i]);
      freed.arrive_and_wait();
      counted.arrive_and_wait();  // alive until counted, so that no heap is passed on to another thread
    });
  }
  filled.arrive_and_wait();
  freed.arrive_and_wait();
  freed_memory::GiveBackPastBudget();
  size_t held = 0;
  for (void* block : blocks) held += ResidentBytes(block, kBlockBytes);
  counted.arrive_and_wait();
  for (std::thread& thread : threads) thread.join();
  EXPECT_LE(held, freed_memory::kKeptFreeBytes + 3 * freed_memory::kKeptTopBytes);
}

}  // namespace
}  // namespace ss
