// Names the content bundles are found by.
#pragma once

#include <string_view>

namespace ss {

struct AssetBundleConfig {
  static constexpr std::string_view AssetBundlesFolderName = "AssetBundles";
  static constexpr std::string_view AssetBundleSuffix = ".assetbundle";
  static constexpr std::string_view AssetsFolderName = "AssetsPackage";
  static constexpr std::string_view AssetsPathMapFileName = "AssetsMap.bytes";
  static constexpr std::string_view CommonMapPattren = ",";  // the asset map's separator
  static constexpr std::string_view ManifestAssetName = "AssetBundleManifest";
};

}  // namespace ss
