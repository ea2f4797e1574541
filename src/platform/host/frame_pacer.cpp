/*
 * Holds the host back with GL fences. The constructor looks up the three sync functions, and each
 * AfterPresent waits on the fence left by the previous call, deletes it and sets a new one.
 */
#include "platform/host/frame_pacer.h"

#include <SDL2/SDL.h>

#include <string_view>

#include "platform/core/log.h"

namespace ss {
namespace {

// From the GL headers (GL 3.2, ARB_sync).
constexpr unsigned kSyncGpuCommandsComplete = 0x9117;
constexpr unsigned kSyncFlushCommandsBit = 0x1;
constexpr unsigned kTimeoutExpired = 0x911B;
constexpr unsigned kWaitFailed = 0x911D;
constexpr uint64_t kLongestWaitNs = 1'000'000'000;

}  // namespace

FramePacer::FramePacer(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return;
  // A current context is needed here: the extension check and the function lookups below ask it.
  if (std::string_view(info.name) != "opengl" || !SDL_GL_GetCurrentContext()) return;
  if (!SDL_GL_ExtensionSupported("GL_ARB_sync")) return;
  auto fence = reinterpret_cast<FenceSync>(SDL_GL_GetProcAddress("glFenceSync"));
  auto wait = reinterpret_cast<ClientWaitSync>(SDL_GL_GetProcAddress("glClientWaitSync"));
  auto remove = reinterpret_cast<DeleteSync>(SDL_GL_GetProcAddress("glDeleteSync"));
  // All three functions are stored or none, so active() can test one pointer for them all.
  if (!fence || !wait || !remove) return;
  fence_sync_ = fence;
  client_wait_sync_ = wait;
  delete_sync_ = remove;
}

FramePacer::~FramePacer() {
  if (pending_) delete_sync_(pending_);
}

void FramePacer::AfterPresent() {
  if (!active()) return;
  if (pending_) {
    // The flush bit sends the fence to the GPU; unsent, it might not signal before the timeout.
    unsigned result = client_wait_sync_(pending_, kSyncFlushCommandsBit, kLongestWaitNs);
    if (result == kTimeoutExpired || result == kWaitFailed) LogWarning("a frame took over a second to draw");
    delete_sync_(pending_);
  }
  pending_ = fence_sync_(kSyncGpuCommandsComplete, 0);
}

}  // namespace ss
