/*
 * Checks time conversion, query text, byte, version, digest, random and vector helpers against
 * fixed values, then the routing of logged texts. Most cases are plain calls with known answers.
 * The conversions also depend on the process time zone, which a scope object sets and puts back.
 * The logging case works on static state, so it clears that state at the start and turns both
 * switches off again before it ends.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "framework/debug/build_utils.h"
#include "framework/debug/debug_manager.h"
#include "framework/debug/debugger.h"
#include "framework/debug/utils.h"
#include "framework/text/time_text.h"
#include "support/log_watch.h"

namespace ss {
namespace {

// Pins the device's zone, so that conversions through it are checked with an offset that is not zero.
class InZone {
 public:
  explicit InZone(const char* tz) {
    const char* old = std::getenv("TZ");
    had_ = old != nullptr;
    // The text is copied before setenv runs, because setenv may invalidate the pointer that getenv
    // returned.
    if (had_) old_ = old;
    setenv("TZ", tz, 1);
    // The C library keeps its own parsed copy of the zone; tzset makes it read TZ again.
    tzset();
  }
  // had_ separates a variable that was unset from one that was set but empty, so each is restored
  // as it was.
  ~InZone() {
    if (had_) {
      setenv("TZ", old_.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  bool had_ = false;
  std::string old_;
};

TEST(DataUtilsTest, UtcConversionsInvertEachOther) {
  // POSIX counts offsets westward, so the minus sign means ahead of UTC.
  InZone zone("CST-8");  // UTC+8, no summer time
  DateTime noon = DateTime::FromParts(2026, 1, 5, 10, 0, 0);
  int64_t ms = Utils::ConvertDateTimeToUtc_13(noon);
  EXPECT_EQ(ms, 1767578400000);  // 02:00 UTC
  EXPECT_EQ(Utils::ConvertUtcToDateTime(std::to_string(ms)), noon);
  EXPECT_EQ(Utils::ConvertUtcToDateTime_10(std::to_string(Utils::ConvertDateTimeToUtc_10(noon))), noon);
  // Reads the clock fields as if they were UTC: 1767607200 - 1767578400 = 28800 seconds, the eight
  // hours of the zone.
  EXPECT_EQ(DataUtils::ConvertDateTimeToLocal_10(noon), 1767607200);  // no zone applied
  EXPECT_THROW(Utils::ConvertUtcToDateTime("soon"), DataError);
}

TEST(DataUtilsTest, DurationsAndTimeTexts) {
  DateTime a = DateTime::FromParts(2026, 1, 5, 10);
  EXPECT_EQ(DataUtils::GetTwoTimeDuration(a, a.AddMinutes(90)), TimeSpan::FromMinutes(90));
  EXPECT_EQ(DataUtils::FloatForTime(3725, false), "01:02:05");
  // The fraction is cut, not rounded: 3725.9 still gives 3600 + 2 * 60 + 5. The flag adds the
  // prefix.
  EXPECT_EQ(DataUtils::FloatForTime(3725.9, true), "剩余时间：01:02:05");
  EXPECT_EQ(HmsText(10799), "02:59:59");
  // Negative input counts as zero, and hours grow past two digits instead of wrapping at a day.
  EXPECT_EQ(HmsText(-3), "00:00:00");
  EXPECT_EQ(HmsText(100 * 3600), "100:00:00");
  EXPECT_EQ(MsText(180), "03:00");
  EXPECT_EQ(CounterText(2, 4), "2/4");
}

TEST(DataUtilsTest, QueryTextAndBytes) {
  EXPECT_FALSE(DataUtils::ParseQueryText("").has_value());
  auto table = DataUtils::ParseQueryText("a=1&b&a=2&c=x=y");
  ASSERT_TRUE(table.has_value());
  // "b" has no equals sign and is dropped, the first "a" wins over the second, and "c" keeps only
  // the text up to its next equals sign.
  EXPECT_EQ(*table, (std::map<std::string, std::string>{{"a", "1"}, {"c", "x"}}));
  EXPECT_EQ(DataUtils::BytesToString(DataUtils::StringToBytes("  星街 \n")), "星街");
  std::vector<uint8_t> to(4, 0);
  DataUtils::CopyBytes(to, 1, {7, 8, 9}, 1, 2);
  EXPECT_EQ(to, (std::vector<uint8_t>{0, 8, 9, 0}));
  // Offset 3 plus 2 bytes ends at 5, past the 4-byte target, so the copy is refused.
  EXPECT_THROW(DataUtils::CopyBytes(to, 3, {7, 8, 9}, 0, 2), DataError);
}

TEST(BuildUtilsTest, VersionComparison) {
  struct Case {
    const char* source;
    const char* target;
    bool newer;
  };
  // The first differing part decides, so 1.9.9 to 2.0.0 is newer despite the smaller later parts.
  // A version with two parts or a part that is no number gives false.
  for (const Case& c :
       {Case{"1.2.3", "1.3.0", true}, Case{"1.2.3", "1.2.3", false}, Case{"1.2", "2.0.0", false},
        Case{"1.9.9", "2.0.0", true}, Case{"2.0.0", "1.9.9", false}, Case{"1.2.3", "1.x.0", false}}) {
    EXPECT_EQ(BuildUtils::CheckIsNewVersion(c.source, c.target), c.newer) << c.source << " -> " << c.target;
  }
}

TEST(UtilsTest, DigestRandomTextAndVectors) {
  EXPECT_EQ(Utils::md5(""), "D41D8CD98F00B204E9800998ECF8427E");
  EXPECT_EQ(Utils::md5("abc"), "900150983CD24FB0D6963F7D28E17F72");
  // 100 bytes do not fit one 64-byte MD5 block, so this covers input that spans blocks.
  EXPECT_EQ(Utils::md5(std::string(100, 'a')), "36A92CC94A9E0FA21F625F8BFB007ADF");
  std::string text = Utils::rand_str(64);
  EXPECT_EQ(text.size(), 64u);
  EXPECT_TRUE(std::all_of(text.begin(), text.end(),
                          [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }));
  for (int i = 0; i < 100; ++i) {
    // The upper bound is exclusive: 5 must never come up.
    int n = Utils::randInt(3, 5);
    EXPECT_TRUE(n == 3 || n == 4);
  }
  glm::vec3 d{9, 9, 9};
  EXPECT_EQ(Utils::stringToVector3("1,2.5,-3", d), glm::vec3(1, 2.5f, -3));
  // Parsing stops at the first bad number: x is taken from the text, while y and z come from the
  // default, although "3" is readable. Fewer than three parts give the whole default.
  EXPECT_EQ(Utils::stringToVector3("1,x,3", d), glm::vec3(1, 9, 9));
  EXPECT_EQ(Utils::stringToVector3("1,2", d), d);
  // The 4 acts as a diameter: a point at distance 2 is still inside, one at 2.1 is not.
  EXPECT_TRUE(Utils::SphereContant({0, 0, 0}, 4, {0, 2, 0}));
  EXPECT_FALSE(Utils::SphereContant({0, 0, 0}, 4, {0, 2, 0.1f}));
}

TEST(DebuggerTest, OnAPhoneTextsAreKeptForTheOverlay) {
  DebugManager::Clear();
  Debugger::SetKeepForOverlay(true);
  Debugger::LogError("红点设置错误");  // kept, not an engine error
  Debugger::LogWarning("UI_manager add_button_listener: not Button Component!");
  Debugger::SetKeepForOverlay(false);
  EXPECT_EQ(DebugManager::errorInfoList.size(), 2u);
  {
    test::ExpectError expect("红点设置错误");
    Debugger::LogError("红点设置错误");
  }
  // With keeping off, the error goes to the engine's log and the list does not grow.
  EXPECT_EQ(DebugManager::errorInfoList.size(), 2u);
  DebugManager::Switch();
  EXPECT_TRUE(DebugManager::DebugInfo);
  EXPECT_EQ(DebugManager::errorInfoList, std::vector<std::string>{"1"});
  DebugManager::Switch();
  DebugManager::Clear();
}

}  // namespace
}  // namespace ss
