/*
 * Runs one home room from creation to teardown, together with its HUD and its letter popup.
 * Creation registers the controller in two static pointers, opens the HUD and builds the grids;
 * start then uses the room number to bring in the resident and the letter, and announces view
 * mode. Entering edit mode shows the grids and works on the cached layout, while view mode hides
 * them and shows the saved one. The HUD opens the builder's screens, and the popup reaches back
 * through the static instance to use up the room's letter.
 */
#include "scenes/home/hoom_map_ctl.h"

#include "framework/assets/res_mgr.h"
#include "framework/events/event_mgr.h"
#include "framework/screens/ui_mgr.h"
#include "platform/animation/animator.h"
#include "platform/animation/puppet_renderer.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/physics_2d.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene.h"
#include "scenes/builder/placement_panel.h"
#include "scenes/home/hoom_guest.h"
#include "scenes/home/hoom_screens.h"
#include "scenes/kit/open_screen.h"
#include "scenes/kit/ui_click.h"
#include "scenes/kit/util_scene.h"
#include "state/data_mgr.h"
#include "state/models/hall_furniture_model.h"
#include "state/records/guests_data.h"

namespace ss {
namespace {

// Null means either no entry or an entry holding null. Closing the letter leaves the second kind
// behind, so callers treat both as an empty slot.
std::shared_ptr<GuestsData> SlotOf(const Dict<int, std::shared_ptr<GuestsData>>& slots, int key) {
  auto it = slots.find(key);
  return it == slots.end() ? nullptr : it->second;
}

}  // namespace

void HoomMapCtl::OnCreate() {
  Instance = this;
  UtilScene::hoom_map = this;
  ListenEditEvents();
  ShowMainUI();
  InitRoomMap();
  PlacementPanel& panel = EnsurePanel();
  panel.node().SetActive(false);
}

void HoomMapCtl::ShowMainUI() {
  UICtl* hud = OpenScreen("Main/HoomMainUI");
  if (auto* home = dynamic_cast<HoomMainUI_UICtl*>(hud)) main_ui = Ref<HoomMainUI_UICtl>(home);
}

void HoomMapCtl::InitRoomMap() {
  Node& root = node();
  if (auto* r = root.At("bg/floor").Get<SpriteRenderer>()) floorGround = Ref<SpriteRenderer>(r);
  if (auto* r = root.At("bg/wall").Get<SpriteRenderer>()) wall = Ref<SpriteRenderer>(r);
  guest_pos = MapNodeAt(root, "SpecialGuestPos");
  mail_obj = MapNodeAt(root, "mail");
  // The letter stays hidden until OnStart finds one stored for this room.
  mail_obj->SetActive(false);
  // The last floor and wall sprites are held outside the controller and so carry over to a newly
  // built room. When none is held, the map keeps the picture it came with.
  if (SpriteRenderer* r = floorGround.TryGet(); r && UtilScene::last_hoom_floor_sp)
    r->sprite = UtilScene::last_hoom_floor_sp;
  if (SpriteRenderer* r = wall.TryGet(); r && UtilScene::last_hoom_wall_sp)
    r->sprite = UtilScene::last_hoom_wall_sp;
  place().BindLayers(root);
  place().PlaceLayers();
  // The grids are shared state outside this object, so what an earlier room left is cleared before
  // they are filled again.
  UtilScene::ClearHoomGrids();
  UtilScene::initHoomGridsData(Constant::MaxHoomX2, Constant::MaxHoomY2);
  UtilScene::initHoomGridsWallData(Constant::MaxHoomWallXLeft, Constant::MaxHoomWallXRight);
  UtilScene::initHoomBottomGrids();
  UtilScene::initHoomWallGrids();
  if (Node* grid = Constant::HoomGridParent.TryGet()) grid->SetActive(false);
  if (Node* grid = Constant::HoomWallGridParent.TryGet()) grid->SetActive(false);
}

void HoomMapCtl::OnStart() {
  // The room number starts at 0 and is set from outside after the controller is added, so it is
  // read here and not in OnCreate. Room 2, for example, looks up key 202 for both its resident and
  // its letter; a number outside 1 to 3 gets neither.
  if (hoom_index >= 1 && hoom_index <= 3) {
    HallFurnitureModel& model = *DataMgr::Instance().hallFurnitureModel;
    int key = kSlotBase + hoom_index;
    if (auto resident = SlotOf(model.hoom_guest_info, key)) {
      if (const Node* figure = ResMgr::InstanceObjFromPrefab(resident->pre_path)) {
        Node& made = node().scene().Instantiate(*figure, guest_pos.TryGet());
        guest_obj = made.ref();
        if (auto* renderer = made.GetInChildren<PuppetRenderer>()) renderer->sorting_order = kResidentOrder;
        made.SetLocalScale(glm::vec3(HoomGuest::kScale));
        made.Add<HoomGuest>()->m_data = resident;
      }
    }
    if (SlotOf(model.hoom_mail_info, key)) mail_obj->SetActive(true);
  }
  // Sent for every room number, after the resident and letter are in place.
  EventMgr::Instance().Emit(std::string(place().edit_mode), EditMode::View);
}

void HoomMapCtl::Update() {
  float dt = static_cast<float>(FrameTime::Get().delta);
  UpdateSceneState(dt);
  ShowRoomEnds();
  RouteTouches(dt);
  PlayUiClick(node().scene(), MarkClick::kAfterButton);
}

void HoomMapCtl::OnDestroy() {
  // Each pointer is cleared only if it still names this controller; a room created before this one
  // is destroyed has already put itself there and must stay registered.
  if (Instance == this) Instance = nullptr;
  if (UtilScene::hoom_map == this) UtilScene::hoom_map = nullptr;
  Constant::HoomAllItems.clear();
  UtilScene::ClearHoomGrids();
  StopEditEvents();
}

void HoomMapCtl::EnterEdit() {
  if (Node* grid = Constant::HoomGridParent.TryGet()) grid->SetActive(true);
  if (Node* grid = Constant::HoomWallGridParent.TryGet()) grid->SetActive(true);
  UtilScene::editHoomCachedData();
  // The room is wider than the widest view; its front corner is not left under the catalogue panel.
  FrameRoomForBuilder();
}

void HoomMapCtl::EnterView() {
  if (Node* grid = Constant::HoomGridParent.TryGet()) grid->SetActive(false);
  if (Node* grid = Constant::HoomWallGridParent.TryGet()) grid->SetActive(false);
  UtilScene::viewHoomBySavedData();
}

// A bar is built like the other pieces, but the caller gets null for it and so has no node to work
// on.
Node* HoomMapCtl::PlaceNew(const FurnitureRef& piece) {
  Node* made = UtilScene::InitHoomFurnitureByData(piece, true);
  return piece->type == static_cast<int>(FurnitureBaseType::bar) ? nullptr : made;
}

// Each room has its own cached and saved layouts, so the number picks the copy. The copy must come
// before the save, which would otherwise write the old layout.
bool HoomMapCtl::Commit() {
  HallFurnitureModel& model = *DataMgr::Instance().hallFurnitureModel;
  switch (hoom_index) {
    case 1:
      model.CopyHoomCachedToSaved();
      break;
    case 2:
      model.CopyHoom02CachedToSaved();
      break;
    case 3:
      model.CopyHoom03CachedToSaved();
      break;
    default:
      // Nothing of a room that is not one of the three is committed, and the player is not told it was.
      LogError("传入的hoom_index有误 {}", hoom_index);
      return false;
  }
  model.SaveHallFurnitures();
  return true;
}

void HoomMapCtl::UpdateTrriger() {
  if (editMode != EditMode::View) return LogDebug("建筑模式不可以点击。");
  if (IsPointerOverUIObject()) return LogDebug("点到了ui上");
  const Input& input = Input::Get();
  glm::vec2 screen = input.touch_count() > 0 ? input.touch(0).position : input.pointer_position();
  Camera* camera = Camera::Main();
  if (!camera) return;
  // The tap is tested as a circle of radius 0.1 in world units, with the ignored layers masked
  // out. Just the first collider found is checked, so a letter listed behind another one does not
  // open.
  auto hits = Physics2D::OverlapCircleAll(glm::vec2(camera->ScreenToWorld(screen, 0)), 0.1f, ~ignoreLayer);
  if (!hits.empty() && hits.front()->node().name() == "mail") OpenScreen("Hoom/HoomMailUI");
}

// ---- The HUD and the letter

void HoomMainUI_UICtl::OnCreate() {
  UICtl::OnCreate();
  AddButtonListener("btnclose", [this] { OnBackMainMap(); });
  AddButtonListener("btnbuild", [this] { StartBuilder(); });
}

// An empty room says, beside the builder's button, how to furnish it; not while the builder is open.
void HoomMainUI_UICtl::Update() {
  if (Node* hint = node().Find("emptyhint")) {
    hint->SetActive(Constant::HoomAllItems.empty() && !UIMgr::Instance().Find("HoomBuilderTopBtnUI"));
  }
}

void HoomMainUI_UICtl::OnBackMainMap() {
  EventMgr::Instance().Emit(std::string(Constant::EVENT_ENTERSTAGE_GAMEMAP));
}

void HoomMainUI_UICtl::StartBuilder() {
  // With the builder's top bar already open, a second press must not replay the animation or open
  // the screens again.
  if (UIMgr::Instance().Find("HoomBuilderTopBtnUI")) return;
  if (auto* animator = node().Get<Animator>()) {
    animator->SetFloat("speed", -1);
    // Starting at normalized time 1, the clip's end, goes with the speed of -1 set above: run
    // backwards from 0 it would have nothing left to play.
    animator->Play("HoomMainUIAni", 0, 1);
  }
  OpenScreen("Hoom/HoomBuilderOverViewUI");
  OpenScreen("Hoom/HoomBuilderTopBtnUI");
  if (UICtl* overview = UIMgr::Instance().Find("HoomBuilderOverViewUI")) {
    if (auto* animator = overview->node().Get<Animator>()) animator->SetEnabled(true);
  }
}

void HoomMailUI_UICtl::OnCreate() {
  Popup::OnCreate();
  AddButtonListener("btnclose", [this] { OnClose(); });
}

void HoomMailUI_UICtl::OnClose() {
  // A second press while the popup is closing would clear and save the slot again.
  if (closing()) return;
  if (HoomMapCtl* map = HoomMapCtl::Instance) {
    if (Node* mail = map->mail_obj.TryGet()) mail->SetActive(false);
    DataMgr& data = DataMgr::Instance();
    // The entry is set to null, not erased; for room 1 that is key 201. Saving right after makes
    // the letter count as read, so the next OnStart finds an empty slot and leaves it hidden.
    data.hallFurnitureModel->hoom_mail_info[map->hoom_index + HoomMapCtl::kSlotBase] = nullptr;
    data.SaveHoomGuestData();
  }
  Close();
}

}  // namespace ss
