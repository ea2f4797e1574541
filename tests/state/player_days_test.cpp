// Days of play at the level of the player's state: the farm, the rest house, the kitchen crew and the ice
// cream stall, the stores and the day's goals, each through a restart as a player would meet them.
#include <gtest/gtest.h>

#include "state/data_mgr.h"
#include "state/models/achieve_model.h"
#include "state/models/crop_and_fruit_model.h"
#include "state/models/daily_task_model.h"
#include "state/models/day_seven_model.h"
#include "state/models/elf_data_model.h"
#include "state/models/elf_egg_data_model.h"
#include "state/models/farm_rules.h"
#include "state/models/goal_events.h"
#include "state/models/hand_book_model.h"
#include "state/models/ice_model.h"
#include "state/models/recipe_model.h"
#include "state/models/shop_model.h"
#include "state/records/crop_data.h"
#include "state/records/cuisine_data.h"
#include "state/records/elf_data.h"
#include "state/records/elf_egg_data.h"
#include "state/state_fixture.h"
#include "state/tables.h"

namespace ss {
namespace {

// Runs the player's state on a clock the tests move by hand. The tests point d at whatever the
// latest Restart returned, so that later checks read the reloaded state and not references taken
// before the restart.
class PlayerDaysTest : public test::StateFixture {
 protected:
  DateTime Now() const { return clock->Now(); }
  void SetNow(DateTime t) { clock->Set(t); }
  // Appends a batch to the stock directly and saves it. The first batch cooked stays at the head
  // of the list, and the price is a packed kind and amount such as "coin:40".
  void Cook(DataMgr& d, int portions, const std::string& price) {
    auto dish = std::make_shared<CuisineData>();
    dish->cuisine_num = portions;
    dish->price = price;
    dish->recipe_key = 1001001;
    d.CuisineInfo.push_back(dish);
    d.recipeModel->SaveRecipeData();
  }
};

TEST_F(PlayerDaysTest, TheGuidesSeedIsBoughtPlantedAndHarvestedAfterARestart) {
  DataMgr* d = &Enter();
  const auto& goods = d->shopModel->zw_shop.at("1001");
  ASSERT_EQ(goods.front(), (ShopSlot{3, 1001005, 0}));
  d->CostGold(ConfigRow<CropData>(1001005)->price);
  d->cropAndFruitModel->AddCropInfoMessage(1001005);
  d->cropAndFruitModel->SaveCropData();
  // The new seed goes to the end of its kind's list, so its index is 1 if one seed was already
  // held and 0 if none was. PlantCrop takes that index to tie the field to this seed and not to
  // the other one.
  const int slot = d->CropsInfo.at(1001005).size() == 2 ? 1 : 0;
  d->cropAndFruitModel->PlantCrop("1001", 1001005, 0, slot);
  const int fruit_before = d->FruitsInfo.at(1001002)->num;
  clock->Advance(TimeSpan::FromMinutes(30));
  d = &Restart();
  ASSERT_EQ(d->FarmInfo.at("1001")[0]->crop_id, 1001005);
  // The field keeps the seed's index in its crop list. Reading it back after the restart proves
  // the link was saved, and the harvest below needs it to remove the right seed.
  const int linked = d->FarmInfo.at("1001")[0]->crop_index;
  const auto& seed = *d->CropsInfo.at(1001005).at(linked);
  EXPECT_TRUE(GrowthAt(seed.level, *DateTime::Parse(seed.plant_time), Now()).ripe);
  d->cropAndFruitModel->AddFruitDataAndRemoveCropData(seed.fruit_id, 1001005, linked, "1001", 0);
  d = &Restart();
  EXPECT_EQ(d->FruitsInfo.at(1001002)->num, fruit_before + 20);
  EXPECT_EQ(d->FarmInfo.at("1001")[0]->crop_id, 0);
  // Of two seeds the harvested one is gone and the spare stays.
  EXPECT_EQ(d->CropsInfo.at(1001005).size(), 1u);
}

TEST_F(PlayerDaysTest, AHatchedElfRestsIntoAGrownOneAndASecondHatchRaisesNoDot) {
  DataMgr* d = &Enter();
  auto& eggs = *d->elfEggDataModel;
  eggs.AddEggsInfoMessage(1001001);
  // DocumentTime takes no arguments: key and egg_index choose the egg it works on, so both are set
  // before the call.
  eggs.key = 1001001;
  eggs.egg_index = 0;
  eggs.DocumentTime();
  eggs.SaveEggsData();
  const int young = d->EggsInfo.at(1001001).at(0)->elf_key;
  // Hatched and taken: the egg screens give the elf and drop the egg.
  auto& elves = *d->elfDataModel;
  elves.AddSpritesInfoMessage(young);
  d->EggsInfo.erase(1001001);
  eggs.SaveEggsData();
  elves.SaveSpritesData();
  elves.GetWorkSprites();
  EXPECT_EQ(d->sprite_redpt_num, 1);
  d = &Restart();
  auto& rested = *d->elfDataModel;
  rested.AddOrRemoveRestSpritesToDic(young, 0, true);
  // The elf is resting when the hour passes, and the repeating call then applies that time. It
  // replaces the young form with the grown one, so the young key must be gone afterwards.
  clock->Advance(TimeSpan::FromSeconds(3600));
  d->ManagerInvokeRepeating();
  EXPECT_FALSE(d->SpritesInfo.contains(young));
  int grown = 0;
  // Forms of one elf differ in the last digit of their key, so dividing by ten gives them the same
  // number: 1003001 and 1003002 both give 100300.
  for (const auto& [kind, list] : d->SpritesInfo)
    if (kind / 10 == young / 10 && kind != young) grown = kind;
  ASSERT_NE(grown, 0);
  EXPECT_EQ(d->sprite_redpt_num, 2);  // the grown form's book entry
  d->sprite_redpt_num = 0;            // both entries viewed in the book
  rested.AddSpritesInfoMessage(young);
  EXPECT_EQ(d->sprite_redpt_num, 0);
}

TEST_F(PlayerDaysTest, AFullCrewServesAndTheStallPaysForTwoHoursAway) {
  DataMgr* d = &Enter();
  Cook(*d, 10, "coin:40");
  Cook(*d, 10, "coin:100");
  auto& elves = *d->elfDataModel;
  // The work states are handed out in this order: kind 1 gets 4, kind 3 gets 5, kind 2 gets 6 and
  // kind 4 gets 7. A crew is complete when those four states are filled.
  const int kinds[] = {1, 3, 2, 4};
  for (int i = 0; i < 4; ++i) {
    auto elf = elves.ElfAt(kinds[i], 0);
    elf->workState = 4 + i;
    elf->time = Now().ToString();
  }
  elves.GetWorkSprites();
  EXPECT_TRUE(elves.GuestCanEat());
  d->iceModel->chooseIce = {1001101};
  d->iceModel->ice_dec_pos = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
  d->iceModel->SetStartTime();
  d->iceModel->SaveIceHistoryData();
  store->Save("timeout", Now().ToString());  // the player leaves
  clock->Advance(TimeSpan::FromHours(2));
  d = &Restart();
  // Two hours sell two portions at the price of the batch cooked last: 2 x 100 = 200 coins. The
  // head batch at 40 would have given 80.
  EXPECT_EQ(d->iceModel->timeout_coin, 200);
  EXPECT_EQ(d->iceModel->need_cusine_num, 2);
  EXPECT_TRUE(d->iceModel->ice_making);
}

TEST_F(PlayerDaysTest, ABoughtSlotStaysAndSixteenHundredRefillsEveryStore) {
  DataMgr* d = &Enter();
  auto& shop = *d->shopModel;
  // The price depends on the slots held now, so it is taken before AddShopSlot raises the count.
  // The fifth slot count costs 10, which leaves 40 of 50 coins.
  d->planet_coin -= SlotPrice(shop.fz_slot_num);
  d->SaveMoney();
  shop.AddShopSlot(ShopModel::kClothes);
  auto& bought = shop.fz_shop.at("1001")[0];
  bought[2] = 1;
  shop.SaveShopData();
  d = &Restart();
  EXPECT_EQ(d->planet_coin, 40);
  EXPECT_EQ(store->Load<std::string>("ShopSaveFile", "slot_num"), "6|5|5");
  EXPECT_EQ(d->shopModel->fz_shop.at("1001")[0][2], 1);
  // Stores refill at 04:00 and 16:00, so this is the first moment of a new refill period. The
  // refill must fill six clothes slots, the bought one included.
  SetNow(test::At(2026, 1, 5, 16));
  d->shopModel->RefreshShop(false, 0, "");
  EXPECT_EQ(d->shopModel->fz_shop.at("1001").size(), 6u);
  EXPECT_EQ(d->shopModel->last_fresh_time, test::At(2026, 1, 5, 16));
}

TEST_F(PlayerDaysTest, TheNextDayEmptiesTheTasksRefillsBaitAndOpensTheSecondPlanEntry) {
  DataMgr* d = &Enter();
  auto& tasks = *d->dailyModel;
  for (int i = 0; i < 10; ++i) tasks.UpdateSaveNum(static_cast<int>(DailyTaskEvent::GUEST_TYPE1), 1);
  ASSERT_GE(tasks.day_score, 5);
  EXPECT_GE(d->d_task_redpt_num, 1);
  tasks.UpdateDayRewardDic(5);
  d->achieveModel->UpdateSaveData(static_cast<int>(AchieveEvent::Guest), 10);
  auto tier = d->achieveModel->CurrentTier(static_cast<int>(AchieveEvent::Guest));
  ASSERT_TRUE(tier);
  ASSERT_TRUE(d->achieveModel->CanClaim(*tier));
  d->achieveModel->Claim(*tier);
  const int points = tasks.day_score;
  d->bait = 3;
  d->SaveMoney();
  // Read after the claims above, so the check for ten more tickets measures the new day alone.
  const int tickets = d->raffle_ticket;
  SetNow(test::At(2026, 1, 6, 4));  // a Tuesday
  d = &Restart();
  EXPECT_TRUE(d->dailyModel->task_num.empty());
  EXPECT_EQ(d->bait, 10);
  EXPECT_EQ(d->raffle_ticket, tickets + 10);
  // Monday's points move into the week's score, as Tuesday lies in the same Sunday to Saturday
  // week. The day's own tasks and reward flags start over, while the claimed achievement stays
  // claimed and shows its next tier.
  EXPECT_EQ(d->dailyModel->week_orgion_score, points);
  EXPECT_FALSE(d->dailyModel->day_reward.rewards_got_dic.at(5));
  EXPECT_NE(d->achieveModel->CurrentTier(static_cast<int>(AchieveEvent::Guest))->Id, tier->Id);
  EXPECT_TRUE(d->daySevenModel->IsDue(1));
  EXPECT_EQ(d->daySevenModel->seven_redpt_num, 2);
}

}  // namespace
}  // namespace ss
