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
  size_t bytes = 0;
};

// One drawing thread's blocks: those made while its frame is drawn, those it freed for the next frame, and
// those the frame before freed, which this one may take.
struct State {
  std::vector<Block> made, kept_now, kept;
  size_t kept_now_bytes = 0;
  size_t taken = 0;
  State() {
    made.reserve(64);
    kept_now.reserve(64);
    kept.reserve(64);
  }
  ~State() {
    for (const Block& b : kept) sdl_free(b.at);
    for (const Block& b : kept_now) sdl_free(b.at);
  }
  State(const State&) = delete;
  State& operator=(const State&) = delete;
};

thread_local State state;
// Set only while the thread draws a frame; the hooks on every other thread, and on this one between frames,
// go straight to the system allocator.
thread_local State* drawing = nullptr;

// A block kept from the frame before of exactly `bytes`, taken, or null.
void* TakeKept(State& s, size_t bytes) {
  const auto it =
      std::find_if(s.kept.begin(), s.kept.end(), [&](const Block& b) { return b.bytes == bytes; });
  if (it == s.kept.end()) return nullptr;
  void* at = it->at;
  *it = s.kept.back();
  s.kept.pop_back();
  ++s.taken;
  return at;
}

// Forgets `at` among the blocks made in this frame; true when it was one.
bool Unmade(State& s, void* at, size_t* bytes) {
  const auto it = std::find_if(s.made.begin(), s.made.end(), [&](const Block& b) { return b.at == at; });
  if (it == s.made.end()) return false;
  *bytes = it->bytes;
  *it = s.made.back();
  s.made.pop_back();
  return true;
}

void* Malloc(size_t bytes) {
  State* s = drawing;
  if (!s || bytes < kSmallestBytes) return sdl_malloc(bytes);
  void* at = TakeKept(*s, bytes);
  if (!at) at = sdl_malloc(bytes);
  if (at) s->made.push_back({at, bytes});
  return at;
}

void* Calloc(size_t count, size_t size) {
  State* s = drawing;
  const size_t bytes = count * size;
  if (!s || bytes < kSmallestBytes || (size != 0 && bytes / size != count)) return sdl_calloc(count, size);
  void* at = TakeKept(*s, bytes);
  if (at) {
    std::memset(at, 0, bytes);
  } else {
    at = sdl_calloc(count, size);
  }
  if (at) s->made.push_back({at, bytes});
  return at;
}

void* Realloc(void* at, size_t bytes) {
  State* s = drawing;
  if (!s) return sdl_realloc(at, bytes);
  size_t old = 0;
  const bool made = at && Unmade(*s, at, &old);
  void* moved = sdl_realloc(at, bytes);
  if (!moved) {
    if (made) s->made.push_back({at, old});  // left as it was
    return nullptr;
  }
  if (bytes >= kSmallestBytes) s->made.push_back({moved, bytes});
  return moved;
}

void Free(void* at) {
  State* s = drawing;
  size_t bytes = 0;
  if (s && at && Unmade(*s, at, &bytes) && s->kept_now_bytes + bytes <= kKeptBytes) {
    s->kept_now.push_back({at, bytes});
    s->kept_now_bytes += bytes;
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
  // What this frame did not take is not wanted again; what it freed waits for the next.
  for (const Block& b : s.kept) sdl_free(b.at);
  s.kept.swap(s.kept_now);
  s.kept_now.clear();
  s.kept_now_bytes = 0;
  // Blocks made and not freed within the frame are SDL's to free whenever; they are no scratch.
  s.made.clear();
}

size_t KeptBytes() {
  size_t bytes = 0;
  for (const Block& b : state.kept) bytes += b.bytes;
  return bytes;
}

size_t BlocksTaken() { return state.taken; }

}  // namespace ss::scratch_blocks
