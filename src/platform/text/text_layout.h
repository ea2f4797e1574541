// Laying text out in a rectangle, and drawing it. Shared by UI labels and world-space labels.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <memory>
#include <string>
#include <vector>

#include "platform/render/color.h"
#include "platform/render/graphic.h"
#include "platform/text/font.h"
#include "platform/text/glyph_cache.h"
#include "platform/text/rich_text.h"

namespace ss {

enum class HAlign { kLeft, kCenter, kRight };
enum class VAlign { kTop, kMiddle, kBottom };

struct TextStyle {
  std::shared_ptr<Font> font;       // nullptr: the game's font
  std::shared_ptr<Font> bold_font;  // nullptr: the game's bold font (or a synthetic bold)
  float size = 24;                  // local units (canvas pixels on a canvas)
  HAlign h_align = HAlign::kCenter;
  VAlign v_align = VAlign::kMiddle;
  bool wrap = true;
  bool rich = true;
  bool bold = false;
  bool italic = false;
  bool best_fit = false;  // shrinks the size until the text fits the rectangle
  float spacing = 0;      // extra after each character, local units
  float line_spacing = 1;
  Color outline_color = Color::Black();
  float outline_width = 0;  // local units; 0: none
  // A leading character that the text keeps (and reads back) but that is not laid out or drawn: a counter
  // whose text is ":20" shows "20". 0: none.
  char32_t hidden_lead = 0;
  // Half-width , ! ? ; : beside a Chinese character are laid out as their full-width forms; the text keeps
  // (and reads back) what it was given.
  bool wide_punctuation = false;
  bool operator==(const TextStyle&) const = default;
};

struct PlacedGlyph {
  char32_t code;
  const Font* font;
  int style;
  float size;     // local units
  glm::vec2 pen;  // on the baseline, local units, y up
  float advance;  // local units
  Color32 color;  // the tag's colour when has_color, else the label's
  bool has_color;
  float alpha;
  float rotate;
};

struct TextLayout {
  std::vector<PlacedGlyph> glyphs;
  glm::vec2 extent{0, 0};  // width of the widest line, height of all lines
  float size = 0;          // the base size used (smaller than asked after best fit)
  int line_count = 0;
};

// Lays the characters out in `rect` (x, y of the lower left corner, width, height, local units). A rectangle
// without width does not wrap.
void LayoutText(const std::vector<StyledChar>& chars, const TextStyle& style, glm::vec4 rect,
                TextLayout& out);

// Text, style and layout together; the layout is recomputed only when the text, the style or the rectangle
// changes, and the glyphs are looked up again only when the drawing scale changes.
class TextBlock {
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string text);
  const TextStyle& style() const { return style_; }
  void SetStyle(const TextStyle& style);

  const TextLayout& Layout(glm::vec4 rect);
  // The size the text takes on one line per paragraph, or wrapped at `width` when it is above 0. Both
  // answers are kept until the text, the style or the width changes (layout groups ask every frame).
  glm::vec2 PreferredSize(float width = 0);
  void Draw(DrawContext& context, glm::vec4 rect, Color tint);
  uint32_t layout_count() const { return layout_count_; }

 private:
  struct DrawGlyph {
    const Glyph* glyph;
    glm::vec2 pen;  // local units
    float unit;     // glyph pixels per local unit
    Color32 color;
    bool has_color;
    float alpha;
    float rotate;
    float advance;
    float size;
    bool outline;
  };
  void Parse();
  void WidenPunctuation();
  // Has the glyph cache render the text's new glyphs ahead, at the scale it was last drawn at (or the
  // usual one, for a text not drawn yet), while whatever set it goes on: the frame that draws it then
  // finds them rendered.
  void AskAhead();

  std::string text_;
  TextStyle style_;
  std::vector<StyledChar> chars_;
  bool parsed_ = false;
  TextLayout layout_;
  bool laid_out_ = false;
  glm::vec4 layout_rect_{0};
  uint32_t layout_count_ = 0;
  // The last measures: on one line, and wrapped at measure_width_.
  bool has_line_measure_ = false, has_measure_ = false;
  float measure_width_ = 0;
  glm::vec2 line_measure_{0, 0}, measure_{0, 0};
  std::vector<DrawGlyph> drawn_;
  float drawn_scale_ = 0;
  uint32_t drawn_generation_ = 0;
  uint32_t drawn_layout_ = 0;
};

}  // namespace ss
