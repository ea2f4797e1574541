#include "platform/ui/image.h"

#include <glm/common.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace ss {
namespace {

// Built here and handed to the draw list, which copies; kept between draws to spare allocations.
struct Mesh {
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;
  void Clear() {
    vertices.clear();
    indices.clear();
  }
};

Mesh& Scratch() {
  static Mesh mesh;
  mesh.Clear();
  return mesh;
}

// Maps the draw rectangle's local points to pixels and texture coordinates.
struct Mapper {
  const DrawContext& context;
  glm::vec4 rect;  // x, y, w, h (local)
  glm::vec4 uv;    // u0, v0 (top left), u1, v1
  Color32 color;

  Vertex At(glm::vec2 local) const {
    glm::vec2 f = rect.z != 0 && rect.w != 0 ? (local - glm::vec2(rect.x, rect.y)) / glm::vec2(rect.z, rect.w)
                                             : glm::vec2(0);
    return At(local, {uv.x + f.x * (uv.z - uv.x), uv.w + f.y * (uv.y - uv.w)});
  }
  Vertex At(glm::vec2 local, glm::vec2 tex) const {
    return Vertex{OnPlane(context.to_pixels, local), color, tex};
  }
};

void AddQuad(Mesh& mesh, const Vertex& bl, const Vertex& br, const Vertex& tr, const Vertex& tl) {
  auto base = static_cast<uint32_t>(mesh.vertices.size());
  mesh.vertices.insert(mesh.vertices.end(), {bl, br, tr, tl});
  mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void BuildSimple(Mesh& mesh, const Mapper& m, glm::vec4 r) {
  AddQuad(mesh, m.At({r.x, r.y}), m.At({r.x + r.z, r.y}), m.At({r.x + r.z, r.y + r.w}),
          m.At({r.x, r.y + r.w}));
}

// Where a line at `at` along an axis of grid lines `lines` falls in texture coordinates `tex`.
float TexAt(const std::array<float, 4>& lines, const std::array<float, 4>& tex, float at) {
  for (int i = 0; i < 3; ++i) {
    if (at <= lines[i + 1] || i == 2) {
      float span = lines[i + 1] - lines[i];
      float f = span > 0 ? std::clamp((at - lines[i]) / span, 0.0f, 1.0f) : 0.0f;
      return tex[i] + f * (tex[i + 1] - tex[i]);
    }
  }
  return tex[3];
}

// The nine parts; a bar's share (`cut`: axis 0 across, 1 up; `from_end` cuts from the far side) keeps the
// corners whole at its start and ends in a straight cut, as a bar filling up would.
struct Cut {
  int axis = 0;
  bool from_end = false;
  float amount = 1;
};

void BuildSliced(Mesh& mesh, const Mapper& m, const Sprite& sprite, Cut cut = {}) {
  glm::vec4 r = m.rect;
  glm::vec4 border = sprite.border;  // left, bottom, right, top
  // Borders that do not fit shrink together, so the corners never overlap.
  float sx = border.x + border.z > r.z && border.x + border.z > 0 ? r.z / (border.x + border.z) : 1;
  float sy = border.y + border.w > r.w && border.y + border.w > 0 ? r.w / (border.y + border.w) : 1;
  std::array<float, 4> xs{r.x, r.x + border.x * sx, r.x + r.z - border.z * sx, r.x + r.z};
  std::array<float, 4> ys{r.y, r.y + border.y * sy, r.y + r.w - border.w * sy, r.y + r.w};
  glm::vec2 tex = sprite.texture ? sprite.texture->size() : sprite.size();
  glm::vec2 texel = glm::vec2(tex.x > 0 ? 1 / tex.x : 0, tex.y > 0 ? 1 / tex.y : 0);
  std::array<float, 4> us{m.uv.x, m.uv.x + border.x * texel.x, m.uv.z - border.z * texel.x, m.uv.z};
  std::array<float, 4> vs{m.uv.w, m.uv.w - border.y * texel.y, m.uv.y + border.w * texel.y, m.uv.y};
  if (cut.amount < 1) {
    std::array<float, 4>& lines = cut.axis == 0 ? xs : ys;
    std::array<float, 4>& coords = cut.axis == 0 ? us : vs;
    float at = cut.from_end ? lines[3] - (lines[3] - lines[0]) * cut.amount
                            : lines[0] + (lines[3] - lines[0]) * cut.amount;
    float coord = TexAt(lines, coords, at);
    for (int i = 0; i < 4; ++i) {
      if (cut.from_end ? lines[i] < at : lines[i] > at) {
        lines[i] = at;
        coords[i] = coord;
      }
    }
  }
  auto base = static_cast<uint32_t>(mesh.vertices.size());
  // The nine parts meet on whole pixels. A software renderer draws an upright part as a rectangle of whole
  // pixels, its start and its width cut down each on its own, so parts that meet at a fraction leave a line
  // of what lies beneath between them.
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      Vertex v = m.At({xs[x], ys[y]}, {us[x], vs[y]});
      v.position = glm::round(v.position);
      mesh.vertices.push_back(v);
    }
  }
  for (uint32_t y = 0; y < 3; ++y) {
    for (uint32_t x = 0; x < 3; ++x) {
      uint32_t bl = base + y * 4 + x, br = bl + 1, tl = bl + 4, tr = tl + 1;
      mesh.indices.insert(mesh.indices.end(), {bl, br, tr, bl, tr, tl});
    }
  }
}

void BuildBar(Mesh& mesh, const Mapper& m, bool horizontal, int origin, float amount) {
  glm::vec4 r = m.rect;
  if (horizontal) {
    float w = r.z * amount;
    BuildSimple(mesh, m, {origin == 1 ? r.x + r.z - w : r.x, r.y, w, r.w});
  } else {
    float h = r.w * amount;
    BuildSimple(mesh, m, {r.x, origin == 1 ? r.y + r.w - h : r.y, r.z, h});
  }
}

// A fan from the centre over the part of the rectangle that the sweep covers. The sweep is worked out in a
// square of side 2 around the centre and stretched to the rectangle, so a quarter is always one corner's
// share.
void BuildRadial(Mesh& mesh, const Mapper& m, int origin, bool clockwise, float amount) {
  constexpr float kDeg = glm::pi<float>() / 180;
  const float starts[4] = {-90, 0, 90, 180};  // bottom, right, top, left
  float start = starts[std::clamp(origin, 0, 3)];
  float dir = clockwise ? -1.0f : 1.0f;
  float sweep = 360 * amount;
  glm::vec4 r = m.rect;
  glm::vec2 centre(r.x + r.z / 2, r.y + r.w / 2);
  auto boundary = [&](float degrees) {
    glm::vec2 d(std::cos(degrees * kDeg), std::sin(degrees * kDeg));
    d /= std::max(std::abs(d.x), std::abs(d.y));
    return centre + d * glm::vec2(r.z / 2, r.w / 2);
  };
  // Offsets along the sweep: the start, each corner passed, the end.
  std::array<float, 6> offsets{};
  int n = 0;
  offsets[n++] = 0;
  std::array<float, 4> corners{};
  int nc = 0;
  for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
    float off = std::fmod((corner - start) * dir + 720.0f, 360.0f);
    if (off > 0 && off < sweep) corners[nc++] = off;
  }
  for (int i = 1; i < nc; ++i) {
    for (int j = i; j > 0 && corners[j] < corners[j - 1]; --j) std::swap(corners[j], corners[j - 1]);
  }
  for (int i = 0; i < nc; ++i) offsets[n++] = corners[i];
  offsets[n++] = sweep;
  auto base = static_cast<uint32_t>(mesh.vertices.size());
  mesh.vertices.push_back(m.At(centre));
  for (int i = 0; i < n; ++i) mesh.vertices.push_back(m.At(boundary(start + dir * offsets[i])));
  for (uint32_t i = 1; i + 1 < static_cast<uint32_t>(n) + 1; ++i) {
    mesh.indices.insert(mesh.indices.end(), {base, base + i, base + i + 1});
  }
}

}  // namespace

void Image::SetFillAmount(float amount) { fill_amount_ = std::clamp(amount, 0.0f, 1.0f); }

void Image::SetNativeSize() {
  if (sprite) node().SetRectSize(sprite->size());
}

glm::vec4 Image::DrawRect() const {
  glm::vec4 r = node().LocalRect();
  if (!preserve_aspect || !sprite || sprite->size().x <= 0 || sprite->size().y <= 0 || r.z <= 0 || r.w <= 0)
    return r;
  float aspect = sprite->size().x / sprite->size().y;
  glm::vec2 size(r.z, r.w);
  if (size.x / size.y > aspect) {
    size.x = size.y * aspect;
  } else {
    size.y = size.x / aspect;
  }
  // The fitted picture sits at the pivot, as a smaller rectangle would.
  glm::vec2 pivot = node().HasRect() ? node().rect().pivot : glm::vec2(0.5f);
  return {r.x + (r.z - size.x) * pivot.x, r.y + (r.w - size.y) * pivot.y, size.x, size.y};
}

void Image::Draw(DrawContext& context) {
  if (type == Type::kFilled && fill_amount_ <= 0) return;
  Color tint = color;
  tint.a *= context.alpha;
  if (tint.a <= 0) return;
  Mapper mapper{context, DrawRect(), sprite ? sprite->uv() : glm::vec4(0, 0, 1, 1), tint.To32()};
  Mesh& mesh = Scratch();
  switch (type) {
    case Type::kSimple:
      BuildSimple(mesh, mapper, mapper.rect);
      break;
    case Type::kSliced:
      if (sprite) {
        BuildSliced(mesh, mapper, *sprite);
      } else {
        BuildSimple(mesh, mapper, mapper.rect);
      }
      break;
    case Type::kFilled:
      if (fill_method == FillMethod::kRadial360) {
        BuildRadial(mesh, mapper, fill_origin, fill_clockwise, fill_amount_);
      } else if (sprite && sprite->border != glm::vec4(0)) {
        // A sliced bar keeps its rounded start and is cut straight at its share.
        BuildSliced(mesh, mapper, *sprite,
                    {fill_method == FillMethod::kHorizontal ? 0 : 1, fill_origin == 1, fill_amount_});
      } else {
        BuildBar(mesh, mapper, fill_method == FillMethod::kHorizontal, fill_origin, fill_amount_);
      }
      break;
  }
  const Texture* texture = sprite ? sprite->texture.get() : nullptr;
  context.list.Add(texture, mesh.vertices, mesh.indices);
}

bool Image::HitTest(glm::vec2 p) const {
  glm::vec4 r = node().LocalRect();
  if (p.x < r.x || p.y < r.y || p.x > r.x + r.z || p.y > r.y + r.w) return false;
  if (alpha_hit_threshold <= 0 || !sprite || !sprite->texture) return true;
  glm::vec4 d = DrawRect();
  if (d.z <= 0 || d.w <= 0) return false;
  glm::vec2 f = (p - glm::vec2(d.x, d.y)) / glm::vec2(d.z, d.w);
  if (f.x < 0 || f.y < 0 || f.x > 1 || f.y > 1) return false;
  glm::vec4 uv = sprite->uv();
  return sprite->texture->AlphaAt({uv.x + f.x * (uv.z - uv.x), uv.w + f.y * (uv.y - uv.w)}) >=
         alpha_hit_threshold;
}

}  // namespace ss
