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

struct GlyphJob;

struct Glyph {
  const Texture* atlas = nullptr;  // nullptr for blanks
  glm::vec4 uv{0, 0, 0, 0};
  glm::vec2 offset{0, 0};  // pixels from the pen position on the baseline to the top left, y down
  glm::vec2 size{0, 0};    // pixels
};

// While a frame is built, the glyphs it needs that are not rendered yet, past its first few, are noted rather
// than rendered one by one; once it is built they are rendered side by side on the helpers' threads (each
// with faces of its own) and packed in the order they were first asked for, where rendering them one by one
// would have put them, and the frame is built again with them (FrameWork).
//
// Texts are known before the frame that draws them is built (a screen's labels are set as it opens, its
// logic step changes some): their new glyphs are asked for ahead (RenderAhead) and rendered on the helpers
// meanwhile. Asked ahead, a glyph is still packed only when a frame finds it, where it would have gone, so
// the pages are the same whatever was asked ahead and however far the helpers got.
class GlyphCache final : public FrameWork {
 public:
  static constexpr int kPageSize = 1024;
  // New glyphs that a frame renders as it is built, before it notes the rest: a frame with no more is built
  // once, as one with many costs a second building besides their rendering.
  static constexpr int kRenderedAtOnce = 16;
  // The helpers' faces of each font are closed once no frame has rendered on them for this long (the
  // frames' unscaled seconds), and opened again by the next frame that needs them.
  static constexpr double kHelperIdleSeconds = 30;
  // Threads that render glyphs beside the one building frames, each on faces of the fonts of its own.
  static constexpr size_t kHelpers = 3;
  // The game's cache, building frames with the render system's.
  static GlyphCache& Get();
  GlyphCache();
  ~GlyphCache();
  GlyphCache(const GlyphCache&) = delete;
  GlyphCache& operator=(const GlyphCache&) = delete;

  // Starts rendering a glyph that a frame soon to be built will ask for, on a helper's thread, when it is
  // neither held nor asked for already. The first frame built after it takes it (waiting for it if a
  // helper is still rendering it, rendering it itself if none has begun); one that frame does not find is
  // let go. The font is kept until then. A glyph that only the font's own face draws is rendered when
  // found, as ever.
  void RenderAhead(const std::shared_ptr<Font>& font, char32_t code, int pixel_size, int style, int outline);
  // Sets the helpers to what was asked ahead since: a text's glyphs are asked one by one, then sent.
  void SendAhead();
  // Opens the font's helper faces, each to draw a character on its own helper first, with the font's first
  // text (at the start, for the game's fonts): a face's first glyph pays milliseconds for what the font
  // library measures of the font's scripts, which a screen's first frame would otherwise wait for. Once a
  // font: faces closed as idle are opened again by the next frame or text that needs them.
  void ReadyHelpers(const std::shared_ptr<Font>& font);
  // The drawing scale at which the most glyphs were looked up of late (a canvas's pixels per unit at rest):
  // what a text not drawn yet is asked ahead at. 0 before any frame has looked one up.
  float usual_scale() const { return usual_scale_; }
  // Told by a text looking up `glyphs` glyphs at `scale` while a frame is built.
  void NoteScale(float scale, size_t glyphs);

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
  // Bitmaps the fonts were asked to render for them, of every size: what rendering cost, for tests. A glyph
  // rendered ahead counts once a frame takes it.
  size_t rendered_count() const { return rendered_; }
  // Of those, the ones a frame took from the helpers, rendered ahead; and the glyphs asked ahead that no
  // frame took: for tests and benchmarks.
  size_t taken_ahead_count() const { return taken_ahead_; }
  size_t let_go_ahead_count() const { return let_go_ahead_; }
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
  // The character asked ahead, with the outlines grown from it for it, once rendered: into spare_, for Find.
  // False when it was not asked ahead.
  bool TakeAhead(const Key& plain);
  // Lets go of what was asked ahead and not taken.
  void LetGoAhead();

  std::unordered_map<Key, Glyph, KeyHash> glyphs_;
  std::vector<Noted> noted_;
  std::unordered_map<Key, size_t, KeyHash> noted_at_;  // where in noted_
  // A character rendered for its outline, kept for the character itself, which its text asks for next (the
  // outlines of a text are drawn under it): one rendering serves both. Let go when the next frame begins.
  std::unordered_map<Key, Font::Bitmap, KeyHash> spare_;
  // Characters asked ahead, by their plain key, with the outlines asked of them.
  std::unordered_map<Key, std::unique_ptr<GlyphJob>, KeyHash> ahead_;
  // Let go of while a helper still renders them: dropped once done.
  std::vector<std::unique_ptr<GlyphJob>> leaving_;
  uint64_t frames_ = 0;               // frames begun, of those not built inside another
  std::vector<const Font*> sending_;  // the fonts of what was asked ahead and not sent yet
  std::vector<uint32_t> readied_;     // the serials of the fonts whose helpers ReadyHelpers has opened
  float usual_scale_ = 0;
  std::vector<std::pair<float, size_t>> scales_;  // glyphs looked up at each scale, of late
  // For each frame being built (one inside another for a picture drawn while a frame is built), whether a
  // glyph was withheld from it.
  std::vector<bool> withheld_;
  int rendered_at_once_ = 0;  // of the frame being built
  std::vector<std::shared_ptr<Texture>> pages_;
  int cursor_x_ = 0, cursor_y_ = 0, shelf_height_ = 0;
  uint32_t generation_ = 1;
  std::atomic<size_t> rendered_{0};
  size_t taken_ahead_ = 0, let_go_ahead_ = 0;
};

}  // namespace ss
