// The few bundles the start scene needs before the preload: the font, the login and loading pictures, the
// shared pictures and the shared bundle that holds the start scene's template. They are read at boot straight
// from the streaming folder.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/assets/asset.h"

namespace ss {

class BootAssets final : public AssetLookup {
 public:
  static constexpr const char* kBundles[] = {"font.assetbundle", "common.assetbundle",
                                             "ui/uires/common.assetbundle", "ui/uires/login.assetbundle",
                                             "ui/uires/loading.assetbundle"};
  static constexpr std::string_view kStartScene = "Scene/StartScene.prefab";

  // Reads the bundles from `streaming`/AssetBundles (a copy under `persistent`/AssetBundles wins). A missing
  // or damaged bundle is logged, naming it, and its assets read as absent; a damaged one is named in
  // damaged(), a missing one in missing().
  void Load(const std::string& streaming, const std::string& persistent);
  // The bundles found damaged (one that does not open, or an entry that fails its checksum).
  const std::vector<std::string>& damaged() const { return damaged_; }
  // The bundles that are in neither folder.
  const std::vector<std::string>& missing() const { return missing_; }
  std::shared_ptr<Asset> Find(std::string_view package_path) const override;
  // Every asset read, by package path.
  const std::unordered_map<std::string, std::shared_ptr<Asset>>& assets() const { return assets_; }

 private:
  std::unordered_map<std::string, std::shared_ptr<Asset>> assets_;
  std::vector<std::string> damaged_;
  std::vector<std::string> missing_;
};

}  // namespace ss
