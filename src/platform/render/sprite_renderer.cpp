#include "platform/render/sprite_renderer.h"

#include <algorithm>

namespace ss {

glm::vec4 SpriteRenderer::LocalBounds() const {
  if (!sprite || sprite->pixels_per_unit <= 0) return {0, 0, 0, 0};
  glm::vec2 size = sprite->size() / sprite->pixels_per_unit;
  return {-sprite->pivot.x * size.x, -sprite->pivot.y * size.y, size.x, size.y};
}

void SpriteRenderer::Draw(DrawContext& context) {
  if (!sprite || !sprite->texture) return;
  glm::vec4 b = LocalBounds();
  float shown = std::clamp(fill, 0.0f, 1.0f);
  if (b.z <= 0 || b.w <= 0 || shown <= 0) return;
  glm::vec4 uv = sprite->uv();
  float x0 = b.x, x1 = b.x + b.z * shown, y0 = b.y, y1 = b.y + b.w;
  uv.z = uv.x + (uv.z - uv.x) * shown;
  // Flipping mirrors about the pivot, which is the node's origin.
  float sx = flip_x ? -1.0f : 1.0f, sy = flip_y ? -1.0f : 1.0f;
  const glm::vec2 local[4] = {{x0 * sx, y1 * sy}, {x1 * sx, y1 * sy}, {x1 * sx, y0 * sy}, {x0 * sx, y0 * sy}};
  glm::vec2 corners[4];
  for (int i = 0; i < 4; ++i) corners[i] = glm::vec2(context.to_pixels * glm::vec4(local[i], 0, 1));
  context.list.AddQuad(sprite->texture.get(), corners, uv, color.WithAlpha(color.a * context.alpha).To32());
}

glm::vec4 SpriteRenderer::WorldBounds() const {
  glm::vec4 b = LocalBounds();
  const glm::mat4& m = node().LocalToWorld();
  glm::vec2 lo(1e30f), hi(-1e30f);
  for (glm::vec2 c : {glm::vec2(b.x, b.y), glm::vec2(b.x + b.z, b.y), glm::vec2(b.x, b.y + b.w),
                      glm::vec2(b.x + b.z, b.y + b.w)}) {
    glm::vec2 p(m * glm::vec4(c.x * (flip_x ? -1 : 1), c.y * (flip_y ? -1 : 1), 0, 1));
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return {lo, hi};
}

}  // namespace ss
