/*
 * Takes the game from the loading screen to play. Init finds the loading window and its bar and
 * hands the guide's hooks to UIMgr; PreLoadGameBundles then loads the bundles in list order,
 * moving the bar, and calls EnterGame when all are in. EnterGame reads the player's data before it
 * sets the sound, adds the managers and announces the menu map. The stage hooks are shared by the
 * whole program and have to be set before Init for the camera and before EnterGame for the guests.
 */
#include "flow/game_mgr.h"

#include <fmt/format.h>

#include "flow/guide/guide.h"
#include "flow/guide/guide_talk_ui.h"
#include "flow/start/game_entry.h"
#include "flow/start/ui_loading.h"
#include "framework/assets/res_mgr.h"
#include "framework/badges/red_point_mgr.h"
#include "framework/bundles/asset_bundle_manager.h"
#include "framework/screens/ui_mgr.h"
#include "framework/sound/sound_mgr.h"
#include "platform/core/error.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/save/save_store.h"
#include "platform/scene/scene.h"
#include "platform/tween/tweens.h"
#include "platform/ui/slider.h"
#include "state/data_mgr.h"
#include "state/models/guide_for_beginner_model.h"
#include "state/reward_mgr.h"

namespace ss {
namespace {

StageHooks& Hooks() {
  // Made at the first call, so the hooks can be set before any GameMgr exists. A hook not set
  // stays empty and is tested before use.
  static StageHooks hooks;
  return hooks;
}

void AddAll(std::vector<std::string>& out, std::string_view prefix,
            std::initializer_list<std::string_view> names) {
  // The prefix carries its own slash: "ui/uires/" with "main" gives "ui/uires/main.assetbundle".
  for (std::string_view name : names) out.push_back(fmt::format("{}{}.assetbundle", prefix, name));
}

void AddRange(std::vector<std::string>& out, std::string_view prefix, std::string_view letter, int from,
              int to) {
  // Both ends count and numbers aren't padded: letter "a" from 1 to 24 gives a1 up to a24, 24
  // names.
  for (int n = from; n <= to; ++n) out.push_back(fmt::format("{}{}{}.assetbundle", prefix, letter, n));
}

}  // namespace

void GameMgr::SetStageHooks(StageHooks hooks) { Hooks() = std::move(hooks); }
const StageHooks& GameMgr::stage_hooks() { return Hooks(); }

std::vector<std::string> GameMgr::PreloadList() {
  std::vector<std::string> b;
  // This just saves regrowing the vector; a longer list still works.
  b.reserve(180);
  AddAll(b, "", {"datas", "font"});
  AddRange(b, "ui/uires/_fruniture/", "a", 1, 24);
  AddRange(b, "ui/uires/_cloth/", "", 2, 15);
  AddAll(b, "ui/uires/_cloth/", {"suit", "1"});
  AddAll(
      b, "ui/uires/",
      {"_cake", "_chouse", "_farm", "_favitem", "_fish", "_guestpicture", "_house", "_recipe", "_sprites"});
  AddAll(b, "ui/uires/",
         {"builder",
          "changemap",
          "changeofoutfit",
          "changerecipemenu",
          "common",
          "cookingui",
          "copy_congbaohui",
          "spritesexploring",
          "dallybonus",
          "farmfence",
          "firstorderinterface",
          "fishing",
          "freeanimals",
          "givepresents",
          "handbook",
          "icecream",
          "introducefishandfruit",
          "loading",
          "login",
          "main",
          "map",
          "raffle",
          "shop",
          "specialguest",
          "spritesrest",
          "talk",
          "toolbar",
          "unlockedfunc",
          "worksheet",
          "congratulations",
          "cookcuisineui",
          "dayseven"});
  b.push_back("ui/uiprefab.assetbundle");
  b.push_back("puppet/puppetprefab.assetbundle");
  const std::string_view cloth = "puppet/puppetres/_cloth/";
  AddAll(b, cloth, {"a0", "00", "a1", "a3", "a2"});
  AddRange(b, cloth, "a", 4, 19);
  AddRange(b, cloth, "b", 1, 21);
  AddAll(b, cloth, {"gb01", "gb02", "jhb01", "jhb02", "jhb03", "jlyt01", "qyg01"});
  AddAll(b, "puppet/puppetres/_house/", {"2001", "3001"});
  AddRange(b, "puppet/puppetres/_cookinghouse/", "", 1001, 1009);
  AddAll(b, "puppet/puppetres/_guest/", {"eat", "especial", "normal"});
  AddAll(b, "puppet/puppetres/_house/", {"1001", "1002", "1003"});
  AddAll(b, "puppet/puppetres/_map/", {"1001map", "2001map", "_menumap"});
  AddAll(b, "puppet/puppetres/_sprites/", {"1001", "2001", "hong", "dudu", "lan", "lv", "maomao", "xsdd_dh"});
  AddAll(b, "puppet/puppetres/_map/", {"spacestation"});
  AddAll(b, "puppet/puppetres/",
         {"_plant", "cakepuppet", "eyu", "freeanimals", "login", "raffle", "spriteexmovebg", "successani",
          "talk", "task", "ui_dhdc", "uiloading"});
  AddAll(b, "", {"animations", "audio", "common", "material", "cusshaders"});
  return b;
}

std::string GameMgr::MapTemplate(Constant::GameMapType type) {
  switch (type) {
    case Constant::GameMapType::Map0001:
      return "UI/UIPrefab/Map/Game/GameMap0001.prefab";
    case Constant::GameMapType::Map2001:
      return "UI/UIPrefab/Map/Game/GameMap2001.prefab";
    // Map 1001 leaves the switch for the return below, which also serves a value outside the enum,
    // so a template path comes back in every case.
    case Constant::GameMapType::Map1001:
      break;
  }
  return "UI/UIPrefab/Map/Game/GameMap1001.prefab";
}

GameMgr::GameMgr() : bundle_strs(PreloadList()), gameMapPath(MapTemplate(Constant::GameMapType::Map1001)) {}

void GameMgr::Init() {
  InitDailyListeners();
  InitArchieveListeners();
  InitListeners();
  InitCamera();
  UIMgr::SetGuideHooks({
      .set_position =
          [](int stage, int index) {
            // The model is looked up at each call and not when the hook is set, so nothing here
            // holds on to it.
            GuideForBeginnerModel& model = *DataMgr::Instance().guideModel;
            model.stage = stage;
            model.index = index;
          },
      .init_talk =
          [](UICtl& talk) {
            // A window of another type is passed over without a word.
            if (auto* window = dynamic_cast<GuideTalkUI_UICtl*>(&talk)) window->InitUI();
          },
  });
  Node* loading = Scene::Current().Find(kLoadingPath);
  // The loading window has to be in the scene already; without it Init stops here. The slider
  // below may be missing, and then loading runs without a bar.
  if (!loading) throw MissingError("scene object", kLoadingPath);
  feakloading = loading->ref();
  loading->Add<UILoading_UICtl>();
  if (auto* slider = loading->GetInChildren<Slider>(true)) feakprogress = Ref<Slider>(slider);
}

void GameMgr::InitCamera() {
  Camera* camera = Camera::Main();
  // With no camera or no hook, camera_control stays empty: SetCameraControlEnabled then does
  // nothing and camera_control_enabled answers false.
  if (!camera || !Hooks().add_camera_control) return;
  if (Component* control = Hooks().add_camera_control(camera->node()))
    camera_control = Ref<Component>(control);
}

void GameMgr::SetCameraControlEnabled(bool enabled) {
  if (Component* control = camera_control.TryGet()) control->SetEnabled(enabled);
}

bool GameMgr::camera_control_enabled() const {
  Component* control = camera_control.TryGet();
  return control && control->enabled();
}

Routine GameMgr::PreLoadGameBundles() {
  // The count is shared because each load's callback holds a copy of the pointer and adds to the
  // same number.
  auto counter = std::make_shared<float>(0);
  const auto total = static_cast<float>(bundle_strs.size());
  UILoading_UICtl::StepFast(true);
  // The routine sleeps between bundles, so it walks a copy; a change to bundle_strs meanwhile
  // can't upset the loop.
  const std::vector<std::string> names = bundle_strs;
  for (const std::string& name : names) {
    Routine load = ResMgr::Instance().IE_LoadAssetBundleAsync(name, [this, counter, total, name] {
      *counter += 1;
      // Percent of bundles, not of bytes: with 200 in the list, the 50th brings the bar to 25.
      float progress = *counter * 100 / total;
      LogInfo("{}loaded {}", name, progress);
      if (Slider* bar = feakprogress.TryGet()) {
        Tweens::Float(
            bar, [bar] { return bar->value(); }, [bar](float v) { bar->SetValue(v); }, progress, kBarTween);
      }
    });
    // Waits for this bundle before the next is asked for, so the checks below run after its load
    // has ended.
    co_await std::move(load);
    // A damaged bundle is said at once, by name, and the game is not entered with pictures or tables missing.
    if (const auto& damaged = AssetBundleManager::Instance().damaged_bundles(); !damaged.empty()) {
      GameEntry::ShowDamagedContent(damaged.front());
      // The throw ends the routine, so EnterGame isn't reached. The bundle told of is the first in
      // the manager's list, which need not be the one just asked for.
      throw DataError(fmt::format("content bundle {} is damaged", damaged.front()));
    }
    // So is one that is not there at all (or cannot be read), or a bundle it needs.
    if (std::string problem = ResMgr::Instance().ContentProblem(name); !problem.empty()) {
      GameEntry::ShowUnusableContent(problem);
      throw MissingError("content bundle", name);
    }
    co_await WaitSeconds{kBundlePause};
  }
  LogInfo("不检查bundle加载直接进入游戏逻辑");
  ClearFeakLoadingUI();
  EnterGame();
  // The names aren't needed once the game is entered.
  bundle_strs.clear();
  co_await NextFrame{};
}

void GameMgr::ClearFeakLoadingUI() {
  // The window is held by a Ref, so a call after it is gone does nothing.
  if (Node* loading = feakloading.TryGet()) Scene::Destroy(loading);
}

void GameMgr::EnterGame() {
  DataMgr& data = DataMgr::Instance();
  // Has to come first: the sound setting, the guide check and the damage report below all rest on
  // what is read here.
  data.Init();
  entered_ = true;
  InvokeRepeating("UpdateShopAndTask", 0, 1, [this] { UpdateShopAndTask(); });

  SaveStore& saves = SaveStore::Current();
  // Sound is on unless the save says otherwise. If Load throws, the assignment doesn't happen and
  // this 1 stays.
  data.voice = 1;
  if (saves.KeyExists(kVoiceKey)) {
    try {
      data.voice = saves.Load<int>(kVoiceKey);
    } catch (const std::exception& e) {
      // A damaged setting counts as sound on, and is written again as it should be.
      LogWarning("声音设置损坏，重置为开启: {}", e.what());
      saves.Save(kVoiceKey, 1);
    }
  } else {
    saves.Save(kVoiceKey, 1);
  }
  SoundMgr& sound = SoundMgr::Instance();
  // Muting comes before PlayMusic, so a player with sound off doesn't hear the music start. 0
  // mutes both; any other value leaves both on.
  sound.SetMusicMute(data.voice == 0);
  sound.SetSoundMute(data.voice == 0);
  sound.PlayMusic(kMusic, true);

  node().Add<RewardMgr>();
  node().Add<RedPointMgr>()->Init();
  Node& guests = Scene::Current().CreateNode("guest_mgr", &node());
  // Guests are placed under a node at the world's origin, wherever the manager's own node stands.
  guests.SetWorldPosition(glm::vec3(0));
  guest_mgr = guests.ref();
  if (Hooks().add_guest_mgr) Hooks().add_guest_mgr(guests);

  LogInfo("进入游戏逻辑----");
  UIMgr::Instance().RemoveUIView("Loading/UILoading");
  EventMgr::Instance().Emit(std::string(Constant::EVENT_ENTERSTAGE_MENUMAP));
  // Until the first guide period is done the player can't move the camera with the control.
  if (!data.guideModel->guide_data.first_period_guide) SetCameraControlEnabled(false);
  // Every model has read its keys by now: what the saves held damaged, and how it came back, is told once.
  if (const SaveStore::DamageFound found = saves.TakeDamageFound(); found.any()) {
    // If anything at all was lost, the loss is told, even when other data was restored.
    ResMgr::Instance().InstantiateWarning(nullptr, found.lost > 0 ? kSavesLostToast : kSavesRestoredToast);
  }
}

void GameMgr::CloseFinger() { guide::CloseFinger(); }

}  // namespace ss
