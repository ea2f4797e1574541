/*
 * Checks how furniture moves between the backpack, the hall and the home rooms, and what is kept
 * when an edit is saved, reset or dropped. An edit works on cached lists: CopySavedToCached or its
 * home twin fills them, pieces move between cachedFurnituresInfo and cachedFurnitureDic, and the
 * matching copy back followed by SaveHallFurnitures commits them. Both kinds of edit use the same
 * cached lists. When the last piece of a kind is placed, the backpack keeps a placeholder marked
 * is_zero, so the kind stays listed without counting as a piece.
 */
#include "state/models/hall_furniture_model.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "state/models/house_model.h"
#include "state/models/one_key_model.h"
#include "state/records/furniture_data_entity.h"
#include "state/support/state_fixture.h"
#include "state/tables.h"
#include "support/log_watch.h"

namespace ss {
namespace {

constexpr int kTable = 1001001;  // four of them in the starting suit
constexpr int kChair = 1001002;  // eight
constexpr int kBar = 1001006;
constexpr int kHallWall = 1001007;
constexpr int kHallFloor = 1001008;
constexpr int kUpperFloor = 1001009;
constexpr int kHoomWall = 1001097;
constexpr int kHoomFloor = 1001098;

class HallFurnitureTest : public test::StateFixture {
 protected:
  HallFurnitureModel& Hall() { return *data->hallFurnitureModel; }
  // Enters and builds the restaurant, as its first map build does.
  HallFurnitureModel& EnterRestaurant() {
    // Entering comes first, since it creates the models that the next call uses.
    Enter();
    Hall().InitHallFurnitures();
    return Hall();
  }
  static std::vector<int> Kinds(const std::vector<FurnitureRef>& list) {
    std::vector<int> ids;
    for (const auto& p : list) ids.push_back(p->ID);
    return ids;
  }
  // Looks in the edit's backpack, so an edit must have been opened. The entry may be the kind's
  // placeholder, which keeps the list from running empty.
  FurnitureRef First(int kind) { return Hall().cachedFurnituresInfo.at(kind).front(); }
  // The one-key suit applied as the builder applies it.
  void ApplySuit(const std::string& suit) {
    HallFurnitureModel& hall = Hall();
    // Walks a copy, because AddFurnitureToCached takes pieces out of the list being cleared.
    for (auto placed : std::vector<FurnitureRef>(hall.cachedFurnitureDic)) {
      auto t = static_cast<FurnitureBaseType>(placed->type);
      // Walls and floors stay up here, as the second loop swaps them in place and a room is not
      // left without one.
      if (t != FurnitureBaseType::wall && t != FurnitureBaseType::floor) hall.AddFurnitureToCached(placed);
    }
    for (const auto& entry : data->onekeyModel->onkeyDic.at(suit)) {
      auto kind = FindConfigRow<FurnitureDataEntity>(entry->Fid);
      auto t = static_cast<FurnitureBaseType>(kind->type);
      if (t == FurnitureBaseType::wall || t == FurnitureBaseType::floor) {
        hall.OneKeySwitchWallOrFloor(hall.OneKeyGetWallOrFloorData(*entry));
      } else if (auto piece = hall.PackCachedToSceneScacheBy(*entry)) {
        // Uses the entry's Id as the position, so that pieces of one kind can be told apart.
        piece->action_pos = {1.0f * entry->Id, 0.0f};
      }
    }
  }
};

TEST_F(HallFurnitureTest, FirstRunOwnsTheStartingSuitsAndPutsUpBarWallAndFloors) {
  Enter();
  EXPECT_EQ(data->FurnituresInfo.at(kChair).size(), 8u);
  EXPECT_TRUE(store->KeyExists("FurnitureSaveFile", "furniture_owner"));
  // Entering saves what is owned but no layout. The layout file appears once the restaurant is
  // built.
  EXPECT_FALSE(store->FileExists("HallFurniture"));

  Hall().InitHallFurnitures();
  EXPECT_EQ(Kinds(Hall().saveFurnitureDic), (std::vector<int>{kBar, kHallWall, kHallFloor, kUpperFloor}));
  EXPECT_EQ(Kinds(Hall().saveHoomFurnitureDic), (std::vector<int>{kHoomWall, kHoomFloor}));
  EXPECT_TRUE(store->FileExists("HallFurniture"));
  // The bar's only piece stands in the hall; its list keeps a placeholder that is a copy.
  const auto& bars = data->FurnituresInfo.at(kBar);
  ASSERT_EQ(bars.size(), 1u);
  EXPECT_TRUE(bars.front()->is_zero);
  // The placeholder must be a separate record. If it were shared, marking it as zero would mark
  // the standing bar too.
  EXPECT_NE(bars.front(), Hall().saveFurnitureDic.front());
  EXPECT_FALSE(Hall().saveFurnitureDic.front()->is_zero);

  // A second build of the map in the same run changes nothing.
  Hall().InitHallFurnitures();
  EXPECT_EQ(Kinds(Hall().saveFurnitureDic), (std::vector<int>{kBar, kHallWall, kHallFloor, kUpperFloor}));
}

TEST_F(HallFurnitureTest, OneKeySuitSavedSurvivesARestart) {
  EnterRestaurant();
  Hall().CopySavedToCached();
  ApplySuit("1001001");
  // The suit places all eight chairs, so none is unused, while the total still counts the placed
  // ones.
  EXPECT_EQ(Hall().GetUnUsedFurnitureNum(*First(kChair)), 0);
  EXPECT_EQ(Hall().GetFurnitureAllNum(*First(kChair)), 8);
  const size_t placed = Hall().cachedFurnitureDic.size();
  Hall().CopyCachedToSaved();
  Hall().SaveHallFurnitures();

  Restart();
  Hall().InitHallFurnitures();
  EXPECT_EQ(Hall().saveFurnitureDic.size(), placed);
  // The counts below read the cached lists, so they have to be filled again after the restart.
  Hall().CopySavedToCached();
  EXPECT_EQ(Hall().GetUnUsedFurnitureNum(*First(kChair)), 0);
  EXPECT_EQ(Hall().GetFurnitureAllNum(*First(kChair)), 8);
}

TEST_F(HallFurnitureTest, ResetAndClosingUnsavedBringBackTheSavedLayout) {
  EnterRestaurant();
  Hall().CopySavedToCached();
  ApplySuit("1001001");
  Hall().CopyCachedToSaved();
  Hall().SaveHallFurnitures();

  auto chair_at = [&](const std::vector<FurnitureRef>& list) {
    for (const auto& p : list)
      if (p->ID == kChair) return p->action_pos;
    // A position no chair is given here, so a layout without chairs cannot pass for a match.
    return glm::vec2(-1);
  };
  Hall().CopySavedToCached();
  const glm::vec2 saved_pos = chair_at(Hall().cachedFurnitureDic);
  // Move a chair and bag a table.
  for (auto& p : Hall().cachedFurnitureDic)
    if (p->ID == kChair) {
      p->action_pos = {3, 3};
      break;
    }
  for (auto p : Hall().cachedFurnitureDic)
    if (p->ID == kTable) {
      // The loop must stop right after this call, which changes the list being walked. The loop
      // variable is a copy, so the piece stays alive when it leaves the list.
      Hall().AddFurnitureToCached(p);
      break;
    }
  // The suit had placed all four tables, so the bagged one is the only one unused.
  EXPECT_EQ(Hall().GetUnUsedFurnitureNum(*First(kTable)), 1);
  // The argument picks the layout to go back to: -1 is the hall, and 0 is the first home room.
  Hall().ResetEdit(-1);
  EXPECT_EQ(chair_at(Hall().cachedFurnitureDic), saved_pos);
  EXPECT_EQ(Hall().GetUnUsedFurnitureNum(*First(kTable)), 0);

  // Move again and close without saving.
  for (auto& p : Hall().cachedFurnitureDic)
    if (p->ID == kChair) {
      p->action_pos = {5, 5};
      break;
    }
  // Closing without saving reads the layout from the store again, which drops the chair's new
  // position.
  data->LoadHallFurniture();
  EXPECT_EQ(chair_at(Hall().saveFurnitureDic), saved_pos);

  // Move, save, restart: kept.
  Hall().CopySavedToCached();
  for (auto& p : Hall().cachedFurnitureDic)
    if (p->ID == kChair) {
      p->action_pos = {7, 7};
      break;
    }
  // Copying back changes only the model, and the save after it writes to the store. Both are
  // needed for the move to outlive the restart.
  Hall().CopyCachedToSaved();
  Hall().SaveHallFurnitures();
  Restart();
  Hall().InitHallFurnitures();
  EXPECT_EQ(chair_at(Hall().saveFurnitureDic), glm::vec2(7, 7));
}

TEST_F(HallFurnitureTest, TakingTheLastPieceLeavesAPlaceholderAndReturningItRemovesIt) {
  EnterRestaurant();
  data->AddFurnituresInfoMessage(1001010);  // a fourth plant
  Hall().CopySavedToCached();
  auto lone = First(kHoomWall);  // placed at home: the hall edit sees only the placeholder
  EXPECT_TRUE(lone->is_zero);
  EXPECT_EQ(Hall().GetUnUsedFurnitureNum(*lone), 0);

  auto carpet = First(1001005);  // two carpets
  Hall().GetFurniturePackToCached(carpet, true);
  // Takes the second and last carpet, so a placeholder fills the list.
  Hall().GetFurniturePackToCached(First(1001005), true);
  const auto& carpets = Hall().cachedFurnituresInfo.at(1001005);
  ASSERT_EQ(carpets.size(), 1u);
  EXPECT_TRUE(carpets.front()->is_zero);
  // No carpet is left in the backpack, but both are placed, so the total stays 2.
  EXPECT_EQ(Hall().GetFurnitureAllNum(*carpet), 2);
  carpet->action_pos = {9, 9};
  // Moving the placed carpet must not move the placeholder, which is a copy.
  EXPECT_NE(carpets.front()->action_pos, carpet->action_pos);

  Hall().AddFurnitureToCached(carpet);
  // The returned piece takes the placeholder's place instead of joining it, so the list has one
  // entry and not two.
  ASSERT_EQ(Hall().cachedFurnituresInfo.at(1001005).size(), 1u);
  EXPECT_EQ(Hall().cachedFurnituresInfo.at(1001005).front(), carpet);
  EXPECT_FALSE(carpet->is_zero);
  EXPECT_EQ(Hall().GetUnUsedFurnitureNum(*carpet), 1);

  Hall().GetFurniturePackToCached(First(1001010), false);  // not an edit: nothing moves
  EXPECT_EQ(Hall().GetUnUsedFurnitureNum(*First(1001010)), 4);
  Hall().GetFurniturePackToCached(First(1001010), true);
  EXPECT_EQ(Hall().GetUnUsedFurnitureNum(*First(1001010)), 3);
}

TEST_F(HallFurnitureTest, OneKeyTakeOfAnEmptyKindRefusesAndAPlaceholderShownAddsNothing) {
  EnterRestaurant();
  Hall().CopySavedToCached();
  OneKeyData bar_entry;
  bar_entry.Fid = kBar;
  // A placeholder is not a piece to take, so the call gives null and leaves it in the list.
  EXPECT_EQ(Hall().PackCachedToSceneScacheBy(bar_entry), nullptr);  // only the placeholder is left
  EXPECT_TRUE(Hall().cachedFurnituresInfo.at(kBar).front()->is_zero);
  OneKeyData unknown;
  unknown.Fid = 424242;
  EXPECT_EQ(Hall().PackCachedToSceneScacheBy(unknown), nullptr);

  // A suit whose wall is already up shows the placeholder; sending it back adds no piece.
  OneKeyData wall_entry;
  wall_entry.Fid = kHoomWall;
  auto shown = Hall().OneKeyGetWallOrFloorData(wall_entry);
  ASSERT_TRUE(shown && shown->is_zero);
  Hall().OneKeySwitchWallOrFloor(shown);
  EXPECT_EQ(Hall().cachedFurnitureDic.back(), shown);
  Hall().AddFurnitureToCached(shown);
  EXPECT_EQ(Hall().GetUnUsedFurnitureNum(*shown), 0);
  // The only wall of this kind hangs at home, which a hall edit does not count, and the
  // placeholder just sent back adds nothing.
  EXPECT_EQ(Hall().GetFurnitureAllNum(*shown), 0);

  test::ExpectError missing("FurnitureData 不存在");
  // A null piece is logged and otherwise ignored.
  Hall().AddFurnitureToCached(nullptr);
}

TEST_F(HallFurnitureTest, AHomeRoomEditResetsAndTwoCommitsWriteTheSame) {
  EnterRestaurant();
  data->AddFurnituresInfoMessage(1001099);  // a second bed
  Hall().CopyHoomSavedToCached();
  Hall().GetFurniturePackToCached(First(1001099), true);
  // The bed joins the wall and the floor, which makes three.
  EXPECT_EQ(Hall().cachedFurnitureDic.size(), 3u);
  Hall().ResetEdit(0);
  EXPECT_EQ(Kinds(Hall().cachedFurnitureDic), (std::vector<int>{kHoomWall, kHoomFloor}));

  Hall().CopyHoomCachedToSaved();
  Hall().SaveHallFurnitures();
  const SaveValue layout = store->Get("HallFurniture", "saveHoomFurnitureDic");
  const SaveValue pack = store->Get("FurnitureSaveFile", "furniture_owner");
  // A second round without changes must store the same data. A placeholder saved as a piece, or a
  // piece added twice, would show up as a difference.
  Hall().CopyHoomSavedToCached();
  Hall().CopyHoomCachedToSaved();
  Hall().SaveHallFurnitures();
  EXPECT_TRUE(store->Get("HallFurniture", "saveHoomFurnitureDic") == layout);
  EXPECT_TRUE(store->Get("FurnitureSaveFile", "furniture_owner") == pack);
}

TEST_F(HallFurnitureTest, AnEmptyPlaceInASavedLayoutStaysOutOfTheRoomsWhenAnEditCloses) {
  EnterRestaurant();
  for (std::string_view key : {HallFurnitureModel::kHallKey, HallFurnitureModel::kHoomKeys[0]}) {
    auto layout = store->Load<std::vector<FurnitureRef>>("HallFurniture", key);
    // Puts a null in second place. The layouts hold at least a wall and a floor by now, so begin()
    // + 1 is valid.
    layout.insert(layout.begin() + 1, nullptr);
    store->Save("HallFurniture", key, layout);
  }
  Restart();
  Hall().InitHallFurnitures();
  data->LoadHallFurniture();  // the hall's builder closed unsaved
  // Each layout is read again by its own loader, so both have to leave the null out.
  data->LoadHoomHallFurniture();
  for (const auto* layout : {&Hall().saveFurnitureDic, &Hall().saveHoomFurnitureDic})
    ASSERT_EQ(std::count(layout->begin(), layout->end(), nullptr), 0);
  EXPECT_EQ(Kinds(Hall().saveFurnitureDic), (std::vector<int>{kBar, kHallWall, kHallFloor, kUpperFloor}));
  EXPECT_EQ(Kinds(Hall().saveHoomFurnitureDic), (std::vector<int>{kHoomWall, kHoomFloor}));
}

TEST_F(HallFurnitureTest, AFloorSwapsOnlyTheFloorOfItsStorey) {
  EnterRestaurant();
  data->AddFurnituresInfoMessage(1001020);  // the second suit's floor of the ground storey
  Hall().CopySavedToCached();
  Hall().SwitchWallOrFloor(First(1001020));
  // The new floor goes to the end of the list, the upper storey's floor stays, and the old ground
  // floor returns to the backpack.
  EXPECT_EQ(Kinds(Hall().cachedFurnitureDic), (std::vector<int>{kBar, kHallWall, kUpperFloor, 1001020}));
  EXPECT_EQ(Hall().GetUnUsedFurnitureNum(*First(kHallFloor)), 1);
}

TEST_F(HallFurnitureTest, GrantsCopyTheSuitRewardAndRevivePlaceholders) {
  EnterRestaurant();
  // The reward comes from the first owned kind of the suit, in the backpack's order.
  data->FurnituresInfo.at(kTable).front()->reward = "1:1:0:0";
  data->AddFurnituresInfoMessage(kChair);
  // The chair takes its reward from the table, which belongs to the same suit and comes first in
  // the backpack.
  EXPECT_EQ(data->FurnituresInfo.at(kChair).back()->reward, "1:1:0:0");
  data->AddFurnituresInfoMessage(1001013);  // a suit not yet owned
  // With no piece of the suit owned there is nothing to copy, so the reward starts at zeros.
  EXPECT_EQ(data->FurnituresInfo.at(1001013).front()->reward, "0:0:0:0");

  data->AddFurnituresInfoMessage(kBar);  // the bar's list held only its placeholder
  // The first grant turns the placeholder into a real piece, so the list keeps its length. The
  // next grant finds a real piece and adds a second entry.
  ASSERT_EQ(data->FurnituresInfo.at(kBar).size(), 1u);
  EXPECT_FALSE(data->FurnituresInfo.at(kBar).front()->is_zero);
  data->AddFurnituresInfoMessage(kBar);
  EXPECT_EQ(data->FurnituresInfo.at(kBar).size(), 2u);
}

}  // namespace
}  // namespace ss
