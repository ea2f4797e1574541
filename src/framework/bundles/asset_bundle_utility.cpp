/*
 * Turns package paths into bundle names, and bundle names into file paths. The two root folders
 * sit in one shared object that SetFolders fills; until then both are empty and the paths come out
 * relative. The file path builders pass a name through IsSafeName before Join, which checks
 * nothing itself, and GetAssetBundleFileUrl relies on them for that check.
 */
#include "framework/bundles/asset_bundle_utility.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "framework/bundles/asset_bundle_config.h"
#include "platform/core/log.h"

namespace ss {
namespace {

constexpr std::string_view kPrefix = "Assets/AssetsPackage/";

struct Folders {
  std::string persistent;
  std::string streaming;
};

// Built on the first call, so the folders are usable whatever order other statics start in.
Folders& TheFolders() {
  static Folders folders;
  return folders;
}

std::string Join(const std::string& folder, std::string_view name) {
  std::string out = folder;
  if (!out.empty() && out.back() != '/') out += '/';
  out += AssetBundleConfig::AssetBundlesFolderName;
  if (!name.empty()) {
    out += '/';
    out += name;
  }
  return out;
}

}  // namespace

std::string AssetBundleUtility::PackagePathToAssetsPath(std::string_view assetPath) {
  return std::string(kPrefix) + std::string(assetPath);
}

bool AssetBundleUtility::IsPackagePath(std::string_view assetPath) { return assetPath.starts_with(kPrefix); }

std::string AssetBundleUtility::AssetsPathToPackagePath(std::string_view assetPath) {
  if (!IsPackagePath(assetPath)) {
    LogError("Asset path is not a package path! {}", assetPath);
    return std::string(assetPath);
  }
  return std::string(assetPath.substr(kPrefix.size()));
}

std::string AssetBundleUtility::AssetBundlePathToAssetBundleName(std::string_view assetPath) {
  if (assetPath.empty()) return {};
  std::string path(assetPath);
  if (path.starts_with("Assets/")) path = AssetsPathToPackagePath(path);
  std::erase(path, ' ');
  std::replace(path.begin(), path.end(), '.', '_');
  // Dots are replaced before the suffix goes on, so that the suffix keeps its own:
  // "AssetsMap.bytes" ends as "assetsmap_bytes.assetbundle".
  path += AssetBundleConfig::AssetBundleSuffix;
  std::transform(path.begin(), path.end(), path.begin(), [](unsigned char c) { return std::tolower(c); });
  return path;
}

// Splits at both kinds of slash and refuses ".." only as a whole part: "ui/../x" fails at its
// second part, "ui/a..b" passes. An empty name passes too.
bool AssetBundleUtility::IsSafeName(std::string_view name) {
  if (name.starts_with('/') || name.starts_with('\\')) return false;
  if (name.size() >= 2 && name[1] == ':') return false;  // a drive letter
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find_first_of("/\\", start);
    std::string_view part =
        name.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (part == "..") return false;
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  // A NUL would cut the path short in system calls that take C strings.
  return name.find('\0') == std::string_view::npos;
}

void AssetBundleUtility::SetFolders(std::string persistent_data, std::string streaming_assets) {
  TheFolders() = Folders{std::move(persistent_data), std::move(streaming_assets)};
}
const std::string& AssetBundleUtility::persistent_data_folder() { return TheFolders().persistent; }
const std::string& AssetBundleUtility::streaming_assets_folder() { return TheFolders().streaming; }

std::optional<std::string> AssetBundleUtility::GetPersistentFilePath(std::string_view name) {
  if (!IsSafeName(name)) return std::nullopt;
  return Join(TheFolders().persistent, name);
}

std::optional<std::string> AssetBundleUtility::GetStreamingAssetsFilePath(std::string_view name) {
  if (!IsSafeName(name)) return std::nullopt;
  return Join(TheFolders().streaming, name);
}

std::optional<std::string> AssetBundleUtility::GetAssetBundleFileUrl(std::string_view name) {
  auto persistent = GetPersistentFilePath(name);
  if (!persistent) return std::nullopt;
  std::error_code error;
  // With the error_code the check does not throw: a persistent file that cannot be examined counts
  // as absent, and the streaming path is given.
  if (!name.empty() && std::filesystem::is_regular_file(*persistent, error)) return "file://" + *persistent;
  return GetStreamingAssetsFilePath(name);
}

}  // namespace ss
