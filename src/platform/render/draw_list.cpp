#include "platform/render/draw_list.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/common.hpp>

#include "platform/render/texture.h"

namespace ss {

ClipRect Intersect(const ClipRect& a, const ClipRect& b) {
  int x0 = std::max(a.x, b.x);
  int y0 = std::max(a.y, b.y);
  int x1 = std::min(a.x + a.w, b.x + b.w);
  int y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

namespace {

// SDL's software renderer draws an upright rectangle made of two triangles with half of its picture shifted,
// and can read past the picture's end, unless the triangles meet along the diagonal from the top left to the
// bottom right. Each such pair is turned to meet there; the picture still follows the corners.
float Along(const Vertex& v) { return v.position.x + v.position.y; }

// Whether the edge from a to b runs along x or along y.
inline bool Straight(glm::vec2 a, glm::vec2 b) {
  constexpr float kSame = 0.01f;
  return !(std::abs(a.x - b.x) > kSame && std::abs(a.y - b.y) > kSame);
}

inline bool Upright(const Vertex* corners[4]) {
  for (int i = 0; i < 4; ++i) {
    if (!Straight(corners[i]->position, corners[(i + 1) % 4]->position)) return false;
  }
  return true;
}

void TurnDiagonals(const Vertex* vertices, uint32_t* index, size_t count) {
  for (size_t t = 0; t + 6 <= count; t += 6) {
    uint32_t* a = index + t;
    uint32_t* b = index + t + 3;
    // The corner of each triangle that the other lacks; the two shared ones are the diagonal.
    int lone_a = -1, lone_b = -1;
    for (int i = 0; i < 3; ++i) {
      if (std::find(b, b + 3, a[i]) == b + 3) lone_a = lone_a < 0 ? i : 3;
      if (std::find(a, a + 3, b[i]) == a + 3) lone_b = lone_b < 0 ? i : 3;
    }
    if (lone_a < 0 || lone_a > 2 || lone_b < 0 || lone_b > 2) continue;
    const uint32_t p = a[lone_a], q = b[lone_b], s = a[(lone_a + 1) % 3], u = a[(lone_a + 2) % 3];
    const Vertex* corners[4] = {&vertices[p], &vertices[s], &vertices[q], &vertices[u]};
    if (!Upright(corners)) continue;
    if (std::abs(Along(vertices[s]) - Along(vertices[u])) >=
        std::abs(Along(vertices[p]) - Along(vertices[q])))
      continue;
    a[0] = p, a[1] = s, a[2] = q;
    b[0] = p, b[1] = q, b[2] = u;
  }
}

// The same turn for a quad as AddQuad lays it out: triangles (0, 1, 2) and (0, 2, 3), sharing the diagonal
// from corner 0 to corner 2. Every quad of a frame comes through here, so the search for the shared corners
// is left out; the result is the one TurnDiagonals gives.
inline void TurnQuad(const Vertex* corners, uint32_t* index) {
  // Upright, its four edges written out: the test of every quad of every frame.
  if (!Straight(corners[1].position, corners[2].position) ||
      !Straight(corners[2].position, corners[3].position) ||
      !Straight(corners[3].position, corners[0].position) ||
      !Straight(corners[0].position, corners[1].position))
    return;
  if (std::abs(Along(corners[2]) - Along(corners[0])) >= std::abs(Along(corners[1]) - Along(corners[3])))
    return;
  const uint32_t base = index[0];
  index[0] = base + 1, index[1] = base + 2, index[2] = base + 3;
  index[3] = base + 1, index[4] = base + 3, index[5] = base;
}

glm::vec2 PointOf(const Vertex& v) { return v.position; }

// What texturing gives a vertex colour over a picture of one colour: the two multiplied, rounded to the
// nearest level. A picture of one colour is drawn so, untextured (Texture::one_colour).
inline uint8_t Times(uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * b + 127) / 255); }
inline Color32 Times(Color32 a, const Color32& b) {
  return {Times(a.r, b.r), Times(a.g, b.g), Times(a.b, b.b), Times(a.a, b.a)};
}

bool Within(glm::vec2 uv) {
  constexpr float kSlack = 1e-4f;
  return uv.x >= -kSlack && uv.y >= -kSlack && uv.x <= 1 + kSlack && uv.y <= 1 + kSlack;
}

}  // namespace

void DrawList::Clear() {
  vertices_.clear();
  indices_.clear();
  batches_.clear();
  clips_.clear();
  clip_box_ = {};
  pieces_.clear();
  batch_pieces_.clear();
}

template <typename Points>
inline DrawList::Box DrawList::BoxOf(const Points& points, size_t count) {
  // Component by component, as glm::min and glm::max take them, without their loops.
  float lo_x = INFINITY, lo_y = INFINITY, hi_x = -INFINITY, hi_y = -INFINITY;
  for (size_t i = 0; i < count; ++i) {
    const glm::vec2 p = PointOf(points[i]);
    lo_x = std::min(lo_x, p.x);
    lo_y = std::min(lo_y, p.y);
    hi_x = std::max(hi_x, p.x);
    hi_y = std::max(hi_y, p.y);
  }
  return {{lo_x, lo_y}, {hi_x, hi_y}};
}

inline bool DrawList::DrawsNothing(const Box& box, bool clear) const {
  // Wholly clear (every corner at alpha 0, which blending leaves the target as it was), or of no area
  // (a list's cell before it pops in from a scale of 0).
  if (clear || box.hi.x <= box.lo.x || box.hi.y <= box.lo.y) return true;
  if (!clipped()) return false;
  // Touching the clip's edge from outside covers none of its pixels.
  return clips_.back().empty() || box.hi.x <= clip_box_.lo.x || box.hi.y <= clip_box_.lo.y ||
         box.lo.x >= clip_box_.hi.x || box.lo.y >= clip_box_.hi.y;
}

inline DrawBatch& DrawList::BatchFor(const Texture* texture) {
  // Nearly every piece goes on with the batch before it: that test stays in the piece's own code.
  if (!batches_.empty()) {
    DrawBatch& last = batches_.back();
    const bool is_clipped = clipped();
    if (last.texture == texture && last.clipped == is_clipped && (!is_clipped || last.clip == clips_.back()))
      return last;
  }
  return NewBatch(texture);
}

DrawBatch& DrawList::NewBatch(const Texture* texture) {
  const bool is_clipped = clipped();
  batches_.push_back({texture, is_clipped, is_clipped ? clips_.back() : ClipRect{},
                      static_cast<uint32_t>(indices_.size()), 0, static_cast<uint32_t>(vertices_.size()), 0});
  batch_pieces_.push_back(static_cast<uint32_t>(pieces_.size()));
  return batches_.back();
}

void DrawList::Add(const Texture* texture, std::span<const Vertex> vertices,
                   std::span<const uint32_t> indices) {
  if (indices.empty()) return;
  // A picture of one colour draws as its colour, without it.
  const Color32* one_colour = texture ? texture->one_colour() : nullptr;
  if (one_colour) texture = nullptr;
  // What draws no pixel (wholly outside its clip, as a list's rows scrolled away or a picture off the
  // screen; wholly clear; of no area) is left out, so that neither its batch nor the part of its picture
  // to be decoded and uploaded counts it.
  const Box box = BoxOf(vertices.data(), vertices.size());
  const bool clear = std::all_of(vertices.begin(), vertices.end(), [&](const Vertex& v) {
    return (one_colour ? Times(v.color, *one_colour) : v.color).a == 0;
  });
  if (DrawsNothing(box, clear)) return;
  // A picture on a page is drawn from the page, unless its coordinates reach past its own edges.
  const bool on_page =
      texture && texture->page() &&
      std::all_of(vertices.begin(), vertices.end(), [](const Vertex& v) { return Within(v.uv); });
  const Texture* drawn = !texture || !texture->page() ? texture
                         : on_page                    ? texture->page()
                                                      : texture->Alone();
  DrawBatch& batch = BatchFor(drawn);
  const auto base = static_cast<uint32_t>(vertices_.size()) - batch.first_vertex;
  Vertex* out = vertices_.Append(vertices.size());
  std::copy(vertices.begin(), vertices.end(), out);
  if (one_colour) {
    for (size_t v = 0; v < vertices.size(); ++v) out[v].color = Times(out[v].color, *one_colour);
  }
  if (on_page) {
    // Two points a call: each coordinate is placed on its own.
    size_t v = 0;
    for (; v + 1 < vertices.size(); v += 2) {
      const glm::vec4 both = texture->DrawnUv(glm::vec4(out[v].uv, out[v + 1].uv));
      out[v].uv = {both.x, both.y};
      out[v + 1].uv = {both.z, both.w};
    }
    if (v < vertices.size()) out[v].uv = texture->DrawnUv(out[v].uv);
  }
  *pieces_.Append(1) = box;
  uint32_t* index = indices_.Append(indices.size());
  for (size_t i = 0; i < indices.size(); ++i) index[i] = base + indices[i];
  TurnDiagonals(vertices_.data() + batch.first_vertex, index, indices.size());
  batch.index_count += static_cast<uint32_t>(indices.size());
  batch.vertex_count += static_cast<uint32_t>(vertices.size());
}

[[gnu::always_inline]] inline DrawList::Box DrawList::BoxOfCorners(const glm::vec2 corners[4]) {
  // BoxOf's comparisons in its order, without its loop.
  float lo_x = INFINITY, lo_y = INFINITY, hi_x = -INFINITY, hi_y = -INFINITY;
  const auto take = [&](glm::vec2 p) {
    lo_x = std::min(lo_x, p.x);
    lo_y = std::min(lo_y, p.y);
    hi_x = std::max(hi_x, p.x);
    hi_y = std::max(hi_y, p.y);
  };
  take(corners[0]);
  take(corners[1]);
  take(corners[2]);
  take(corners[3]);
  return {{lo_x, lo_y}, {hi_x, hi_y}};
}

void DrawList::AddQuad(const Texture* texture, const glm::vec2 corners[4], glm::vec4 uv, Color32 color) {
  if (texture && texture->one_colour()) [[unlikely]] {
    color = Times(color, *texture->one_colour());
    texture = nullptr;
  }
  const Box box = BoxOfCorners(corners);
  if (DrawsNothing(box, color.a == 0)) return;
  if (texture && texture->page()) {
    if (Within({uv.x, uv.y}) && Within({uv.z, uv.w})) {
      uv = texture->DrawnUv(uv);
      texture = texture->page();
    } else {
      texture = texture->Alone();
    }
  }
  PutQuad(texture, corners, uv, color, box);
}

void DrawList::AddPicture(const Texture* texture, const glm::vec2 corners[4], Color32 color) {
  if (texture && texture->one_colour()) [[unlikely]] {
    color = Times(color, *texture->one_colour());
    texture = nullptr;
  }
  const Box box = BoxOfCorners(corners);
  if (DrawsNothing(box, color.a == 0)) return;
  glm::vec4 uv(0, 0, 1, 1);
  if (texture && texture->page()) {
    uv = texture->WholeOnPage();
    texture = texture->page();
  }
  PutQuad(texture, corners, uv, color, box);
}

[[gnu::always_inline]] inline void DrawList::PutQuad(const Texture* texture, const glm::vec2 corners[4],
                                                     glm::vec4 uv, Color32 color, const Box& box) {
  DrawBatch& batch = BatchFor(texture);
  const auto base = static_cast<uint32_t>(vertices_.size()) - batch.first_vertex;
  Vertex* out = vertices_.Append(4);
  out[0] = {corners[0], color, {uv.x, uv.y}};
  out[1] = {corners[1], color, {uv.z, uv.y}};
  out[2] = {corners[2], color, {uv.z, uv.w}};
  out[3] = {corners[3], color, {uv.x, uv.w}};
  *pieces_.Append(1) = box;
  uint32_t* index = indices_.Append(6);
  index[0] = base, index[1] = base + 1, index[2] = base + 2;
  index[3] = base, index[4] = base + 2, index[5] = base + 3;
  TurnQuad(out, index);
  batch.index_count += 6;
  batch.vertex_count += 4;
}

void DrawList::Rebatch(size_t lookback) {
  if (batches_.size() < 2) return;
  // Two batches whose boxes overlap are compared piece by piece, but only the pieces of each inside the
  // other's box, so that a row of figures spread around a chair passes it. The comparisons of a frame are
  // bounded; past the bound, overlapping boxes count as overlap, which keeps the order and costs batches
  // only.
  constexpr size_t kFineTests = size_t{1} << 16;
  size_t fine_left = kFineTests;
  auto pieces_of = [&](size_t b) {
    const size_t end = b + 1 < batch_pieces_.size() ? batch_pieces_[b + 1] : pieces_.size();
    return std::span<const Box>(pieces_.data() + batch_pieces_[b], end - batch_pieces_[b]);
  };
  // Each group becomes one batch: the batches that join it, in order (a list through next_member_), and
  // their boxes. Kept between frames, as the vertices below are, so that a frame allocates nothing here.
  constexpr uint32_t kNone = UINT32_MAX;
  std::vector<Group>& groups = groups_;
  groups.clear();
  batch_boxes_.resize(batches_.size());
  next_member_.assign(batches_.size(), kNone);
  std::vector<Box>& near_mine = near_mine_;
  std::vector<Box>& near_theirs = near_theirs_;
  for (size_t b = 0; b < batches_.size(); ++b) {
    const DrawBatch& batch = batches_[b];
    const std::span<const Box> mine = pieces_of(b);
    Box box{glm::vec2(INFINITY), glm::vec2(-INFINITY)};
    for (const Box& piece : mine) {
      box.lo = glm::min(box.lo, piece.lo);
      box.hi = glm::max(box.hi, piece.hi);
    }
    batch_boxes_[b] = box;
    auto overlaps = [&](size_t member, const Box& other) {
      if (!other.Overlaps(box)) return false;
      const std::span<const Box> theirs = pieces_of(member);
      if (mine.size() < 2 && theirs.size() < 2) return true;
      if (mine.size() + theirs.size() > fine_left) return true;
      fine_left -= mine.size() + theirs.size();
      near_mine.clear();
      for (const Box& a : mine) {
        if (a.Overlaps(other)) near_mine.push_back(a);
      }
      near_theirs.clear();
      for (const Box& t : theirs) {
        if (t.Overlaps(box)) near_theirs.push_back(t);
      }
      if (near_mine.empty() || near_theirs.empty()) return false;
      if (near_mine.size() * near_theirs.size() > fine_left) return true;
      fine_left -= near_mine.size() * near_theirs.size();
      for (const Box& a : near_mine) {
        for (const Box& t : near_theirs) {
          if (a.Overlaps(t)) return true;
        }
      }
      return false;
    };
    // The earliest group it may join: back past groups it does not overlap, to the earliest one of its
    // texture and clip. Not the nearest: a button's ground joining the plate of the button before would
    // keep the icon drawn between them from reaching the icons, one batch a button.
    // Only the groups after the earliest one it may join can keep it from joining: when there is none, it
    // starts a group of its own without a look at what it overlaps, and nothing at or before that earliest
    // one is tested.
    auto same_kind = [&](const Group& group) {
      const DrawBatch& head = batches_[group.first];
      return head.texture == batch.texture && head.clipped == batch.clipped &&
             (!batch.clipped || head.clip == batch.clip);
    };
    size_t join = groups.size();
    const size_t stop = groups.size() > lookback ? groups.size() - lookback : 0;
    size_t earliest = groups.size();
    for (size_t g = stop; g < groups.size() && earliest == groups.size(); ++g) {
      if (same_kind(groups[g])) earliest = g;
    }
    for (size_t g = groups.size(); earliest < groups.size() && g-- > earliest;) {
      const Group& group = groups[g];
      if (same_kind(group)) join = g;
      if (g == earliest) break;
      if (!group.all.Overlaps(box)) continue;
      bool blocked = false;
      for (uint32_t m = group.first; m != kNone && !blocked; m = next_member_[m]) {
        ++members_tested_;
        blocked = overlaps(m, batch_boxes_[m]);
      }
      if (blocked) break;
    }
    const auto member = static_cast<uint32_t>(b);
    if (join == groups.size()) {
      groups.push_back({member, member, box});
      continue;
    }
    Group& joined = groups[join];
    next_member_[joined.last] = member;
    joined.last = member;
    joined.all.lo = glm::min(joined.all.lo, box.lo);
    joined.all.hi = glm::max(joined.all.hi, box.hi);
  }
  if (groups.size() == batches_.size()) return;
  // Every vertex, index and piece moves to its group's place: the spare lists keep their sizes from frame to
  // frame, so that only growth constructs anything, and each member's run is copied whole.
  Appended<Vertex>& vertices = spare_vertices_;
  Appended<uint32_t>& indices = spare_indices_;
  std::vector<DrawBatch>& batches = spare_batches_;
  Appended<Box>& pieces = spare_pieces_;
  std::vector<uint32_t>& batch_pieces = spare_batch_pieces_;
  vertices.clear();
  indices.clear();
  pieces.clear();
  Vertex* vertices_to = vertices.Append(vertices_.size());
  uint32_t* indices_to = indices.Append(indices_.size());
  Box* pieces_to = pieces.Append(pieces_.size());
  batches.clear();
  batch_pieces.clear();
  batches.reserve(groups.size());
  batch_pieces.reserve(groups.size());
  uint32_t vertices_at = 0, indices_at = 0, pieces_at = 0;
  for (const Group& group : groups) {
    DrawBatch out = batches_[group.first];
    out.first_index = indices_at;
    out.first_vertex = vertices_at;
    batch_pieces.push_back(pieces_at);
    for (uint32_t member = group.first; member != kNone; member = next_member_[member]) {
      const DrawBatch& in = batches_[member];
      const uint32_t base = vertices_at - out.first_vertex;
      std::memcpy(vertices_to + vertices_at, vertices_.data() + in.first_vertex,
                  in.vertex_count * sizeof(Vertex));
      vertices_at += in.vertex_count;
      const uint32_t* from = indices_.data() + in.first_index;
      uint32_t* to = indices_to + indices_at;
      const uint32_t count = in.index_count;
      // A group's first member keeps its indices as they are; the others count on from it, six at a time:
      // nearly every member is quads.
      uint32_t i = 0;
      if (base == 0) {
        std::memcpy(to, from, count * sizeof(uint32_t));
        i = count;
      }
      for (; i + 6 <= count; i += 6) {
        to[i] = base + from[i], to[i + 1] = base + from[i + 1], to[i + 2] = base + from[i + 2];
        to[i + 3] = base + from[i + 3], to[i + 4] = base + from[i + 4], to[i + 5] = base + from[i + 5];
      }
      for (; i < count; ++i) to[i] = base + from[i];
      indices_at += count;
      const std::span<const Box> own = pieces_of(member);
      std::memcpy(pieces_to + pieces_at, own.data(), own.size() * sizeof(Box));
      pieces_at += static_cast<uint32_t>(own.size());
    }
    out.index_count = indices_at - out.first_index;
    out.vertex_count = vertices_at - out.first_vertex;
    batches.push_back(out);
  }
  vertices_.swap(vertices);
  indices_.swap(indices);
  batches_.swap(batches);
  pieces_.swap(pieces);
  batch_pieces_.swap(batch_pieces);
}

void DrawList::PushClip(ClipRect rect) {
  clips_.push_back(clips_.empty() ? rect : Intersect(clips_.back(), rect));
  KeepClipBox();
}

void DrawList::PopClip() {
  if (!clips_.empty()) clips_.pop_back();
  KeepClipBox();
}

void DrawList::KeepClipBox() {
  if (clips_.empty()) {
    clip_box_ = {};
    return;
  }
  const ClipRect& c = clips_.back();
  clip_box_ = {{static_cast<float>(c.x), static_cast<float>(c.y)},
               {static_cast<float>(c.x + c.w), static_cast<float>(c.y + c.h)}};
}

}  // namespace ss
