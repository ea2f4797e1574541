/*
 * Places styled characters in a rectangle and draws them as quads of cached glyphs. A TextBlock
 * keeps each stage's result: parsed characters, the layout in the rectangle's units, and the
 * glyphs looked up for one drawing scale. Setters clear the flags of the stages they affect and
 * ask the cache for glyphs ahead; Layout, PreferredSize and Draw redo what is stale when called.
 * Glyph choice in AskAhead has to agree with that in layout and Draw, or what was rendered ahead
 * goes unused.
 */
#include "platform/text/text_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/log.h"
#include "platform/text/line_break.h"

namespace ss {
namespace {

constexpr float kSmallestFit = 10;  // best fit never shrinks below this (unless asked for smaller)

// The face, synthetic style and size one character is measured with; its placed glyph carries the
// same three, so drawing matches the measured widths.
struct Resolved {
  const Font* font;
  int style;
  float size;
};

// Lays the text out once with its font sizes multiplied by `factor`. The regular font must be set.
// The rectangle is x, y, width, height with y up, so lines start at y + height and go down.
void Run(const std::vector<StyledChar>& chars, const TextStyle& style, glm::vec4 rect, float factor,
         TextLayout& out) {
  const Font* regular = style.font.get();
  const Font* bold = style.bold_font.get();
  out.glyphs.clear();
  out.size = style.size * factor;
  const size_t n = chars.size();
  std::u32string codes(n, U' ');
  std::vector<float> advances(n);
  std::vector<Resolved> resolved(n);
  for (size_t i = 0; i < n; ++i) {
    const StyledChar& c = chars[i];
    bool is_bold = style.bold || c.bold;
    bool is_italic = style.italic || c.italic;
    // A bold face is used as it is; without one the regular face is thickened by kFontBold.
    // Setting both would embolden a bold face again.
    Resolved r{is_bold && bold ? bold : regular,
               (is_bold && !bold ? kFontBold : 0) | (is_italic ? kFontItalic : 0),
               (c.size > 0 ? c.size : style.size) * factor};
    codes[i] = c.code;
    advances[i] = c.code == U'\n' ? 0 : r.font->Advance(c.code, r.size, r.style) + style.spacing;
    resolved[i] = r;
  }
  // Without wrapping, or in a rectangle with no width, lines end at newlines alone.
  const float max_width = style.wrap && rect.z > 0 ? rect.z : std::numeric_limits<float>::infinity();
  std::vector<LineSpan> lines = BreakLines(codes, advances, max_width);

  struct LineBox {
    float width, ascent, height;
  };
  std::vector<LineBox> boxes;
  boxes.reserve(lines.size());
  float total = 0;
  for (size_t l = 0; l < lines.size(); ++l) {
    LineBox box{0, 0, 0};
    for (size_t i = lines[l].begin; i < lines[l].end; ++i) {
      box.width += advances[i];
      box.ascent = std::max(box.ascent, resolved[i].font->Ascent(resolved[i].size));
      box.height = std::max(box.height, resolved[i].font->LineHeight(resolved[i].size));
    }
    // Three characters 10 wide with spacing 2 have advances summing to 36, and the line is 34
    // wide.
    if (lines[l].end > lines[l].begin) box.width -= style.spacing;  // spacing goes between characters
    // A blank line has no characters to take a height from, so it gets that of the regular font.
    // Empty text is one such line.
    if (box.height == 0) {
      box.ascent = regular->Ascent(out.size);
      box.height = regular->LineHeight(out.size);
    }
    // Line spacing counts between lines, not below the last: three lines of height 20 at spacing
    // 1.5 make 80.
    total += l + 1 < lines.size() ? box.height * style.line_spacing : box.height;
    boxes.push_back(box);
    // The first line assigns rather than compares, so a second run into the same layout does not
    // keep the wider extent of the first.
    out.extent.x = l == 0 ? box.width : std::max(out.extent.x, box.width);
  }
  out.extent.y = total;
  out.line_count = static_cast<int>(lines.size());

  float top = rect.y + rect.w;
  // Text 40 high in a rectangle from 0 to 100 starts at 70 and ends at 30.
  if (style.v_align == VAlign::kMiddle) top = rect.y + (rect.w + total) / 2;
  if (style.v_align == VAlign::kBottom) top = rect.y + total;
  for (size_t l = 0; l < lines.size(); ++l) {
    const LineBox& box = boxes[l];
    float x = rect.x;
    if (style.h_align == HAlign::kCenter) x = rect.x + (rect.z - box.width) / 2;
    if (style.h_align == HAlign::kRight) x = rect.x + rect.z - box.width;
    float baseline = top - box.ascent;
    for (size_t i = lines[l].begin; i < lines[l].end; ++i) {
      const StyledChar& c = chars[i];
      const Resolved& r = resolved[i];
      out.glyphs.push_back({c.code,
                            r.font,
                            r.style,
                            r.size,
                            {x, baseline},
                            advances[i],
                            c.color,
                            c.has_color,
                            c.alpha,
                            c.rotate});
      x += advances[i];
    }
    top -= box.height * style.line_spacing;
  }
}

}  // namespace

void LayoutText(const std::vector<StyledChar>& chars, const TextStyle& style, glm::vec4 rect,
                TextLayout& out) {
  out = TextLayout{};
  if (!style.font || style.size <= 0) return;
  Run(chars, style, rect, 1, out);
  if (!style.best_fit || rect.z <= 0 || rect.w <= 0) return;
  float smallest = std::min(kSmallestFit, style.size);
  // Tries sizes one unit apart, starting with the layout already made. The factor shrinks sizes
  // set by tags too: a style of 24 tried at 12 draws a <size=48> character at 24. If none fits,
  // the last size tried stays.
  for (float size = style.size; size >= smallest; size -= 1) {
    if (size < style.size) Run(chars, style, rect, size / style.size, out);
    // The small allowance absorbs rounding in the sums. Wrapped text is judged by height alone,
    // its width having already decided the breaks.
    bool fits = out.extent.y <= rect.w + 0.01f && (style.wrap || out.extent.x <= rect.z + 0.01f);
    if (fits) return;
  }
}

// ---------------------------------------------------------------- TextBlock

void TextBlock::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  // The flags are cleared before AskAhead, which parses: with parsed_ still set it would ask for
  // the old text's glyphs.
  parsed_ = false;
  laid_out_ = false;
  has_line_measure_ = has_measure_ = false;
  AskAhead();
}

void TextBlock::SetStyle(const TextStyle& style) {
  if (style == style_) return;
  // These three options alter the characters themselves; other style changes keep the parsed ones
  // and redo the layout.
  if (style.rich != style_.rich || style.hidden_lead != style_.hidden_lead ||
      style.wide_punctuation != style_.wide_punctuation)
    parsed_ = false;
  style_ = style;
  laid_out_ = false;
  has_line_measure_ = has_measure_ = false;
  AskAhead();
}

void TextBlock::Parse() {
  if (parsed_) return;
  chars_ = ParseRichText(text_, style_.rich);
  // The lead is compared after tags are gone, so it is found behind an opening tag too. It is
  // removed before widening, which looks at neighbours.
  if (style_.hidden_lead != 0 && !chars_.empty() && chars_.front().code == style_.hidden_lead)
    chars_.erase(chars_.begin());
  if (style_.wide_punctuation) WidenPunctuation();
  parsed_ = true;
}

namespace {
bool IsChinese(char32_t c) {
  return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x3000 && c <= 0x303F) ||
         (c >= 0xFF00 && c <= 0xFFEF);
}
char32_t FullWidth(char32_t c) {
  switch (c) {
    case U',':
      return U'，';
    case U'!':
      return U'！';
    case U'?':
      return U'？';
    case U';':
      return U'；';
    case U':':
      return U'：';
    default:
      return 0;
  }
}
}  // namespace

void TextBlock::WidenPunctuation() {
  for (size_t i = 0; i < chars_.size(); ++i) {
    // Goes left to right over its own results: in "中,!" the comma is widened first and then counts
    // as Chinese for the mark after it.
    const char32_t wide = FullWidth(chars_[i].code);
    if (wide == 0) continue;
    const bool before = i > 0 && IsChinese(chars_[i - 1].code);
    const bool after = i + 1 < chars_.size() && IsChinese(chars_[i + 1].code);
    if (before || after) chars_[i].code = wide;
  }
}

namespace {
// The style with its fonts filled in: the game's fonts where none is set, a synthetic bold without a bold
// face.
TextStyle WithFonts(const TextStyle& style) {
  TextStyle out = style;
  if (!out.font) out.font = Font::Regular();
  // The game's bold is sought when the style names no font of its own, so a style's own font is
  // not mixed with another family's bold. A missing regular font is left to the caller to handle.
  if (!out.bold_font && !style.font) {
    static bool warned = false;
    try {
      out.bold_font = Font::Bold();
    } catch (const MissingError&) {
      if (!warned) LogWarning("no bold face of the game's font: bold text is drawn thickened");
      warned = true;
    }
  }
  return out;
}
}  // namespace

void TextBlock::AskAhead() {
  if (text_.empty() || style_.size <= 0) return;
  GlyphCache& cache = GlyphCache::Get();
  TextStyle resolved;
  try {
    resolved = WithFonts(style_);
  } catch (const std::exception&) {
    return;  // reported when it is laid out
  }
  cache.ReadyHelpers(resolved.font);
  if (resolved.bold_font) cache.ReadyHelpers(resolved.bold_font);
  // The scale this text was last drawn at is the best guess for its next drawing; a text not drawn
  // yet takes the one most used of late.
  const float scale = drawn_scale_ > 0 ? drawn_scale_ : cache.usual_scale();
  // A text that shrinks to fit is asked at its own size, at which most fit (a dish's name on its card); one
  // that shrinks finds none of them and they are let go.
  if (scale <= 0) return;
  Parse();
  // Rounds to whole pixels but keeps at least one, so a thin outline does not vanish at a small
  // scale: 0.3 at scale 1 gives 1.
  const int outline_px =
      style_.outline_width > 0 ? std::max(1, static_cast<int>(std::lround(style_.outline_width * scale))) : 0;
  // The fonts, style and size as Run resolves them and Draw looks them up.
  for (const StyledChar& c : chars_) {
    // Skips what Draw skips, since those glyphs would be rendered and not taken.
    if (c.alpha <= 0 || c.code == U'\n' || DrawsNothing(c.code)) continue;
    const bool is_bold = resolved.bold || c.bold;
    const bool is_italic = resolved.italic || c.italic;
    const std::shared_ptr<Font>& font = is_bold && resolved.bold_font ? resolved.bold_font : resolved.font;
    const int style = (is_bold && !resolved.bold_font ? kFontBold : 0) | (is_italic ? kFontItalic : 0);
    const float size = c.size > 0 ? c.size : resolved.size;
    // The pixel size is part of the cache's key, so this rounding and clamping must stay the same
    // as in Draw: size 20 at scale 1.5 asks for 30.
    const int px = std::clamp(static_cast<int>(std::lround(size * scale)), 1, 1024);
    cache.RenderAhead(font, c.code, px, style, outline_px);
  }
  cache.SendAhead();
}

const TextLayout& TextBlock::Layout(glm::vec4 rect) {
  if (laid_out_ && rect == layout_rect_) return layout_;
  Parse();
  TextStyle resolved = WithFonts(style_);
  LayoutText(chars_, resolved, rect, layout_);
  // The layout points at the fonts; keep them alive with the block.
  style_.font = resolved.font;
  style_.bold_font = resolved.bold_font;
  layout_rect_ = rect;
  laid_out_ = true;
  // Tells Draw that the glyphs it holds belong to an older layout.
  ++layout_count_;
  return layout_;
}

glm::vec2 TextBlock::PreferredSize(float width) {
  // Keeps two answers, the unwrapped one and that of the last width asked, because a label's
  // measuring asks for both in turn. A negative width counts as 0, which means unwrapped.
  width = std::max(width, 0.0f);
  if (width == 0 && has_line_measure_) return line_measure_;
  if (width > 0 && has_measure_ && measure_width_ == width) return measure_;
  Parse();
  TextStyle resolved = WithFonts(style_);
  resolved.wrap = width > 0;
  // Measures at the style's full size, in a layout of its own, so the one being drawn is not
  // disturbed.
  resolved.best_fit = false;
  TextLayout layout;
  LayoutText(chars_, resolved, {0, 0, width, 0}, layout);
  if (width == 0) {
    has_line_measure_ = true;
    return line_measure_ = layout.extent;
  }
  has_measure_ = true;
  measure_width_ = width;
  return measure_ = layout.extent;
}

void TextBlock::Draw(DrawContext& context, glm::vec4 rect, Color tint) {
  const TextLayout& layout = Layout(rect);
  // Rendered at the size it rests at while a node above grows or shrinks (a popup popping in): the glyphs
  // of one size drawn scaled, rather than every step's size rendered anew.
  const bool at_rest = context.to_rest == 1;
  // With 1 pixel a unit now and to_rest at 2, glyphs are looked up for scale 2 and the matrix
  // draws them at half that size.
  const float scale = context.pixels_per_unit * context.to_rest;
  if (scale <= 0 || context.pixels_per_unit <= 0 || layout.glyphs.empty()) return;
  GlyphCache& cache = GlyphCache::Get();
  // Looked up again when the layout, the resting scale or the cache's contents changed; after a
  // Clear the glyph pointers held here are no longer valid.
  if (drawn_layout_ != layout_count_ || drawn_scale_ != scale || drawn_generation_ != cache.generation()) {
    drawn_.clear();
    bool complete = true;  // every glyph given, none put off to the end of the frame's building
    // All outlines come before all characters, so that no outline covers a neighbouring letter.
    // Without an outline the first pass is skipped.
    for (int pass = style_.outline_width > 0 ? 0 : 1; pass < 2; ++pass) {
      bool outline = pass == 0;
      int outline_px = outline ? std::max(1, static_cast<int>(std::lround(style_.outline_width * scale))) : 0;
      for (const PlacedGlyph& g : layout.glyphs) {
        if (g.alpha <= 0 || DrawsNothing(g.code)) continue;  // hidden glyphs and spaces keep their place
        int px = std::clamp(static_cast<int>(std::lround(g.size * scale)), 1, 1024);
        const Glyph* glyph = cache.FindOrNote(*g.font, g.code, px, g.style, outline_px);
        // Carries on past a withheld glyph, so that the rest are noted in the same building of the
        // frame.
        if (!glyph) complete = false;
        if (!glyph || !glyph->atlas) continue;
        // The third value is the bitmap's real pixels per unit after rounding: size 20 at scale
        // 1.33 is rendered at 27, which is 1.35, and dividing by it restores the laid-out size.
        drawn_.push_back({glyph, g.pen, static_cast<float>(px) / g.size, g.color, g.has_color, g.alpha,
                          g.rotate, g.advance, g.size, outline});
      }
    }
    cache.NoteScale(scale, layout.glyphs.size());
    drawn_layout_ = layout_count_;
    drawn_scale_ = scale;
    drawn_generation_ = complete ? cache.generation() : 0;  // 0: looked up again when next drawn
  }

  const glm::mat4& m = context.to_pixels;
  // Snapping to pixels suits a matrix without turn, skew or mirroring, whose y runs down as pixels
  // do. During a popup's growth it would make letters jump.
  const bool upright = at_rest && m[0][1] == 0 && m[1][0] == 0 && m[0][0] > 0 && m[1][1] < 0;
  const Color outline = style_.outline_color;
  for (const DrawGlyph& d : drawn_) {
    Color c;
    if (d.outline) {
      c = outline.WithAlpha(outline.a * tint.a * d.alpha * context.alpha);
    } else if (d.has_color) {
      // A colour from a tag replaces the label's colour but still fades with the label's alpha.
      c = {d.color.r / 255.0f, d.color.g / 255.0f, d.color.b / 255.0f, d.color.a / 255.0f * tint.a};
      c.a *= d.alpha * context.alpha;
    } else {
      c = tint.WithAlpha(tint.a * d.alpha * context.alpha);
    }
    const Glyph& g = *d.glyph;
    glm::vec2 corners[4];
    if (upright && d.rotate == 0) {
      // Glyphs are rendered at the drawing scale: place them on whole pixels, one texel a pixel.
      glm::vec2 pen = glm::round(OnPlane(m, d.pen));
      glm::vec2 tl = pen + g.offset;
      corners[0] = tl;
      corners[1] = tl + glm::vec2(g.size.x, 0);
      corners[2] = tl + g.size;
      corners[3] = tl + glm::vec2(0, g.size.y);
    } else {
      // Glyph offsets run down in pixels and the layout runs up in units, so y is negated and both
      // are divided by the glyph's scale.
      glm::vec2 tl = d.pen + glm::vec2(g.offset.x, -g.offset.y) / d.unit;
      glm::vec2 size = g.size / d.unit;
      glm::vec2 local[4] = {tl, tl + glm::vec2(size.x, 0), tl + glm::vec2(size.x, -size.y),
                            tl - glm::vec2(0, size.y)};
      if (d.rotate != 0) {
        // Clockwise about the character's middle.
        glm::vec2 centre = d.pen + glm::vec2(d.advance / 2, d.size * 0.35f);
        // With y up a positive angle turns counterclockwise, hence the minus.
        float a = -glm::radians(d.rotate), cs = std::cos(a), sn = std::sin(a);
        for (auto& p : local) {
          glm::vec2 v = p - centre;
          p = centre + glm::vec2(v.x * cs - v.y * sn, v.x * sn + v.y * cs);
        }
      }
      // Both branches give the corners as top left, top right, bottom right, bottom left, so the
      // atlas rectangle maps the same way round.
      for (int i = 0; i < 4; ++i) corners[i] = OnPlane(m, local[i]);
    }
    context.list.AddQuad(g.atlas, corners, g.uv, c.To32());
  }
}

}  // namespace ss
