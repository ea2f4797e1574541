/*
 * Opens a screen by its path: an open one is handed back, otherwise its controller and its
 * template must both exist before UIMgr shows it.
 */
#include "scenes/kit/open_screen.h"

#include <string>

#include "framework/screens/ui_mgr.h"
#include "platform/assets/asset.h"
#include "platform/core/log.h"
#include "platform/scene/template.h"

namespace ss {

bool ScreenAvailable(std::string_view path) {
  std::string short_name = UIMgr::ShortName(path);
  // The controller is looked up under the path's short name, the template under the full path.
  return UIMgr::HasController(short_name + "_UICtl") &&
         AssetLookup::Get<TemplateAsset>(std::string(UIMgr::kPrefabFolder) + std::string(path) + ".prefab");
}

UICtl* OpenScreen(std::string_view path) {
  UIMgr& ui = UIMgr::Instance();
  if (UICtl* open = ui.Find(UIMgr::ShortName(path))) return open;
  if (!ScreenAvailable(path)) {
    LogWarning("screen {} is not in this game yet", path);
    return nullptr;
  }
  return &ui.ShowUIView(path);
}

}  // namespace ss
