// Stand-ins for the parts of the render and asset modules that the motion tests touch, until those modules'
// own sources are in the tree. Each is weak: the real definition wins wherever it is linked.
#include <glm/vec4.hpp>  // draw_list.h uses it without including it

#include <algorithm>

#include "platform/render/camera.h"  // graphic.h needs Camera complete
#include "platform/render/draw_list.h"
#include "platform/render/graphic.h"
#include "platform/render/texture.h"

namespace ss {

[[gnu::weak]] bool Graphic::HitTest(glm::vec2 local_point) const {
  glm::vec4 r = node().LocalRect();
  return local_point.x >= r.x && local_point.y >= r.y && local_point.x <= r.x + r.z &&
         local_point.y <= r.y + r.w;
}

[[gnu::weak]] SceneRenderer::SceneRenderer(const SceneRenderer& other)
    : Component(other), sorting_layer(other.sorting_layer), sorting_order(other.sorting_order) {}
[[gnu::weak]] void SceneRenderer::OnEnable() {}
[[gnu::weak]] void SceneRenderer::OnDisable() {}
[[gnu::weak]] glm::vec4 SceneRenderer::WorldBounds() const { return glm::vec4(-1e30f, -1e30f, 1e30f, 1e30f); }

[[gnu::weak]] void DrawList::Clear() {
  vertices_.clear();
  indices_.clear();
  batches_.clear();
}

[[gnu::weak]] void DrawList::AddQuad(const Texture* texture, const glm::vec2 corners[4], glm::vec4 uv,
                                     Color32 color) {
  auto first = static_cast<uint32_t>(vertices_.size());
  vertices_.push_back({corners[0], color, {uv.x, uv.y}});
  vertices_.push_back({corners[1], color, {uv.z, uv.y}});
  vertices_.push_back({corners[2], color, {uv.z, uv.w}});
  vertices_.push_back({corners[3], color, {uv.x, uv.w}});
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(first + i);
  if (batches_.empty() || batches_.back().texture != texture)
    batches_.push_back({texture, false, {}, static_cast<uint32_t>(indices_.size() - 6), 0});
  batches_.back().index_count += 6;
}

[[gnu::weak]] Texture::~Texture() = default;
[[gnu::weak]] std::shared_ptr<Texture> Texture::FromPixels(std::string name, int width, int height,
                                                           std::vector<uint8_t> rgba) {
  auto texture = std::shared_ptr<Texture>(new Texture());
  texture->name_ = std::move(name);
  texture->width_ = width;
  texture->height_ = height;
  texture->rgba_ = std::move(rgba);
  texture->decoded_ = true;
  return texture;
}
[[gnu::weak]] int Texture::width() const { return width_; }
[[gnu::weak]] int Texture::height() const { return height_; }

}  // namespace ss
