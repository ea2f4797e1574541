// The hall's side of the furniture editor: the guests step aside while the hall is furnished, the grids
// show, the bar counter stays where the bar is, and a save makes the edit the hall's layout.
#include <algorithm>

#include "framework/screens/ui_mgr.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "scenes/builder/edit_place.h"
#include "scenes/kit/camera_control.h"
#include "scenes/kit/scene_guests.h"
#include "scenes/kit/scene_item_parent.h"
#include "scenes/kit/util_scene.h"
#include "scenes/restaurant/game_map_scene_ctl.h"
#include "state/data_mgr.h"
#include "state/models/hall_furniture_model.h"

namespace ss {

namespace {

void ShowHallGrids(bool shown) {
  for (const Ref<Node>* grid : {&Constant::GridParent, &Constant::GridParent2, &Constant::WallGridParent,
                                &Constant::StreetFixedNode}) {
    if (Node* live = grid->TryGet()) live->SetActive(shown);
  }
}

}  // namespace

restaurant::HallBox restaurant::HallBounds() {
  const EditPlace& hall = EditPlace::Hall();
  HallBox box{glm::vec2(1e9f), glm::vec2(-1e9f)};
  auto take = [&](glm::vec3 local, glm::vec2 origin) {
    glm::vec2 at = glm::vec2(local) + origin;
    box.low = glm::min(box.low, at);
    box.high = glm::max(box.high, at);
  };
  // The cells that take furniture, each by its four corners: the grid's rectangle reaches far past the hall.
  auto cells = [&](const UtilScene::CellTable& table, bool wall) {
    for (const auto& entry : table) {
      const std::string& key = entry.first;
      const auto comma = key.find(',');
      const float x = std::stof(key.substr(0, comma)), y = std::stof(key.substr(comma + 1));
      for (glm::vec2 corner :
           {glm::vec2(x, y), glm::vec2(x + 1, y), glm::vec2(x, y + 1), glm::vec2(x + 1, y + 1)})
        take(wall ? hall.WallPos(corner) : hall.FloorPos(corner),
             wall ? hall.wall_origin : hall.floor_origin);
    }
  };
  cells(UtilScene::grids, false);
  cells(UtilScene::wallGrids, true);
  if (box.low.x > box.high.x) box = HallBox{hall.floor_origin, hall.floor_origin};
  return box;
}

glm::vec3 restaurant::HallMiddle() {
  HallBox box = HallBounds();
  return glm::vec3((box.low + box.high) / 2.0f, UtilScene::kCameraZ);
}

glm::vec3 restaurant::BuilderView(float size) {
  // The builder's top bar and its catalogue panel cover the screen's top and bottom: the hall's middle goes
  // to the middle of what they leave, which lies above the screen's.
  const float units_per_point = 2 * size / Viewport::kHeight;
  const float lift = (kBuilderPanelHeight - kBuilderTopBarHeight) / 2 * units_per_point;
  return HallMiddle() - glm::vec3(0, lift, 0);
}

restaurant::HallEnds restaurant::HallPastView(const HallBox& hall, glm::vec2 centre, float half_width) {
  const float view_left = centre.x - half_width, view_right = centre.x + half_width;
  HallEnds ends;
  ends.left = hall.low.x < view_left - kHallEndSliver;
  ends.right = hall.high.x > view_right + kHallEndSliver;
  return ends;
}

void restaurant::EnterHallEdit() {
  if (GuestHooks().show_guests) GuestHooks().show_guests(false);
  ShowHallGrids(true);
  UtilScene::editRoomCachedData();
  // The builder opens with as much of the hall in view as the zoom allows (it is wider than the widest
  // view), in the middle of what its bars leave, wherever the map was panned and zoomed to; the player
  // pans to either end.
  if (CameraControl* camera = CameraControl::Find()) {
    camera->ZoomOutFully();
    const float size = camera->moveList.size() == 6 ? camera->moveList[5] : 0;
    camera->GoToPos(camera->Clamped(BuilderView(size)));
  }
}

void restaurant::EnterHallView() {
  if (GuestHooks().show_guests) GuestHooks().show_guests(true);
  ShowHallGrids(false);
  UtilScene::viewRoomBySavedData();
}

Node* restaurant::PlaceNewHallPiece(const FurnitureRef& piece) {
  if (piece->type == static_cast<int>(FurnitureBaseType::bar)) {
    // The new bar takes the bar's place at once; it needs no confirmation.
    UtilScene::ClearBar();
    UtilScene::InitFurnitureByData(piece, true);
    return nullptr;
  }
  return UtilScene::InitFurnitureByData(piece, true);
}

void restaurant::CommitHallEdit() {
  HallFurnitureModel& model = *DataMgr::Instance().hallFurnitureModel;
  model.CopyCachedToSaved();
  model.SaveHallFurnitures();
}

void GameMapSceneCtl::EnterEdit() {
  restaurant::EnterHallEdit();
  edit_hall_ = restaurant::HallBounds();
}

void GameMapSceneCtl::EnterView() { restaurant::EnterHallView(); }

void GameMapSceneCtl::ShowHallEnds() {
  if (editMode == EditMode::View) return;
  UICtl* bar = UIMgr::Instance().Find("BuilderTopBtnUI");
  Camera* camera = m_MainCamera.TryGet();
  if (!bar || !camera) return;
  const restaurant::HallEnds ends = restaurant::HallPastView(
      edit_hall_, glm::vec2(camera->node().WorldPosition()), camera->half_extent().x);
  if (Node* sign = bar->node().Find("moreleft"); sign && sign->active_self() != ends.left)
    sign->SetActive(ends.left);
  if (Node* sign = bar->node().Find("moreright"); sign && sign->active_self() != ends.right)
    sign->SetActive(ends.right);
}

bool GameMapSceneCtl::MayPick(GISceneItemParent& piece) {
  if (!piece.IsBar()) return true;
  Toast("吧台不可移动");
  return false;
}

Node* GameMapSceneCtl::PlaceNew(const FurnitureRef& piece) { return restaurant::PlaceNewHallPiece(piece); }

bool GameMapSceneCtl::Commit() {
  restaurant::CommitHallEdit();
  return true;
}

}  // namespace ss
