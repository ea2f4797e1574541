// A picture in the scene, sized by its pixels per unit around its pivot. Negative scale on the node mirrors
// it.
#pragma once

#include <memory>

#include "platform/render/graphic.h"
#include "platform/render/texture.h"

namespace ss {

class SpriteRenderer final : public Component::Copyable<SpriteRenderer, SceneRenderer> {
 public:
  static constexpr std::string_view kTypeName = "SpriteRenderer";

  std::shared_ptr<Sprite> sprite;
  Color color = Color::White();
  bool flip_x = false;
  bool flip_y = false;
  // How much of the picture shows, from the left (0..1): progress bars drawn as sprites.
  float fill = 1;
  // How many times the picture repeats across its rectangle, in x and y (a last copy may be cut short).
  glm::vec2 tiling{1, 1};

  // The sprite's rectangle in local units: x, y of the lower left corner, width, height.
  glm::vec4 LocalBounds() const;
  void Draw(DrawContext& context) override;
  // Found again only when the node's pose, the rectangle or the flips changed since it was last found:
  // every camera asks it of every sprite, every frame, and most of them stand still.
  glm::vec4 WorldBounds() const override;
  // How many times the world bounds have been worked out, for tests.
  size_t boxes() const { return boxes_; }

 private:
  mutable glm::vec4 seen_local_{0, 0, 0, 0};
  mutable uint32_t seen_version_ = ~0u;
  mutable bool seen_flip_x_ = false, seen_flip_y_ = false;
  mutable const Node* seen_node_ = nullptr;  // a copy on another node starts afresh
  mutable glm::vec4 world_bounds_{0, 0, 0, 0};
  mutable size_t boxes_ = 0;
};

}  // namespace ss
