#include "platform/ui/spotlight_mask.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/ui/ui_space.h"

namespace ss {
namespace {

struct Scratch {
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<float> angles;
};

Scratch& Buffers() {
  static Scratch scratch;
  scratch.vertices.clear();
  scratch.indices.clear();
  scratch.angles.clear();
  return scratch;
}

}  // namespace

void SpotlightMask::SetCircleHole(glm::vec2 center, float radius) {
  shape_ = Shape::kCircle;
  center_ = center;
  radius_ = radius;
}

void SpotlightMask::SetRectHole(glm::vec2 center, glm::vec2 size) {
  shape_ = Shape::kRect;
  center_ = center;
  size_ = size;
}

void SpotlightMask::SetHoleAround(const Node& target, Shape shape, float margin) {
  glm::vec4 box = RectIn(target, node());
  glm::vec2 lo(box.x, box.y), hi(box.z, box.w);
  glm::vec2 center = (lo + hi) / 2.0f;
  if (shape == Shape::kCircle) {
    SetCircleHole(center, glm::length(hi - lo) / 2 + margin);
  } else if (shape == Shape::kRect) {
    SetRectHole(center, hi - lo + glm::vec2(2 * margin));
  } else {
    ClearHole();
  }
}

bool SpotlightMask::InHole(glm::vec2 p) const {
  switch (shape_) {
    case Shape::kCircle:
      return glm::distance(p, center_) <= radius_;
    case Shape::kRect:
      return std::abs(p.x - center_.x) <= size_.x / 2 && std::abs(p.y - center_.y) <= size_.y / 2;
    case Shape::kNone:
      break;
  }
  return false;
}

void SpotlightMask::SetPassArea(glm::vec2 center, float radius) {
  pass_center_ = center;
  pass_radius_ = std::max(radius, 0.0f);
}

bool SpotlightMask::HitTest(glm::vec2 p) const {
  glm::vec4 r = node().LocalRect();
  if (p.x < r.x || p.y < r.y || p.x > r.x + r.z || p.y > r.y + r.w) return false;
  if (pass_radius_ >= 0) return pass_radius_ == 0 || glm::distance(p, pass_center_) > pass_radius_;
  return !InHole(p);
}

void SpotlightMask::Draw(DrawContext& context) {
  Color tint = color;
  tint.a *= context.alpha;
  if (tint.a <= 0) return;
  Color32 c32 = tint.To32();
  glm::vec4 r = node().LocalRect();
  glm::vec2 lo(r.x, r.y), hi(r.x + r.z, r.y + r.w);
  Scratch& s = Buffers();
  auto vertex = [&](glm::vec2 p) {
    s.vertices.push_back(Vertex{glm::vec2(context.to_pixels * glm::vec4(p, 0, 1)), c32, {0, 0}});
    return static_cast<uint32_t>(s.vertices.size() - 1);
  };
  auto quad = [&](glm::vec2 a, glm::vec2 b) {  // lower left, upper right; empty ones are skipped
    if (b.x <= a.x || b.y <= a.y) return;
    uint32_t i0 = vertex(a), i1 = vertex({b.x, a.y}), i2 = vertex(b), i3 = vertex({a.x, b.y});
    s.indices.insert(s.indices.end(), {i0, i1, i2, i0, i2, i3});
  };

  bool centre_inside = center_.x > lo.x && center_.x < hi.x && center_.y > lo.y && center_.y < hi.y;
  if (shape_ == Shape::kRect) {
    glm::vec2 h_lo = glm::clamp(center_ - size_ / 2.0f, lo, hi),
              h_hi = glm::clamp(center_ + size_ / 2.0f, lo, hi);
    quad(lo, {hi.x, h_lo.y});                // below the hole
    quad({lo.x, h_hi.y}, hi);                // above
    quad({lo.x, h_lo.y}, {h_lo.x, h_hi.y});  // left
    quad({h_hi.x, h_lo.y}, {hi.x, h_hi.y});  // right
  } else if (shape_ == Shape::kCircle && centre_inside && radius_ > 0) {
    // A ring from the circle out to the rectangle's edge, along rays from the centre; the corners get rays of
    // their own so that the edge stays straight.
    constexpr float kTurn = glm::two_pi<float>();
    for (int i = 0; i < kCircleSegments; ++i)
      s.angles.push_back(kTurn * static_cast<float>(i) / kCircleSegments);
    for (glm::vec2 corner : {lo, glm::vec2(hi.x, lo.y), hi, glm::vec2(lo.x, hi.y)}) {
      float a = std::atan2(corner.y - center_.y, corner.x - center_.x);
      s.angles.push_back(a < 0 ? a + kTurn : a);
    }
    std::sort(s.angles.begin(), s.angles.end());
    auto edge = [&](glm::vec2 d) {
      float t = INFINITY;
      if (d.x > 1e-6f) t = std::min(t, (hi.x - center_.x) / d.x);
      if (d.x < -1e-6f) t = std::min(t, (lo.x - center_.x) / d.x);
      if (d.y > 1e-6f) t = std::min(t, (hi.y - center_.y) / d.y);
      if (d.y < -1e-6f) t = std::min(t, (lo.y - center_.y) / d.y);
      return t;
    };
    size_t n = s.angles.size();
    auto base = static_cast<uint32_t>(s.vertices.size());
    for (float a : s.angles) {
      glm::vec2 d(std::cos(a), std::sin(a));
      float out = edge(d);
      vertex(center_ + d * std::min(radius_, out));
      vertex(center_ + d * out);
    }
    for (uint32_t i = 0; i < n; ++i) {
      uint32_t j = (i + 1) % static_cast<uint32_t>(n);
      uint32_t in_a = base + 2 * i, out_a = in_a + 1, in_b = base + 2 * j, out_b = in_b + 1;
      s.indices.insert(s.indices.end(), {in_a, out_a, out_b, in_a, out_b, in_b});
    }
  } else {
    quad(lo, hi);
  }
  context.list.Add(nullptr, s.vertices, s.indices);
}

}  // namespace ss
