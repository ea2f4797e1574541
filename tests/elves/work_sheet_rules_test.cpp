// The work sheet's rules: who the chooser offers, what a post shows and what a worker pays.
#include <gtest/gtest.h>

#include "elves/work_sheet/work_sheet_rules.h"
#include "state/records/elf_data.h"

namespace ss::test {
namespace {

using namespace work_sheet;

ElfData Worker(std::string map_id, float physical, int work_state = 0, std::string bonus_num = "") {
  ElfData elf;
  elf.map_id = std::move(map_id);
  elf.physical = physical;
  elf.workState = work_state;
  elf.bonus_num = std::move(bonus_num);
  return elf;
}

TEST(WorkSheetRules, OffersOnlyIdleElvesWithMoreThanTenStamina) {
  // The bound is strict: exactly 10 is refused, 10.5 is offered.
  EXPECT_FALSE(ElfOffered(Worker("0", 10)));
  EXPECT_TRUE(ElfOffered(Worker("0", 10.5f)));
  EXPECT_FALSE(ElfOffered(Worker("0", 80, 2)));
  EXPECT_FALSE(ElfOffered(Worker("0", 80, 5)));
}

TEST(WorkSheetRules, OffersKindsOfThisMapAndChefsAloneForTheChef) {
  // Map id "0" fits any map asked for here, while "1001" matches "1002" but "2001" does not match
  // "1001".
  EXPECT_TRUE(KindOffered(Worker("0", 80), 5, "2001"));
  EXPECT_TRUE(KindOffered(Worker("1001", 80), 5, "1002"));  // a copy map of the same planet
  EXPECT_FALSE(KindOffered(Worker("2001", 80), 5, "1001"));
  // For the chef's post the number that opens the bonus decides: 4 is offered, 3 or an empty bonus
  // is not, even though map "0" fits.
  EXPECT_FALSE(KindOffered(Worker("0", 80, 0, "3|earning:3"), kChefPost, "1001"));
  EXPECT_TRUE(KindOffered(Worker("0", 80, 0, "4|cook:10"), kChefPost, "1001"));
  EXPECT_FALSE(KindOffered(Worker("0", 80), kChefPost, "1001"));
}

TEST(WorkSheetRules, PostShowsNoneForNoBonusOrAnExplorer) {
  // The description is filled in, so it is the leading 1 that hides it; the same text shows once
  // the bonus begins with 3.
  ElfData elf = Worker("0", 80, 0, "1|crop:5");
  elf.bonus_desc = "探险时找到种子的机会增加5";
  EXPECT_EQ(PostBonusText(elf), "无");
  elf.bonus_num = "3|earning:3";
  EXPECT_EQ(PostBonusText(elf), elf.bonus_desc);
  elf.bonus_desc.clear();
  EXPECT_EQ(PostBonusText(elf), "无");
}

TEST(WorkSheetRules, StaminaAtWorkDrainsOneEveryFiveMinutes) {
  EXPECT_FLOAT_EQ(StaminaAfterWork(60, 50), 50);
  EXPECT_FLOAT_EQ(StaminaAfterWork(60, 0), 60);
  // 7.5 minutes cost 1.5, leaving 58.5, which is shown cut down to 58. In the last check 55
  // minutes cost 11 of 10, and the shown value stops at 0.
  EXPECT_FLOAT_EQ(StaminaAfterWork(60, 7.5), 58.5f);
  EXPECT_EQ(ShownStamina(60, 7.5), 58);
  EXPECT_EQ(ShownStamina(10, 55), 0);  // spent more than it had
}

TEST(WorkSheetRules, GuideOpensEachPostInItsTurn) {
  struct Case {
    int post, index;
    GuidePosts filled;
    bool opens;
  };
  // The chef is post 4; hand_filled[0] stands for post 5 and hand_filled[1] for post 6.
  GuidePosts none, chef, chef_5, chef_5_6;
  chef.chef_filled = chef_5.chef_filled = chef_5_6.chef_filled = true;
  chef_5.hand_filled[0] = chef_5_6.hand_filled[0] = chef_5_6.hand_filled[1] = true;
  // At index 5 only post 4 opens. At index 6 post 5 needs the chef, post 6 needs post 5 and post 7
  // needs post 6; a post already filled does not open again.
  const Case cases[] = {
      {3, 9, none, false},   {4, 4, none, false},    {4, 5, none, true},    {4, 5, chef, false},
      {5, 5, chef, false},   {5, 6, chef, true},     {6, 6, chef, false},   {6, 6, chef_5, true},
      {7, 6, chef_5, false}, {7, 6, chef_5_6, true}, {5, 6, chef_5, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(!GuideRefusal(c.post, 2, c.index, c.filled).has_value(), c.opens)
        << "post " << c.post << " at step " << c.index;
  }
  // The second argument picks the message: 2, as in the cases above, gives the first text and 1
  // the other.
  EXPECT_EQ(GuideRefusal(3, 2, 6, none), "请先完成新手教程");
  EXPECT_EQ(GuideRefusal(4, 1, 6, none), "请先完成前置新手教程");
}

}  // namespace
}  // namespace ss::test
