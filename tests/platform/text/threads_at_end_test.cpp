// The program's end tears its objects down in the reverse order of their making, and a thread of ours still
// at work through it reaches into what is gone already: a font's readying into the text renderer's shaping
// tables, made before it and freed at exit by their library, which then asserts (a test program once
// aborted so, its tests passed). Here a program ends while such threads are at work, and an object made
// before them checks, as it is torn down, that none is still running.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

#include "platform/core/lasting_threads.h"
#include "platform/text/font.h"
#include "platform/text/glyph_cache.h"

namespace ss {
namespace {

const char kFontFile[] = "/usr/share/fonts/truetype/lxgw-wenkai/LXGWWenKai-Regular.ttf";
constexpr int kStillRunning = 3;

// Made after the fonts' owner and before the font, as the text renderer's shaping tables are made before a
// font's readying starts: the end tears it down before the owner, and it must find none of them at work.
struct Witness {
  ~Witness() {
    if (const int64_t running = LastingThreadsRunning(); running != 0) {
      std::fprintf(stderr, "%lld threads still running at the end\n", static_cast<long long>(running));
      std::fflush(stderr);
      _exit(kStillRunning);
    }
  }
};

struct AtWork {
  const char* name;
  std::function<void(const std::shared_ptr<Font>&)> begin;
};

TEST(ThreadsAtEndDeathTest, NoneIsStillRunningWhenWhatWasMadeBeforeThemIsTornDown) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // each case in a program of its own, from its start
  const AtWork cases[] = {
      {"a font's readying, held at its start", [](const std::shared_ptr<Font>&) {}},
      {"the glyph helpers making their faces of a font ready",
       [](const std::shared_ptr<Font>& font) { GlyphCache::Get().ReadyHelpers(font); }},
      {"the glyph helpers rendering the glyphs of a text ahead of a frame that never comes",
       [](const std::shared_ptr<Font>& font) {
         for (char32_t c : std::u32string_view(U"星街小馆的厨房与花园里有客人来吃饭")) {
           GlyphCache::Get().RenderAhead(font, c, 32, kFontPlain, 2);
         }
         GlyphCache::Get().SendAhead();
       }},
  };
  for (const AtWork& c : cases) {
    EXPECT_EXIT(
        {
          static std::shared_ptr<Font> kept;  // the fonts' owner, torn down last, as the game's are
          static Witness witness;
          Font::HoldReadying(true);
          kept = std::make_shared<Font>("regular",
                                        FileSpan{kFontFile, 0, std::filesystem::file_size(kFontFile)});
          c.begin(kept);
          std::exit(0);
        },
        testing::ExitedWithCode(0), "")
        << c.name;
  }
}

}  // namespace
}  // namespace ss
