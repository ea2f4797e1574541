#include "app/start_up.h"

#include "app/boot_assets.h"
#include "app/game.h"
#include "app/screens.h"
#include "elves/rest_house/sprite_rest_ui.h"
#include "flow/game_mgr.h"
#include "flow/guide/guide.h"
#include "flow/start/game_entry.h"
#include "flow/start/ui_loading.h"
#include "framework/assets/res_mgr.h"
#include "framework/bundles/asset_bundle_manager.h"
#include "framework/bundles/asset_bundle_utility.h"
#include "framework/screens/ui_mgr.h"
#include "guests/guests.h"
#include "kitchen/dishes/cooking_ui.h"
#include "platform/host/host.h"
#include "platform/save/save_store.h"
#include "platform/scene/scene.h"
#include "scenes/kit/flow_calls.h"
#include "scenes/restaurant/main_ui.h"
#include "scenes/scenes.h"
#include "state/data_mgr.h"
#include "state/models/guide_for_beginner_model.h"
#include "state/ui_hooks.h"
#include "station/map/space_station_main_ui.h"
#include "station/map/space_station_map_ctl.h"
#include "station/map/station_hooks.h"
#include "station/station.h"

namespace ss {
namespace {

// The start-up object: every manager lives on it for the whole run.
constexpr std::string_view kStartUpObject = "GameEntry";

// The stage calls of the game manager, answered by the map scenes, the station and the guests.
StageHooks MapStages() {
  StageHooks stages;
  stages.add_camera_control = AddCameraControl;
  stages.amend_camera = AmendCamera;
  stages.add_menu_map = AddMenuMap;  // its controller starts the guide's menu-map stages itself
  stages.add_game_map = AddGameMap;
  stages.add_space_station = AddSpaceStation;
  stages.add_hoom_map = AddHoomMap;
  stages.show_main_ui_and_cam = ShowMainUIAndCam;
  stages.player_figure = PlayerFigure;
  stages.set_hoom_index = SetHoomIndex;
  stages.add_guest_mgr = AddGuestMgr;
  stages.show_guests = ShowGuests;
  return stages;
}

// What the maps and the station ask of the game manager and the guide.
void InstallFlowCalls() {
  SceneFlowCalls& scenes = FlowCalls();
  scenes.dress_player = [](Node& figure) { GameMgr::Instance().InitCharacterCloth(figure); };
  scenes.close_finger = [] { GameMgr::Instance().CloseFinger(); };
  scenes.advance_guide = [] { guide::Advance(); };
  scenes.guide_talking = [] { return guide::Talking(); };
  scenes.point_at = [](Node& target, glm::vec2 offset, bool flipx, bool flipy) {
    guide::PointAt(target, offset, flipx, flipy);
  };
  scenes.have_outline_coin = [] { return GameMgr::HasInstance() && GameMgr::Instance().have_outline_coin; };
  scenes.clear_outline_coin = [] {
    if (GameMgr::HasInstance()) GameMgr::Instance().have_outline_coin = false;
  };
  scenes.ready_menu_map = [] {
    if (GameMgr::HasInstance()) GameMgr::Instance().ReadyMenuMap();
  };

  StationHooks& station = StationHooks::Get();
  station.close_finger = [] { GameMgr::Instance().CloseFinger(); };
  station.dress_player = [](Node& figure) { GameMgr::Instance().InitCharacterCloth(figure); };
  station.hand_tool = [](Node& figure, std::string_view tool, bool wear) {
    GameMgr::Instance().UpdatePuppetSkin(figure, 0, tool, wear);
  };
  station.after_back_to_map = [] {
    // Back from the farm lesson: the talk passes its "go back" step, then the restaurant goes on with it.
    if (!DataMgr::Instance().guideModel->guide_data.resthouse_guide && guide::Talking()) guide::Advance();
    ContinueGuideOnGameMap();
  };
  station.tree_harvested = SpecialTreeHarvested;
}

// What the rules ask of the screens: each call reaches the screen when it is open and does nothing when not.
// The elves' release clock needs to know whether the station stands: a release ends only there.
template <class Screen>
Screen* OpenScreenAs(std::string_view short_name) {
  return UIMgr::HasInstance() ? dynamic_cast<Screen*>(UIMgr::Instance().Find(short_name)) : nullptr;
}

struct GameUiHooks final : StateUiHooks {
  void RefreshMoneyAndExperience() override {
    if (auto* hud = OpenScreenAs<MainUI_UICtl>("MainUI")) hud->UpdateMoneyAndExperence();
    if (auto* hud = OpenScreenAs<SpaceStationMainUI_UICtl>("SpaceStationMainUI"))
      hud->UpdateMoneyAndExperence();
  }
  void RefreshCookingCuisineNum() override {
    if (auto* kitchen = OpenScreenAs<CookingUI_UICtl>("CookingUI")) kitchen->InitCuisineNum();
  }
  void RefreshCookingStaff() override {
    if (auto* kitchen = OpenScreenAs<CookingUI_UICtl>("CookingUI")) {
      kitchen->InitWorkSprites();
      kitchen->InitCuisineNum();
    }
  }
  void ShowToast(std::string_view text) override {
    if (ResMgr::HasInstance()) ResMgr::Instance().InstantiateWarning(nullptr, text);
  }
  void RefreshTaskRedDot() override {
    if (auto* hud = OpenScreenAs<MainUI_UICtl>("MainUI")) hud->UpdateRedpt();
  }
  void RefreshRestHouse() override {
    // The list too: an elf that grew up replaces its young form there.
    if (auto* rest = OpenScreenAs<SpriteRestUI_UICtl>("SpriteRestUI")) rest->InitRestPanelUI();
  }
  bool SpaceStationLoaded() override { return SpaceStationMapCtl::Instance.TryGet() != nullptr; }
};

}  // namespace

void StartUp(Game& game) {
  static GameUiHooks ui_hooks;
  StateUiHooks::Install(&ui_hooks);
  game.host().saves().OnDiskState(
      [](bool reaching) { StateUiHooks::Get().ShowToast(reaching ? kSavesBackToast : kSavesFailingToast); });
  RegisterScreens();
  RegisterSceneScreens();
  RegisterStationScreens();
  GameMgr::SetStageHooks(MapStages());
  InstallGuestHooks();
  InstallFlowCalls();
  GameEntry::SetAccountSettings(game.host().account_settings());
  Host* host = &game.host();
  UILoading_UICtl::SetFastLogicHook([host](int frames) { host->SetLogicFramesPerDraw(frames); });

  AssetBundleUtility::SetFolders(game.host().folders().data, game.host().folders().streaming);
  Node& entry = game.scene().CreateNode(std::string(kStartUpObject));
  entry.Add<GameEntry>();
  // The asset cache takes over from the boot bundles, and keeps what the start scene already shows.
  AssetBundleManager& bundles = AssetBundleManager::Instance();
  for (const auto& [path, asset] : game.boot_assets().assets()) bundles.AddAssetCache(path, asset);
}

}  // namespace ss
