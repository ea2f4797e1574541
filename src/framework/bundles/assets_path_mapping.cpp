/*
 * Parses the asset map's text into two lookups, package path to bundle and bundle to its package
 * paths, which the getters then read. Both are filled from the same accepted line, so they agree
 * with each other. Initialize adds to what is there without clearing it, so reading the same map
 * twice throws on its first repeated path.
 */
#include "framework/bundles/assets_path_mapping.h"

#include <algorithm>

#include "framework/bundles/asset_bundle_utility.h"
#include "platform/core/error.h"
#include "platform/core/log.h"

namespace ss {

void AssetsPathMapping::Initialize(std::string_view content) {
  std::string text(content);
  // Drops only the "\r" of each pair, so that no path from a Windows-style file ends in one and
  // misses its lookup.
  for (size_t at; (at = text.find("\r\n")) != std::string::npos;) text.erase(at, 1);
  if (text.empty()) {
    LogError("ResourceNameMap empty!!");
    return;
  }
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    std::string_view line =
        std::string_view(text).substr(start, end == std::string::npos ? std::string::npos : end - start);
    // Moved on before the checks below, so that each "continue" goes to the next line. Without a
    // final newline it passes the end: for "a,b" it becomes 4, above the size 3, and the loop
    // stops.
    start = end == std::string::npos ? text.size() + 1 : end + 1;
    if (line.empty()) continue;
    size_t comma = line.find(',');
    if (comma == std::string_view::npos) {
      LogError("splitArr length < 2 : {}", line);
      continue;
    }
    std::string bundle(line.substr(0, comma));
    std::string_view rest = line.substr(comma + 1);
    std::string path(rest.substr(0, rest.find(',')));
    if (!AssetBundleUtility::IsSafeName(bundle)) {
      LogError("asset map: refused bundle name outside the bundle folder: {}", bundle);
      continue;
    }
    // The key is the path alone, so a path repeated under another bundle is refused as well.
    if (!assetbundleLookup_.emplace(path, bundle).second) {
      throw DataError("asset map: the package path " + path + " is listed twice");
    }
    auto& list = assetsLookup_[bundle];
    if (std::find(list.begin(), list.end(), path) == list.end()) list.push_back(path);
  }
}

const std::vector<std::string>& AssetsPathMapping::GetAllAssetNames(std::string_view assetbundleName) const {
  static const std::vector<std::string> kEmpty;
  auto it = assetsLookup_.find(std::string(assetbundleName));
  return it == assetsLookup_.end() ? kEmpty : it->second;
}

std::string AssetsPathMapping::GetAssetBundleName(std::string_view assetName) const {
  auto it = assetbundleLookup_.find(std::string(assetName));
  return it == assetbundleLookup_.end() ? std::string() : it->second;
}

// The outputs are written only when the path is known; on false they keep their old values.
bool AssetsPathMapping::MapAssetPath(std::string_view assetPath, std::string& assetbundleName,
                                     std::string& assetName) const {
  auto it = assetbundleLookup_.find(std::string(assetPath));
  if (it == assetbundleLookup_.end()) return false;
  assetbundleName = it->second;
  assetName = AssetBundleUtility::PackagePathToAssetsPath(assetPath);
  return true;
}

}  // namespace ss
