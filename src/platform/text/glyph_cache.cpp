#include "platform/text/glyph_cache.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/core/clock.h"
#include "platform/core/cores.h"

namespace ss {
namespace {

constexpr int kPadding = 1;  // transparent pixels between glyphs, so that filtering does not bleed

// The bitmap's shape grown by `radius` pixels with a soft edge: the outline drawn behind the glyph. Each
// pixel is the most of the coverage around it within the radius, each weighed by how far inside the circle
// it lies; gathered a neighbour at a time across whole rows, which comes to the same.
Font::Bitmap Grow(const Font::Bitmap& in, int radius) {
  Font::Bitmap out;
  out.width = in.width + 2 * radius;
  out.height = in.height + 2 * radius;
  out.left = in.left - radius;
  out.top = in.top - radius;
  std::vector<float> coverage(static_cast<size_t>(in.width) * in.height);
  for (size_t i = 0; i < coverage.size(); ++i) coverage[i] = in.rgba[i * 4 + 3];
  std::vector<float> best(static_cast<size_t>(out.width) * out.height, 0.0f);
  for (int dy = -radius; dy <= radius; ++dy) {
    for (int dx = -radius; dx <= radius; ++dx) {
      const float weight =
          std::clamp(static_cast<float>(radius) + 0.5f - std::hypot(float(dx), float(dy)), 0.0f, 1.0f);
      if (weight <= 0) continue;
      // The neighbour (dx, dy) of output pixel (x, y) is input pixel (x - radius + dx, y - radius + dy).
      for (int sy = 0; sy < in.height; ++sy) {
        const float* from = coverage.data() + static_cast<size_t>(sy) * in.width;
        float* to = best.data() + static_cast<size_t>(sy + radius - dy) * out.width + (radius - dx);
        for (int sx = 0; sx < in.width; ++sx) to[sx] = std::max(to[sx], from[sx] * weight);
      }
    }
  }
  out.rgba.assign(static_cast<size_t>(out.width) * out.height * 4, 255);
  for (size_t i = 0; i < best.size(); ++i) out.rgba[i * 4 + 3] = static_cast<uint8_t>(std::lround(best[i]));
  return out;
}

}  // namespace

GlyphCache& GlyphCache::Get() {
  static GlyphCache* cache = [] {
    static GlyphCache made;
    RenderSystem::Get().AddFrameWork(&made);
    return &made;
  }();
  return *cache;
}

void GlyphCache::Clear() {
  glyphs_.clear();
  pages_.clear();
  noted_.clear();
  noted_at_.clear();
  spare_.clear();
  cursor_x_ = cursor_y_ = shelf_height_ = 0;
  ++generation_;
}

GlyphCache::Key GlyphCache::KeyOf(const Font& font, char32_t code, int& pixel_size, int style, int& outline) {
  pixel_size = std::clamp(pixel_size, 1, 1024);
  outline = std::clamp(outline, 0, 64);
  return {font.serial(), code, static_cast<uint16_t>(pixel_size), static_cast<uint8_t>(style),
          static_cast<uint8_t>(outline)};
}

const Glyph& GlyphCache::Find(const Font& font, char32_t code, int pixel_size, int style, int outline) {
  const Key key = KeyOf(font, code, pixel_size, style, outline);
  auto it = glyphs_.find(key);
  if (it != glyphs_.end()) return it->second;
  const Key plain = Plain(key);
  Font::Bitmap bitmap;
  if (auto spare = spare_.find(plain); spare != spare_.end()) {
    bitmap = outline > 0 ? spare->second : std::move(spare->second);
    if (outline == 0) spare_.erase(spare);
  } else {
    bitmap = font.Render(code, pixel_size, style);
    ++rendered_;
    if (outline > 0 && !glyphs_.contains(plain)) spare_.emplace(plain, bitmap);
  }
  if (outline > 0 && bitmap.width > 0) bitmap = Grow(bitmap, outline);
  return glyphs_.emplace(key, Pack(bitmap)).first->second;
}

const Glyph* GlyphCache::FindOrNote(const Font& font, char32_t code, int pixel_size, int style, int outline) {
  if (withheld_.empty()) return &Find(font, code, pixel_size, style, outline);
  const Key key = KeyOf(font, code, pixel_size, style, outline);
  auto it = glyphs_.find(key);
  if (it != glyphs_.end()) return &it->second;
  // A frame with a few new glyphs renders them as it goes, and is built once; past those, the rest are
  // noted, all of them, so that they are packed after those in the order asked for.
  if (noted_.empty() && rendered_at_once_ < kRenderedAtOnce) {
    ++rendered_at_once_;
    return &Find(font, code, pixel_size, style, outline);
  }
  if (noted_at_.try_emplace(key, noted_.size()).second) noted_.push_back({key, &font, {}});
  withheld_.back() = true;
  return nullptr;
}

void GlyphCache::Begin() {
  if (withheld_.empty()) {
    rendered_at_once_ = 0;
    spare_.clear();
    Font::CloseIdleHelpers(FrameTime::Get().unscaled_time, kHelperIdleSeconds);
  }
  withheld_.push_back(false);
}

bool GlyphCache::Finish() {
  if (withheld_.empty()) return false;
  const bool withheld = withheld_.back();
  withheld_.pop_back();
  if (!noted_.empty()) RenderNoted();
  return withheld;
}

void GlyphCache::RenderNoted() {
  // A worker is worth starting for this many glyphs (a CJK glyph is read from the font and rendered in a
  // tenth of a millisecond or so); the main thread renders its share on the font's own face.
  constexpr size_t kGlyphsPerWorker = 8;
  // Each helper keeps a face of each font it has drawn (a few hundred kilobytes) until idle.
  constexpr size_t kMaxWorkers = 4;
  std::vector<Noted> noted;
  noted.swap(noted_);
  noted_at_.clear();
  // Each character once, for itself and for its outlines alike (a spare rendered for an outline as the frame
  // was built serves too); its outlines are grown from it by the worker that rendered it.
  struct Character {
    Key plain;
    const Font* font;
    bool rendered;
    Font::Bitmap bitmap;
    std::vector<size_t> outlines;  // in noted
  };
  std::vector<Character> characters;
  std::vector<size_t> character_of(noted.size());
  {
    std::unordered_map<Key, size_t, KeyHash> index;
    for (size_t i = 0; i < noted.size(); ++i) {
      const Key plain = Plain(noted[i].key);
      auto [at, fresh] = index.try_emplace(plain, characters.size());
      if (fresh) {
        Character c{plain, noted[i].font, false, {}, {}};
        if (auto spare = spare_.find(plain); spare != spare_.end()) {
          c.bitmap = std::move(spare->second);
          c.rendered = true;
          spare_.erase(spare);
        }
        characters.push_back(std::move(c));
      }
      character_of[i] = at->second;
      if (noted[i].key.outline > 0) characters[at->second].outlines.push_back(i);
    }
  }
  const size_t to_render = static_cast<size_t>(
      std::count_if(characters.begin(), characters.end(), [](const Character& c) { return !c.rendered; }));
  const size_t workers =
      std::clamp<size_t>(std::min<size_t>(to_render / kGlyphsPerWorker, Cores()), 1, kMaxWorkers);
  // Each helper thread draws on faces of its own, opened here before the threads start.
  if (workers > 1) {
    std::vector<const Font*> fonts;
    for (const Character& c : characters) {
      if (!c.rendered && std::find(fonts.begin(), fonts.end(), c.font) == fonts.end())
        fonts.push_back(c.font);
    }
    for (const Font* font : fonts) font->OpenHelpers(workers - 1, FrameTime::Get().unscaled_time);
  }
  std::atomic<size_t> next{0};
  std::exception_ptr failed;
  std::atomic<bool> failing{false};
  auto grow_outlines = [&](const Character& c) {
    for (size_t at : c.outlines)
      noted[at].bitmap = c.bitmap.width > 0 ? Grow(c.bitmap, noted[at].key.outline) : c.bitmap;
  };
  // Characters that only a font's own face draws (through the text renderer), met by a helper: drawn once
  // the helpers are done, so that a helper never opens a face of the text renderer's (each pays
  // milliseconds measuring the font's scripts at its first glyph, a fresh cost on every helper).
  std::vector<size_t> left_to_own_face;
  std::mutex left_mutex;
  // Worker 0 is the main thread, on each font's own face; worker w > 0 draws on helper w - 1.
  auto work = [&](size_t worker, std::exception_ptr& error) {
    try {
      for (size_t i = next++; i < characters.size() && !failing; i = next++) {
        Character& c = characters[i];
        const Key& k = c.plain;
        if (!c.rendered) {
          if (worker == 0) {
            c.bitmap = c.font->Render(k.code, k.pixel_size, k.style);
          } else if (std::optional<Font::Bitmap> own =
                         c.font->RenderOnHelper(worker - 1, k.code, k.pixel_size, k.style)) {
            c.bitmap = std::move(*own);
          } else {
            std::lock_guard lock(left_mutex);
            left_to_own_face.push_back(i);
            continue;
          }
          ++rendered_;
        }
        grow_outlines(c);
      }
    } catch (...) {
      error = std::current_exception();
      failing = true;
    }
  };
  std::vector<std::exception_ptr> errors(workers);
  std::vector<std::thread> threads;
  for (size_t w = 1; w < workers; ++w) threads.emplace_back(work, w, std::ref(errors[w]));
  work(0, errors[0]);
  for (std::thread& thread : threads) thread.join();
  for (const std::exception_ptr& error : errors) {
    if (error && !failed) failed = error;
  }
  if (failed) std::rethrow_exception(failed);
  for (size_t i : left_to_own_face) {
    Character& c = characters[i];
    c.bitmap = c.font->Render(c.plain.code, c.plain.pixel_size, c.plain.style);
    ++rendered_;
    grow_outlines(c);
  }
  for (size_t i = 0; i < noted.size(); ++i) {
    if (noted[i].key.outline == 0) noted[i].bitmap = characters[character_of[i]].bitmap;
  }
  // In the order they were first asked for, where Find would have put them one by one.
  for (const Noted& n : noted) {
    if (!glyphs_.contains(n.key)) glyphs_.emplace(n.key, Pack(n.bitmap));
  }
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
