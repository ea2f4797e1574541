// The rest house's rules: who may rest, and the bars of resting elves and hatching eggs.
#include <gtest/gtest.h>

#include "elves/rest_house/rest_house_rules.h"
#include "state/records/elf_data.h"

namespace ss::test {
namespace {

using namespace rest_house;

// The defaults give an elf in work state 0, which no rule here counts as busy, and with no growth
// time.
ElfData Resting(int level, float physical, int work_state = 0, std::string leveltime = "") {
  ElfData elf;
  elf.level = level;
  elf.physical = physical;
  elf.workState = work_state;
  elf.leveltime = std::move(leveltime);
  return elf;
}

TEST(RestHouseRules, RefusesBusyElvesAFullQueueAndFullStamina) {
  EXPECT_EQ(QueueRefusal(Resting(1, 50), 5), "队列满了");
  EXPECT_EQ(QueueRefusal(Resting(1, 50, 3), 0), "精灵在工作中");
  // Both reasons apply here, and the work message wins over the full queue.
  EXPECT_EQ(QueueRefusal(Resting(1, 50, 1), 5), "精灵在工作中");
  EXPECT_EQ(QueueRefusal(Resting(1, 50, 8), 0), "精灵在工作中");
  EXPECT_EQ(QueueRefusal(Resting(2, 100), 0), "精灵的体力是满的");
  EXPECT_FALSE(QueueRefusal(Resting(0, 100), 4));  // a young elf rests to grow
  // The stamina is not rounded: 99.5 is still short of 100, so the elf may rest.
  EXPECT_FALSE(QueueRefusal(Resting(1, 99.5f), 4));
}

TEST(RestHouseRules, AYoungElfsBarCountsTheHourItStillNeeds) {
  // The number before the plus sign is the seconds still needed: 3600 less 1800 rested leaves half
  // an hour's bar.
  EXPECT_FLOAT_EQ(RestProgress(Resting(0, 10, 2, "3600+1001002"), 1800), 0.5f);
  EXPECT_FLOAT_EQ(RestProgress(Resting(0, 10, 2, "1800+1001002|1001003"), 0), 0.5f);
  // Resting 1000 seconds against 600 stops at 1. The grown elf below ignores the time and shows 40
  // of 100 stamina.
  EXPECT_FLOAT_EQ(RestProgress(Resting(0, 10, 2, "600+1001002"), 1000), 1);
  EXPECT_FLOAT_EQ(RestProgress(Resting(2, 40, 2), 5000), 0.4f);
}

TEST(RestHouseRules, AnEggIsReadyAtHalfAnHour) {
  EXPECT_FLOAT_EQ(HatchProgress(1800), 1);
  EXPECT_LT(HatchProgress(1799), 1);
  EXPECT_FLOAT_EQ(HatchProgress(900), 0.5f);
}

}  // namespace
}  // namespace ss::test
