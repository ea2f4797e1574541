#include "platform/text/glyph_cache.h"

#include <algorithm>
#include <cmath>

namespace ss {
namespace {

constexpr int kPadding = 1;  // transparent pixels between glyphs, so that filtering does not bleed

// The bitmap's shape grown by `radius` pixels with a soft edge: the outline drawn behind the glyph.
Font::Bitmap Grow(const Font::Bitmap& in, int radius) {
  Font::Bitmap out;
  out.width = in.width + 2 * radius;
  out.height = in.height + 2 * radius;
  out.left = in.left - radius;
  out.top = in.top - radius;
  out.rgba.assign(static_cast<size_t>(out.width) * out.height * 4, 255);
  struct Tap {
    int dx, dy;
    float weight;
  };
  std::vector<Tap> taps;
  for (int dy = -radius; dy <= radius; ++dy) {
    for (int dx = -radius; dx <= radius; ++dx) {
      float weight =
          std::clamp(static_cast<float>(radius) + 0.5f - std::hypot(float(dx), float(dy)), 0.0f, 1.0f);
      if (weight > 0) taps.push_back({dx, dy, weight});
    }
  }
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      float best = 0;
      for (const Tap& t : taps) {
        int sx = x - radius + t.dx, sy = y - radius + t.dy;
        if (sx < 0 || sy < 0 || sx >= in.width || sy >= in.height) continue;
        best = std::max(best, in.rgba[(static_cast<size_t>(sy) * in.width + sx) * 4 + 3] * t.weight);
        if (best >= 255) break;
      }
      out.rgba[(static_cast<size_t>(y) * out.width + x) * 4 + 3] = static_cast<uint8_t>(std::lround(best));
    }
  }
  return out;
}

}  // namespace

GlyphCache& GlyphCache::Get() {
  static GlyphCache cache;
  return cache;
}

void GlyphCache::Clear() {
  glyphs_.clear();
  pages_.clear();
  cursor_x_ = cursor_y_ = shelf_height_ = 0;
  ++generation_;
}

const Glyph& GlyphCache::Find(const Font& font, char32_t code, int pixel_size, int style, int outline) {
  pixel_size = std::clamp(pixel_size, 1, 1024);
  outline = std::clamp(outline, 0, 64);
  Key key{font.serial(), code, static_cast<uint16_t>(pixel_size), static_cast<uint8_t>(style),
          static_cast<uint8_t>(outline)};
  auto it = glyphs_.find(key);
  if (it != glyphs_.end()) return it->second;
  Font::Bitmap bitmap = font.Render(code, pixel_size, style);
  if (outline > 0 && bitmap.width > 0) bitmap = Grow(bitmap, outline);
  return glyphs_.emplace(key, Pack(bitmap)).first->second;
}

Glyph GlyphCache::Pack(const Font::Bitmap& bitmap) {
  Glyph glyph;
  if (bitmap.width <= 0 || bitmap.height <= 0) return glyph;
  int w = std::min(bitmap.width, kPageSize - 2 * kPadding);
  int h = std::min(bitmap.height, kPageSize - 2 * kPadding);
  if (pages_.empty() || cursor_x_ + w + kPadding > kPageSize) {
    cursor_x_ = kPadding;
    cursor_y_ += shelf_height_;
    shelf_height_ = 0;
  }
  if (pages_.empty() || cursor_y_ + h + kPadding > kPageSize) {
    // Glyphs are white: a page keeps their alpha alone.
    pages_.push_back(Texture::Mask(fmt::format("glyphs {}", pages_.size()), kPageSize, kPageSize));
    cursor_x_ = cursor_y_ = kPadding;
    shelf_height_ = 0;
  }
  Texture& page = *pages_.back();
  uint8_t* alpha = page.MutableAlpha();
  for (int y = 0; y < h; ++y) {
    const uint8_t* in = bitmap.rgba.data() + static_cast<size_t>(y) * bitmap.width * 4;
    uint8_t* out = alpha + static_cast<size_t>(cursor_y_ + y) * kPageSize + cursor_x_;
    for (int x = 0; x < w; ++x) out[x] = in[x * 4 + 3];
  }
  page.MarkPixelsChanged(cursor_x_, cursor_y_, w, h);
  constexpr float kPage = kPageSize;
  glyph.atlas = &page;
  glyph.uv = {cursor_x_ / kPage, cursor_y_ / kPage, (cursor_x_ + w) / kPage, (cursor_y_ + h) / kPage};
  glyph.offset = {static_cast<float>(bitmap.left), static_cast<float>(bitmap.top)};
  glyph.size = {static_cast<float>(w), static_cast<float>(h)};
  cursor_x_ += w + kPadding;
  shelf_height_ = std::max(shelf_height_, h + kPadding);
  return glyph;
}

}  // namespace ss
