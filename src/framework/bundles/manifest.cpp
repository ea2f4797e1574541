/*
 * Reads the manifest's JSON into an ordered map from bundle name to dependency list, which the
 * getters serve. A wrong shape throws, while an unsafe name is only logged and dropped, so one
 * such name does not cost the rest of the manifest.
 */
#include "framework/bundles/manifest.h"

#include <nlohmann/json.hpp>

#include "framework/bundles/asset_bundle_utility.h"
#include "platform/core/error.h"
#include "platform/core/log.h"

namespace ss {

void Manifest::LoadFromText(std::string_view json) {
  // Parsing with exceptions off gives a discarded value for bad text, and the ordered type keeps
  // the file's order of bundles.
  auto doc = nlohmann::ordered_json::parse(json, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) throw DataError("bundle manifest: not a JSON object");
  auto safe = [](const std::string& name) {
    if (AssetBundleUtility::IsSafeName(name)) return true;
    LogError("bundle manifest: refused bundle name outside the bundle folder: {}", name);
    return false;
  };
  // Cleared only once the text is known to be an object; a throw further down leaves the bundles
  // read so far.
  dependencies_.clear();
  for (const auto& [name, deps] : doc.items()) {
    if (!deps.is_array()) throw DataError("bundle manifest: the dependencies of " + name + " are not a list");
    if (!safe(name)) continue;
    std::vector<std::string> list;
    for (const auto& dep : deps) {
      if (!dep.is_string()) throw DataError("bundle manifest: a dependency of " + name + " is not a name");
      if (safe(dep.get<std::string>())) list.push_back(dep.get<std::string>());
    }
    dependencies_.emplace(name, std::move(list));
  }
  loaded_ = true;
}

std::vector<std::string> Manifest::GetAllAssetBundleNames() const {
  std::vector<std::string> out;
  out.reserve(dependencies_.size());
  for (const auto& [name, deps] : dependencies_) out.push_back(name);
  return out;
}

// An unknown bundle and one without dependencies look the same here: both give an empty list.
const std::vector<std::string>& Manifest::GetAllDependencies(std::string_view assetbundleName) const {
  static const std::vector<std::string> kEmpty;
  auto it = dependencies_.find(std::string(assetbundleName));
  return it == dependencies_.end() ? kEmpty : it->second;
}

}  // namespace ss
