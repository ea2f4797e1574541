/*
 * Joins the game's wiring to the map scenes through plain nodes and components, so a caller needs
 * only the forward declarations in the header. The Add functions put a controller on a node and
 * hand it back as a Component; the later calls take such a reference and cast it down again. Given
 * a component of another type, those calls do nothing or return null.
 */
#include "scenes/scenes.h"

#include <vector>

#include "framework/screens/ui_mgr.h"
#include "scenes/builder/builder_overview.h"
#include "scenes/builder/builder_top_bar.h"
#include "scenes/builder/house_list.h"
#include "scenes/builder/placement_panel.h"
#include "scenes/builder/single_furniture.h"
#include "scenes/builder/suit_lists.h"
#include "scenes/home/hoom_map_ctl.h"
#include "scenes/home/hoom_screens.h"
#include "scenes/kit/camera_control.h"
#include "scenes/menu/menu_map_ctl.h"
#include "scenes/menu/menu_map_main_ui.h"
#include "scenes/restaurant/game_map_scene_ctl.h"
#include "scenes/restaurant/main_ui.h"
#include "scenes/toolbar/backpack_ui.h"
#include "scenes/toolbar/set_ui.h"

namespace ss {

// The string is the key a controller is registered under, and it repeats the class name, as
// kTypeName does in SetUI_UICtl and BackpackUI_UICtl. Renaming a class does not change its key.
void RegisterSceneScreens() {
  UIMgr::RegisterController<MainUI_UICtl>("MainUI_UICtl");
  UIMgr::RegisterController<MenuMapMainUI_UICtl>("MenuMapMainUI_UICtl");
  UIMgr::RegisterController<SetUI_UICtl>("SetUI_UICtl");
  UIMgr::RegisterController<HoomMainUI_UICtl>("HoomMainUI_UICtl");
  UIMgr::RegisterController<HoomMailUI_UICtl>("HoomMailUI_UICtl");
  UIMgr::RegisterController<ExRuleUI_UICtl>("ExRuleUI_UICtl");
  UIMgr::RegisterController<BuildOptionUI_UICtl>("BuildOptionUI_UICtl");
  UIMgr::RegisterController<HoomOptionUI_UICtl>("HoomOptionUI_UICtl");
  UIMgr::RegisterController<BuilderTopBtnUI_UICtl>("BuilderTopBtnUI_UICtl");
  UIMgr::RegisterController<HoomBuilderTopBtnUI_UICtl>("HoomBuilderTopBtnUI_UICtl");
  UIMgr::RegisterController<BuilderOverViewUI_UICtl>("BuilderOverViewUI_UICtl");
  UIMgr::RegisterController<HoomBuilderOverViewUI_UICtl>("HoomBuilderOverViewUI_UICtl");
  UIMgr::RegisterController<SingleFurnitureUI_UICtl>("SingleFurnitureUI_UICtl");
  UIMgr::RegisterController<HoomSingleFurnitureUI_UICtl>("HoomSingleFurnitureUI_UICtl");
  UIMgr::RegisterController<SuitFirstLevelUI_UICtl>("SuitFirstLevelUI_UICtl");
  UIMgr::RegisterController<HoomSuitFirstLevelUI_UICtl>("HoomSuitFirstLevelUI_UICtl");
  UIMgr::RegisterController<SuitSecondLevelUI_UICtl>("SuitSecondLevelUI_UICtl");
  UIMgr::RegisterController<HoomSuitSecondLevelUI_UICtl>("HoomSuitSecondLevelUI_UICtl");
  UIMgr::RegisterController<HouseUI_UICtl>("HouseUI_UICtl");
  UIMgr::RegisterController<BackpackUI_UICtl>("BackpackUI_UICtl");
}

Component* AddCameraControl(Node& camera) { return camera.Add<CameraControl>(); }

// The six limits are copied in the order they come, so their meaning rests on position alone.
void AmendCamera(Component& control, const std::array<float, 6>& bounds) {
  if (auto* camera = dynamic_cast<CameraControl*>(&control)) {
    camera->AmendCamera(std::vector<float>(bounds.begin(), bounds.end()));
  }
}

Component* AddGameMap(Node& map) { return map.Add<GameMapSceneCtl>(); }
Component* AddMenuMap(Node& map) { return map.Add<MenuMapCtl>(); }
Component* AddHoomMap(Node& map) { return map.Add<HoomMapCtl>(); }

void ShowMainUIAndCam(Component& game_map) {
  if (auto* map = dynamic_cast<GameMapSceneCtl*>(&game_map)) map->ShowMainUIAndCam();
}

// The figure is the first child of the map's character node. The result is null for another kind
// of component, a node already destroyed, or one with no child yet, so callers must test it.
Node* PlayerFigure(Component& game_map) {
  auto* map = dynamic_cast<GameMapSceneCtl*>(&game_map);
  Node* pos = map ? map->charatcer_pos.TryGet() : nullptr;
  return pos && pos->child_count() > 0 ? pos->child(0) : nullptr;
}

void SetHoomIndex(Component& hoom_map, int index) {
  if (auto* map = dynamic_cast<HoomMapCtl*>(&hoom_map)) map->hoom_index = index;
}

void ContinueGuideOnGameMap() {
  if (GameMapSceneCtl::Instance) GameMapSceneCtl::Instance->ContinueGuideForBeginning();
}

// The map and its HUD are looked up separately, so either one is updated even when the other is
// absent.
void SpecialTreeHarvested() {
  if (MenuMapCtl::Instance) MenuMapCtl::Instance->ChangeSpecialFruiteAniState(1);
  // The cast turns a null from Find into null again, so one test covers both a closed HUD and a
  // view of another type.
  if (auto* hud = dynamic_cast<MenuMapMainUI_UICtl*>(UIMgr::Instance().Find("MenuMapMainUI")))
    hud->InvokeMethod();
}

}  // namespace ss
