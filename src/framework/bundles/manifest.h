// The bundle manifest: every bundle's full list of dependencies, direct and indirect, as the bake wrote it
// (a JSON object from bundle name to a list of names, stored as "AssetBundleManifest" in the manifest
// bundle).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <tsl/ordered_map.h>

namespace ss {

class Manifest {
 public:
  explicit Manifest(std::string assetbundleName = {}) : AssetbundleName(std::move(assetbundleName)) {}

  // Throws DataError when the text is not such an object. Names that lead outside the bundle folder are
  // logged and left out.
  void LoadFromText(std::string_view json);
  bool loaded() const { return loaded_; }

  // In the manifest's order.
  std::vector<std::string> GetAllAssetBundleNames() const;
  const std::vector<std::string>& GetAllDependencies(std::string_view assetbundleName) const;

  std::string AssetbundleName;

 private:
  tsl::ordered_map<std::string, std::vector<std::string>> dependencies_;
  bool loaded_ = false;
};

}  // namespace ss
