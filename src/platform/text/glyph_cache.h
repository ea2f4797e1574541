// Rendered glyphs, packed into shared atlas pictures so that a screen of labels draws in few batches. A glyph
// is rendered for each pixel size it is drawn at, so text stays sharp at any window scale; outlines are the
// glyph's shape grown by the outline width, rendered once as glyphs of their own.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <atomic>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/render_system.h"
#include "platform/render/texture.h"
#include "platform/text/font.h"

namespace ss {

struct Glyph {
  const Texture* atlas = nullptr;  // nullptr for blanks
  glm::vec4 uv{0, 0, 0, 0};
  glm::vec2 offset{0, 0};  // pixels from the pen position on the baseline to the top left, y down
  glm::vec2 size{0, 0};    // pixels
};

// While a frame is built, the glyphs it needs that are not rendered yet, past its first few, are noted rather
// than rendered one by one; once it is built they are rendered side by side on worker threads (each with
// faces of its own) and packed in the order they were first asked for, where rendering them one by one would
// have put them, and the frame is built again with them (FrameWork).
class GlyphCache final : public FrameWork {
 public:
  static constexpr int kPageSize = 1024;
  // New glyphs that a frame renders as it is built, before it notes the rest: a frame with no more is built
  // once, as one with many costs a second building besides their rendering.
  static constexpr int kRenderedAtOnce = 16;
  // The helpers' faces of each font are closed once no frame has rendered on them for this long (the
  // frames' unscaled seconds), and opened again by the next frame that needs them.
  static constexpr double kHelperIdleSeconds = 30;
  // The game's cache, building frames with the render system's.
  static GlyphCache& Get();

  // The glyph at this pixel size, style and outline width in pixels (0: the glyph itself). The reference
  // stays valid until Clear.
  const Glyph& Find(const Font& font, char32_t code, int pixel_size, int style, int outline);
  // The same, but while a frame is built a glyph not rendered yet, past kRenderedAtOnce of them, is noted and
  // none is given (nullptr): the frame is built again once it is.
  const Glyph* FindOrNote(const Font& font, char32_t code, int pixel_size, int style, int outline);
  void Begin() override;
  // Renders what was noted; true when a glyph was withheld from the frame built since Begin.
  bool Finish() override;
  void Clear();
  // Bumped by Clear: whoever keeps glyph references looks them up again.
  uint32_t generation() const { return generation_; }
  size_t page_count() const { return pages_.size(); }
  // Glyphs rendered and held, of every size: what rendering cost, for tests and benchmarks.
  size_t glyph_count() const { return glyphs_.size(); }
  // Bitmaps the fonts were asked to render for them, of every size: what rendering cost, for tests.
  size_t rendered_count() const { return rendered_; }
  const Texture& page(size_t index) const { return *pages_.at(index); }

 private:
  struct Key {
    uint32_t font;
    char32_t code;
    uint16_t pixel_size;
    uint8_t style;
    uint8_t outline;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const {
      uint64_t a = (static_cast<uint64_t>(k.font) << 32) | k.code;
      uint64_t b =
          (static_cast<uint64_t>(k.pixel_size) << 16) | (static_cast<uint64_t>(k.style) << 8) | k.outline;
      return std::hash<uint64_t>()(a * 0x9e3779b97f4a7c15ull ^ b);
    }
  };
  struct Noted {
    Key key;
    const Font* font;
    Font::Bitmap bitmap;
  };
  static Key KeyOf(const Font& font, char32_t code, int& pixel_size, int style, int& outline);
  static Key Plain(Key key) {
    key.outline = 0;
    return key;
  }
  Glyph Pack(const Font::Bitmap& bitmap);
  // Renders the noted glyphs, side by side when there are enough of them.
  void RenderNoted();

  std::unordered_map<Key, Glyph, KeyHash> glyphs_;
  std::vector<Noted> noted_;
  std::unordered_map<Key, size_t, KeyHash> noted_at_;  // where in noted_
  // A character rendered for its outline, kept for the character itself, which its text asks for next (the
  // outlines of a text are drawn under it): one rendering serves both. Let go when the next frame begins.
  std::unordered_map<Key, Font::Bitmap, KeyHash> spare_;
  // For each frame being built (one inside another for a picture drawn while a frame is built), whether a
  // glyph was withheld from it.
  std::vector<bool> withheld_;
  int rendered_at_once_ = 0;  // of the frame being built
  std::vector<std::shared_ptr<Texture>> pages_;
  int cursor_x_ = 0, cursor_y_ = 0, shelf_height_ = 0;
  uint32_t generation_ = 1;
  std::atomic<size_t> rendered_{0};
};

}  // namespace ss
