#include "app/start_up.h"

#include "app/boot_assets.h"
#include "app/game.h"
#include "app/screens.h"
#include "flow/game_mgr.h"
#include "flow/guide/guide.h"
#include "flow/start/game_entry.h"
#include "flow/start/ui_loading.h"
#include "framework/bundles/asset_bundle_manager.h"
#include "framework/bundles/asset_bundle_utility.h"
#include "platform/host/host.h"
#include "platform/scene/scene.h"

namespace ss {
namespace {

// The start-up object: every manager lives on it for the whole run.
constexpr std::string_view kStartUpObject = "GameEntry";

}  // namespace

void StartUp(Game& game) {
  RegisterScreens();
  // The map scenes join here with their controllers. Until the menu map has its own, the guide's menu-map
  // starters run as the map stands.
  StageHooks stages;
  stages.add_menu_map = [](Node&) -> Component* {
    guide::OnMenuMap();
    return nullptr;
  };
  GameMgr::SetStageHooks(std::move(stages));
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
