#include "platform/render/scratch_blocks.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

namespace ss::scratch_blocks {
namespace {

// SDL's own functions, which the hooks below call for every block they make or free.
SDL_malloc_func sdl_malloc = nullptr;
SDL_calloc_func sdl_calloc = nullptr;
SDL_realloc_func sdl_realloc = nullptr;
SDL_free_func sdl_free = nullptr;

struct Block {
  void* at = nullptr;
  size_t bytes = 0;       // what it holds, which may be more than was asked for
  bool used_now = false;  // taken or freed by the frame being drawn
};

// One drawing thread's blocks: those in SDL's hands, made or taken while its frame is drawn, and those kept,
// freed by this frame or the one before. SDL frees each scratch picture before it makes the next, so a frame
// takes the one it freed for the next, as the heap itself would hand it back.
struct State {
  std::vector<Block> in_use, kept;
  size_t kept_bytes = 0;
  size_t taken = 0;
  State() {
    in_use.reserve(64);
    kept.reserve(64);
  }
  ~State() {
    for (const Block& b : kept) sdl_free(b.at);
  }
  State(const State&) = delete;
  State& operator=(const State&) = delete;
};

thread_local State state;
// Set only while the thread draws a frame; the hooks on every other thread, and on this one between frames,
// go straight to SDL's own functions.
thread_local State* drawing = nullptr;

// The smallest block kept that holds `bytes`, taken into SDL's hands, or null.
void* TakeKept(State& s, size_t bytes) {
  auto best = s.kept.end();
  for (auto it = s.kept.begin(); it != s.kept.end(); ++it) {
    if (it->bytes >= bytes && (best == s.kept.end() || it->bytes < best->bytes)) best = it;
  }
  if (best == s.kept.end()) return nullptr;
  Block b = *best;
  *best = s.kept.back();
  s.kept.pop_back();
  s.kept_bytes -= b.bytes;
  s.in_use.push_back(b);
  ++s.taken;
  return b.at;
}

// Forgets `at` among the blocks in SDL's hands; true, with the block, when it was one.
bool Unmade(State& s, void* at, Block* block) {
  const auto it = std::find_if(s.in_use.begin(), s.in_use.end(), [&](const Block& b) { return b.at == at; });
  if (it == s.in_use.end()) return false;
  *block = *it;
  *it = s.in_use.back();
  s.in_use.pop_back();
  return true;
}

void* Malloc(size_t bytes) {
  State* s = drawing;
  if (!s || bytes < kSmallestBytes) return sdl_malloc(bytes);
  if (void* at = TakeKept(*s, bytes)) return at;
  void* at = sdl_malloc(bytes);
  if (at) s->in_use.push_back({at, bytes, true});
  return at;
}

void* Calloc(size_t count, size_t size) {
  State* s = drawing;
  const size_t bytes = count * size;
  if (!s || bytes < kSmallestBytes || (size != 0 && bytes / size != count)) return sdl_calloc(count, size);
  if (void* at = TakeKept(*s, bytes)) {
    std::memset(at, 0, bytes);
    return at;
  }
  void* at = sdl_calloc(count, size);
  if (at) s->in_use.push_back({at, bytes, true});
  return at;
}

void* Realloc(void* at, size_t bytes) {
  State* s = drawing;
  if (!s) return sdl_realloc(at, bytes);
  Block old;
  const bool ours = at && Unmade(*s, at, &old);
  void* moved = sdl_realloc(at, bytes);
  if (!moved) {
    if (ours) s->in_use.push_back(old);  // left as it was
    return nullptr;
  }
  if (bytes >= kSmallestBytes) s->in_use.push_back({moved, bytes, true});
  return moved;
}

void Free(void* at) {
  State* s = drawing;
  Block b;
  if (s && at && Unmade(*s, at, &b) && s->kept_bytes + b.bytes <= kKeptBytes) {
    b.used_now = true;
    s->kept.push_back(b);
    s->kept_bytes += b.bytes;
    return;
  }
  sdl_free(at);
}

}  // namespace

void Install() {
  static std::once_flag once;
  // Over SDL's own functions, so that blocks made before this are freed alike after it.
  std::call_once(once, [] {
    SDL_GetMemoryFunctions(&sdl_malloc, &sdl_calloc, &sdl_realloc, &sdl_free);
    SDL_SetMemoryFunctions(Malloc, Calloc, Realloc, Free);
  });
}

Drawing::Drawing() { drawing = &state; }

Drawing::~Drawing() {
  drawing = nullptr;
  State& s = state;
  // What this frame did not use is not wanted again; what it used waits for the next.
  std::erase_if(s.kept, [&](Block& b) {
    if (b.used_now) {
      b.used_now = false;
      return false;
    }
    s.kept_bytes -= b.bytes;
    sdl_free(b.at);
    return true;
  });
  // Blocks made and not freed within the frame are SDL's to free whenever; they are no scratch.
  s.in_use.clear();
}

size_t KeptBytes() { return state.kept_bytes; }

size_t BlocksTaken() { return state.taken; }

}  // namespace ss::scratch_blocks
