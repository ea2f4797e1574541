// A home room stood up as the game manager does, its builder, and a save that names no room.
#include <gtest/gtest.h>

#include "framework/events/event_mgr.h"
#include "framework/screens/ui_mgr.h"
#include "scenes/home/hoom_map_ctl.h"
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
