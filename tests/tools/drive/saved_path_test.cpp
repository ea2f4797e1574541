// Paths into a saved value with `*` for any entry: what a prize or a catch is saved under is drawn, and a
// check looks for it among the entries.
#include "saved_path.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace ss::drive {
namespace {

// Each part is compared as its dumped JSON text, so a string keeps its quotes and the number 10
// differs from the string "10". The order of the parts is kept, so the cases check it as well.
std::vector<std::string> Texts(const std::vector<const nlohmann::ordered_json*>& parts) {
  std::vector<std::string> out;
  for (const auto* part : parts) out.push_back(part->dump());
  return out;
}

TEST(SavedPath, AStarStepReachesEveryEntryOfAnObjectOrAList) {
  // An ordered_json keeps keys as written, which fixes the order a star step yields: 蜂蜜罐 before
  // 星星夜灯.
  const auto saved = nlohmann::ordered_json::parse(R"({
    "fav": {"1001002": {"name": "蜂蜜罐", "num": 50}, "1001005": {"name": "星星夜灯", "num": 10}},
    "crop_owner": {"1001004": {"0": {"seed_name": "棉花桃嫩芽种子"}, "-1": {"seed_name": "棉花桃嫩芽种子"}}},
    "pieces": [{"ID": 1001006, "name": "原木吧台"}, {"ID": 1001021, "name": "云朵吊灯"}],
    "a/b": {"~x": 1}
  })");
  struct Case {
    const char* pointer;
    std::vector<std::string> parts;
  };
  // A missing key or an index past the end gives an empty result, not an error. By JSON Pointer's
  // escapes ~1 is a slash and ~0 a tilde, so the last case reads key "a/b", then "~x".
  const Case cases[] = {
      {"/fav/*/name", {"\"蜂蜜罐\"", "\"星星夜灯\""}},
      {"/fav/1001005/num", {"10"}},
      {"/crop_owner/*/*/seed_name", {"\"棉花桃嫩芽种子\"", "\"棉花桃嫩芽种子\""}},
      {"/pieces/*/name", {"\"原木吧台\"", "\"云朵吊灯\""}},
      {"/pieces/1/ID", {"1001021"}},
      {"/pieces/5/ID", {}},
      {"/fav/*/price", {}},
      {"/fav/1001001/name", {}},
      {"/a~1b/~0x", {"1"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Texts(Reach(saved, c.pointer)), c.parts) << c.pointer;
  EXPECT_EQ(Reach(saved, "").size(), 1u);
  // Unlike index 5, a word can't index a list at all, so it throws.
  EXPECT_THROW(Reach(saved, "/pieces/first/ID"), std::invalid_argument);
  EXPECT_THROW(Reach(saved, "fav"), std::invalid_argument);
  EXPECT_TRUE(HasAnyStep("/fav/*/name"));
  EXPECT_TRUE(HasAnyStep("/*"));
  EXPECT_FALSE(HasAnyStep("/fav/1001002/num"));
  // A star counts only as a whole step; "a*" is an ordinary key.
  EXPECT_FALSE(HasAnyStep("/fav/a*/num"));
  EXPECT_FALSE(HasAnyStep(""));
}

}  // namespace
}  // namespace ss::drive
