// The bare replay that the frame benchmarks measure us against: a frame's own geometry drawn straight into
// SDL, one call a batch with only that batch's vertices, with nothing of ours in between. The caller
// presents.
#pragma once

#include <SDL2/SDL.h>

#include "platform/render/draw_list.h"
#include "platform/render/texture.h"

namespace ss::bench {

inline void ReplayGeometry(SDL_Renderer* sdl, const DrawList& list) {
  SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
  SDL_RenderClear(sdl);
  const auto* vertices = reinterpret_cast<const SDL_Vertex*>(list.vertices().data());
  const auto* indices = reinterpret_cast<const int*>(list.indices().data());
  for (const DrawBatch& batch : list.batches()) {
    SDL_Rect clip{batch.clip.x, batch.clip.y, batch.clip.w, batch.clip.h};
    SDL_RenderSetClipRect(sdl, batch.clipped ? &clip : nullptr);
    auto* texture = batch.texture ? static_cast<SDL_Texture*>(batch.texture->gpu) : nullptr;
    SDL_RenderGeometry(sdl, texture, vertices + batch.first_vertex, static_cast<int>(batch.vertex_count),
                       indices + batch.first_index, static_cast<int>(batch.index_count));
  }
  SDL_RenderSetClipRect(sdl, nullptr);
}

}  // namespace ss::bench
