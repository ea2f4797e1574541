#include "scenes/scenes.h"

#include <vector>

#include "framework/screens/ui_mgr.h"
#include "scenes/builder/placement_panel.h"
#include "scenes/kit/camera_control.h"
#include "scenes/restaurant/game_map_scene_ctl.h"
#include "scenes/restaurant/main_ui.h"

namespace ss {

void RegisterSceneScreens() {
  UIMgr::RegisterController<MainUI_UICtl>("MainUI_UICtl");
  UIMgr::RegisterController<BuildOptionUI_UICtl>("BuildOptionUI_UICtl");
  UIMgr::RegisterController<HoomOptionUI_UICtl>("HoomOptionUI_UICtl");
}

Component* AddCameraControl(Node& camera) { return camera.Add<CameraControl>(); }

void AmendCamera(Component& control, const std::array<float, 6>& bounds) {
  if (auto* camera = dynamic_cast<CameraControl*>(&control)) {
    camera->AmendCamera(std::vector<float>(bounds.begin(), bounds.end()));
  }
}

Component* AddGameMap(Node& map) { return map.Add<GameMapSceneCtl>(); }
Component* AddMenuMap(Node&) { return nullptr; }
Component* AddHoomMap(Node&) { return nullptr; }

void ShowMainUIAndCam(Component& game_map) {
  if (auto* map = dynamic_cast<GameMapSceneCtl*>(&game_map)) map->ShowMainUIAndCam();
}

Node* PlayerFigure(Component& game_map) {
  auto* map = dynamic_cast<GameMapSceneCtl*>(&game_map);
  Node* pos = map ? map->charatcer_pos.TryGet() : nullptr;
  return pos && pos->child_count() > 0 ? pos->child(0) : nullptr;
}

void SetHoomIndex(Component&, int) {}

}  // namespace ss
