/*
 * Runs furniture editing on a map, driven by the room's edit events and by touches. RouteTouches
 * passes a single finger on: a release on a piece picks it and opens the placement panel, later
 * moves drag it from cell to cell, and the panel's confirm or bag event ends the pick. selItemNode
 * is the picked piece, curFurnitureObj a new piece not yet confirmed, and editMode is Edit_Move
 * while a picked piece can be dragged. The camera is switched off while a piece is held, so the
 * paths that end a pick must give it back. ListenEditEvents and StopEditEvents have to be paired.
 */
#include "scenes/builder/editable_map.h"

#include <glm/geometric.hpp>

#include <iterator>

#include "framework/events/event_mgr.h"
#include "framework/screens/ui_mgr.h"
#include "framework/timers/timer_mgr.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/physics_2d.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene.h"
#include "platform/ui/event_system.h"
#include "scenes/builder/placement_panel.h"
#include "scenes/kit/camera_control.h"
#include "scenes/kit/scene_item_parent.h"
#include "state/data_mgr.h"
#include "state/models/hall_furniture_model.h"

namespace ss {
namespace {

Camera* MainCamera() { return Camera::Main(); }

// Without a main camera the screen point itself serves as the world point; ScreenOf falls back the
// same way in the other direction.
glm::vec3 WorldAt(glm::vec2 screen) {
  Camera* camera = MainCamera();
  return camera ? camera->ScreenToWorld(screen, 0) : glm::vec3(screen, 0);
}

glm::vec2 ScreenOf(const Node& node) {
  Camera* camera = MainCamera();
  glm::vec3 at = node.WorldPosition();
  // Depth is set to 0 before projecting, the same plane WorldAt uses, so a piece's own z does not
  // shift the result.
  return camera ? glm::vec2(camera->WorldToScreen({at.x, at.y, 0})) : glm::vec2(at);
}

}  // namespace

PlacementPanel* EditableMap::Panel() const { return ops.TryGet(); }

Node* EditableMap::OpsNode() const {
  PlacementPanel* panel = Panel();
  return panel ? panel->node().Find("ops") : nullptr;
}

void EditableMap::Toast(std::string_view text) const {
  if (UIMgr::HasInstance()) UIMgr::Instance().InstantiateWarning(nullptr, text);
}

void EditableMap::SetCamera(bool enabled) {
  if (CameraControl* camera = CameraControl::Find()) camera->SetEnabled(enabled);
}

// Looks for the panel in three steps: the one already held, one that is open under its name, and
// last a newly shown one. The screen at panel_path must be a PlacementPanel, since the reference
// is used straight after the cast.
PlacementPanel& EditableMap::EnsurePanel() {
  if (PlacementPanel* live = Panel()) return *live;
  UIMgr& ui = UIMgr::Instance();
  std::string name(place().panel_name);
  UICtl* open = ui.Find(name);
  if (!open) open = &ui.ShowUIView(place().panel_path);
  ops = Ref<PlacementPanel>(dynamic_cast<PlacementPanel*>(open));
  return *ops;
}

// There is one slot for the hall and one for the home; it is null while no map of that room
// listens.
EditableMap* EditableMap::Of(const EditPlace& place) { return live_[place.home ? 1 : 0]; }

void EditableMap::ListenEditEvents() {
  // The latest map to listen takes the room's slot, even if an older one has not stopped yet.
  live_[place().home ? 1 : 0] = this;
  EventMgr& events = EventMgr::Instance();
  const EditPlace& p = place();
  events.AddListener(std::string(p.ops_update), this, &EditableMap::OnUpdateOps);
  events.AddListener(std::string(p.ops_ok), this, &EditableMap::OnOpsOK);
  events.AddListener(std::string(p.ops_bag), this, &EditableMap::OnOpsBag);
  events.AddListener(std::string(p.edit_mode), this, &EditableMap::OnEditMode);
  events.AddListener(std::string(p.add_furniture), this, &EditableMap::OnAddFurniture);
  events.AddListener(std::string(p.save_edit), this, &EditableMap::OnSaveFurniture);
}

void EditableMap::StopEditEvents() {
  // Clears the slot only if it is still this map's, so an old map that stops late does not wipe
  // out its successor. This comes before the EventMgr test, so that Of gives back no dead map even
  // when the event manager has gone first.
  if (live_[place().home ? 1 : 0] == this) live_[place().home ? 1 : 0] = nullptr;
  if (!EventMgr::HasInstance()) return;
  EventMgr& events = EventMgr::Instance();
  const EditPlace& p = place();
  // These must mirror the calls in ListenEditEvents one for one, or an event could still be sent
  // to a map that is gone.
  events.RemoveListener(std::string(p.ops_update), this, &EditableMap::OnUpdateOps);
  events.RemoveListener(std::string(p.ops_ok), this, &EditableMap::OnOpsOK);
  events.RemoveListener(std::string(p.ops_bag), this, &EditableMap::OnOpsBag);
  events.RemoveListener(std::string(p.edit_mode), this, &EditableMap::OnEditMode);
  events.RemoveListener(std::string(p.add_furniture), this, &EditableMap::OnAddFurniture);
  events.RemoveListener(std::string(p.save_edit), this, &EditableMap::OnSaveFurniture);
}

// Finds the world box around the cells that take furniture, on floor and walls. The box starts
// inside out (low at 1e9, high at -1e9), so the first corner sets both ends.
RoomBox RoomBounds(const EditPlace& place) {
  RoomBox box{glm::vec2(1e9f), glm::vec2(-1e9f)};
  auto cells = [&](const UtilScene::CellTable& table, bool wall) {
    const glm::vec2 origin = wall ? place.wall_origin : place.floor_origin;
    for (const auto& entry : table) {
      const std::string& key = entry.first;
      // Keys have the form "x,y": "-3,7" is split at the comma into x = -3 and y = 7.
      const auto comma = key.find(',');
      const float x = std::stof(key.substr(0, comma)), y = std::stof(key.substr(comma + 1));
      // A cell's own position is just one of its corners. Measuring all four, for cell (2,3) also
      // (3,3), (2,4) and (3,4), includes its far edges whichever way the grid is slanted.
      for (glm::vec2 corner :
           {glm::vec2(x, y), glm::vec2(x + 1, y), glm::vec2(x, y + 1), glm::vec2(x + 1, y + 1)}) {
        const glm::vec2 at = glm::vec2(wall ? place.WallPos(corner) : place.FloorPos(corner)) + origin;
        box.low = glm::min(box.low, at);
        box.high = glm::max(box.high, at);
      }
    }
  };
  cells(place.FloorCells(), false);
  cells(place.WallCells(), true);
  // With no cells the box is still inside out; it becomes a single point at the floor's origin so
  // that later sums stay finite.
  if (box.low.x > box.high.x) box = RoomBox{place.floor_origin, place.floor_origin};
  return box;
}

// Compares the room with the camera's view, given as centre and half size. A view centred at x = 0
// with half width 5 spans -5 to 5; a room from -8 to 4 then goes on past the left edge (if the
// sliver is under 3) but not past the right. The sliver keeps a hairline overhang from counting.
RoomEnds RoomPastView(const RoomBox& room, glm::vec2 centre, glm::vec2 half_extent) {
  const glm::vec2 low = centre - half_extent, high = centre + half_extent;
  RoomEnds ends;
  ends.left = room.low.x < low.x - kRoomEndSliver;
  ends.right = room.high.x > high.x + kRoomEndSliver;
  // The boxes must overlap on both axes; sharing just an edge does not count as in sight.
  ends.in_sight = room.low.x < high.x && room.high.x > low.x && room.low.y < high.y && room.high.y > low.y;
  return ends;
}

// Starts from the cells' box and widens it to the room's visible pictures, since walls and floor
// art can reach past the cells. Pictures without a sprite or on inactive nodes are left out.
RoomBox EditableMap::SeenRoom() {
  RoomBox box = RoomBounds(place());
  for (const SpriteRenderer* picture : RoomPictures()) {
    if (!picture || !picture->sprite || !picture->node().ActiveInHierarchy()) continue;
    const glm::vec4 bounds = picture->WorldBounds();
    box.low = glm::min(box.low, glm::vec2(bounds.x, bounds.y));
    box.high = glm::max(box.high, glm::vec2(bounds.z, bounds.w));
  }
  return box;
}

// Aims the camera below the room's middle so that the room shows centred between top bar and
// bottom panel. The size is half the view's height: with size 10 on a 1000-point viewport a point
// is 0.02 units. A panel 300 points taller than the bar then lowers the camera by 150 points, or 3
// units, and the room appears that much higher.
glm::vec3 BuilderView(const RoomBox& room, float size) {
  const float units_per_point = 2 * size / Viewport::kHeight;
  const float lift = (kBuilderPanelHeight - kBuilderTopBarHeight) / 2 * units_per_point;
  return glm::vec3((room.low + room.high) / 2.0f - glm::vec2(0, lift), UtilScene::kCameraZ);
}

void EditableMap::FrameRoomForBuilder() {
  CameraControl* camera = CameraControl::Find();
  if (!camera) return;
  // Zooming comes first, because the size read next decides the lift. A moveList without its six
  // entries gives size 0 and so no lift.
  camera->ZoomOutFully();
  const float size = camera->moveList.size() == 6 ? camera->moveList[5] : 0;
  camera->GoToPos(camera->Clamped(BuilderView(SeenRoom(), size)));
}

void EditableMap::ShowRoomEnds() {
  const EditPlace& p = place();
  // The signs hang on the HUD in view mode and on the builder's top bar while editing.
  UICtl* host = UIMgr::Instance().Find(editMode == EditMode::View ? p.hud_name : p.top_bar_name);
  Camera* camera = Camera::Main();
  if (!host || !camera) return;
  const RoomEnds ends = RoomPastView(room_, glm::vec2(camera->node().WorldPosition()), camera->half_extent());
  // While editing, the signs show even if the room has left the view, so the player can find the
  // way back; in view mode some of the room must be in sight.
  const bool signed_here = editMode != EditMode::View || ends.in_sight;
  for (auto [name, shown] :
       {std::pair{"moreleft", signed_here && ends.left}, std::pair{"moreright", signed_here && ends.right}}) {
    // Touches the node just when its state differs, so an unchanged sign is not activated again.
    if (Node* sign = host->node().Find(name); sign && sign->active_self() != shown) sign->SetActive(shown);
  }
}

// ---- The edit protocol

void EditableMap::OnEditMode(const std::string&, const std::any& payload) {
  editMode = EditModeOf(payload);
  LogInfo("edit_mode 触发了 OnEditMode {}", EditModeName(editMode));
  if (editMode != EditMode::View) {
    EnterEdit();
    // Measured after EnterEdit, and likewise after EnterView below, so that changes made on
    // entering a mode are in the box ShowRoomEnds uses.
    room_ = SeenRoom();
  } else {
    // A new piece that was not confirmed goes back to the bag. This has to come before the OnOpsOK
    // call below, which clears curFurnitureObj.
    if (Node* fresh = curFurnitureObj.TryGet()) {
      GISceneItemParent* piece = UtilScene::getSceneNodeScript(fresh);
      if (piece && piece->furnitureData) {
        LogInfo("家具放回了背包 {}", piece->furnitureData->name);
        DataMgr::Instance().hallFurnitureModel->AddFurnitureToCached(piece->furnitureData);
      }
    }
    if (PlacementPanel* panel = Panel()) panel->node().SetActive(false);
    EnterView();
    room_ = SeenRoom();
    // Called directly with an empty name, which OnOpsOK takes as "not an event": it tidies up but
    // does not schedule a return to Edit, which would undo the View just set.
    OnOpsOK({}, {});
  }
  LogDebug("constitem {}", place().Items().size());
}

void EditableMap::OnAddFurniture(const std::string&, const std::any& payload) {
  // One piece at a time: a picked piece or a new one still waiting refuses the next, so
  // curFurnitureObj is not overwritten while it names a piece.
  if (selItemNode) {
    Toast("请先确认家具位置");
    return;
  }
  if (Node* waiting = curFurnitureObj.TryGet()) {
    LogInfo("curFurnitureObj {}", waiting->name());
    Toast("场景内存在没有摆放的家具！");
    return;
  }
  // The payload must hold exactly a FurnitureRef; another type makes any_cast throw.
  FurnitureRef piece = std::any_cast<FurnitureRef>(payload);
  Node* made = PlaceNew(piece);
  // If nothing was made the slot stays empty, so the failed try does not block the next one.
  curFurnitureObj = made ? made->ref() : Ref<Node>();
  EventMgr::Instance().Emit(std::string(place().update_ficon));
}

void EditableMap::popSelectLayer(Node& piece_node) {
  LogDebug("pop layer");
  selItemNode = piece_node.ref();
  GISceneItemParent* piece = UtilScene::getSceneNodeScript(&piece_node);
  if (!piece) return;
  // The bar is selected but gets no panel; TouchMoveUpdate refuses to drag it as well.
  if (piece->IsBar()) {
    LogInfo("吧台不需要");
    touchState = GTouchState::noYet;
    return;
  }
  PlacementPanel& panel = EnsurePanel();
  panel.node().SetActive(true);
  if (Node* ops_node = panel.node().Find("ops")) {
    glm::vec2 screen = ScreenOf(piece_node);
    // The panel's world is taken to be the screen, so the projected point is used as a world
    // position as it is.
    ops_node->SetWorldPosition(glm::vec3(screen, 0));
  }
  Constant::SelSceneNode = piece_node.ref();
  panel.initParam(*piece, kPanelHeight, piece_node);
}

void EditableMap::OnOpsOK(const std::string& name, const std::any&) {
  // The name tells an event from the direct call in OnEditMode. Only the event drops the pick,
  // gives the camera back and returns to Edit.
  bool as_listener = !name.empty();
  // The timers hold a Ref and not the bare pointer, so one that fires after the map is gone does
  // nothing.
  Ref<EditableMap> self(this);
  if (as_listener) {
    // Picking again within the delay must not be thrown back to Edit: the new pick keeps its panel.
    TimerMgr::Instance().ScheduleOnce(
        [self] {
          if (EditableMap* map = self.TryGet(); map && !map->selItemNode) map->editMode = EditMode::Edit;
        },
        kBackToEditSeconds);
  }
  TimerMgr::Instance().ScheduleOnce(
      [self] {
        if (EditableMap* map = self.TryGet()) {
          map->touchState = GTouchState::touchEmptyArea;
          map->touchState = GTouchState::noYet;
          map->isActiveTouchMove = false;
          LogDebug("OnOpsOK");
        }
      },
      kBackToEditSeconds);
  curFurnitureObj = Ref<Node>();
  if (as_listener) {
    selItemNode = Ref<Node>();
    ResetCamMove();
  }
  // Sorted once the piece has its final cell, since its place among the others may have changed.
  place().SortDepth();
  if (PlacementPanel* panel = Panel()) panel->hideShadow();
}

void EditableMap::OnOpsBag(const std::string&, const std::any&) {
  isActiveTouchMove = false;
  touchState = GTouchState::touchEmptyArea;
  // The bag returns to Edit at once, while a confirm waits for kBackToEditSeconds.
  editMode = EditMode::Edit;
  // The hall's line has always read as the confirm's; the home's names the bag.
  if (place().home) {
    LogDebug("OnOpsBag");
  } else {
    LogDebug("OnOpsOK");
  }
  touchState = GTouchState::noYet;
  ResetCamMove();
  curFurnitureObj = Ref<Node>();
  selItemNode = Ref<Node>();
  if (PlacementPanel* panel = Panel()) panel->hideShadow();
}

// Gives the camera back after a short delay. The camera is looked up when the timer fires, so the
// callback needs nothing from this map.
void EditableMap::ResetCamMove() {
  TimerMgr::Instance().ScheduleOnce(
      [] {
        if (CameraControl* camera = CameraControl::Find()) camera->SetEnabled(true);
      },
      kCameraBackSeconds);
}

void EditableMap::OnUpdateOps(const std::string&, const std::any&) {
  if (!selItemNode) return;
  if (PlacementPanel* panel = Panel()) panel->UpdateOpsPosition();
}

void EditableMap::OnSaveFurniture(const std::string&, const std::any&) {
  // A piece still waiting for its place is not part of the layout yet, so the save is refused.
  // Success is reported only when Commit says so.
  if (curFurnitureObj) {
    Toast("请完成家具摆放后保存");
    return;
  }
  if (Commit()) Toast("保存成功");
}

void EditableMap::EndPick() {
  if (PlacementPanel* panel = Panel()) {
    // The cancel runs before the references below are cleared, while the panel still knows its
    // piece. Delete and undo in the top bar rely on this to leave no piece half placed.
    if (panel->Picked()) panel->cancelHandler();
    // A piece that never stood on a confirmed cell went to the bag with the cancel. The panel lets go of
    // the piece too: a piece taken off goes to the pool and may come back as another.
    panel->hideShadow();
    panel->Hide();
  }
  editMode = EditMode::Edit;
  selItemNode = Ref<Node>();
  curFurnitureObj = Ref<Node>();
  canMoveBuilding = true;
  isActiveTouchMove = false;
  ResetCamMove();
}

// Rebuilds the room from its last save: clears the placed pieces, has the model reset its edit
// list, then creates a piece for each record in that list.
void EditableMap::UndoToSaved() {
  const EditPlace& p = place();
  if (p.home) {
    UtilScene::ClearHoomAllItems2();
  } else {
    UtilScene::ClearAllItems2();
  }
  int room = EditedRoom();
  // A home room's index must name one of kHoomSlots; the hall's index is not checked here.
  if (p.home && (room < 0 || room >= static_cast<int>(std::size(HallFurnitureModel::kHoomSlots)))) {
    LogError("传入的房间index有误");
    return;
  }
  HallFurnitureModel& model = *DataMgr::Instance().hallFurnitureModel;
  model.ResetEdit(room);
  // Loops over a copy, because placing a piece may change the model's list and would then break
  // the iteration.
  for (const auto& piece : std::vector<FurnitureRef>(model.cachedFurnitureDic)) {
    if (p.home) {
      UtilScene::InitHoomFurnitureByData(piece, false);
    } else {
      UtilScene::InitFurnitureByData(piece, false);
    }
  }
  p.SortDepth();
}

// ---- Touches

void EditableMap::UpdateSceneState(float dt) {
  // Times a press held on the picked piece, one step per call. calTime is not reset between the
  // steps, so both limits count from the press: with limits of 0.2 and 0.5 seconds the second step
  // takes 0.3 more. Reaching the last one sets isActiveTouchMove, which ties hit tests to the
  // picked piece.
  switch (touchState) {
    case GTouchState::noYet:
      touchState = GTouchState::touchBuildingAlready;
      break;
    case GTouchState::touchBuildingReady:
      calTime += dt;
      if (calTime >= kArrowSeconds) {
        touchState = GTouchState::touchBuildingArrow;
        if (!place().home) LogDebug("==============进入了touchBuildingArrow");
      }
      break;
    case GTouchState::touchBuildingArrow:
      calTime += dt;
      if (calTime >= kHoldSeconds) {
        touchState = GTouchState::touchBuildingAlready;
        isActiveTouchMove = true;
      }
      break;
    default:
      break;
  }
}

bool EditableMap::IsPointerOverUIObject() const {
  const Input& input = Input::Get();
  for (const Touch& touch : input.touches()) {
    if (EventSystem::Get().IsOverUi(node().scene(), touch.position)) return true;
  }
  return false;
}

void EditableMap::RouteTouches(float dt) {
  const Input& input = Input::Get();
  // Exactly one finger edits; with a second one down nothing is routed, and a drag pauses.
  if (input.touch_count() != 1) return;
  const Touch& touch = input.touch(0);
  // Touches over the interface are dropped in every phase, so a tap on the panel does not also
  // reach the piece behind it.
  if (IsPointerOverUIObject()) return;
  switch (touch.phase) {
    case TouchPhase::kBegan:
      input_time = 0;
      TouchPreStartUpdate();
      break;
    case TouchPhase::kEnded:
      if (editMode != EditMode::View) {
        input_time = 0;
        TouchStartUpdate();
        // The piece is at rest now: its ring may move in from the screen's edge.
        if (PlacementPanel* panel = Panel(); panel && selItemNode && panel->node().active_self())
          panel->UpdateOpsPosition();
      } else {
        LogDebug("==Button up 4");
        // A quick press is a tap; a flick that panned the map is not, though it ends over what it began on.
        if (input_time < kTapSeconds && !EventSystem::Get().Slid(touch.id)) {
          LogDebug("==Button up int");
          UpdateTrriger();
        }
        touchState = GTouchState::noYet;
      }
      break;
    case TouchPhase::kMoved:
    case TouchPhase::kStationary:
      // Adds up how long the finger has been down since kBegan; the tap test on release compares
      // it with kTapSeconds.
      input_time += dt;
      TouchMoveUpdate();
      break;
    default:
      break;
  }
}

EditableMap::TmpCusRes EditableMap::isTouchBuilding() {
  TmpCusRes result;
  const Input& input = Input::Get();
  if (input.touch_count() == 0) return result;
  touchPos = input.touch(0).position;
  glm::vec3 world = WorldAt(touchPos);
  std::vector<Collider2D*> hits = Physics2D::OverlapPointAll(glm::vec2(world));
  auto hit_node = [&](Node* candidate) {
    for (Collider2D* hit : hits) {
      if (&hit->node() == candidate) return true;
    }
    return false;
  };
  // Once a hold has turned into a move, only the picked piece can be hit, so a piece lying over it
  // cannot take the touch.
  if (isActiveTouchMove) {
    Node* picked = selItemNode.TryGet();
    GISceneItemParent* piece = picked ? picked->Get<scene_item_parent>() : nullptr;
    if (piece && !piece->IsBar() && hit_node(picked)) result = {true, picked->ref()};
    return result;
  }
  // Otherwise the first hit in the placed list wins, so where pieces overlap the list's order
  // decides.
  for (const Ref<Node>& entry : place().Items()) {
    Node* candidate = entry.TryGet();
    if (candidate && candidate->Get<scene_item_parent>() && hit_node(candidate))
      return {true, candidate->ref()};
  }
  return result;
}

// Shared by finger down (release false) and finger up (release true). A piece is picked on the
// release, so pressing an unpicked piece can still become a pan of the camera. With a piece
// already picked, both kinds test whether the finger is on it.
void EditableMap::Press(bool release) {
  const Input& input = Input::Get();
  if (input.touch_count() != 1) return;
  calTime = 0;
  touchPos = input.touch(0).position;
  touchWorldPos = WorldAt(touchPos);
  touchState = GTouchState::noYet;
  TmpCusRes hit = isTouchBuilding();
  if (hit.res && (release || selItemNode)) {
    if (release) {
      LogDebug("===点击到了建筑");
    } else {
      LogDebug("TouchPreStartUpdate===点击到了建筑");
    }
  }
  if (release && hit.res && !selItemNode) {
    LogDebug("===Edit_Move");
    GISceneItemParent* piece = UtilScene::getSceneNodeScript(hit.item.TryGet());
    if (!piece) return;
    // A refusal leaves the mode and the selection as they were.
    if (!MayPick(*piece)) return;
    selItemNode = hit.item;
    editMode = EditMode::Edit_Move;
    popSelectLayer(*hit.item);
  }
  // A press with nothing picked does no more; a release anywhere but on the picked piece gives the camera
  // back.
  if (!selItemNode && !release) return;
  // True also right after the pick above, so a fresh pick ends ready to be dragged. The camera is
  // switched off here, or it would pan along with the piece.
  if (hit.res && hit.item.TryGet() == selItemNode.TryGet()) {
    touchState = GTouchState::touchBuildingReady;
    LogDebug("点击到了场景道具-GTouchState.touchBuildingReady");
    SetCamera(false);
    canMoveBuilding = true;
    return;
  }
  // The finger is somewhere else: the piece stays picked, but moves now belong to the camera.
  canMoveBuilding = false;
  SetCamera(true);
}

bool EditableMap::MayPick(GISceneItemParent&) { return true; }

void EditableMap::TouchPreStartUpdate() {
  LogDebug("TouchPreStartUpdate===editMode {}", EditModeName(editMode));
  if (editMode == EditMode::View) return;
  Press(false);
}

void EditableMap::TouchStartUpdate() {
  LogDebug("TouchStartUpdate===editMode {}", EditModeName(editMode));
  if (editMode == EditMode::View) return;
  Press(true);
}

// Finds the grid entry nearest to the finger and returns its cell shifted by OriOffset.
// touchWorldPos must already be relative to the grid's origin, as DragPicked makes it. With no
// entry in reach it returns false and leaves cell untouched.
bool EditableMap::DragOn(const UtilScene::Lookup& lookup, glm::vec2& cell) const {
  glm::vec2 finger(touchWorldPos);
  float best = 1000000;
  const GGridData* nearest = nullptr;
  for (const auto& [key, entry] : lookup) {
    if (entry.wps.x - finger.x >= kSnapReach || entry.wps.y - finger.y >= kSnapReach) continue;
    float d = glm::distance(glm::vec2(entry.wps), finger);
    if (d < best) {
      best = d;
      nearest = &entry;
    }
  }
  if (!nearest) return false;
  cell = nearest->point + Constant::OriOffset;
  return true;
}

void EditableMap::TouchMoveUpdate() {
  const Input& input = Input::Get();
  // Edit_Move alone is not enough: Press must have found the finger on the picked piece and set
  // canMoveBuilding.
  if (editMode != EditMode::Edit_Move || !canMoveBuilding || input.touch_count() != 1) return;
  Node* picked = selItemNode.TryGet();
  GISceneItemParent* piece = picked ? UtilScene::getSceneNodeScript(picked) : nullptr;
  if (!piece || piece->IsBar()) {
    SetCamera(true);
    return;
  }
  SetCamera(false);
  DragPicked(*piece, *picked, true);
}

// Moves the picked piece to the cell under the finger, on the wall's or the floor's grid according
// to its type. It does not ask IsFree, so a piece can pass over taken cells on its way.
void EditableMap::DragPicked(GISceneItemParent& picked_piece, Node& picked_node,
                             bool panel_follows_on_floor) {
  const Input& input = Input::Get();
  GISceneItemParent* piece = &picked_piece;
  Node* picked = &picked_node;
  const EditPlace& p = place();
  bool wall = piece->OnWall();
  bool floor =
      piece->type == Constant::GSceneItemType::item || piece->type == Constant::GSceneItemType::carpet;
  if (!wall && !floor) return;
  glm::vec2 origin = wall ? p.wall_origin : p.floor_origin;
  touchPos = input.touch(0).position;
  glm::vec3 w = WorldAt(touchPos);
  // From here on touchWorldPos is relative to the grid's origin, as DragOn needs; Press stores it
  // as a plain world point.
  touchWorldPos = {w.x - origin.x, w.y - origin.y, w.z};
  glm::vec2 cell;
  if (!DragOn(wall ? p.WallLookup() : p.FloorLookup(), cell)) return;
  glm::vec2 now = piece->curGridPoint;
  if (wall) {
    // The last cell leaves room for the whole piece: with wall_right 10 and width 3 that is x = 7.
    // An axis that falls outside keeps its old value while the other still moves, so the piece
    // slides along the edge.
    if (cell.x < -p.wall_left || cell.x > p.wall_right - piece->itemSize.x) cell.x = now.x;
    if (cell.y < 0 || cell.y > p.wall_rows - piece->itemSize.y) cell.y = now.y;
    // Near the corner a hanging goes to the first cell of the right-hand wall, never across the corner.
    if (std::abs(cell.x) < piece->itemSize.x && ((cell.x < 0 && now.x >= 0) || now.x < 0)) cell.x = 0;
  } else {
    if (cell.x < 0 || cell.x > p.max_x - piece->itemSize.x) cell.x = now.x;
    if (cell.y < 0 || cell.y > p.max_y - piece->itemSize.y) cell.y = now.y;
  }
  // Most moves stay within one cell; stopping here spares the panel and the shadow a needless
  // update.
  if (cell == now) return;
  glm::vec3 local = wall ? p.WallPos(cell) : p.FloorPos(cell);
  picked->SetWorldPosition(local + glm::vec3(origin, 0));
  // The floor's cell is stored without the OriOffset that DragOn added, the wall's with it.
  piece->curGridPoint = wall ? cell : cell - Constant::OriOffset;
  // Must follow the new curGridPoint, since the piece may have changed walls.
  if (wall) piece->setPendantFace();
  // Hangings update the panel in any case; for floor pieces the caller decides.
  if (!wall && !panel_follows_on_floor) return;
  if (PlacementPanel* panel = Panel()) {
    panel->node().SetActive(true);
    panel->UpdateOpsPosition();
    panel->updShadowOrGrid(*piece);
  }
}

}  // namespace ss
