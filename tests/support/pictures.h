// What a UI image's picture shows, measured as a player sees it.
#pragma once

#include <glm/common.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <algorithm>

#include "platform/render/texture.h"
#include "platform/scene/node.h"
#include "platform/ui/image.h"

namespace ss::test {

// The longer side, in the node's points, of the part of its picture that is not clear, as drawn with its
// proportions kept inside the node's box; 0 with no picture.
inline float ShownSide(const Node& node) {
  const Image* image = node.Get<Image>();
  if (!image || !image->sprite || !image->sprite->texture) return 0;
  const Sprite& sprite = *image->sprite;
  const glm::vec4 shown = sprite.texture->OpaqueRect();
  const glm::vec2 low = glm::max(glm::vec2(sprite.rect), glm::vec2(shown));
  const glm::vec2 high = glm::min(glm::vec2(sprite.rect) + glm::vec2(sprite.rect.z, sprite.rect.w),
                                  glm::vec2(shown) + glm::vec2(shown.z, shown.w));
  const glm::vec2 box = node.RectSize();
  const float scale = std::min(box.x / sprite.rect.z, box.y / sprite.rect.w);
  const glm::vec2 seen = glm::max(high - low, glm::vec2(0)) * scale;
  return std::max(seen.x, seen.y);
}

}  // namespace ss::test
