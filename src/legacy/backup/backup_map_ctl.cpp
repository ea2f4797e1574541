/*
 * Runs a restaurant hall scene: it builds the current house, keeps its bubbles, working elves and
 * special visitors up to date, and turns touches into taps on the scene or moves of furniture.
 * OnUpdateHouse builds the house and finds the nodes that the bubble and visitor methods use,
 * first from OnStart and again at each update_house event. Every frame Update handles visitors,
 * then the boost, then input, where the touch methods share touchState, editMode and selItemNode.
 * A short single touch ends in Dispatch, which picks the action by the tapped node's name. Older()
 * switches between two behaviours of the map in many of these steps.
 */
#include "legacy/backup/backup_map_ctl.h"

#include "framework/assets/res_mgr.h"
#include "framework/events/event_mgr.h"
#include "framework/screens/ui_mgr.h"
#include "framework/sound/sound_mgr.h"
#include "guests/coins/gold.h"
#include "guests/street/guest.h"
#include "platform/animation/puppet.h"
#include "platform/animation/puppet_renderer.h"
#include "platform/assets/asset.h"
#include "platform/core/clock.h"
#include "platform/core/error.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene.h"
#include "platform/scene/template.h"
#include "platform/text/label.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "scenes/builder/placement_panel.h"
#include "scenes/kit/flow_calls.h"
#include "scenes/kit/open_screen.h"
#include "scenes/kit/scene_guests.h"
#include "scenes/kit/scene_item_parent.h"
#include "scenes/kit/util_scene.h"
#include "scenes/restaurant/game_map_scene_ctl.h"
#include "scenes/restaurant/house_bubbles.h"
#include "scenes/restaurant/main_ui.h"
#include "state/data_mgr.h"
#include "state/models/elf_data_model.h"
#include "state/models/guest_model.h"
#include "state/models/guide_for_beginner_model.h"
#include "state/models/hall_furniture_model.h"
#include "state/models/house_model.h"
#include "state/models/ice_model.h"
#include "state/models/map_data_model.h"
#include "state/records/cuisine_data.h"
#include "state/records/elf_data.h"

namespace ss {
namespace {

constexpr std::string_view kUpdateHouse = "update_house";
constexpr std::string_view kClick = "Audio/click4.mp3";
constexpr std::string_view kRefusal = "Audio/click5.mp3";
constexpr std::string_view kGuideFirst = "请先完成新手教程";
constexpr std::string_view kGuideBefore = "请先完成前置新手教程";

// Does nothing when no SoundMgr exists, so callers need no check of their own.
void Play(std::string_view clip) {
  if (SoundMgr::HasInstance()) SoundMgr::Instance().PlaySound(clip, false);
}

bool Contains(const std::string& name, std::string_view part) { return name.find(part) != std::string::npos; }

// For nodes the map cannot do without: a missing one throws, naming its path. RendererAt below is
// the tolerant counterpart.
Ref<Node> Part(Node& root, std::string_view path) {
  Node* found = root.Find(path);
  if (!found) throw MissingError("restaurant map node", path);
  return found->ref();
}

// A missing node and a node without a sprite renderer both give an empty ref, so a house may lack
// such a part as long as users check the ref.
Ref<SpriteRenderer> RendererAt(Node& root, std::string_view path) {
  Node* found = root.Find(path);
  SpriteRenderer* renderer = found ? found->Get<SpriteRenderer>() : nullptr;
  return renderer ? Ref<SpriteRenderer>(renderer) : Ref<SpriteRenderer>();
}

void SetActive(const Ref<Node>& node, bool active) {
  if (Node* live = node.TryGet()) live->SetActive(active);
}

void SaveGuide() { DataMgr::Instance().guideModel->SaveGuideForBeginnerData(); }

}  // namespace

// ---- Set-up

void BackupRestaurantMap::OnCreate() {
  SetInstance(this);
  UtilScene::hall_map = this;
  // The removal in OnDestroy has to name the same event, object and method as this call.
  EventMgr::Instance().AddListener(std::string(kUpdateHouse), this, &BackupRestaurantMap::OnUpdateHouse);
  ListenEditEvents();
  EnsurePanel().node().SetActive(false);
}

void BackupRestaurantMap::OnStart() {
  ShowMainUIAndCam();
  InitGameMap();
}

// MainUI is shown only if it is not up yet, and looked up again afterwards so that main_ui is set
// in both cases. This has to run before InitGameMap, because the guide started from there reads
// main_ui.
void BackupRestaurantMap::ShowMainUIAndCam() {
  UIMgr& ui = UIMgr::Instance();
  if (!ui.Find("MainUI")) ui.ShowUIView(GameMapSceneCtl::kMainUI);
  if (UICtl* hud = ui.Find("MainUI")) main_ui = hud->node().ref();
  if (Camera* camera = Camera::Main()) m_MainCamera = Ref<Camera>(camera);
}

void BackupRestaurantMap::InitGameMap() {
  // The event handler ignores its arguments, so the first build calls it directly with empty ones
  // and shares one path with later rebuilds.
  OnUpdateHouse({}, {});
  StandRestaurantScene(node(), place());
  SelBuildingParent = Constant::SelBuildingParent;
  ShowOutlineCoinUI();
}

void BackupRestaurantMap::ShowOutlineCoinUI() {
  if (DataMgr::Instance().iceModel->timeout_coin > 0) OpenScreen(GameMapSceneCtl::kOfflinePopup);
}

void BackupRestaurantMap::OnUpdateHouse(const std::string&, const std::any&) {
  // Parts found in the old house go with it, which is why the refs into the house are all looked
  // up again below.
  if (Node* old = Map_obj.TryGet()) Scene::Destroy(old);
  Node& root = node();
  // The file is picked by house id: id 3 gives the prefix followed by "3.prefab".
  std::string path = std::string(kHousePrefix) +
                     std::to_string(DataMgr::Instance().houseModel->default_house_id) + ".prefab";
  auto house_asset = AssetLookup::Get<TemplateAsset>(path);
  if (!house_asset) throw MissingError("house", path);
  Node& house = root.scene().Instantiate(house_asset->prototype(), &root.At("MapPos"));
  Map_obj = house.ref();
  firstFloorGround = RendererAt(house, "firstfloorground");
  secondFloorGround = RendererAt(house, "secondfloorground");
  secondFloorWall = RendererAt(house, "secondfloorwall");
  // The sprites remembered in UtilScene outlive a rebuild and are laid over the new house here.
  // Where none is remembered, the template's own sprite stays.
  if (!Older()) {
    if (SpriteRenderer* r = firstFloorGround.TryGet(); r && UtilScene::last_first_floor_sp)
      r->sprite = UtilScene::last_first_floor_sp;
    if (SpriteRenderer* r = secondFloorGround.TryGet(); r && UtilScene::last_second_floor_sp)
      r->sprite = UtilScene::last_second_floor_sp;
    if (SpriteRenderer* r = secondFloorWall.TryGet(); r && UtilScene::last_wall_sp)
      r->sprite = UtilScene::last_wall_sp;
  }
  wall_hang = RendererAt(house, "hang");
  make_ice = Part(house, "bubble_group/make_ice");
  ex_bg = Part(house, "bubble_group/ex_bg");
  ex_time = Part(house, "bubble_group/ex_time");
  add_food = Part(house, "bubble_group/add_food");
  rest = Part(house, "bubble_group/rest");
  charatcer_pos = Part(root, "CharacterPos");
  specialGuest_pos = Part(root, "SpecialGuestPos");
  sprite_pos = Part(root, "SpritePos");
  // The first child of CharacterPos is taken as the owner. With no child there, both owner hooks
  // are skipped.
  Node* owner = charatcer_pos->child_count() > 0 ? charatcer_pos->child(0) : nullptr;
  if (owner && GuestHooks().mark_host) GuestHooks().mark_host(*owner);
  UtilScene::UpdateHousePanel();
  // The owner is dressed once a build: these controllers hear no change of clothes.
  if (owner && FlowCalls().dress_player) FlowCalls().dress_player(*owner);
  ContinueGuideForBeginning();
  // This method runs again on every house change, so the running timer is cancelled first;
  // otherwise each rebuild would add one more InitAni call per second.
  CancelInvoke("InitAni");
  InvokeRepeating("InitAni", 0, 1, [this] { InitAni(); });
}

void BackupRestaurantMap::OnDestroy() {
  SetInstance(nullptr);
  // Cleared only while it still points here, so another map that has already registered itself is
  // left in place.
  if (UtilScene::hall_map == this) UtilScene::hall_map = nullptr;
  if (GuestHooks().pause) GuestHooks().pause();
  Constant::AllItems.clear();
  Constant::Guests.clear();
  UtilScene::ClearHallGrids();
  // The event manager may already be gone when the scene is torn down, and asking for its instance
  // is avoided then.
  if (EventMgr::HasInstance())
    EventMgr::Instance().RemoveListener(std::string(kUpdateHouse), this, &BackupRestaurantMap::OnUpdateHouse);
  StopEditEvents();
}

void BackupRestaurantMap::HudExit(std::string_view state, std::string_view parameter) const {
  restaurant::HudExit(main_ui.TryGet(), state, parameter);
}

// ---- The guide

void BackupRestaurantMap::ContinueGuideForBeginning() {
  DataMgr& data = DataMgr::Instance();
  GuideForBeginnerModel& guide = *data.guideModel;
  GuideForBeginnerData& flags = guide.guide_data;
  Node* hud = main_ui.TryGet();
  restaurant::OpenDueLesson(data, hud, [&guide, hud] {
    // The older maps put the guide back at the work sheet's step and press its button.
    guide.stage = 2;
    guide.index = 4;
    if (auto* ctl = hud ? hud->Get<MainUI_UICtl>() : nullptr) ctl->ClickWorkSheet();
  });
  // Lesson 10 is due while resthouse_guide is unset and the farm was either taught or already
  // started. In the second case farm_guide is set and saved too, so the progress no longer depends
  // on FarmStarted.
  if (!flags.resthouse_guide && (flags.farm_guide || restaurant::FarmStarted(data))) {
    UIMgr::Instance().StartGudieForBegin(10, 0, 0);
    if (!flags.farm_guide) {
      flags.farm_guide = true;
      SaveGuide();
    }
  }
  if (flags.first_period_guide && data.curMapId == "2001" && !flags.shanhaijing_guide)
    UIMgr::Instance().StartGudieForBegin(25, 0, 0);
}

// ---- Bubbles

void BackupRestaurantMap::InitAni() {
  // Runs once a second. The explorer node is looked up afresh in the current house each time, and
  // a house without it passes an empty ref.
  Node* house = Map_obj.TryGet();
  Node* explorer = house ? house->Find("SpritesExplorground/SpritesExplorHouse") : nullptr;
  if (RefreshHouseBubbles(
          {make_ice, add_food, rest, ex_bg, ex_time, explorer ? explorer->ref() : Ref<Node>()})) {
    // Cancelling first keeps a single countdown running, however often the refresh asks for one.
    CancelInvoke("ExTimeSpan");
    InvokeRepeating("ExTimeSpan", 0, 1, [this] { ExTimeSpan(); });
  }
  WorkingElf();
}

// Called on every InitAni tick, so it has to be cheap and repeatable: figures are made only while
// SpritePos is empty. A figure already standing is left as it is, even if the working elves have
// changed meanwhile.
void BackupRestaurantMap::WorkingElf() {
  ElfDataModel& elves = *DataMgr::Instance().elfDataModel;
  Node* parent = sprite_pos.TryGet();
  if (!parent) return;
  if (elves.work_dic.empty()) {
    // One child is removed per call, so several figures disappear over several ticks.
    if (parent->child_count() > 0) Scene::Destroy(parent->child(0));
    return;
  }
  if (parent->child_count() > 0) return;
  for (const auto& [key, elf] : elves.work_dic) {
    // Each elf with this state gets its own figure under the same parent; null entries and elves
    // whose prefab does not load are passed over.
    if (!elf || elf->workState != 3) continue;
    const Node* figure_template = ResMgr::InstanceObjFromPrefab(elf->pre_path + "S");
    if (!figure_template) continue;
    Node& figure = parent->scene().Instantiate(*figure_template, parent);
    figure.SetLocalScale(glm::vec3(kElfScale, kElfScale, 0));
    if (auto* renderer = figure.GetInChildren<PuppetRenderer>()) {
      renderer->puppet().PlayEmpty(0, 0);
      renderer->sorting_order = kElfOrder;
    }
  }
}

// Ends its own timer once ShowExpeditionLeft returns false. InitAni starts it again when the
// bubble refresh asks for it.
void BackupRestaurantMap::ExTimeSpan() {
  if (!ShowExpeditionLeft(ex_time.TryGet())) CancelInvoke("ExTimeSpan");
}

// ---- Visitors

void BackupRestaurantMap::InstantiateSpecialGuest() {
  if (Node* pos = specialGuest_pos.TryGet()) restaurant::ShowVisitor(*pos);
}

// Three cases: with no visitor, see whether one arrives; with a visit past its hours, end it and
// save; with a visit still on but no figure standing, show the figure again.
void BackupRestaurantMap::Visitors(float dt) {
  GuestModel& guests = *DataMgr::Instance().guestModel;
  Node* pos = specialGuest_pos.TryGet();
  if (guests.special_guest_index == GuestModel::kNoVisitor) {
    // The two variants differ only in how long the wait between visitors is.
    float every = Older() ? kOlderVisitorEverySeconds : kVisitorEverySeconds;
    if (restaurant::VisitorArrives(guest_time, dt, every)) InstantiateSpecialGuest();
    return;
  }
  // Measured by the wall clock from the recorded arrival, so hours spent away from this scene
  // count towards the visit as well.
  if ((WallClock::GetNow() - guests.special_guest_come_time).TotalHours() > kVisitHours) {
    guest_time = 0;
    guests.special_guest_index = GuestModel::kNoVisitor;
    guests.SaveSpecialGuestData();
    if (pos && pos->child_count() > 0) Scene::Destroy(pos->child(0));
  } else if (pos && pos->child_count() == 0) {
    // The visitor is recorded but the place is empty, as when the scene is opened anew during a
    // visit.
    guest_time = 0;
    InstantiateSpecialGuest();
  }
}

// Ends the boost when its minutes are up and until then keeps the mermaid's figure in its boost
// animation. It runs after Visitors in the frame, so it sees the place as that call left it.
void BackupRestaurantMap::MermaidBoost() {
  GuestModel& guests = *DataMgr::Instance().guestModel;
  if (!guests.is_mry_add || guests.mry_add_start_time.empty()) return;
  auto begun = DateTime::Parse(guests.mry_add_start_time);
  if (!begun) return;
  Node* pos = specialGuest_pos.TryGet();
  Node* mermaid = pos && pos->child_count() > 0 ? pos->child(0) : nullptr;
  auto* figure = mermaid ? mermaid->GetInChildren<PuppetRenderer>() : nullptr;
  if ((WallClock::GetNow() - *begun).TotalMinutes() >= kRushMinutes) {
    guest_time = 0;
    if (figure && !Older()) figure->puppet().PlayEmpty(0, 0);
    guests.special_guest_index = GuestModel::kNoVisitor;
    // With the flag dropped and the start cleared, the next frame's call returns at the top, so
    // this ending runs once per boost.
    guests.is_mry_add = false;
    guests.mry_add_start_time.clear();
    guests.SaveSpecialGuestData();
    // The visit's end may have taken the figure already: then the boost ends without it.
    if (mermaid) Scene::Destroy(mermaid);
    return;
  }
  // This is reached every frame, so the current animation is compared first; playing it again each
  // time would keep restarting the loop. A figure without that animation keeps what it plays.
  if (figure && !Older() && figure->puppet().CurrentAnimation(0) != "zhuangtai1" &&
      figure->puppet().HasAnimation("zhuangtai1"))
    figure->puppet().Play(0, "zhuangtai1", true);
}

// ---- Frames and touches

void BackupRestaurantMap::Update() {
  float dt = static_cast<float>(FrameTime::Get().delta);
  // Visitors wait until the first part of the guide is done; the boost and the input run
  // regardless.
  if (DataMgr::Instance().guideModel->guide_data.first_period_guide) Visitors(dt);
  MermaidBoost();
  InputFrame(dt);
}

// Advances the scene's touch state, then sorts this frame's touch into start, move or release. The
// state from before the update is kept so that a change made by the update itself can be noticed.
void BackupRestaurantMap::InputFrame(float dt) {
  GTouchState before = touchState;
  UpdateSceneState(dt);
  if (before == GTouchState::touchBuildingReady && touchState == GTouchState::touchBuildingArrow)
    LogDebug("==============进入了touchBuildingArrow");
  // The older copy opens the panel only once a press on the piece has lasted.
  if (Older() && before == GTouchState::touchBuildingArrow &&
      touchState == GTouchState::touchBuildingAlready) {
    if (Node* picked = selItemNode.TryGet()) popSelectLayer(*picked);
  }
  // isclick is set by Dispatch for most targets and blocks touches until kClickLockSeconds have
  // passed, so a second tap cannot open another screen on top. UpdateSceneState above still runs
  // meanwhile, but the button sound does not.
  if (isclick) {
    timespan += dt;
    if (timespan > kClickLockSeconds) {
      timespan = 0;
      isclick = false;
    }
    return;
  }
  const Input& input = Input::Get();
  // Exactly one finger counts. No finger, or several, reads as cancelled and falls to the last
  // branch, which drops can_click_3d; the rest of that gesture is then ignored until a new touch
  // begins off the UI.
  bool one = input.touch_count() == 1;
  TouchPhase phase = one ? input.touch(0).phase : TouchPhase::kCanceled;
  bool over_ui = one && IsPointerOverUIObject();
  if (one && phase == TouchPhase::kBegan && !over_ui) {
    input_time = 0;
    can_click_3d = true;
    TouchStartUpdate();
  } else if (one && (phase == TouchPhase::kMoved || phase == TouchPhase::kStationary) && can_click_3d &&
             !over_ui) {
    input_time += dt;
    TouchMoveUpdate();
  } else if (one && phase == TouchPhase::kEnded && can_click_3d && !over_ui) {
    // input_time is zeroed at touch-down and grows by dt while the finger stays on. A release
    // before kTapSeconds is a tap; a longer one was a hold or a drag and triggers nothing.
    if (input_time < kTapSeconds) UpdateTrriger();
    touchState = GTouchState::noYet;
  } else {
    can_click_3d = false;
  }
  ButtonSound();
}

// Sounds a fresh single touch on an enabled button or a node named Checkmark. Touches that land on
// the scene are left out, since Dispatch plays their sounds itself, and nodes tagged ClickAudio
// get no click from here.
void BackupRestaurantMap::ButtonSound() const {
  const Input& input = Input::Get();
  if (input.touch_count() != 1 || input.touch(0).phase != TouchPhase::kBegan) return;
  EventSystem::TapTarget target = EventSystem::Get().WhatTapHits(node().scene(), input.touch(0).position);
  Node* hit = target.on_scene ? nullptr : target.hit.TryGet();
  if (!hit) return;
  if (hit->tag() == "ClickAudio") return;
  Button* button = hit->Get<Button>();
  if ((button && button->enabled()) || hit->name() == "Checkmark") Play(kClick);
}

// Decides at touch-down whether the gesture belongs to a piece or to the camera: SetCamera gets
// false when a piece takes it and true otherwise. In View mode nothing can be picked.
void BackupRestaurantMap::TouchStartUpdate() {
  if (!Older()) LogDebug("===editMode {}", EditModeName(editMode));
  if (editMode == EditMode::View) return;
  const Input& input = Input::Get();
  if (input.touch_count() != 1) return;
  calTime = 0;
  touchPos = input.touch(0).position;
  if (Camera* camera = Camera::Main()) touchWorldPos = camera->ScreenToWorld(touchPos, 0);
  touchState = GTouchState::noYet;
  TmpCusRes hit = isTouchBuilding();
  // In the older copy, isActiveTouchMove means a piece is already being placed. A touch on a
  // building then drags the piece picked earlier, even if the finger hit another one, because
  // selItemNode is not changed. Without the flag the piece hit becomes the pick, and a touch on
  // empty ground ends the placing.
  if (Older()) {
    if (hit.res && isActiveTouchMove) {
      SetCamera(false);
      touchState = GTouchState::touchOpsArea;
      LogDebug("点击到了场景道具-GTouchState.touchOpsArea");
    } else if (hit.res) {
      selItemNode = hit.item;
      touchState = GTouchState::touchBuildingReady;
      LogDebug("点击到了场景道具-GTouchState.touchBuildingReady");
      SetCamera(false);
    } else {
      touchState = GTouchState::touchEmptyArea;
      isActiveTouchMove = false;
      LogDebug("没有点击到场景道具");
      SetCamera(true);
    }
    return;
  }
  // A bar counter is picked without a panel, so nothing else would end its pick: a touch off it does.
  Node* picked = selItemNode.TryGet();
  GISceneItemParent* picked_piece = picked ? UtilScene::getSceneNodeScript(picked) : nullptr;
  if (picked_piece && picked_piece->IsBar() && (!hit.res || hit.item.TryGet() != picked)) {
    // Done before the hit is handled, so one touch can both release the bar and pick the next
    // piece: with bar A picked, touching table B clears A here and picks B just below.
    selItemNode = Ref<Node>();
    editMode = EditMode::Edit;
  }
  if (hit.res) {
    LogDebug("===点击到了建筑");
    // A new piece is taken only when nothing is picked. While one is, a touch on a different piece
    // falls through to the end and moves the camera instead.
    if (!selItemNode) {
      LogDebug("===Edit_Move");
      selItemNode = hit.item;
      editMode = EditMode::Edit_Move;
      popSelectLayer(*hit.item);
    }
    if (hit.item.TryGet() == selItemNode.TryGet()) {
      touchState = GTouchState::touchBuildingReady;
      LogDebug("点击到了场景道具-GTouchState.touchBuildingReady");
      SetCamera(false);
      canMoveBuilding = true;
      return;
    }
  }
  canMoveBuilding = false;
  SetCamera(true);
}

// The newer backup uses the shared drag of EditableMap. The older one drags only from
// touchOpsArea, the state TouchStartUpdate gives to a touch that began on a piece while placing
// was active.
void BackupRestaurantMap::TouchMoveUpdate() {
  if (!Older()) {
    EditableMap::TouchMoveUpdate();
    return;
  }
  const Input& input = Input::Get();
  if (editMode == EditMode::View || input.touch_count() != 1 || touchState != GTouchState::touchOpsArea)
    return;
  Node* picked = selItemNode.TryGet();
  GISceneItemParent* piece = picked ? UtilScene::getSceneNodeScript(picked) : nullptr;
  if (piece) DragPicked(*piece, *picked, false);
}

// A child under the selection parent means a piece is already being handled, so another request is
// ignored. Setting isActiveTouchMove is what lets the next touch on a piece start a drag.
void GameMapSceneCtlBK::popOpsWindow(Node& piece) {
  Node* selection = SelBuildingParent.TryGet();
  if (selection && selection->child_count() > 0) return;
  touchState = GTouchState::touchBuildingAlready;
  isActiveTouchMove = true;
  popSelectLayer(piece);
}

// ---- Taps

void BackupRestaurantMap::Refuse(std::string_view text) const {
  Play(kRefusal);
  if (ResMgr::HasInstance()) ResMgr::Instance().InstantiateWarning(main_ui.TryGet(), text);
}

void BackupRestaurantMap::UpdateTrriger() {
  // Taps are locked in edit mode at rest and, on the newer backup, while a piece moves too.
  bool locked = editMode == EditMode::Edit || (!Older() && editMode == EditMode::Edit_Move);
  if (Node* hit = restaurant::MapTapHit(*this, locked, m_MainCamera.TryGet())) Dispatch(*hit);
}

// Buildings are matched by their whole name, visitors and coins by a part of it, so extra text
// around "LGG" or "Gold" does no harm. Most targets open once first_period_guide is set and
// otherwise answer with a refusal. Where isclick is set, it is set before that check, so a refused
// tap locks input as well.
void BackupRestaurantMap::Dispatch(Node& tapped) {
  DataMgr& data = DataMgr::Instance();
  const GuideForBeginnerData& flags = data.guideModel->guide_data;
  const GuideForBeginnerModel& guide = *data.guideModel;
  bool first = flags.first_period_guide;
  std::string name = tapped.name();
  Ref<Node> target = tapped.ref();
  auto close_finger = [] {
    if (FlowCalls().close_finger) FlowCalls().close_finger();
  };
  if (name == "kitchendoor") {
    isclick = true;
    // Before the first period is done, the door opens only at stage 2, index 7. The rest house and
    // the explorer house have such a step of their own.
    if (first || (guide.stage == 2 && guide.index == 7)) {
      Play("Audio/door.mp3");
      close_finger();
      HudExit("MainUITopAni", "top_speed");
      PlayAniAndOpenUI(tapped, "CookingUI/CookingUI", "CookingUI/CookEntryUI");
    } else {
      Refuse(kGuideBefore);
    }
  } else if (name == "backToMenu") {
    if (flags.resthouse_guide) {
      Play("Audio/door.mp3");
      bool older = Older();
      // Runs when the tap animation ends, or at once if the figure has none. It captures a ref and
      // a copy of the variant flag instead of the map, and it emits the event even if the tapped
      // node is gone by then.
      auto leave = [target, older] {
        if (Node* live = target.TryGet(); live && !older) {
          if (auto* f = live->Get<PuppetRenderer>()) f->puppet().PlayEmpty(0, 0);
        }
        EventMgr::Instance().Emit(std::string(Constant::EVENT_ENTERSTAGE_MENUMAP));
      };
      auto* figure = tapped.Get<PuppetRenderer>();
      if (figure && figure->puppet().HasAnimation("dianji")) {
        figure->puppet().Play(0, "dianji", false, leave);
      } else {
        leave();
      }
    } else {
      Refuse(kGuideBefore);
    }
  } else if (name == "SpritesRestHouse") {
    isclick = true;
    if (first || (guide.stage == 10 && guide.index == 0)) {
      Play(kClick);
      close_finger();
      HudExit();
      PlayAniAndOpenUI(tapped, "SpritesRest/SpriteRestUI", "");
    } else {
      Refuse(kGuideBefore);
    }
  } else if (name == "SpritesExplorHouse") {
    isclick = true;
    if (first || (guide.stage == 1 && guide.index == 7)) {
      Play("Audio/launch.mp3");
      close_finger();
      HudExit();
      // With isEx set, the screen opens directly, without the tap animation, and ex_bg stays as it
      // is.
      if (data.elfDataModel->isEx) {
        OpenScreen("SpritesExploring/SpecialExplorerThingUI");
      } else {
        SetActive(ex_bg, false);
        PlayAniAndOpenUI(tapped, "SpritesExploring/SpritesExplorerUI", "");
      }
    } else {
      Refuse(kGuideBefore);
    }
  } else if (name == "icecreamhouse") {
    isclick = true;
    if (first) {
      Play(kClick);
      OpenScreen("Icecream/IcecreamUI");
    } else {
      Refuse(kGuideFirst);
    }
  } else if (name == "fee") {
    isclick = true;
    if (first) {
      restaurant::CollectTipCase();
    } else {
      Refuse(kGuideFirst);
    }
  } else if (Contains(name, "LGG") || Contains(name, "MK")) {
    isclick = true;
    if (first) {
      Play(kClick);
      HudExit();
      OpenScreen(Contains(name, "LGG") ? "SpecialGuest/qiyiguo/QiYiGuoUI" : "SpecialGuest/touzi/TouZiUI");
    } else {
      Refuse(kGuideFirst);
    }
  } else if (Contains(name, "LL")) {
    isclick = true;
    if (!first) {
      Refuse(kGuideFirst);
    } else if (!data.guestModel->is_mry_add) {
      // While the boost is running neither branch applies: the tap opens nothing and is not
      // refused either, but isclick stays set.
      Play(kClick);
      HudExit();
      OpenScreen("SpecialGuest/mry/MRYTalkUI");
    }
  } else if (Contains(name, "Gold")) {
    // Coins need no guide step and do not set isclick, so several can be collected in quick
    // succession.
    Play("Audio/coin.mp3");
    if (auto* coin = tapped.Get<Gold>()) coin->DropoutFun(Gold::kHopSeconds, true);
  }
  // Reached after every branch, so a Guest on the tapped node is checked whatever its name. The
  // node is looked up again because a branch may have removed it.
  if (Node* live = target.TryGet()) {
    if (auto* guest = live->Get<Guest>()) guest->CheckClick();
  }
}

// Opens one or two screens after a tap, with an empty second name meaning just one. A figure with
// the tap animation opens them when it ends; otherwise they go through InstantiatePrefab routines.
void BackupRestaurantMap::PlayAniAndOpenUI(Node& tapped, std::string_view first, std::string_view second) {
  // The callback runs after this call has returned, when the text behind the views may be gone, so
  // it needs copies.
  std::string one(first), two(second);
  auto* figure = tapped.Get<PuppetRenderer>();
  if (figure && figure->puppet().HasAnimation("dianji")) {
    Ref<Node> target = tapped.ref();
    figure->puppet().Play(0, "dianji", false, [target, one, two] {
      if (Node* live = target.TryGet()) {
        if (auto* f = live->Get<PuppetRenderer>()) f->puppet().PlayEmpty(0, 0.5f);
      }
      if (!one.empty()) OpenScreen(one);
      if (!two.empty()) OpenScreen(two);
    });
    return;
  }
  StartRoutine(ResMgr::Instance().InstantiatePrefab(0.5f, one));
  if (!two.empty()) StartRoutine(ResMgr::Instance().InstantiatePrefab(0.5f, two));
}

// ---- Editing

void BackupRestaurantMap::EnterEdit() { restaurant::EnterHallEdit(); }

void BackupRestaurantMap::EnterView() { restaurant::EnterHallView(); }

Node* BackupRestaurantMap::PlaceNew(const FurnitureRef& piece) {
  return restaurant::PlaceNewHallPiece(piece);
}

// CommitHallEdit hands back no result here, so success is reported in every case.
bool BackupRestaurantMap::Commit() {
  restaurant::CommitHallEdit();
  return true;
}

void BackupRestaurantMap::OnAddFurniture(const std::string& name, const std::any& payload) {
  if (!Older()) {
    EditableMap::OnAddFurniture(name, payload);
    return;
  }
  // The older copy places a new piece even while another is picked.
  Ref<Node> picked = selItemNode;
  // Emptied just for the base call. The earlier pick is put back afterwards and replaces whatever
  // that call may have selected.
  selItemNode = Ref<Node>();
  EditableMap::OnAddFurniture(name, payload);
  selItemNode = picked;
}

void BackupRestaurantMap::OnOpsOK(const std::string& name, const std::any&) {
  // An empty event name marks a direct call rather than one from the panel. Such a call keeps the
  // edit mode and the pick.
  bool from_panel = !name.empty();
  if (from_panel && !Older()) editMode = EditMode::Edit;
  touchState = GTouchState::noYet;
  isActiveTouchMove = false;
  LogDebug("OnOpsOK");
  if (Older()) {
    SetCamera(true);
  } else {
    ResetCamMove();
  }
  curFurnitureObj = Ref<Node>();
  if (from_panel && !Older()) selItemNode = Ref<Node>();
  // The piece may now stand in front of others or behind them, so the depth order is worked out
  // again.
  place().SortDepth();
  if (PlacementPanel* panel = Panel()) panel->hideShadow();
}

// Ends the placing much as OnOpsOK does, but leaves editMode alone, does not sort depth, and
// ignores the event name. The older copy keeps its pick here; the newer one drops it.
void BackupRestaurantMap::OnOpsBag(const std::string&, const std::any&) {
  touchState = GTouchState::noYet;
  isActiveTouchMove = false;
  if (Older()) {
    SetCamera(true);
  } else {
    ResetCamMove();
    selItemNode = Ref<Node>();
  }
  curFurnitureObj = Ref<Node>();
  if (PlacementPanel* panel = Panel()) panel->hideShadow();
}

}  // namespace ss
