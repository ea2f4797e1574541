/*
 * Opens one font through SDL_ttf and tells whether it has a glyph for a character, keeping each
 * answer in a map. FirstMissing decodes a text, asks Has about its code points in order and
 * describes the first one refused.
 */
#include "bake/font_check.h"

#include <SDL_ttf.h>
#include <fmt/format.h>

#include "bake/source.h"

namespace ss::bake {

namespace {

constexpr int kProbeSize = 16;

}  // namespace

FontCheck::FontCheck(const std::filesystem::path& font) : name_(font.filename().string()) {
  if (!TTF_WasInit() && TTF_Init() != 0) throw std::runtime_error(fmt::format("SDL_ttf: {}", TTF_GetError()));
  font_ = TTF_OpenFont(font.string().c_str(), kProbeSize);
  if (!font_)
    throw std::runtime_error(fmt::format("cannot open the font {}: {}", font.string(), TTF_GetError()));
}

FontCheck::~FontCheck() {
  if (font_) TTF_CloseFont(font_);
}

bool FontCheck::Has(char32_t point) {
  if (point == '\n' || point == '\r' || point == '\t') return true;
  // The lock covers the font query as well as the map, so threads sharing this object use the font
  // one at a time.
  std::lock_guard lock(mutex_);
  auto [it, fresh] = known_.try_emplace(point, false);
  if (fresh) it->second = TTF_GlyphIsProvided32(font_, static_cast<Uint32>(point)) != 0;
  return it->second;
}

std::optional<std::string> FontCheck::FirstMissing(std::string_view utf8) {
  SourceText text{std::string(utf8), "", 1, true};
  std::vector<char32_t> points;
  try {
    points = DecodeUtf8(text);
  } catch (const SourceError&) {
    return "bytes that are not UTF-8";
  }
  for (char32_t point : points) {
    if (Has(point)) continue;
    // Show the character itself as the source wrote it.
    std::string shown;
    // Here n counts characters and i bytes. In "a😀", 'a' moves i to 1, where lead byte 0xf0 gives
    // length 4, so those four bytes are shown.
    for (size_t i = 0, n = 0; i < utf8.size(); ++n) {
      size_t length = 1;
      auto c = static_cast<unsigned char>(utf8[i]);
      length = c < 0x80 ? 1 : c < 0xe0 ? 2 : c < 0xf0 ? 3 : 4;
      if (points[n] == point) {
        shown = std::string(utf8.substr(i, length));
        break;
      }
      i += length;
    }
    return fmt::format("'{}' (U+{:04X})", shown, static_cast<uint32_t>(point));
  }
  return std::nullopt;
}

}  // namespace ss::bake
