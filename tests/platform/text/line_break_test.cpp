#include "platform/text/line_break.h"

#include <gtest/gtest.h>

#include "platform/text/rich_text.h"

namespace ss {
namespace {

// Lines joined with "|", every character one unit wide.
std::string Wrap(std::string_view text, float width) {
  std::u32string codes = DecodeUtf8(text);
  std::vector<float> advances(codes.size(), 1.0f);
  std::string out;
  for (const LineSpan& line : BreakLines(codes, advances, width)) {
    if (!out.empty()) out += "|";
    out += EncodeUtf8(std::u32string_view(codes).substr(line.begin, line.end - line.begin));
  }
  return out;
}

TEST(LineBreak, ChineseBreaksAnywhereButAroundPunctuation) {
  struct Case {
    std::string_view text;
    float width;
    std::string_view lines;
  } cases[] = {
      {"今天天气很好", 4, "今天天气|很好"},
      {"你好，世界", 2, "你|好，|世界"},  // "，" never starts a line: "好" goes down with it
      {"欢迎光临。谢谢", 4, "欢迎光|临。谢谢"},
      {"他说：「走吧」", 4, "他说：|「走吧」"},  // "「" never ends a line
      {"买了《星街》吗", 3, "买了|《星|街》吗"},
      {"好！！！", 2, "好！！！"},          // nothing to break at: closing marks hang
      {"gold coin 30", 6, "gold|coin|30"},  // Latin words stay whole
      {"金币coin", 4, "金币|coin"},
      {"abcdefgh", 3, "abc|def|gh"},  // a word wider than the line breaks where it must
      {"a\nb\n\nc", 9, "a|b||c"},
      {"　　首行缩进两格", 5, "　　首行缩|进两格"},  // the ideographic space keeps its width at a line start
      {"co-op mode", 4, "co-|op|mode"},
      // a folder's path breaks after a slash, not inside a name; a fraction stays whole
      {"/home/ann/.local/share/starstreet", 24, "/home/ann/.local/share/|starstreet"},
      {"份数 3/8 份", 4, "份数|3/8|份"},
      // a paragraph's last character never stands alone: the line before gives it one more
      {"一口气喝完能看见七种颜色的泡泡。", 15, "一口气喝完能看见七种颜色的|泡泡。"},
      {"蜜糖瓜打成奶昔杯口插片柠檬", 12, "蜜糖瓜打成奶昔杯口插片|柠檬"},
      {"今天天气很好\n明天下雨", 5, "今天天气|很好|明天下雨"},
      {"好啊", 1, "好|啊"},  // the line before keeps two or more of its own
      {"lemon 柠檬", 5, "lemon|柠檬"},
      // a wave dash hangs on the character it follows, which then takes one more from the line before
      {"好特别，让我在意呢～", 9, "好特别，让我在|意呢～"},
      {"好呀～～", 2, "好|呀～～"},  // and never starts a line
  };
  for (const Case& c : cases) EXPECT_EQ(Wrap(c.text, c.width), c.lines) << c.text;
}

TEST(LineBreak, NoLineStartsWithClosingPunctuationAtAnyWidth) {
  std::string_view text = "今天的客人很多，厨房里忙个不停。精灵们说：“再来一份！”老板笑了，对吧？";
  std::u32string codes = DecodeUtf8(text);
  std::vector<float> advances(codes.size(), 1.0f);
  for (float width = 2; width < 20; width += 1) {
    for (const LineSpan& line : BreakLines(codes, advances, width)) {
      ASSERT_LT(line.begin, line.end);
      EXPECT_FALSE(IsClosingPunctuation(codes[line.begin])) << "width " << width << " at " << line.begin;
      EXPECT_FALSE(IsOpeningPunctuation(codes[line.end - 1])) << "width " << width << " at " << line.end;
    }
  }
}

}  // namespace
}  // namespace ss
