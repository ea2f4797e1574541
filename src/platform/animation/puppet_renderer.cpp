/*
 * Places a puppet in the world: Unit() turns figure pixels into scaled units, and ToWorld carries
 * boxes on through the node's matrix. Culling tries the box that covers every pose first and asks
 * for the current pose's bounds only when that can't decide.
 */
#include "platform/animation/puppet_renderer.h"

#include "platform/core/clock.h"

namespace ss {

void PuppetRenderer::SetData(std::shared_ptr<const PuppetData> data) {
  start.Apply(puppet_, std::move(data));
}

void PuppetRenderer::Update() { puppet_.Update(static_cast<float>(FrameTime::Get().delta), this); }

// With `size` 2 and 100 pixels per unit, a picture pixel is 0.02 units; without data the factor is
// 0.01.
float PuppetRenderer::Unit() const {
  return size * (puppet_.data() ? 1 / puppet_.data()->pixels_per_unit : 0.01f);
}

void PuppetRenderer::Draw(DrawContext& context) { puppet_.Draw(context, Unit(), color); }

glm::vec4 PuppetRenderer::WorldBounds() const { return ToWorld(puppet_.Bounds()); }

bool PuppetRenderer::InView(const glm::vec4& view) const {
  glm::vec4 reach;
  if (puppet_.Reach(reach)) {
    const glm::vec4 box = ToWorld(reach);
    if (!Camera::Reaches(view, box)) return false;
    // Wholly inside the view in every pose: its pose's own box can only say so again.
    if (box.x >= view.x && box.y >= view.y && box.z <= view.z && box.w <= view.w) return true;
  }
  return Camera::Reaches(view, WorldBounds());
}

glm::vec4 PuppetRenderer::ToWorld(glm::vec4 box) const {
  box *= Unit();
  const glm::mat4& to_world = node().LocalToWorld();
  glm::vec4 out(0);
  const glm::vec2 corners[4] = {{box.x, box.y}, {box.z, box.y}, {box.z, box.w}, {box.x, box.w}};
  for (int i = 0; i < 4; ++i) {
    glm::vec2 p = OnPlane(to_world, corners[i]);
    // The first corner seeds both ends, so the initial zero box never stretches the result to the
    // world origin.
    out = i == 0 ? glm::vec4(p, p)
                 : glm::vec4(std::min(out.x, p.x), std::min(out.y, p.y), std::max(out.z, p.x),
                             std::max(out.w, p.y));
  }
  return out;
}

}  // namespace ss
