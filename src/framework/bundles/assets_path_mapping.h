// The asset map ("AssetsMap.bytes"): one line "bundle name,package path" per asset, saying which bundle
// holds it.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ss {

class AssetsPathMapping {
 public:
  static constexpr std::string_view AssetbundleName = "assetsmap_bytes.assetbundle";

  // Reads the map. Empty lines are skipped; a line without a comma, or one whose bundle name leads outside
  // the bundle folder, is logged and skipped; parts after the second are ignored. A package path listed
  // twice throws DataError.
  void Initialize(std::string_view content);

  // The bundle's package paths in file order, each once; empty for an unknown bundle.
  const std::vector<std::string>& GetAllAssetNames(std::string_view assetbundleName) const;
  // The bundle that holds a package path; empty when unknown.
  std::string GetAssetBundleName(std::string_view assetName) const;
  bool MapAssetPath(std::string_view assetPath, std::string& assetbundleName, std::string& assetName) const;

 private:
  std::unordered_map<std::string, std::string> assetbundleLookup_;  // package path -> bundle
  std::unordered_map<std::string, std::vector<std::string>> assetsLookup_;
};

}  // namespace ss
