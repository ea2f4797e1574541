#include "platform/ui/spotlight_mask.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/ui/ui_space.h"

namespace ss {
namespace {

struct MaskScratch {
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<float> angles;
};

MaskScratch& MaskBuffers() {
  static MaskScratch scratch;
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

void SpotlightMask::SetRectHole(glm::vec2 center, glm::vec2 size, float corner) {
  shape_ = Shape::kRect;
  center_ = center;
  size_ = glm::abs(size);
  corner_ = std::max(corner, 0.0f);
}

void SpotlightMask::SetHoleAround(const Node& target, Shape shape, float margin, float corner) {
  glm::vec4 box = RectIn(target, node());
  glm::vec2 lo(box.x, box.y), hi(box.z, box.w);
  glm::vec2 center = (lo + hi) / 2.0f;
  if (shape == Shape::kCircle) {
    SetCircleHole(center, glm::length(hi - lo) / 2 + margin);
  } else if (shape == Shape::kRect) {
    SetRectHole(center, hi - lo + glm::vec2(2 * margin), corner > 0 ? corner + margin : 0);
  } else {
    ClearHole();
  }
}

glm::vec2 SpotlightMask::HalfSize() const {
  if (shape_ == Shape::kCircle) return glm::vec2(std::max(radius_, 0.0f));
  return size_ / 2.0f;
}

float SpotlightMask::Corner() const {
  glm::vec2 half = HalfSize();
  if (shape_ == Shape::kCircle) return half.x;
  return std::min(corner_, std::min(half.x, half.y));
}

float SpotlightMask::Outside(glm::vec2 p) const {
  if (shape_ == Shape::kNone) return INFINITY;
  float corner = Corner();
  glm::vec2 q = glm::abs(p - center_) - (HalfSize() - glm::vec2(corner));
  return glm::length(glm::max(q, glm::vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - corner;
}

bool SpotlightMask::InHole(glm::vec2 p) const { return Outside(p) <= 0; }

float SpotlightMask::Cover(glm::vec2 p) const {
  float outside = Outside(p);
  if (outside <= 0) return 0;
  if (feather <= 0) return 1;
  return std::min(outside / feather, 1.0f);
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

namespace {

// How far from the centre, along the unit direction `d`, the edge of a rounded rectangle about the centre
// lies (half size `half`, corners `corner`). The rectangle holds its centre, so one crossing is found by
// halving.
float RayToRounded(glm::vec2 d, glm::vec2 half, float corner) {
  glm::vec2 inner = half - glm::vec2(corner), a = glm::abs(d);
  auto outside = [&](float t) {
    glm::vec2 q = a * t - inner;
    return glm::length(glm::max(q, glm::vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - corner;
  };
  float lo = 0, hi = glm::length(half) + 1;
  for (int i = 0; i < 32; ++i) {
    float mid = (lo + hi) / 2;
    (outside(mid) > 0 ? hi : lo) = mid;
  }
  return (lo + hi) / 2;
}

}  // namespace

void SpotlightMask::Draw(DrawContext& context) {
  Color tint = color;
  tint.a *= context.alpha;
  if (tint.a <= 0) return;
  Color32 full = tint.To32(), clear = full;
  clear.a = 0;
  glm::vec4 r = node().LocalRect();
  glm::vec2 lo(r.x, r.y), hi(r.x + r.z, r.y + r.w);
  MaskScratch& s = MaskBuffers();
  auto vertex = [&](glm::vec2 p, Color32 c) {
    s.vertices.push_back(Vertex{glm::vec2(context.to_pixels * glm::vec4(p, 0, 1)), c, {0, 0}});
    return static_cast<uint32_t>(s.vertices.size() - 1);
  };
  auto quad = [&](glm::vec2 a, glm::vec2 b) {  // lower left, upper right; empty ones are skipped
    if (b.x <= a.x || b.y <= a.y) return;
    uint32_t i0 = vertex(a, full), i1 = vertex({b.x, a.y}, full), i2 = vertex(b, full),
             i3 = vertex({a.x, b.y}, full);
    s.indices.insert(s.indices.end(), {i0, i1, i2, i0, i2, i3});
  };

  glm::vec2 half = HalfSize();
  float corner = Corner(), fade = std::max(feather, 0.0f);
  bool centre_inside = center_.x > lo.x && center_.x < hi.x && center_.y > lo.y && center_.y < hi.y;
  bool has_hole = shape_ != Shape::kNone && half.x > 0 && half.y > 0;
  if (has_hole && centre_inside) {
    // Rings from the hole out to the rectangle's edge, along rays from the centre: the hole's edge (clear),
    // the fade's outer edge (the full colour) and the rectangle's edge. Rays pass through the rectangle's
    // corners, so that its edge stays straight, and through points of the hole's rounded corners on both
    // edges of the fade, so that they stay round.
    constexpr float kTurn = glm::two_pi<float>();
    auto angle_to = [&](glm::vec2 p) {
      float a = std::atan2(p.y - center_.y, p.x - center_.x);
      return a < 0 ? a + kTurn : a;
    };
    for (int i = 0; i < kCircleSegments; ++i)
      s.angles.push_back(kTurn * static_cast<float>(i) / kCircleSegments);
    for (glm::vec2 c : {lo, glm::vec2(hi.x, lo.y), hi, glm::vec2(lo.x, hi.y)})
      s.angles.push_back(angle_to(c));
    if (shape_ == Shape::kRect) {
      for (int quadrant = 0; quadrant < 4; ++quadrant) {
        glm::vec2 sign(quadrant == 0 || quadrant == 3 ? 1 : -1, quadrant < 2 ? 1 : -1);
        glm::vec2 arc_centre = center_ + sign * (half - glm::vec2(corner));
        for (float grow : {0.0f, fade}) {
          for (int k = 0; k <= kCornerSegments; ++k) {
            float a = glm::half_pi<float>() * static_cast<float>(k) / kCornerSegments;
            glm::vec2 on_arc = arc_centre + sign * (corner + grow) * glm::vec2(std::cos(a), std::sin(a));
            if (on_arc != center_) s.angles.push_back(angle_to(on_arc));
          }
        }
      }
    }
    std::sort(s.angles.begin(), s.angles.end());
    s.angles.erase(std::unique(s.angles.begin(), s.angles.end(),
                               [](float a, float b) { return std::abs(a - b) < 1e-5f; }),
                   s.angles.end());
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
      float in = std::min(RayToRounded(d, half, corner), out);
      float faded = fade > 0 ? std::min(RayToRounded(d, half + glm::vec2(fade), corner + fade), out) : in;
      // Where the rectangle's edge cuts into the fade, the colour there is as far along the fade.
      Color32 at_faded = full;
      if (faded > in) at_faded.a = static_cast<uint8_t>(std::lround(full.a * Cover(center_ + d * faded)));
      vertex(center_ + d * in, clear);
      vertex(center_ + d * faded, at_faded);
      vertex(center_ + d * out, full);
    }
    for (uint32_t i = 0; i < n; ++i) {
      uint32_t j = (i + 1) % static_cast<uint32_t>(n);
      for (uint32_t ring = 0; ring < 2; ++ring) {
        uint32_t in_a = base + 3 * i + ring, out_a = in_a + 1, in_b = base + 3 * j + ring, out_b = in_b + 1;
        s.indices.insert(s.indices.end(), {in_a, out_a, out_b, in_a, out_b, in_b});
      }
    }
  } else if (has_hole && shape_ == Shape::kRect) {
    // A rectangle whose middle lies off the mask (its target partly off the screen): plain bands round it.
    glm::vec2 h_lo = glm::clamp(center_ - half, lo, hi), h_hi = glm::clamp(center_ + half, lo, hi);
    quad(lo, {hi.x, h_lo.y});                // below the hole
    quad({lo.x, h_hi.y}, hi);                // above
    quad({lo.x, h_lo.y}, {h_lo.x, h_hi.y});  // left
    quad({h_hi.x, h_lo.y}, {hi.x, h_hi.y});  // right
  } else {
    quad(lo, hi);
  }
  context.list.Add(nullptr, s.vertices, s.indices);
}

}  // namespace ss
