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

RoomBox restaurant::HallBounds() { return RoomBounds(EditPlace::Hall()); }

glm::vec3 restaurant::HallMiddle() {
  const RoomBox box = HallBounds();
  return glm::vec3((box.low + box.high) / 2.0f, UtilScene::kCameraZ);
}

glm::vec3 restaurant::BuilderView(float size) {
  const RoomBox hall = HallBounds();
  return ss::BuilderView(hall, size);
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

void GameMapSceneCtl::EnterEdit() { restaurant::EnterHallEdit(); }

void GameMapSceneCtl::EnterView() { restaurant::EnterHallView(); }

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
