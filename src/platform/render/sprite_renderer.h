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
  glm::vec4 WorldBounds() const override;
};

}  // namespace ss
