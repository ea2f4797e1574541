#include "platform/core/freed_memory.h"

#include <fcntl.h>
#include <malloc.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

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

// Whether KeepFreedBlocks set the allocator's rules, which Readied lifts for a while and sets again.
bool blocks_kept = false;

const size_t kPage = static_cast<size_t>(sysconf(_SC_PAGESIZE));

// Blocks smaller than this are not worth readying, and those this large are mapped apart, to be unmapped
// as they are freed.
constexpr size_t kReadiedAtLeast = 64u << 10;
// What a faulting thread faults in at a time: small enough that they share a copy, large enough to be few.
constexpr size_t kPieceBytes = 256u << 10;
// The faulting threads: the decoding workers are busy about a quarter of the time, so there are cores to
// spare beside them and the game thread.
constexpr int kFaulters = 4;
constexpr int kFaultersNice = 19;  // the lowest priority

}  // namespace

// Threads that fault in one Readied's blocks at a time, started with the first.
class Faulters {
 public:
  static Faulters& Get() {
    static Faulters faulters;
    return faulters;
  }

  void Start(Readied& job) {
    {
      std::lock_guard lock(mutex_);
      job_ = &job;
      ++started_;
    }
    wake_.notify_all();
  }
  // Until none works on `job`, and none will.
  void Finish(Readied& job) {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [&] { return busy_ == 0; });
    if (job_ == &job) job_ = nullptr;
  }
  // Until every piece of `job` is in.
  void Wait(Readied& job) {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [&] { return job.next_.load() >= job.pieces_.size() && busy_ == 0; });
  }

  Faulters(const Faulters&) = delete;
  Faulters& operator=(const Faulters&) = delete;
  ~Faulters() {
    {
      std::lock_guard lock(mutex_);
      quit_ = true;
    }
    wake_.notify_all();
    for (std::thread& faulter : threads_) faulter.join();
  }

 private:
  Faulters() {
    for (int i = 0; i < kFaulters; ++i) threads_.emplace_back([this] { Run(); });
  }

  void Run() {
    // Only on cores nothing else wants: at the workers' priority they took the cores the workers were
    // decoding on, and the game thread waited for the workers about as long as these had saved it. A
    // page none reaches in time is faulted in by the game thread, as it would be without them.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kFaultersNice);
    uint64_t seen = 0;
    for (;;) {
      Readied* job = nullptr;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [&] { return quit_ || (job_ && started_ != seen); });
        if (quit_) return;
        seen = started_;
        job = job_;
        ++busy_;
      }
      // Populating a page leaves its bytes as they are: a block freed meanwhile and made a copy, being
      // filled by the driver, is only spared the faults.
      for (size_t k = 0;
           !job->stop_.load(std::memory_order_relaxed) && (k = job->next_++) < job->pieces_.size();)
        madvise(job->pieces_[k].begin, job->pieces_[k].bytes, MADV_POPULATE_WRITE);
      {
        std::lock_guard lock(mutex_);
        --busy_;
      }
      idle_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  Readied* job_ = nullptr;
  uint64_t started_ = 0;
  int busy_ = 0;
  bool quit_ = false;
  std::vector<std::thread> threads_;
};

Readied::Readied(const std::vector<size_t>& sizes) : blocks_(sizes.size(), nullptr) {
  // A block freed at the top of the heap would go back to the system at once, before its copy takes it.
  if (blocks_kept) mallopt(M_TRIM_THRESHOLD, INT_MAX);
  for (size_t i = 0; i < sizes.size(); ++i) {
    if (sizes[i] < kReadiedAtLeast || sizes[i] >= kOwnMappingBytes) continue;
    blocks_[i] = malloc(sizes[i]);
    if (!blocks_[i]) continue;
    const auto at = reinterpret_cast<uintptr_t>(blocks_[i]);
    const uintptr_t begin = (at + kPage - 1) / kPage * kPage, end = (at + sizes[i]) / kPage * kPage;
    for (uintptr_t from = begin; from < end; from += kPieceBytes)
      pieces_.push_back({reinterpret_cast<char*>(from), std::min<size_t>(kPieceBytes, end - from)});
  }
  // The game thread makes the copies in order, each from its start: the faulting threads begin where it ends.
  std::reverse(pieces_.begin(), pieces_.end());
  if (!pieces_.empty()) Faulters::Get().Start(*this);
}

Readied::~Readied() {
  stop_ = true;
  if (!pieces_.empty()) Faulters::Get().Finish(*this);
  for (void* block : blocks_) free(block);
  if (blocks_kept) mallopt(M_TRIM_THRESHOLD, static_cast<int>(kKeptTopBytes));
}

void Readied::Free(size_t i) {
  if (i >= blocks_.size()) return;
  free(blocks_[i]);
  blocks_[i] = nullptr;
}

void Readied::Wait() {
  if (!pieces_.empty()) Faulters::Get().Wait(*this);
}

void KeepFreedBlocks() {
  blocks_kept = true;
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
