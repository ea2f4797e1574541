/*
 * Checks where new eggs are kept, when hatching starts and what a restart restores. Eggs lie in
 * hub().EggsInfo by kind and then by slot. To hatch one, a caller sets key and egg_index and then
 * calls DocumentTime, which stamps the egg and shares its record with choose_egg under
 * "kind|slot".
 */
#include "state/models/elf_egg_data_model.h"

#include "state/data_mgr.h"
#include "state/models/guide_for_beginner_model.h"
#include "state/records/elf_egg_data.h"
#include "state/state_fixture.h"

namespace ss {
namespace {

class ElfEggDataModelTest : public test::ModelTest {
 protected:
  std::vector<int> Slots(int kind) {
    std::vector<int> slots;
    for (const auto& [slot, egg] : hub().EggsInfo.at(kind)) slots.push_back(slot);
    return slots;
  }
};

TEST_F(ElfEggDataModelTest, EggsFillTheLowestFreeSlotAndDrawTheirElfFromTheFirstFive) {
  ElfEggDataModel model(hub());
  EXPECT_TRUE(hub().EggsInfo.empty());
  // The elf is drawn at random, so forty eggs give a wrong draw a good chance to show.
  for (int i = 0; i < 40; ++i) model.AddEggsInfoMessage(1001002);
  const std::vector<int> first_five = {1002001, 1003001, 1004001, 1005001};
  for (const auto& [slot, egg] : hub().EggsInfo.at(1001002)) {
    EXPECT_NE(std::find(first_five.begin(), first_five.end(), egg->elf_key), first_five.end())
        << egg->elf_key;
    EXPECT_EQ(egg->state, 0);
  }
  auto& slots = hub().EggsInfo.at(1001002);
  slots.erase(0);
  slots.erase(1);
  auto kept = slots.at(2);
  model.AddEggsInfoMessage(1001002);
  EXPECT_TRUE(slots.contains(0));
  // Filling slot 0 must not shift the eggs behind it: slot 2 still holds the same record.
  EXPECT_EQ(slots.at(2), kept);
  model.AddEggsInfoMessage(1001002);
  EXPECT_TRUE(slots.contains(1));
  EXPECT_EQ(Slots(1001002).front(), 0);  // listed in slot order, as the incubator list reads them
  EXPECT_EQ(Slots(1001002)[1], 1);
}

TEST_F(ElfEggDataModelTest, HatchingBeforeTheRestHouseGuideStartsAnHourEarly) {
  hub().guideModel = std::make_shared<GuideForBeginnerModel>(hub());
  ElfEggDataModel model(hub());
  model.AddEggsInfoMessage(1001001);
  model.key = 1001001;
  model.egg_index = 0;
  model.DocumentTime();
  // The start is put 3599 seconds back, one second short of a full hour.
  EXPECT_EQ(hub().EggsInfo.at(1001001).at(0)->time, Now().AddSeconds(-3599).ToString());
  EXPECT_EQ(model.choose_egg.at("1001001|0"), hub().EggsInfo.at(1001001).at(0));
  hub().guideModel->guide_data.resthouse_guide = true;
  model.AddEggsInfoMessage(1001001);
  model.egg_index = 1;
  model.DocumentTime();
  EXPECT_EQ(hub().EggsInfo.at(1001001).at(1)->time, Now().ToString());
}

TEST_F(ElfEggDataModelTest, AfterARestartTheHatchingEggsAreListedInTheirOrder) {
  {
    ElfEggDataModel model(hub());
    for (int kind : {1001003, 1001001, 1001003}) model.AddEggsInfoMessage(kind);
    model.key = 1001003;
    // Slot 1 starts before slot 0, yet the restored list runs by slot. The egg of kind 1001001
    // never started, so it is not listed.
    for (int slot : {1, 0}) {
      model.egg_index = slot;
      model.DocumentTime();
    }
    model.SaveEggsData();
  }
  ReopenStore();
  hub().EggsInfo.clear();
  ElfEggDataModel model(hub());
  std::vector<std::string> keys;
  for (const auto& [key, egg] : model.choose_egg) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"1001003|0", "1001003|1"}));
  model.ReturnHatchingEggs();
  EXPECT_TRUE(model.choose_egg.empty());
  // A returned egg stays in its slot, with its state and time cleared.
  EXPECT_EQ(hub().EggsInfo.at(1001003).at(1)->state, 0);
  EXPECT_TRUE(hub().EggsInfo.at(1001003).at(1)->time.empty());
}

}  // namespace
}  // namespace ss
