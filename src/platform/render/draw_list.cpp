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
  const size_t v = vertices_.size();
  const auto base = static_cast<uint32_t>(v);
  vertices_.resize(v + 4);
  Vertex* out = vertices_.data() + v;
  out[0] = {corners[0], color, {uv.x, uv.y}};
  out[1] = {corners[1], color, {uv.z, uv.y}};
  out[2] = {corners[2], color, {uv.z, uv.w}};
  out[3] = {corners[3], color, {uv.x, uv.w}};
  const size_t i = indices_.size();
  indices_.resize(i + 6);
  uint32_t* index = indices_.data() + i;
  index[0] = base;
  index[1] = base + 1;
  index[2] = base + 2;
  index[3] = base;
  index[4] = base + 2;
  index[5] = base + 3;
  batch.index_count += 6;
}

void DrawList::PushClip(ClipRect rect) {
  clips_.push_back(clips_.empty() ? rect : Intersect(clips_.back(), rect));
}

void DrawList::PopClip() {
  if (!clips_.empty()) clips_.pop_back();
}

}  // namespace ss
