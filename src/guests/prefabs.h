// The cached template at `path` + ".prefab", from whatever serves the assets (the bundles in the game).
#pragma once

#include <string>
#include <string_view>

#include "platform/assets/asset.h"
#include "platform/scene/template.h"

namespace ss {

inline const Node* CachedPrefab(std::string_view path) {
  auto prefab = AssetLookup::Get<TemplateAsset>(std::string(path) + ".prefab");
  return prefab ? &prefab->prototype() : nullptr;
}

}  // namespace ss
