#include "platform/text/font.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <dlfcn.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Every glyph FreeType is asked to load in this program, by the game or by the text renderer (not the loads
// FreeType's hinting makes within one): what drawing a glyph costs is mostly its loads (each reads the
// outline and hints it).
std::atomic<int> glyph_loads_asked{0};
thread_local int glyph_load_depth = 0;

}  // namespace

extern "C" FT_Error FT_Load_Glyph(FT_Face face, FT_UInt glyph_index, FT_Int32 load_flags) {
  using Load = FT_Error (*)(FT_Face, FT_UInt, FT_Int32);
  static const Load load = reinterpret_cast<Load>(dlsym(RTLD_NEXT, "FT_Load_Glyph"));
  if (glyph_load_depth++ == 0) ++glyph_loads_asked;
  const FT_Error error = load(face, glyph_index, load_flags);
  --glyph_load_depth;
  return error;
}

namespace ss {
namespace {

const char* const kFontFiles[] = {"/usr/share/fonts/truetype/lxgw-wenkai/LXGWWenKai-Regular.ttf",
                                  "/usr/share/fonts/truetype/lxgw-wenkai/LXGWWenKai-Bold.ttf"};

std::vector<uint8_t> ReadAll(const char* file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A font read from memory and the same read from its file, which must measure and draw alike.
struct BothWays {
  explicit BothWays(const char* file)
      : bytes(ReadAll(file)),
        from_memory("memory", bytes),
        from_file("file", FileSpan{file, 0, bytes.size()}) {}
  std::vector<uint8_t> bytes;
  Font from_memory, from_file;
};

// The line the text renderer draws a character on alone, with where its pen stands: the reference the game's
// glyphs keep to. Empty when it draws none.
struct DrawnLine {
  int width = 0, height = 0;
  int pen = 0, baseline = 0;
  std::vector<uint8_t> alpha;
};

DrawnLine DrawnAsText(TTF_Font* face, char32_t c, int style) {
  static constexpr int kStyles[] = {TTF_STYLE_NORMAL, TTF_STYLE_BOLD, TTF_STYLE_ITALIC,
                                    TTF_STYLE_BOLD | TTF_STYLE_ITALIC};
  TTF_SetFontStyle(face, kStyles[style & 3]);
  DrawnLine line;
  int minx = 0;
  SDL_Surface* drawn = TTF_RenderGlyph32_Blended(face, c, SDL_Color{255, 255, 255, 255});
  SDL_Surface* argb = drawn ? SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
  SDL_FreeSurface(drawn);
  if (!argb || TTF_GlyphMetrics32(face, c, &minx, nullptr, nullptr, nullptr, nullptr) != 0) {
    SDL_FreeSurface(argb);
    return line;
  }
  line.width = argb->w;
  line.height = argb->h;
  line.pen = std::max(0, -minx);  // the pen moves right for a glyph that reaches behind it
  line.baseline = TTF_FontAscent(face);
  for (int y = 0; y < argb->h; ++y) {
    const auto* row = static_cast<const uint32_t*>(
        static_cast<const void*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch));
    for (int x = 0; x < argb->w; ++x) line.alpha.push_back(static_cast<uint8_t>(row[x] >> 24));
  }
  SDL_FreeSurface(argb);
  return line;
}

// The glyph's coverage at a point of the line, 0 beyond its bitmap.
uint8_t CoverageOnLine(const Font::Bitmap& glyph, const DrawnLine& line, int x, int y) {
  const int gx = x - line.pen - glyph.left, gy = y - line.baseline - glyph.top;
  if (gx < 0 || gy < 0 || gx >= glyph.width || gy >= glyph.height) return 0;
  return glyph.rgba[(static_cast<size_t>(gy) * glyph.width + gx) * 4 + 3];
}

// Whether each edge of the bitmap holds ink: a glyph keeps only its inked part.
bool CutToItsInk(const Font::Bitmap& glyph) {
  if (glyph.width == 0) return glyph.height == 0 && glyph.rgba.empty();
  auto inked = [&](int x0, int y0, int x1, int y1) {
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        if (glyph.rgba[(static_cast<size_t>(y) * glyph.width + x) * 4 + 3]) return true;
      }
    }
    return false;
  };
  const int r = glyph.width - 1, b = glyph.height - 1;
  return inked(0, 0, r, 0) && inked(0, b, r, b) && inked(0, 0, 0, b) && inked(r, 0, r, b);
}

// The game's glyphs are the text renderer's own, pixel for pixel and in the same place: Chinese, Latin,
// digits, punctuation, a character the font lacks and blanks, at sizes small and large, in both fonts, with
// and without synthetic styles, read from memory and from the file.
TEST(FontTest, GlyphsAreTheOnesTheTextRendererDraws) {
  ASSERT_EQ(TTF_WasInit() || TTF_Init() == 0, true);
  // Beside them, characters that the text renderer shapes into something else: a soft hyphen and joiners it
  // hides, letters with marks it takes apart, a nul.
  const std::u32string text =
      U"星街小馆的金币银币，欢迎光临！“今日特价”：草莓蛋糕（冰淇淋）。Gold 1,234 g?jQ@ ×·½★→①ア\u3000\ue000😀"
      U"\u00ad\u200d\ufeff\u2060\U000e0001Åǘẩ" +
      std::u32string(1, U'\0');
  for (const char* file : kFontFiles) {
    const BothWays both(file);
    ASSERT_FALSE(both.bytes.empty()) << file;
    for (int size : {9, 16, 23, 37, 64}) {
      TTF_Font* face = TTF_OpenFont(file, size);
      ASSERT_NE(face, nullptr);
      for (int style : {kFontPlain, kFontBold, kFontItalic}) {
        for (char32_t c : text) {
          const DrawnLine line = DrawnAsText(face, c, style);
          for (const Font* font : {&both.from_memory, &both.from_file}) {
            const Font::Bitmap got = font->Render(c, size, style);
            const auto at = testing::Message() << file << " U+" << std::hex << static_cast<uint32_t>(c)
                                               << std::dec << " at " << size << " style " << style;
            EXPECT_TRUE(CutToItsInk(got)) << at;
            if (got.width > 0) {  // within the line
              EXPECT_GE(line.pen + got.left, 0) << at;
              EXPECT_LE(line.pen + got.left + got.width, line.width) << at;
              EXPECT_GE(line.baseline + got.top, 0) << at;
              EXPECT_LE(line.baseline + got.top + got.height, line.height) << at;
            }
            int differing = 0;
            for (int y = 0; y < line.height; ++y) {
              for (int x = 0; x < line.width; ++x)
                differing +=
                    CoverageOnLine(got, line, x, y) != line.alpha[static_cast<size_t>(y) * line.width + x];
            }
            EXPECT_EQ(differing, 0) << at;
          }
        }
      }
      TTF_CloseFont(face);
    }
  }
}

// A glyph drawn for the first time loads its outline once, on the main face and on a helper face alike,
// whatever size was drawn before. (A face's first glyph also loads those its hinting is measured on.)
TEST(FontTest, AGlyphIsLoadedOnceToBeDrawn) {
  const std::shared_ptr<Font> font = Font::Regular();
  font->WaitUntilReady();  // what it loads making its faces ready is not drawing's
  const std::u32string text = U"欢迎光临今日特价草莓蛋糕";
  font->OpenHelpers(1, 0);
  for (int helper : {-1, 0}) {
    auto draw = [&](char32_t c, int size) {
      return helper < 0 ? font->Render(c, size, kFontPlain)
                        : font->RenderOnHelper(static_cast<size_t>(helper), c, size, kFontPlain).value();
    };
    draw(U'的', 19);
    const int before = glyph_loads_asked;
    for (size_t i = 0; i < text.size(); ++i) EXPECT_GT(draw(text[i], i % 2 ? 27 : 33).width, 0);
    EXPECT_EQ(glyph_loads_asked - before, static_cast<int>(text.size())) << "helper " << helper;
  }
}

// Advances are the text renderer's own at the reference size, whichever way they are taken: Chinese and
// Japanese characters, their punctuation and full-width forms, the full-width dashes, ellipses and number
// forms that hinting narrows or widens by a pixel, Latin, a blank, half-width forms and a character the font
// lacks, plain and with synthetic styles, in both fonts, read from memory and from the file.
TEST(FontTest, AdvancesAreTheTextRenderersOwn) {
  ASSERT_EQ(TTF_WasInit() || TTF_Init() == 0, true);
  constexpr int kReference = 128;
  const std::u32string text =
      U"星街小馆的金币银币欢迎光临今日特价草莓蛋糕冰淇淋⺮⼀㐀丽，。、！？：；“”‘’（）《》【】～〇\u3000アい"
      U"ー"
      U"ＡＢ１２＄￥￣｡ｱ—…‐‰Ⅲⅲ№℃←①︰︵Gold 1,234 g?jQ@ ×·½★\ue000";
  for (const char* file : kFontFiles) {
    const BothWays both(file);
    ASSERT_FALSE(both.bytes.empty()) << file;
    TTF_Font* face = TTF_OpenFont(file, kReference);
    ASSERT_NE(face, nullptr);
    for (int style : {kFontPlain, kFontBold, kFontItalic}) {
      TTF_SetFontStyle(
          face, (style & kFontBold ? TTF_STYLE_BOLD : 0) | (style & kFontItalic ? TTF_STYLE_ITALIC : 0));
      for (char32_t c : text) {
        int advance = 0;
        if (TTF_GlyphMetrics32(face, c, nullptr, nullptr, nullptr, nullptr, &advance) != 0) advance = 0;
        for (const Font* font : {&both.from_memory, &both.from_file}) {
          EXPECT_EQ(font->Advance(c, kReference, style), static_cast<float>(advance))
              << file << " U+" << std::hex << static_cast<uint32_t>(c) << std::dec << " style " << style;
        }
      }
    }
    TTF_CloseFont(face);
  }
}

// Measuring a Chinese character one em wide loads no outline: hinting one is most of what measuring costs.
// Characters whose hinted advance can differ are still loaded, once each.
TEST(FontTest, AChineseCharacterIsMeasuredWithoutLoadingItsOutline) {
  const char* file = kFontFiles[0];
  std::ifstream in(file, std::ios::binary);
  ASSERT_TRUE(in) << file;
  std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  Font font("file", FileSpan{file, 0, bytes.size()});
  font.WaitUntilReady();  // what it loads making its faces ready is not measuring's
  const std::u32string chinese = U"欢迎光临今日特价草莓蛋糕，。";
  const std::u32string others = U"Gold—…";
  int before = glyph_loads_asked;
  for (char32_t c : chinese) EXPECT_GT(font.Advance(c, 24, kFontPlain), 0);
  EXPECT_EQ(glyph_loads_asked - before, 0);
  before = glyph_loads_asked;
  for (int round = 0; round < 2; ++round) {
    for (char32_t c : others) EXPECT_GT(font.Advance(c, 24, kFontPlain), 0);
  }
  // The first of them also loads those its hinting is measured on.
  EXPECT_GE(glyph_loads_asked - before, static_cast<int>(others.size()));
  before = glyph_loads_asked;
  for (char32_t c : chinese + others) font.Advance(c, 24, kFontPlain);
  EXPECT_EQ(glyph_loads_asked - before, 0);
}

// A font makes its own face of the text renderer's ready as it is made, on a thread of its own: opening it
// reads the font's tables, and its first glyph has the hinter measure the font's scripts over the whole
// character map, milliseconds that the first screen to show a glyph only the text renderer draws paid. Its
// first such glyphs then open no face.
TEST(FontTest, AFontsTextRendererFaceIsReadyBeforeItsFirstGlyph) {
  for (const char* file : kFontFiles) {
    BothWays both(file);
    for (Font* font : {&both.from_memory, &both.from_file}) {
      font->WaitUntilReady();
      for (char32_t c : {U'星', U'G', U'7'}) EXPECT_GT(font->Render(c, 31, kFontItalic).width, 0);
      EXPECT_GT(font->Render(U'星', 3, kFontPlain).width, 0);  // cut at its line's edges
      EXPECT_EQ(font->text_faces_opened_on_demand(), 0u) << file;
    }
  }
}

}  // namespace
}  // namespace ss
