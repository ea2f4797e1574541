/*
 * Turns package files into assets through makers found by the path's lower-cased extension. One
 * registry holds makers that take bytes, the other makers that take a span of a stored file; given
 * a span, the second is tried first and the bytes go unused. A kind must be registered before its
 * assets are made.
 */
#include "platform/assets/asset.h"

#include <cctype>
#include <unordered_map>

#include <fmt/format.h>

#include "platform/core/error.h"

namespace ss {
namespace {

// Built at the first call, so registering from another file's static initializer works whatever
// the order.
std::unordered_map<std::string, AssetMaker>& Makers() {
  static std::unordered_map<std::string, AssetMaker> makers;
  return makers;
}

std::unordered_map<std::string, FileAssetMaker>& FileMakers() {
  static std::unordered_map<std::string, FileAssetMaker> makers;
  return makers;
}

const AssetLookup*& InstalledLookup() {
  static const AssetLookup* lookup = nullptr;
  return lookup;
}

// ".PNG" and ".png" are one kind; the extension is what follows the last dot of the file name.
std::string ExtensionOf(std::string_view path) {
  size_t slash = path.find_last_of('/');
  size_t dot = path.find_last_of('.');
  // A dot before the last slash belongs to a folder: "a.b/c" gives an empty extension, "x/Y.PNG"
  // gives ".png".
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
  std::string ext(path.substr(dot));
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext;
}

}  // namespace

std::shared_ptr<Asset> MakeAsset(std::string_view package_path, std::vector<uint8_t> bytes) {
  auto it = Makers().find(ExtensionOf(package_path));
  // An unregistered extension, or none, is no error here: the bytes become a TextAsset.
  if (it == Makers().end()) return std::make_shared<TextAsset>(std::move(bytes));
  return it->second(package_path, std::move(bytes));
}

std::shared_ptr<Asset> MakeAsset(std::string_view package_path, std::vector<uint8_t> bytes,
                                 const std::optional<FileSpan>& stored) {
  if (stored && ReadsFromFile(package_path)) return MakeAssetFromFile(package_path, *stored);
  std::shared_ptr<Asset> asset = MakeAsset(package_path, std::move(bytes));
  if (asset && stored) asset->ReadAgainFrom(*stored);
  return asset;
}

// Registering an extension again replaces its maker. The key is stored as given, so it needs its
// dot and lower case to be found.
void RegisterAssetKind(std::string extension, AssetMaker maker) {
  Makers()[std::move(extension)] = std::move(maker);
}

void RegisterFileAssetKind(std::string extension, FileAssetMaker maker) {
  FileMakers()[std::move(extension)] = std::move(maker);
}

bool ReadsFromFile(std::string_view package_path) { return FileMakers().contains(ExtensionOf(package_path)); }

std::shared_ptr<Asset> MakeAssetFromFile(std::string_view package_path, const FileSpan& span) {
  auto it = FileMakers().find(ExtensionOf(package_path));
  if (it == FileMakers().end())
    throw DataError(fmt::format("{} is of a kind that is not read from its file", package_path));
  return it->second(package_path, span);
}

// Only the pointer is kept, so the lookup must outlive its use.
void AssetLookup::Install(const AssetLookup* lookup) { InstalledLookup() = lookup; }

const AssetLookup* AssetLookup::Installed() { return InstalledLookup(); }

}  // namespace ss
