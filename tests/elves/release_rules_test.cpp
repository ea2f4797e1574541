// Releasing elves without a screen: the chooser's labels, the countdown and the present's draw.
#include <gtest/gtest.h>

#include "elves/release/release_rules.h"
#include "framework/text/time_text.h"
#include "state/records/cloth_data.h"
#include "state/records/furniture_data_entity.h"

namespace ss::test {
namespace {

using namespace release;

TEST(ReleaseRules, LabelsFollowTheNumberOfElves) {
  struct Case {
    int n;
    const char *count, *chance, *hours;
  };
  for (const Case& c : {Case{0, "0/4", "0%", "01:00:00"}, Case{1, "1/4", "25%", "02:00:00"},
                        Case{4, "4/4", "100%", "05:00:00"}}) {
    Labels labels = LabelsFor(c.n);
    EXPECT_EQ(labels.count, c.count);
    EXPECT_EQ(labels.chance, c.chance);
    EXPECT_EQ(labels.hours, c.hours);
  }
}

TEST(ReleaseRules, TheCountdownEndsAfterNPlusOneHours) {
  EXPECT_EQ(HmsText(*SecondsLeft(2, 1)), "02:59:59");
  EXPECT_EQ(SecondsLeft(2, 3 * 3600 - 0.5), 0);
  EXPECT_FALSE(SecondsLeft(2, 3 * 3600));
  // A clock set back 70 years while it runs shows the whole wait, not a number past what 32 bits hold.
  EXPECT_EQ(HmsText(*SecondsLeft(2, -70 * 365.25 * 86400)), "03:00:00");
}

TEST(ReleaseRules, ThePresentIsFurnitureUpTo64AndClothingAbove) {
  FurnitureDataEntity table;
  table.Id = 7;
  table.img_path = "a7";
  table.name = "星尘台灯";
  ClothData dress;
  dress.Id = 9;
  dress.img_path = "UI/UIRes/_Cloth/9";
  dress.name = "星尘斗篷";
  std::vector<const FurnitureDataEntity*> furniture{&table};
  std::vector<const ClothData*> clothes{&dress};
  auto low = DrawPresent(64, furniture, clothes, 0);
  ASSERT_TRUE(low);
  EXPECT_TRUE(low->furniture);
  EXPECT_EQ(low->picture, "UI/UIRes/_fruniture/a7");
  EXPECT_EQ(low->name, "星尘台灯");  // the popup names what came back
  auto high = DrawPresent(65, furniture, clothes, 0);
  ASSERT_TRUE(high);
  EXPECT_FALSE(high->furniture);
  EXPECT_EQ(high->id, 9);
  EXPECT_EQ(high->name, "星尘斗篷");
  // A table with no marked rows gives nothing rather than another kind.
  EXPECT_FALSE(DrawPresent(1, {}, clothes, 0));
  EXPECT_FALSE(DrawPresent(100, furniture, {}, 0));
}

}  // namespace
}  // namespace ss::test
