// The game's flow: preloads every content bundle while the loading bar fills, enters the game, switches
// between the four stages (the menu map, the restaurant, the space station and the home), refreshes the
// stores and daily tasks once a second, keeps the moment of leaving for the offline earnings, routes the goal
// events to their models and dresses the player's figures.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "flow/stages/stage_hooks.h"
#include "framework/events/event_mgr.h"
#include "framework/singleton/scene_singleton.h"
#include "platform/core/ref.h"
#include "platform/scene/routine.h"
#include "state/constant.h"

namespace ss {

class Slider;

class GameMgr final : public SceneSingleton<GameMgr> {
 public:
  static constexpr std::string_view kTypeName = "GameMgr";
  static constexpr std::string_view kLoadingPath = "Canvas/UILoading";
  static constexpr std::string_view kMusic = "Audio/serenade.mp3";
  static constexpr std::string_view kVoiceKey = "voice";
  static constexpr std::string_view kLeftAtKey = "timeout";
  // What the player is told as the game is entered when the saves held damage: all of it came back from
  // the last good copies, or some of it had none (the damaged files stay in the data folder).
  static constexpr std::string_view kSavesRestoredToast = "存档有损坏，已恢复为上一次完好的存档。";
  static constexpr std::string_view kSavesLostToast =
      "存档有损坏，部分进度无法恢复。\n损坏的文件已另存在存档文件夹中。";
  static constexpr double kBundlePause = 0.02;
  static constexpr double kBarTween = 0.01;
  static constexpr std::string_view kMenuMapPrefab = "UI/UIPrefab/Map/Menu/MenuMap.prefab";
  static constexpr std::string_view kSpaceStationPrefab = "UI/UIPrefab/Map/SpaceStation/SpaceStation.prefab";
  static constexpr std::string_view kHoomMapPrefab = "UI/UIPrefab/Map/Hoom/HoomMap.prefab";
  static constexpr CameraBounds kMenuMapCamera{29, -29, 23, -23, 30, 50};
  static constexpr CameraBounds kGameMapCamera{21, -21, 7, -2.9f, 5, 15};
  static constexpr CameraBounds kSpaceStationCamera{22, -22, 4.5f, -4.5f, 10, 20};
  static constexpr CameraBounds kHoomMapCamera{3, -7, 4, -4, 8, 13};

  // Fills in what the flow needs of the layers above; once, before the start-up object is made.
  static void SetStageHooks(StageHooks hooks);
  static const StageHooks& stage_hooks();

  // The 180 content bundles, in load order.
  static std::vector<std::string> PreloadList();
  static std::string MapTemplate(Constant::GameMapType type);

  GameMgr();

  Ref<Node> feakloading;
  Ref<Slider> feakprogress;
  std::vector<std::string> bundle_strs;
  Ref<Node> menuMap;
  Ref<Node> gameMap;
  Ref<Node> spacestationMap;
  Ref<Node> hoomMap;
  // The controllers added to the maps; each reads as none once its map is gone.
  Ref<Component> GameMap;
  Ref<Component> MenuMap;
  Ref<Component> SpaceStationMap;
  Ref<Component> HoomMap;
  Ref<Component> camera_control;  // the map camera's control on the main camera
  Ref<Node> guest_mgr;
  std::string gameMapPath;
  bool have_outline_coin = false;

  // Set-up, once, right after the component is added: listeners, the camera's control, the loading screen.
  void Init();
  // Loads every bundle of `bundle_strs` in turn, moving the bar after each, then enters the game.
  Routine PreLoadGameBundles();
  void EnterGame();
  // Whether the game has been entered (pause, resume and quit do nothing before).
  bool entered() const { return entered_; }

  // The map camera's control on or off (the guide locks the camera during its first stages).
  void SetCameraControlEnabled(bool enabled);
  bool camera_control_enabled() const;

  // Travelling to another planet: the kept restaurant map goes, so the next entry builds the new one.
  void PlanetClearMap();

  // The player's figures.
  void InitCharacterCloth(Node& player);
  void UpdatePuppetSkin(Node& player, int key, std::string_view from_skin, bool wear);
  // Hides the guide's finger when the talk window is open.
  void CloseFinger();

  // The once-a-second refresh: the stores' twelve-hour refresh and the daily tasks' renewal.
  void UpdateShopAndTask();

  void OnPause(bool paused) override;
  void OnQuit() override;

  // The menu map is about to be shown after the signpost's tap animation: its pictures are made ready
  // during the animation's frames (Renderer::ReadyAhead).
  void ReadyMenuMap();

 private:
  void ClearFeakLoadingUI();
  void InitListeners();
  void InitDailyListeners();
  void InitArchieveListeners();
  void InitCamera();
  void OnDailyTask(const std::string& event_name, const EventMgr::Payload& udata);
  void OnArchieve(const std::string& event_name, const EventMgr::Payload& udata);
  void OnEnterMenuMap(const std::string& event_name, const EventMgr::Payload& udata);
  void OnEnterGameMap(const std::string& event_name, const EventMgr::Payload& udata);
  void OnEnterSpaceStation(const std::string& event_name, const EventMgr::Payload& udata);
  void OnEnterHoomMap(const std::string& event_name, const EventMgr::Payload& udata);
  void OnEnterGameLogin(const std::string& event_name, const EventMgr::Payload& udata);
  void AmendCamera(const CameraBounds& bounds);
  void ClearMaps();
  void ChangeMapType(Constant::GameMapType type);
  Node& InstantiateMap(std::string_view prefab);
  void EnterMenuMap();
  void EnterGameMap();
  void EnterSpaceStation();
  void EnterHoomMap(int index);
  void TakeOffClothSkin(Node& player, int type);
  void SaveLeftAt();

  bool entered_ = false;
};

}  // namespace ss
