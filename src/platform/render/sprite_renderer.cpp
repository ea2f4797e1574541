/*
 * Turns a sprite into textured quads and works out its box in the world, both from the rectangle
 * LocalBounds gives, which ignores flips and fill. Draw applies both; WorldBounds applies the
 * flips alone and caches its result.
 */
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
  const glm::vec4 full = sprite->uv();
  // Flipping mirrors about the pivot, which is the node's origin.
  float sx = flip_x ? -1.0f : 1.0f, sy = flip_y ? -1.0f : 1.0f;
  const glm::mat4& m = context.to_pixels;
  const Color32 tint = color.WithAlpha(color.a * context.alpha).To32();
  // One quad a copy of the picture: the rectangle holds tiling.x by tiling.y of them, the fill cuts in x.
  const glm::vec2 copies = glm::max(tiling, glm::vec2(1e-3f));
  // The floor on tiling keeps these steps finite and above zero; a negative step would never end
  // the loops.
  const float copy_w = b.z / copies.x, copy_h = b.w / copies.y;
  const float right = b.x + b.z * shown, top = b.y + b.w;
  // The slack skips a sliver of a copy that rounding in the added steps could leave.
  for (float y0 = b.y; y0 < top - 1e-6f; y0 += copy_h) {
    const float y1 = std::min(y0 + copy_h, top);
    for (float x0 = b.x; x0 < right - 1e-6f; x0 += copy_w) {
      const float x1 = std::min(x0 + copy_w, right);
      glm::vec4 uv = full;
      // A cut copy keeps its left and bottom parts: width 5 with tiling 2.5 gives copies 2, 2 and
      // 1 wide, the last showing the picture's left half.
      uv.z = full.x + (full.z - full.x) * (x1 - x0) / copy_w;
      uv.y = full.w + (full.y - full.w) * (y1 - y0) / copy_h;
      const glm::vec2 corners[4] = {OnPlane(m, {x0 * sx, y1 * sy}), OnPlane(m, {x1 * sx, y1 * sy}),
                                    OnPlane(m, {x1 * sx, y0 * sy}), OnPlane(m, {x0 * sx, y0 * sy})};
      context.list.AddQuad(sprite->texture.get(), corners, uv, tint);
    }
  }
}

glm::vec4 SpriteRenderer::WorldBounds() const {
  glm::vec4 b = LocalBounds();
  const Node& n = node();
  // Whatever changes the box must be compared here and stored below, or a stale box is returned.
  if (seen_node_ == &n && seen_version_ == n.pose_version() && seen_local_ == b && seen_flip_x_ == flip_x &&
      seen_flip_y_ == flip_y)
    return world_bounds_;
  ++boxes_;
  const glm::mat4& m = n.LocalToWorld();
  glm::vec2 lo(1e30f), hi(-1e30f);
  for (glm::vec2 c : {glm::vec2(b.x, b.y), glm::vec2(b.x + b.z, b.y), glm::vec2(b.x, b.y + b.w),
                      glm::vec2(b.x + b.z, b.y + b.w)}) {
    glm::vec2 p = OnPlane(m, {c.x * (flip_x ? -1.0f : 1.0f), c.y * (flip_y ? -1.0f : 1.0f)});
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  seen_node_ = &n;
  seen_version_ = n.pose_version();
  seen_local_ = b;
  seen_flip_x_ = flip_x;
  seen_flip_y_ = flip_y;
  // Lowest and highest corners, not a corner and a size as in LocalBounds.
  world_bounds_ = {lo, hi};
  return world_bounds_;
}

}  // namespace ss
