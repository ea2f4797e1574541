// The draw list: what a frame draws, as textured triangles in target pixels, in drawing order. Consecutive
// triangles with the same texture and clip make one batch, which the backend hands over in a single call.
// A batch's vertices lie together and its indices count from its own first vertex, so the backend hands
// over only that batch's vertices, not the whole frame's.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/render/color.h"

namespace ss {

class Texture;

// Laid out like SDL_Vertex, so that a batch goes to the backend without copying.
struct Vertex {
  glm::vec2 position;  // target pixels, y down
  Color32 color;
  glm::vec2 uv;
};

struct ClipRect {
  int x = 0, y = 0, w = 0, h = 0;  // target pixels, y down
  bool empty() const { return w <= 0 || h <= 0; }
  bool operator==(const ClipRect&) const = default;
};

ClipRect Intersect(const ClipRect& a, const ClipRect& b);

struct DrawBatch {
  const Texture* texture;  // nullptr: untextured
  bool clipped;
  ClipRect clip;
  uint32_t first_index;
  uint32_t index_count;
  uint32_t first_vertex;  // the batch's indices count from here
  uint32_t vertex_count;
};

// A list that a frame's drawing appends to, piece by piece: its room is kept from frame to frame, and
// appending hands out the next `n` places without constructing or copying element by element (a quad is
// four vertices and six indices, some thousands a frame). Read like a vector.
template <typename T>
class Appended {
 public:
  using value_type = T;
  using iterator = T*;
  using const_iterator = const T*;

  // The next `n` places, to be written (they hold whatever they held before).
  T* Append(size_t n) {
    if (used_ + n > room_.size()) room_.resize(std::max(used_ + n, room_.size() * 2));
    T* at = room_.data() + used_;
    used_ += n;
    return at;
  }
  void clear() { used_ = 0; }
  void swap(Appended& other) {
    room_.swap(other.room_);
    std::swap(used_, other.used_);
  }

  size_t size() const { return used_; }
  bool empty() const { return used_ == 0; }
  T* data() { return room_.data(); }
  const T* data() const { return room_.data(); }
  T& operator[](size_t i) { return room_[i]; }
  const T& operator[](size_t i) const { return room_[i]; }
  T* begin() { return data(); }
  T* end() { return data() + used_; }
  const T* begin() const { return data(); }
  const T* end() const { return data() + used_; }
  const T& front() const { return room_.front(); }
  const T& back() const { return room_[used_ - 1]; }
  bool operator==(const Appended& other) const {
    return std::equal(begin(), end(), other.begin(), other.end());
  }

 private:
  std::vector<T> room_;
  size_t used_ = 0;
};

class DrawList {
 public:
  void Clear();

  // Triangles: indices into `vertices`, three a triangle.
  void Add(const Texture* texture, std::span<const Vertex> vertices, std::span<const uint32_t> indices);
  // A quad given as four corners in order top left, top right, bottom right, bottom left.
  // A picture all of one colour (Texture::one_colour), by any of these three, is drawn untextured in that
  // colour times the vertices' colours.
  void AddQuad(const Texture* texture, const glm::vec2 corners[4], glm::vec4 uv, Color32 color);
  // The same for the whole picture, (0, 0, 1, 1): a figure's parts.
  void AddPicture(const Texture* texture, const glm::vec2 corners[4], Color32 color);

  // Clips what follows to the intersection with the current clip, until the matching PopClip. Whatever is
  // added wholly outside the clip (or under an empty one) is dropped, and so is what has no area or is
  // wholly clear, clipped or not: none of it would draw a pixel.
  void PushClip(ClipRect rect);
  void PopClip();
  bool clipped() const { return !clips_.empty(); }
  const ClipRect& clip() const { return clips_.back(); }

  // Draws in fewer batches without changing what the frame looks like: a batch moves back to join an earlier
  // one of the same texture and clip when nothing drawn between them overlaps it, looking back at most
  // `lookback` batches. Overlapping drawing keeps its order. Overlap is judged by the bounding boxes of what
  // each Add and AddQuad drew, so a batch may pass a row of figures that spreads around it.
  void Rebatch(size_t lookback = 24);
  // How many times Rebatch has held a batch against a member of an earlier group, for tests.
  size_t members_tested() const { return members_tested_; }

  const Appended<Vertex>& vertices() const { return vertices_; }
  // Three a triangle, each counted from its batch's first_vertex.
  const Appended<uint32_t>& indices() const { return indices_; }
  const std::vector<DrawBatch>& batches() const { return batches_; }

 private:
  struct Box {
    glm::vec2 lo, hi;
    // Touching counts: a pixel on the shared edge may be drawn by both.
    bool Overlaps(const Box& o) const {
      return lo.x <= o.hi.x && o.lo.x <= hi.x && lo.y <= o.hi.y && o.lo.y <= hi.y;
    }
  };

  DrawBatch& BatchFor(const Texture* texture);
  // Appends a quad that draws, from the texture it is drawn from, with its box. Taken into the code of
  // AddQuad and AddPicture, each quad's own.
  [[gnu::always_inline]] void PutQuad(const Texture* texture, const glm::vec2 corners[4], glm::vec4 uv,
                                      Color32 color, const Box& box);
  [[gnu::noinline]] DrawBatch& NewBatch(const Texture* texture);
  // The box around `count` vertices, and around a quad's four corners (the same comparisons, in order).
  template <typename Points>
  static Box BoxOf(const Points& points, size_t count);
  [[gnu::always_inline]] static Box BoxOfCorners(const glm::vec2 corners[4]);
  // Whether a piece within `box` (`clear`: with alpha 0 at every corner) would draw no pixel under the
  // current clip.
  bool DrawsNothing(const Box& box, bool clear) const;

  Appended<Vertex> vertices_;
  Appended<uint32_t> indices_;
  std::vector<DrawBatch> batches_;
  std::vector<ClipRect> clips_;
  Box clip_box_{};  // the current clip's edges, as floats: every piece added is held against them
  void KeepClipBox();
  Appended<Box> pieces_;                // the box of each Add and AddQuad, in drawing order
  std::vector<uint32_t> batch_pieces_;  // each batch's first piece

  // Rebatch's working lists, kept so that their room is reused from frame to frame.
  struct Group {
    uint32_t first, last;  // its first and last batch; the others follow next_member_ from the first
    Box all;               // around every member: most groups pass at once
  };
  std::vector<Group> groups_;
  size_t members_tested_ = 0;
  std::vector<Box> batch_boxes_;
  std::vector<uint32_t> next_member_;
  std::vector<Box> near_mine_, near_theirs_;
  Appended<Vertex> spare_vertices_;
  Appended<uint32_t> spare_indices_;
  std::vector<DrawBatch> spare_batches_;
  Appended<Box> spare_pieces_;
  std::vector<uint32_t> spare_batch_pieces_;
};

}  // namespace ss
