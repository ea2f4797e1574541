#include "platform/assets/asset.h"

#include <unordered_map>

#include "platform/core/error.h"

namespace ss {
namespace {

std::unordered_map<std::string, AssetMaker>& Makers() {
  static std::unordered_map<std::string, AssetMaker> makers;
  return makers;
}

const AssetLookup*& InstalledLookup() {
  static const AssetLookup* lookup = nullptr;
  return lookup;
}

}  // namespace

void RegisterAssetKind(std::string extension, AssetMaker maker) {
  Makers()[std::move(extension)] = std::move(maker);
}

std::shared_ptr<Asset> MakeAsset(std::string_view package_path, std::vector<uint8_t> bytes) {
  size_t slash = package_path.rfind('/');
  size_t dot = package_path.rfind('.');
  if (dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash)) {
    auto it = Makers().find(std::string(package_path.substr(dot)));
    if (it != Makers().end()) return it->second(package_path, std::move(bytes));
  }
  return std::make_shared<TextAsset>(std::move(bytes));
}

void AssetLookup::Install(const AssetLookup* lookup) { InstalledLookup() = lookup; }
const AssetLookup* AssetLookup::Installed() { return InstalledLookup(); }

}  // namespace ss
