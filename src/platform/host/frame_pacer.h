// Drawing through GL, the driver may take frame after frame while the earlier ones are still being drawn; a
// software GL driver keeps each waiting frame's sorted work in memory, well over a hundred megabytes when
// nothing holds the game back (an offscreen window's present waits for nothing). The pacer lets one frame
// wait at most: after presenting a frame the host waits until the frame before it is drawn.
#pragma once

#include <cstdint>

struct SDL_Renderer;

namespace ss {

class FramePacer {
 public:
  // Paces only a renderer that draws through desktop GL with fences; otherwise it does nothing.
  explicit FramePacer(SDL_Renderer* renderer);
  ~FramePacer();
  FramePacer(const FramePacer&) = delete;
  FramePacer& operator=(const FramePacer&) = delete;

  bool active() const { return fence_sync_ != nullptr; }
  // Right after the present: waits for the frame before (a second at most), then marks this one.
  void AfterPresent();

 private:
  using FenceSync = void* (*)(unsigned condition, unsigned flags);
  using ClientWaitSync = unsigned (*)(void* sync, unsigned flags, uint64_t timeout);
  using DeleteSync = void (*)(void* sync);

  FenceSync fence_sync_ = nullptr;
  ClientWaitSync client_wait_sync_ = nullptr;
  DeleteSync delete_sync_ = nullptr;
  void* pending_ = nullptr;  // the fence after the last presented frame
};

}  // namespace ss
