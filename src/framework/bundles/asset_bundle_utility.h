// Paths of the content bundles. A bundle is looked for in the persistent-data folder's "AssetBundles" first
// (a copy there takes precedence, file by file) and then in the streaming-assets folder's.
//
// Bundle names come from files that a player can replace (the manifest and the asset map), so a name that
// could lead outside the bundle folder (".." or an absolute path) is refused everywhere a path is built.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ss {

class AssetBundleUtility {
 public:
  // "Assets/AssetsPackage/" + the package path, the name under which the bake stores an asset.
  static std::string PackagePathToAssetsPath(std::string_view assetPath);
  // The reverse; a path without the prefix is logged as an error and returned as it is.
  static std::string AssetsPathToPackagePath(std::string_view assetPath);
  static bool IsPackagePath(std::string_view assetPath);
  // The bundle that packs a folder: "UI/UIRes/Shop" gives "ui/uires/shop.assetbundle". Empty for empty.
  static std::string AssetBundlePathToAssetBundleName(std::string_view assetPath);

  // Whether a bundle or file name stays inside the bundle folder.
  static bool IsSafeName(std::string_view name);

  // The folders the game was given at start (tests give their own).
  static void SetFolders(std::string persistent_data, std::string streaming_assets);
  static const std::string& persistent_data_folder();
  static const std::string& streaming_assets_folder();

  // <persistent>/AssetBundles/<name> (the folder alone for an empty name); none for an unsafe name.
  static std::optional<std::string> GetPersistentFilePath(std::string_view name);
  static std::optional<std::string> GetPersistentDataPath(std::string_view name) {
    return GetPersistentFilePath(name);
  }
  // <streaming>/AssetBundles/<name>; none for an unsafe name.
  static std::optional<std::string> GetStreamingAssetsFilePath(std::string_view name);
  // "file://" + the persistent path when that file exists, else the streaming path; none for an unsafe name.
  static std::optional<std::string> GetAssetBundleFileUrl(std::string_view name);
};

}  // namespace ss
