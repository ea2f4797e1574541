// The restaurant map stood up as the game manager does: its house, its layout, its HUD and its camera.
#include <gtest/gtest.h>

#include "platform/text/label.h"
#include "scenes/restaurant/game_map_scene_ctl.h"
#include "scenes/restaurant/main_ui.h"
#include "scenes/support/map_fixture.h"
#include "state/models/hall_furniture_model.h"
#include "support/log_watch.h"

namespace ss::test {
namespace {

class RestaurantTest : public MapFixture {};

TEST_F(RestaurantTest, StandsWithItsHouseHudAndSavedLayout) {
  EnterRestaurant();
  GameMapSceneCtl* map = GameMapSceneCtl::Instance;
  ASSERT_NE(map, nullptr);
  EXPECT_TRUE(map->Map_obj);
  EXPECT_TRUE(map->main_ui);
  EXPECT_EQ(map->editMode, EditMode::View);
  // The first run's layout stands: every saved piece but the wall and floors is on the scene.
  size_t pieces = 0;
  for (const auto& piece : data->hallFurnitureModel->saveFurnitureDic) {
    if (!HallFurnitureModel::IsBarWallOrFloor(piece->type) || piece->type == 1) ++pieces;
  }
  EXPECT_EQ(Constant::AllItems.size(), pieces);
  EXPECT_EQ(map->Hud()->ViewGet<Label>("imgresbg/res1bg/txtres1").text(),
            ":" + std::to_string(data->gold_coin));
  Shot("restaurant_far");
  camera->node().SetLocalPosition({-8, 2, -31});
  camera->size = 7;
  Shot("restaurant_near");
}

// A quick flick that pans the hall is no tap, though the finger went down on the tip sign and, the map
// following it, lifts over the same sign; a tap there still collects the tips.
TEST_F(RestaurantTest, AFlickThatStartsOnTheTipSignPansWithoutCollecting) {
  PastTheBuildGuide();
  EnterRestaurant();
  Seconds(0.5);
  ASSERT_TRUE(Constant::PlayerTiRoot);
  Node& fee = Constant::PlayerTiRoot->At("fee");
  data->total_guest_fee = 20;
  const int gold = data->gold_coin;
  const glm::vec2 at = ScreenOf(fee.WorldPosition());
  Drag(at, at + glm::vec2(0, 160), 4);
  EXPECT_EQ(data->total_guest_fee, 20);
  EXPECT_EQ(data->gold_coin, gold);
  Seconds(1);
  TapAt(ScreenOf(fee.WorldPosition()));
  EXPECT_EQ(data->total_guest_fee, 0);
  EXPECT_EQ(data->gold_coin, gold + 20);
}

}  // namespace
}  // namespace ss::test
