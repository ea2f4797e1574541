// The big map stood up as the game manager does, and its clocks' labels.
#include <gtest/gtest.h>

#include "framework/events/event_mgr.h"
#include "framework/screens/ui_mgr.h"
#include "platform/input/input.h"
#include "platform/text/label.h"
#include "scenes/menu/menu_map_ctl.h"
#include "scenes/menu/menu_map_main_ui.h"
#include "scenes/support/map_fixture.h"
#include "state/models/guide_for_beginner_model.h"

namespace ss::test {
namespace {

TEST(MenuClocks, CountDownAndSayWhenDone) {
  DateTime qyg = DateTime::FromParts(2026, 1, 5, 10);
  EXPECT_EQ(MenuMapMainUI_UICtl::FruitLabel(qyg, qyg + TimeSpan::FromHours(1)), "02:00:00");
  EXPECT_EQ(MenuMapMainUI_UICtl::FruitLabel(qyg, qyg + TimeSpan::FromSeconds(10799.4)), "00:00:00");
  EXPECT_EQ(MenuMapMainUI_UICtl::FruitLabel(qyg, qyg + TimeSpan::FromSeconds(10800)), "已成熟");
  EXPECT_EQ(MenuMapMainUI_UICtl::FruitLabel(qyg, qyg - TimeSpan::FromSeconds(5)), "03:00:05");
  EXPECT_EQ(MenuMapMainUI_UICtl::ResearchLabel(qyg, qyg + TimeSpan::FromSeconds(3599.5)), "23:00:00");
  EXPECT_EQ(MenuMapMainUI_UICtl::ResearchLabel(qyg, qyg + TimeSpan::FromSeconds(3600.5)), "23:00:00");
  EXPECT_EQ(MenuMapMainUI_UICtl::ResearchLabel(qyg, qyg + TimeSpan::FromDays(1)), "已完成");
}

struct Counter : Component::Copyable<Counter> {
  static constexpr std::string_view kTypeName = "Counter";
  int* n = nullptr;
  void On(const std::string&, const std::any&) { ++*n; }
};

class MenuMapTest : public MapFixture {
 protected:
  Node& EnterMenu() {
    AmendCamera(*camera_control, kMenuBounds);
    auto prototype = AssetLookup::Get<TemplateAsset>("UI/UIPrefab/Map/Menu/MenuMap.prefab");
    Node& made = scene.Instantiate(prototype->prototype(), scene.Find("GameEntry"), "MenuMap");
    AddMenuMap(made);
    Seconds(1.2);
    return made;
  }
};

// A single wheel notch is one step of the emulated pinch, all of it in the fingers' first move: it zooms.
TEST_F(MenuMapTest, OneWheelNotchZoomsTheMapIn) {
  data->guideModel->guide_data.start_guide = true;
  data->guideModel->guide_data.first_period_guide = true;
  EnterMenu();
  const float widest = camera->size;
  Input::Get().Wheel(1, {375, 900});
  Seconds(0.5);
  const float zoomed = camera->size;
  EXPECT_LT(zoomed, widest);
  Input::Get().Wheel(-1, {375, 900});
  Seconds(0.5);
  EXPECT_GT(camera->size, zoomed);
}

TEST_F(MenuMapTest, StandsWithItsHudAndRefusesBuildingsUntilTheGuide) {
  data->guideModel->guide_data.start_guide = true;
  Node& map = EnterMenu();
  ASSERT_NE(MenuMapCtl::Instance, nullptr);
  ASSERT_NE(UIMgr::Instance().Find("MenuMapMainUI"), nullptr);
  Shot("menu_map");
  // The restaurant is open from the start; the wardrobe waits for the guide.
  int entered = 0;
  Counter* counter = scene.CreateNode("counter").Add<Counter>();
  counter->n = &entered;
  EventMgr::Instance().AddListener(std::string(Constant::EVENT_ENTERSTAGE_GAMEMAP), counter, &Counter::On);
  TapAt(ScreenOf(map.At("mapbg/btnmirror").WorldPosition()));
  EXPECT_EQ(entered, 1);
  TapAt(ScreenOf(map.At("mapbg/btncloth").WorldPosition()));
  EXPECT_FALSE(MenuMapCtl::Instance->isclick);
}

// A quick flick that pans the map is no tap, though the finger went down on a building and, the map
// following it, lifts over the same building; a tap there still enters.
TEST_F(MenuMapTest, AFlickThatStartsOnABuildingPansWithoutEnteringIt) {
  data->guideModel->guide_data.start_guide = true;
  Node& map = EnterMenu();
  int entered = 0;
  Counter* counter = scene.CreateNode("counter").Add<Counter>();
  counter->n = &entered;
  EventMgr::Instance().AddListener(std::string(Constant::EVENT_ENTERSTAGE_GAMEMAP), counter, &Counter::On);
  const glm::vec2 mirror = ScreenOf(map.At("mapbg/btnmirror").WorldPosition());
  Drag(mirror, mirror + glm::vec2(0, 160), 4);
  EXPECT_EQ(entered, 0);
  Seconds(1);
  TapAt(ScreenOf(map.At("mapbg/btnmirror").WorldPosition()));
  EXPECT_EQ(entered, 1);
}

}  // namespace
}  // namespace ss::test
