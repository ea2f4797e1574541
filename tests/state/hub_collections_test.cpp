// The collections the hub keeps itself, the red dots of the collection book, and a new game's state kept
// whole through a save and a restart.
#include <gtest/gtest.h>

#include "state/data_mgr.h"
#include "state/models/clothes_model.h"
#include "state/models/cook_room_model.h"
#include "state/models/guide_for_beginner_model.h"
#include "state/models/hall_furniture_model.h"
#include "state/models/hand_book_model.h"
#include "state/models/house_model.h"
#include "state/models/map_data_model.h"
#include "state/models/recipe_model.h"
#include "state/models/un_locked_func_model.h"
#include "state/support/state_fixture.h"
#include "support/log_watch.h"

namespace ss {
namespace {

// The fixture supplies the store, the clock and `data`. Values that an old save should hold are
// put in the store before Enter(). After Restart() the tests go on through `data` instead of the
// reference that Enter() returned.
class HubCollectionsTest : public test::StateFixture {};

TEST_F(HubCollectionsTest, PresentsStartWithFiveAndCountUp) {
  DataMgr& d = Enter();
  EXPECT_EQ(d.FavItemsInfo.size(), 5u);
  for (const auto& [id, item] : d.FavItemsInfo) EXPECT_EQ(item->num, 1);
  // 1001001 is one of the five starting presents, so 1 + 2 makes 3. 1001006 is not among them and
  // gets an entry holding just the 1 added here.
  d.AddFavInfoMessage(1001001, 2);
  d.AddFavInfoMessage(1001006, 1);
  d.SaveFavItemsData();
  Restart();
  EXPECT_EQ(data->FavItemsInfo.at(1001001)->num, 3);
  EXPECT_EQ(data->FavItemsInfo.at(1001006)->num, 1);
  // An unknown id throws instead of creating an entry.
  EXPECT_THROW(data->AddFavInfoMessage(424242, 1), MissingError);
}

TEST_F(HubCollectionsTest, PancakeStaminaPlannerAndPhotoWall) {
  // "3+" is a stamina count with nothing after the plus, so it must load as 3 with an empty time.
  // The photo wall is saved as an optional without a value, which must give the default picture
  // path.
  store->Save("copy_game", std::string("3+"));
  store->Save("photowall", std::optional<std::string>());
  DataMgr& d = Enter();
  EXPECT_EQ(d.copy_Game_Physical, 3);
  EXPECT_TRUE(d.copy_game_time.empty());
  EXPECT_EQ(d.picture_path, "UI/UIRes/_GuestPicture/orgion");

  d.SavePlaneData();  // nothing planned: nothing written
  EXPECT_FALSE(store->FileExists("PlaneSaveFile"));
  auto day = std::make_shared<PlaneData>();
  day->time = *DateTime::Parse("2026-01-05 04:00:00");
  day->ice_data[2] = 1001101;
  day->plane_data = {"1+画画"};
  d.PlanesInfo[day->time] = day;
  d.SavePlaneData();
  d.copy_Game_Physical = 4;
  // Now both halves are filled, and both the 4 and the time must come back from the save.
  d.copy_game_time = "2026-01-05 09:00:00";
  d.SaveCopyGameData();
  Restart();
  EXPECT_EQ(data->copy_Game_Physical, 4);
  EXPECT_EQ(data->copy_game_time, "2026-01-05 09:00:00");
  ASSERT_EQ(data->PlanesInfo.size(), 1u);
  EXPECT_EQ(data->PlanesInfo.begin()->second->ice_data.at(2), 1001101);
}

TEST_F(HubCollectionsTest, AGuestIsServedTheStaminaClockAndThePotRunTheirCourse) {
  DataMgr& d = Enter();
  auto dish = std::make_shared<CuisineData>();
  dish->recipe_key = 1001001;
  dish->price = "coin:20";
  dish->cuisine_num = 20;
  d.CuisineInfo.push_back(dish);
  d.recipeModel->SaveRecipeData();

  // Three taps call a guest in: the clock starts and one point is spent.
  if (d.last_physical_time.empty()) d.last_physical_time = clock->Now().ToString();
  // Spending a point takes 30 to 29. The start time is set before this call because the store is
  // expected to hold it straight afterwards, with no other save in between.
  d.AddPhysical(-1);
  EXPECT_EQ(d.physical, 29);
  EXPECT_EQ(store->Load<std::string>("last_physical_time"), clock->Now().ToString());

  auto eaten = d.recipeModel->GetOneCuisine();
  ASSERT_TRUE(eaten);
  d.ChargeGuestFee(*eaten);
  EXPECT_EQ(d.CuisineInfo.front()->cuisine_num, 19);
  // The fee is checked as a range, from nothing up to the full price of the "coin:20" dish,
  // because this test does not fix the exact amount.
  EXPECT_GE(d.total_guest_fee, 0);
  EXPECT_LE(d.total_guest_fee, 20);
  // The cast drops any part of a coin, so gold rises by whole coins from its starting 2000. The
  // saved `extra` must then read 0, leaving no remainder for a later collection.
  const int whole = static_cast<int>(d.CollectGuestFee());
  d.AddGold(whole);
  EXPECT_EQ(d.gold_coin, 2000 + whole);
  EXPECT_FLOAT_EQ(store->Load<float>("extra"), 0);

  // Five minutes are enough to win back the one spent point: 29 returns to 30 during the restart,
  // and the stamina clock is cleared. The dish count of 19 shows that the serving was saved too.
  Advance(TimeSpan::FromMinutes(5));
  Restart();
  EXPECT_EQ(data->physical, 30);
  EXPECT_TRUE(data->last_physical_time.empty());
  EXPECT_EQ(data->CuisineInfo.front()->cuisine_num, 19);
}

TEST_F(HubCollectionsTest, BookDotsCountReachedRewardsNotYetTaken) {
  DataMgr& d = Enter();
  auto& book = *d.handBookModel;
  // Each book is emptied and given one handmade entry, so the dots counted below come from that
  // entry alone.
  book.clothDic.clear();
  auto suit = std::make_shared<HandBookData>();
  suit->suittype = 1;
  suit->name = "初始工作服";  // six pieces, all owned
  suit->dataid = "1001001";
  book.clothDic[201] = suit;
  // Six of six pieces reach three rewards, and none is taken yet, so three dots show. Marking two
  // as taken leaves 3 - 2 = 1.
  EXPECT_EQ(d.CountClothRedptNum(), 3);
  suit->isLead1 = suit->isLead2 = true;
  EXPECT_EQ(d.CountClothRedptNum(), 1);
  d.ClothesInfo.erase(1001003);
  d.ClothesInfo.erase(1001004);
  EXPECT_EQ(d.CountClothRedptNum(), 0);  // four of six: the third reward is not reached

  book.furnitureDic.clear();
  auto room = std::make_shared<HandBookData>();
  room->suittype = 1;
  room->name = "初始小木屋";  // twelve kinds, all owned
  room->dataid = "1001001";
  book.furnitureDic[401] = room;
  EXPECT_EQ(d.CountFurnitureRedptNum(), 4);

  book.guestDic.clear();
  auto guest = std::make_shared<HandBookData>();
  guest->dataid = "1001001";
  book.guestDic[601] = guest;
  // An argument of 0 counts over the guest book, while a guest id counts that guest alone; this is
  // why 2001001 gives 0 at the end. The dots then build up one at a time: isFirst at 0 gives 1,
  // the level record 2, and is_talk_done at 3 gives 3.
  EXPECT_EQ(d.CountGuestRedptNum(0), 0);
  auto& record = *d.GuestsInfo.at(1001001);
  record.isFirst = 0;
  EXPECT_EQ(d.CountGuestRedptNum(1001001), 1);
  record.level_data = d.GuestsLevelInfo.at(100100103);
  EXPECT_EQ(d.CountGuestRedptNum(0), 2);
  record.level_data->is_talk_done = 3;
  EXPECT_EQ(d.CountGuestRedptNum(0), 3);
  EXPECT_EQ(d.CountGuestRedptNum(2001001), 0);
}

TEST_F(HubCollectionsTest, ADamagedEntryIsLeftOutAndTheRestLoads) {
  Enter();
  // The hall layout has its own loading step, which is run here and again after the restart before
  // saveFurnitureDic is counted.
  data->hallFurnitureModel->InitHallFurnitures();
  const size_t recipes = data->RecipesInfo.size();
  const size_t hall = data->hallFurnitureModel->saveFurnitureDic.size();
  auto recipe_owner = store->Get("RecipesSaveFile", "recipe_owner");
  // Only the value of the second field is replaced and its key stays, so a single recipe is
  // spoiled. The layout below is a list, where the first element is replaced in the same way.
  recipe_owner.MutableRecord()[1].second = SaveValue::Text("not a recipe");
  store->Put("RecipesSaveFile", "recipe_owner", recipe_owner);
  auto layout = store->Get("HallFurniture", "saveFurnitureDic");
  layout.MutableList()[0] = SaveValue::Int(3);
  store->Put("HallFurniture", "saveFurnitureDic", layout);
  // Here the whole value is spoiled rather than one entry, so no part of it can be kept and the
  // model falls back to the starting furniture. With the recipe and the layout element, that makes
  // the three errors expected below.
  store->Save("FurnitureSaveFile", "furniture_owner", std::string("nothing like a backpack"));
  test::ExpectError damaged("存档数据损坏", 3);
  Restart();
  data->hallFurnitureModel->InitHallFurnitures();
  EXPECT_EQ(data->RecipesInfo.size(), recipes - 1);
  EXPECT_EQ(data->hallFurnitureModel->saveFurnitureDic.size(), hall - 1);
  EXPECT_FALSE(data->FurnituresInfo.empty());  // the starting furniture again
}

// Everything a new game builds, in its saved form.
std::vector<SaveValue> Snapshot(DataMgr& d) {
  // Saved forms are values that can be compared after the hub they came from has been replaced. A
  // part's position here is the number printed when a comparison fails: 0 is MapInfo and 17 the
  // list of plain counters.
  return {ToSave(d.MapInfo),
          ToSave(d.RecipesInfo),
          ToSave(d.CuisineInfo),
          ToSave(d.FurnituresInfo),
          ToSave(d.hallFurnitureModel->saveFurnitureDic),
          ToSave(d.hallFurnitureModel->saveHoomFurnitureDic),
          ToSave(d.hallFurnitureModel->hoom_guest_time),
          ToSave(d.ClothesInfo),
          ToSave(d.clothesModel->wear_cloth),
          ToSave(d.CookingRoomInfo),
          ToSave(d.GuestsInfo),
          ToSave(d.GuestsLevelInfo),
          ToSave(d.FavItemsInfo),
          ToSave(d.houseModel->houseInfo),
          ToSave(d.guideModel->guide_data),
          ToSave(d.unlockedModel->data),
          ToSave(d.recipeModel->coin_bonus_recipes),
          ToSave(std::vector<int>{d.gold_coin, d.planet_coin, d.raffle_ticket, d.silver, d.pieces, d.bait,
                                  d.physical, d.recipe_redpt_num})};
}

TEST_F(HubCollectionsTest, ANewGameSurvivesASaveAndARestartUnchangedOrderIncluded) {
  DataMgr& d = Enter();
  // The layout has to be built before the snapshot, or it would not hold what a played game has.
  // Guests and houses are saved explicitly, and the first snapshot is taken before Restart()
  // because it reads through `d`.
  d.hallFurnitureModel->InitHallFurnitures();
  d.SaveGuestData();
  d.houseModel->ConfirmSaveData();
  const auto before = Snapshot(d);
  Restart();
  data->hallFurnitureModel->InitHallFurnitures();
  const auto after = Snapshot(*data);
  // A difference in size ends the test here, which keeps the loop from indexing past the end of
  // `after`.
  ASSERT_EQ(before.size(), after.size());
  for (size_t i = 0; i < before.size(); ++i) EXPECT_TRUE(before[i] == after[i]) << "part " << i;
}

}  // namespace
}  // namespace ss
