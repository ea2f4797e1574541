// The restaurant map's set-up, its house, its per-frame loop and its end.
#include "scenes/restaurant/game_map_scene_ctl.h"

#include "flow/guide/guide.h"
#include "framework/events/event_mgr.h"
#include "framework/screens/ui_mgr.h"
#include "platform/animation/animator.h"
#include "platform/assets/asset.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene.h"
#include "platform/scene/template.h"
#include "scenes/builder/placement_panel.h"
#include "scenes/kit/flow_calls.h"
#include "scenes/kit/scene_guests.h"
#include "scenes/kit/ui_click.h"
#include "scenes/kit/util_scene.h"
#include "scenes/restaurant/main_ui.h"
#include "scenes/restaurant/map_ti_root.h"
#include "state/data_mgr.h"
#include "state/models/guide_for_beginner_model.h"
#include "state/models/hall_furniture_model.h"
#include "state/models/house_model.h"

namespace ss {
namespace {

// OnCreate subscribes and OnDestroy unsubscribes under these two names, and OnUpdateHouse emits
// the second itself, so senders and listeners have to keep the same spelling.
constexpr std::string_view kSceneUpdateHouse = "update_house";
constexpr std::string_view kUpdateCloth = "update_character_cloth";

// An absent node and a node without a renderer both give an empty Ref, so users test the part with
// TryGet.
Ref<SpriteRenderer> RendererAt(Node& root, std::string_view path) {
  Node* found = root.Find(path);
  SpriteRenderer* renderer = found ? found->Get<SpriteRenderer>() : nullptr;
  return renderer ? Ref<SpriteRenderer>(renderer) : Ref<SpriteRenderer>();
}

}  // namespace

MainUI_UICtl* GameMapSceneCtl::Hud() const {
  Node* hud = main_ui.TryGet();
  return hud ? hud->Get<MainUI_UICtl>() : nullptr;
}

// Starts the state at its end (normalized time 1) with the speed parameter at -1, so the clip runs
// back to its start. State and parameter belong together: the kitchen door passes "MainUITopAni"
// with "top_speed".
void restaurant::HudExit(Node* hud, std::string_view state, std::string_view parameter) {
  Animator* animator = hud ? hud->Get<Animator>() : nullptr;
  if (!animator) return;
  animator->SetFloat(parameter, -1);
  animator->Play(state, 0, 1);
}

void restaurant::HudEntry() {
  Node* hud = GameMapSceneCtl::Instance ? GameMapSceneCtl::Instance->main_ui.TryGet() : nullptr;
  Animator* animator = hud ? hud->Get<Animator>() : nullptr;
  if (!animator) return;
  animator->SetFloat("speed", 1);
  animator->Play("MainUIAni", 0, 0);
}

void GameMapSceneCtl::HudExit(std::string_view state, std::string_view parameter) const {
  restaurant::HudExit(main_ui.TryGet(), state, parameter);
}

void GameMapSceneCtl::OnCreate() {
  // Both statics point at the newest map; OnDestroy clears them only when they still point at this
  // one.
  Instance = this;
  UtilScene::hall_map = this;
  EventMgr& events = EventMgr::Instance();
  events.AddListener(std::string(kSceneUpdateHouse), this, &GameMapSceneCtl::OnUpdateHouse);
  ListenEditEvents();
  events.AddListener(std::string(kUpdateCloth), this, &GameMapSceneCtl::UpdateCharacterCloth);
  PlacementPanel& panel = EnsurePanel();
  panel.node().SetActive(false);
}

void GameMapSceneCtl::OnStart() {
  // The HUD has to be found before InitGameMap: building the house may open a guide lesson, which
  // slides main_ui out, and HudExit does nothing on a null HUD.
  ShowMainUIAndCam();
  InitGameMap();
}

void GameMapSceneCtl::ShowMainUIAndCam() {
  UIMgr& ui = UIMgr::Instance();
  if (!ui.Find("MainUI")) ui.ShowUIView(kMainUI);
  if (UICtl* hud = ui.Find("MainUI")) main_ui = hud->node().ref();
  if (Camera* camera = Camera::Main()) {
    m_MainCamera = Ref<Camera>(camera);
    // The stage opens centred on the map; the restaurant's first view is its hall, which stands left of it.
    glm::vec3 at = camera->node().LocalPosition();
    camera->node().SetLocalPosition({kHallViewX, at.y, at.z});
  }
}

void GameMapSceneCtl::InitGameMap() {
  // The handler ignores its name and payload, so set-up takes the same path as a later
  // "update_house" event. The house comes first because its guide step may set cook_guide, which
  // StandRestaurantScene reads before it calls for street guests.
  OnUpdateHouse({}, {});
  StandRestaurantScene(node(), place());
  ShowOutlineCoinUI();
}

// Binds the scene into the shared fields of Constant, so the latest map to run this replaces an
// earlier map's nodes and waypoints.
void StandRestaurantScene(Node& root, const EditPlace& hall) {
  Constant::StreetFixedNode = MapNodeAt(root, "SceneObjs/buildingParent/street");
  hall.BindLayers(root);
  Constant::GridParent2 = MapNodeAt(root, "SceneObjs/gridParent2");
  Constant::SelBuildingParent = MapNodeAt(root, "SceneObjs/selBuildingParent");
  Constant::ShadowGridParent = MapNodeAt(root, "SceneObjs/shadowGridParent");
  if (Node* guests = root.scene().FindActiveByName("guest_mgr")) Constant::GuestFixedNode = guests->ref();
  Constant::PlayerTiRoot = MapNodeAt(root, "tiroot");
  Constant::GuestFeeRoot = MapNodeAt(root, "tiroot/fee");
  Constant::CoinRoot = root.ref();
  Constant::left2right_street_pts = Constant::WaypointsOf(root.Find("pathroot/streetleft"));
  Constant::right2left_street_pts = Constant::WaypointsOf(root.Find("pathroot/streetright"));
  Constant::wait_pts = Constant::WaypointsOf(root.Find("pathroot/wait"));
  Constant::bar_pts = Constant::WaypointsOf(root.Find("pathroot/bar"));
  Constant::floor1_pts = Constant::WaypointsOf(root.Find("pathroot/floor1"));
  Constant::floor2_pts = Constant::WaypointsOf(root.Find("pathroot/floor2"));
  Constant::lift_pts = Constant::WaypointsOf(root.Find("pathroot/lift"));
  Constant::leave1_pts = Constant::WaypointsOf(root.Find("pathroot/leave1"));
  Constant::leave2_pts = Constant::WaypointsOf(root.Find("pathroot/leave2"));

  DataMgr& data = DataMgr::Instance();
  if (Node* sign = Constant::PlayerTiRoot.TryGet()) {
    MapTiRoot* ti = sign->Get<MapTiRoot>();
    if (!ti) ti = sign->Add<MapTiRoot>();
    // The cast drops the fraction, so a pot of 12.7 reads 12 on the sign.
    ti->SetFee(std::to_string(static_cast<int>(data.total_guest_fee)));
    ti->SetTi(data.physical);
  }

  hall.PlaceLayers();
  UtilScene::initGridsData(Constant::MaxRoomY, Constant::MaxRoomX);
  UtilScene::initGridsWallData(Constant::MaxWallXLeft, Constant::MaxWallXRight);
  UtilScene::initBottomGrids();
  UtilScene::initWallGrids();

  // The model has to be filled before "edit_mode" goes out with View, because that switch leads to
  // EnterHallView, which draws the room from the saved data.
  data.hallFurnitureModel->InitHallFurnitures();
  LogInfo("edit_mode触发");
  EventMgr::Instance().Emit(std::string(hall.edit_mode), EditMode::View);
  if (data.guideModel->guide_data.cook_guide && GuestHooks().gen_guest_on_street) {
    GuestHooks().gen_guest_on_street();
  }
}

// Destroys the old house, instantiates the chosen prefab under MapPos and binds every house part
// again, since the old Refs pointed into the destroyed node. Steps that need the new parts and
// anchors, such as the guide and the clothes event, come after the binding.
void GameMapSceneCtl::OnUpdateHouse(const std::string&, const std::any&) {
  if (Node* old = Map_obj.TryGet()) Scene::Destroy(old);
  Node& root = node();
  Node& map_pos = root.At("MapPos");
  // House id 3 gives "UI/UIPrefab/_House/3.prefab"; an absent prefab throws MissingError.
  std::string path = std::string(kHousePrefix) +
                     std::to_string(DataMgr::Instance().houseModel->default_house_id) + ".prefab";
  auto house_asset = AssetLookup::Get<TemplateAsset>(path);
  if (!house_asset) throw MissingError("house", path);
  Node& house = root.scene().Instantiate(house_asset->prototype(), &map_pos);
  Map_obj = house.ref();
  // The guide's restaurant targets ("GameMap/kitchendoor", "GameMap/SpritesRestHouse") are the house's.
  guide::Publish("GameMap", house);

  firstFloorGround = RendererAt(house, "firstfloorground");
  secondFloorGround = RendererAt(house, "secondfloorground");
  secondFloorWall = RendererAt(house, "secondfloorwall");
  // The new prefab comes with its own pictures, so the last chosen floors and wall are painted
  // over them; with nothing chosen yet the prefab's picture stays.
  if (SpriteRenderer* r = firstFloorGround.TryGet(); r && UtilScene::last_first_floor_sp) {
    r->sprite = UtilScene::last_first_floor_sp;
  }
  if (SpriteRenderer* r = secondFloorGround.TryGet(); r && UtilScene::last_second_floor_sp) {
    r->sprite = UtilScene::last_second_floor_sp;
  }
  if (SpriteRenderer* r = secondFloorWall.TryGet(); r && UtilScene::last_wall_sp)
    r->sprite = UtilScene::last_wall_sp;
  wall_hang = RendererAt(house, "hang");
  make_ice = MapNodeAt(house, "bubble_group/make_ice");
  ex_bg = MapNodeAt(house, "bubble_group/ex_bg");
  ex_time = MapNodeAt(house, "bubble_group/ex_time");
  add_food = MapNodeAt(house, "bubble_group/add_food");
  cake = MapNodeAt(house, "bubble_group/cake");
  mail01 = MapNodeAt(house, "bubble_group/message_01");
  mail02 = MapNodeAt(house, "bubble_group/message_02");
  mail03 = MapNodeAt(house, "bubble_group/message_03");
  rest = MapNodeAt(house, "bubble_group/rest");
  new_cloth_bubble = MapNodeAt(house, "bubble_group/new_cloth");
  ex_house = MapNodeAt(house, "SpritesExplorground/SpritesExplorHouse");

  // The three anchors hang on the map root rather than the house, so the player's figure under
  // CharacterPos outlives a change of house.
  charatcer_pos = MapNodeAt(root, "CharacterPos");
  if (charatcer_pos->child_count() > 0 && GuestHooks().mark_host)
    GuestHooks().mark_host(*charatcer_pos->child(0));
  specialGuest_pos = MapNodeAt(root, "SpecialGuestPos");
  sprite_pos = MapNodeAt(root, "SpritePos");
  UtilScene::UpdateHousePanel();
  ContinueGuideForBeginning();
  EventMgr::Instance().Emit(std::string(kUpdateCloth));
  // Cancelling first keeps a rebuilt house from adding a second timer; InitAni then runs at once
  // and every second after.
  CancelInvoke("InitAni");
  InvokeRepeating("InitAni", 0, 1, [this] { InitAni(); });
}

void GameMapSceneCtl::UpdateCharacterCloth(const std::string&, const std::any&) {
  Node* owner_pos = charatcer_pos.TryGet();
  if (!owner_pos || owner_pos->child_count() == 0) return;
  if (FlowCalls().dress_player) FlowCalls().dress_player(*owner_pos->child(0));
}

void GameMapSceneCtl::Update() {
  float dt = static_cast<float>(FrameTime::Get().delta);
  CheckOfflineCoins();
  if (DataMgr::Instance().guideModel->guide_data.first_period_guide) VisitorSchedule(dt);
  MermaidRush();
  UpdateSceneState(dt);
  ShowRoomEnds();
  // The calls above keep running while a tapped building animates; only touch routing and the UI
  // click below wait for the lock to clear.
  if (is_play_ani) return;
  RouteTouches(dt);
  PlayUiClick(node().scene(), MarkClick::kInsteadOfButton);
}

void GameMapSceneCtl::OnDestroy() {
  if (Instance == this) Instance = nullptr;
  if (UtilScene::hall_map == this) UtilScene::hall_map = nullptr;
  if (GuestHooks().pause) GuestHooks().pause();
  Constant::AllItems.clear();
  Constant::Guests.clear();
  UtilScene::ClearHallGrids();
  // The event manager may already be gone when the map is torn down, and then there is nothing to
  // unsubscribe from.
  if (EventMgr::HasInstance()) {
    EventMgr& events = EventMgr::Instance();
    events.RemoveListener(std::string(kSceneUpdateHouse), this, &GameMapSceneCtl::OnUpdateHouse);
    events.RemoveListener(std::string(kUpdateCloth), this, &GameMapSceneCtl::UpdateCharacterCloth);
  }
  StopEditEvents();
}

}  // namespace ss
