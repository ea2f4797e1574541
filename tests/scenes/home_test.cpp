// A home room stood up as the game manager does, its builder, and a save that names no room.
#include <gtest/gtest.h>

#include "framework/events/event_mgr.h"
#include "framework/screens/ui_mgr.h"
#include "scenes/home/hoom_map_ctl.h"
#include "scenes/kit/scene_item_parent.h"
#include "scenes/support/map_fixture.h"
#include "state/models/hall_furniture_model.h"
#include "support/log_watch.h"

namespace ss::test {
namespace {

class HomeTest : public MapFixture {
 protected:
  HoomMapCtl& EnterRoom(int index) {
    AmendCamera(*camera_control, kHoomBounds);
    auto prototype = AssetLookup::Get<TemplateAsset>("UI/UIPrefab/Map/Hoom/HoomMap.prefab");
    Node& made = scene.Instantiate(prototype->prototype(), scene.Find("GameEntry"), "HoomMap");
    Component* map = AddHoomMap(made);
    SetHoomIndex(*map, index);
    EventMgr::Instance().Emit("hoom_edit_mode", 0);
    Seconds(1.2);
    return *HoomMapCtl::Instance;
  }
};

TEST_F(HomeTest, ARoomStandsWithItsLayoutAndItsBuilder) {
  HoomMapCtl& room = EnterRoom(1);
  EXPECT_EQ(Constant::HoomAllItems.size() > 0 || data->hallFurnitureModel->saveHoomFurnitureDic.empty(),
            true);
  ASSERT_NE(UIMgr::Instance().Find("HoomMainUI"), nullptr);
  Shot("home_room");
  TapNode(UIMgr::Instance().Find("HoomMainUI")->View("btnbuild"));
  Seconds(0.6);
  ASSERT_NE(UIMgr::Instance().Find("HoomBuilderTopBtnUI"), nullptr);
  EXPECT_EQ(room.hoomEditMode(), EditMode::Edit);
  Shot("home_builder");
  TapNode(UIMgr::Instance().Find("HoomBuilderOverViewUI")->View("btmcon/bg/itemcon/item2"));
  Seconds(0.3);
  ASSERT_NE(UIMgr::Instance().Find("HoomSingleFurnitureUI"), nullptr);
  Shot("home_single");
}

TEST_F(HomeTest, ASaveForNoRoomCommitsNothingAndSaysNothing) {
  HoomMapCtl& room = EnterRoom(1);
  room.hoom_index = 4;
  size_t toasts = UIMgr::Instance().canvas->child_count();
  {
    ExpectError expect("传入的hoom_index有误");
    EventMgr::Instance().Emit("save_hoom_edit");
  }
  // No "saved" toast joined the canvas.
  EXPECT_EQ(UIMgr::Instance().canvas->child_count(), toasts);
}

}  // namespace
}  // namespace ss::test

namespace ss::test {
namespace {

TEST_F(HomeTest, OneKeyFurnishesTheRoomAndItsPiecesCanBePicked) {
  HoomMapCtl& room = EnterRoom(1);
  TapNode(UIMgr::Instance().Find("HoomMainUI")->View("btnbuild"));
  Seconds(0.6);
  TapNode(UIMgr::Instance().Find("HoomBuilderOverViewUI")->View("btmcon/bg/itemcon/item1"));
  Seconds(0.3);
  UICtl* list = UIMgr::Instance().Find("HoomSuitFirstLevelUI");
  ASSERT_NE(list, nullptr);
  TapNode(list->View("btmcon/svlist/Content").children().front()->At("btn"));
  Seconds(0.3);
  UICtl* page = UIMgr::Instance().Find("HoomSuitSecondLevelUI");
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(UIMgr::Instance().Find("HoomSuitFirstLevelUI"), nullptr);
  TapNode(page->View("btmcon/btnSet"));
  Seconds(0.5);
  Node* piece = nullptr;
  for (const Ref<Node>& item : Constant::HoomAllItems) {
    auto* p = item ? item->Get<scene_item_parent>() : nullptr;
    if (p && p->type == Constant::GSceneItemType::item) piece = item.TryGet();
  }
  ASSERT_NE(piece, nullptr) << "the home's suit stands in the room";
  Shot("home_one_key");
  TapAt(ScreenOf(piece->WorldPosition()));
  EXPECT_EQ(room.hoomEditMode(), EditMode::Edit_Move);
  // The suit page answers one-key with a toast while a piece is picked, and the room stays as it is.
  size_t placed = Constant::HoomAllItems.size();
  TapNode(page->View("btmcon/btnSet"));
  EXPECT_EQ(Constant::HoomAllItems.size(), placed);
  EXPECT_TRUE(room.selItemNode);
}

}  // namespace
}  // namespace ss::test
