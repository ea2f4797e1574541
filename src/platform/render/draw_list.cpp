#include "platform/render/draw_list.h"

#include <algorithm>

namespace ss {

ClipRect Intersect(const ClipRect& a, const ClipRect& b) {
  int x0 = std::max(a.x, b.x);
  int y0 = std::max(a.y, b.y);
  int x1 = std::min(a.x + a.w, b.x + b.w);
  int y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void DrawList::Clear() {
  vertices_.clear();
  indices_.clear();
  batches_.clear();
  clips_.clear();
}

DrawBatch& DrawList::BatchFor(const Texture* texture) {
  bool is_clipped = clipped();
  ClipRect rect = is_clipped ? clips_.back() : ClipRect{};
  if (!batches_.empty()) {
    DrawBatch& last = batches_.back();
    if (last.texture == texture && last.clipped == is_clipped && (!is_clipped || last.clip == rect))
      return last;
  }
  batches_.push_back({texture, is_clipped, rect, static_cast<uint32_t>(indices_.size()), 0});
  return batches_.back();
}

void DrawList::Add(const Texture* texture, std::span<const Vertex> vertices,
                   std::span<const uint32_t> indices) {
  if (indices.empty() || (clipped() && clips_.back().empty())) return;
  DrawBatch& batch = BatchFor(texture);
  auto base = static_cast<uint32_t>(vertices_.size());
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  for (uint32_t i : indices) indices_.push_back(base + i);
  batch.index_count += static_cast<uint32_t>(indices.size());
}

void DrawList::AddQuad(const Texture* texture, const glm::vec2 corners[4], glm::vec4 uv, Color32 color) {
  if (clipped() && clips_.back().empty()) return;
  DrawBatch& batch = BatchFor(texture);
  auto base = static_cast<uint32_t>(vertices_.size());
  vertices_.push_back({corners[0], color, {uv.x, uv.y}});
  vertices_.push_back({corners[1], color, {uv.z, uv.y}});
  vertices_.push_back({corners[2], color, {uv.z, uv.w}});
  vertices_.push_back({corners[3], color, {uv.x, uv.w}});
  const uint32_t quad[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
  indices_.insert(indices_.end(), quad, quad + 6);
  batch.index_count += 6;
}

void DrawList::PushClip(ClipRect rect) {
  clips_.push_back(clips_.empty() ? rect : Intersect(clips_.back(), rect));
}

void DrawList::PopClip() {
  if (!clips_.empty()) clips_.pop_back();
}

}  // namespace ss
