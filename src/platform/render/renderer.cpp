#include "platform/render/renderer.h"

#include "platform/core/clock.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstddef>

#include "platform/core/log.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"

namespace ss {
namespace {

// A draw list's vertices go to SDL as they are.
static_assert(sizeof(Vertex) == sizeof(SDL_Vertex));
static_assert(offsetof(Vertex, color) == offsetof(SDL_Vertex, color));
static_assert(offsetof(Vertex, uv) == offsetof(SDL_Vertex, tex_coord));
static_assert(sizeof(uint32_t) == sizeof(int));

Renderer*& ActiveRenderer() {
  static Renderer* active = nullptr;
  return active;
}

SDL_Rect ToSdl(const ClipRect& r) { return {r.x, r.y, r.w, r.h}; }

}  // namespace

Renderer::Renderer(SDL_Renderer* sdl) : sdl_(sdl) {
  ActiveRenderer() = this;
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
}

Renderer::~Renderer() {
  for (const auto& [texture, last] : uploaded_) {
    SDL_DestroyTexture(static_cast<SDL_Texture*>(texture->gpu));
    texture->gpu = nullptr;
    texture->gpu_owner = nullptr;
    texture->gpu_version = 0;
  }
  if (ActiveRenderer() == this) ActiveRenderer() = nullptr;
}

Renderer* Renderer::Active() { return ActiveRenderer(); }

glm::ivec2 Renderer::OutputSize() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(sdl_, &w, &h);
  return {w, h};
}

void Renderer::Release(Texture& texture) {
  SDL_DestroyTexture(static_cast<SDL_Texture*>(texture.gpu));
  texture.gpu = nullptr;
  texture.gpu_owner = nullptr;
  uploaded_.erase(&texture);
}

void* Renderer::Prepare(const Texture& texture) {
  if (texture.gpu && texture.gpu_owner != this) texture.gpu_owner->Release(const_cast<Texture&>(texture));
  if (texture.gpu && texture.gpu_version == texture.pixel_version()) {
    uploaded_[const_cast<Texture*>(&texture)] = FrameTime::Get().unscaled_time;
    return texture.gpu;
  }
  int w = texture.width(), h = texture.height();
  if (w <= 0 || h <= 0) return nullptr;
  const bool fresh = !texture.gpu;
  if (fresh) {
    int access = texture.is_render_target() ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC;
    SDL_Texture* made = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_RGBA32, access, w, h);
    if (!made) {
      LogWarning("cannot make a {} x {} texture for {}: {}", w, h, texture.name(), SDL_GetError());
      return nullptr;
    }
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(made, SDL_ScaleModeLinear);
    texture.gpu = made;
    texture.gpu_owner = this;
  }
  uploaded_[const_cast<Texture*>(&texture)] = FrameTime::Get().unscaled_time;
  glm::ivec4 changed = texture.changed();
  if (fresh || changed.z <= 0 || changed.w <= 0) changed = {0, 0, w, h};
  std::vector<uint8_t> scratch;
  int pitch = 0;
  if (const uint8_t* rows = texture.UploadRows(changed, scratch, pitch)) {
    SDL_Rect rect{changed.x, changed.y, changed.z, changed.w};
    SDL_UpdateTexture(static_cast<SDL_Texture*>(texture.gpu), &rect, rows, pitch);
  }
  texture.TakeChanged();
  texture.gpu_version = texture.pixel_version();
  // Once uploaded, the renderer's copy is the only one needed: what can be made again (decoded from its
  // bytes, cut from its page, made from a mask) lets its pixels go.
  if (!texture.is_render_target()) texture.DropPixels();
  return texture.gpu;
}

void Renderer::Clear(Color color) {
  Color32 c = color.To32();
  SDL_SetRenderDrawColor(sdl_, c.r, c.g, c.b, c.a);
  SDL_RenderClear(sdl_);
}

void Renderer::ReleaseIdle(double now) {
  last_sweep_ = now;
  std::vector<Texture*> idle;
  for (const auto& [texture, last] : uploaded_) {
    if (now - last >= kIdleSeconds && texture->pixels_dropped()) idle.push_back(texture);
  }
  for (Texture* texture : idle) Release(*texture);
  Texture::ReleaseHeldPixels(now, kIdleSeconds);
}

void Renderer::ReleaseSpares(double now) {
  // Spares: copies of pictures from the bundles that the latest frame did not draw. Glyph pages are none:
  // one comes back from its alpha for far less than a picture's decoding, so it goes only when idle.
  std::vector<std::pair<double, Texture*>> spares;
  size_t bytes = 0;
  for (const auto& [texture, last] : uploaded_) {
    if (last >= now || !texture->pixels_dropped() || texture->is_mask()) continue;
    spares.emplace_back(last, texture);
    bytes += static_cast<size_t>(texture->width()) * texture->height() * 4;
  }
  if (bytes <= spare_bytes_) return;
  std::sort(spares.begin(), spares.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first < b.first : a.second->name() < b.second->name();
  });
  for (const auto& [last, texture] : spares) {
    if (bytes <= spare_bytes_) break;
    bytes -= static_cast<size_t>(texture->width()) * texture->height() * 4;
    Release(*texture);
  }
}

void Renderer::Submit(const DrawList& list) {
  // Pictures shown for the first time, or again after their copy was given back, are decoded together
  // before they are uploaded.
  std::vector<const Texture*> fresh;
  for (const DrawBatch& batch : list.batches()) {
    const Texture* texture = batch.texture;
    if (texture && (!texture->decoded() || (texture->pixels_dropped() && !texture->gpu)))
      fresh.push_back(texture);
  }
  if (!fresh.empty()) DecodeTogether(fresh);
  const auto* vertices = reinterpret_cast<const SDL_Vertex*>(list.vertices().data());
  const auto* indices = reinterpret_cast<const int*>(list.indices().data());
  bool clip_on = false;
  ClipRect clip;
  for (const DrawBatch& batch : list.batches()) {
    SDL_Texture* texture = nullptr;
    if (batch.texture) {
      texture = static_cast<SDL_Texture*>(Prepare(*batch.texture));
      if (!texture) continue;
    }
    if (batch.clipped != clip_on || (batch.clipped && !(batch.clip == clip))) {
      clip_on = batch.clipped;
      clip = batch.clip;
      SDL_Rect rect = ToSdl(clip);
      SDL_RenderSetClipRect(sdl_, clip_on ? &rect : nullptr);
    }
    // Only the batch's own vertices: SDL looks over every vertex it is handed on each call.
    SDL_RenderGeometry(sdl_, texture, vertices + batch.first_vertex, static_cast<int>(batch.vertex_count),
                       indices + batch.first_index, static_cast<int>(batch.index_count));
  }
  if (clip_on) SDL_RenderSetClipRect(sdl_, nullptr);
  // After the list has marked what it drew: a picture drawn now is never idle, however long since the
  // frame before.
  const double now = FrameTime::Get().unscaled_time;
  if (now - last_sweep_ >= kSweepSeconds) ReleaseIdle(now);
  ReleaseSpares(now);
}

void Renderer::DrawFrame(Scene& scene) {
  glm::ivec2 size = OutputSize();
  Viewport::Get().Fit(size.x, size.y);
  RenderSystem::Get().BuildFrame(scene, frame_);
  Clear(Color::Black());
  Submit(frame_);
}

void Renderer::DrawToTarget(Texture& target, const DrawList& list, Color background) {
  auto* texture = static_cast<SDL_Texture*>(Prepare(target));
  if (!texture || SDL_SetRenderTarget(sdl_, texture) != 0) {
    LogError("cannot draw into {}: {}", target.name(), SDL_GetError());
    return;
  }
  Clear(background);
  Submit(list);
  int w = target.width(), h = target.height();
  std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
  SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4);
  SDL_SetRenderTarget(sdl_, nullptr);
  target.SetPixels(w, h, std::move(pixels));
  target.TakeChanged();
  target.gpu_version = target.pixel_version();  // the texture already holds them
}

std::vector<uint8_t> Renderer::ReadPixels(glm::ivec2* size) const {
  glm::ivec2 out = OutputSize();
  std::vector<uint8_t> pixels(static_cast<size_t>(out.x) * out.y * 4);
  SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), out.x * 4);
  if (size) *size = out;
  return pixels;
}

bool Renderer::SaveScreenshot(const std::string& path) const {
  glm::ivec2 size;
  auto pixels = ReadPixels(&size);
  return Texture::FromPixels("screenshot", size.x, size.y, std::move(pixels))->SavePng(path);
}

}  // namespace ss
