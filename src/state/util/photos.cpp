#include "state/util/photos.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/bundles/asset_bundle_utility.h"
#include "framework/screens/photo_file.h"
#include "platform/render/texture.h"

namespace ss::photos {
namespace fs = std::filesystem;

bool IsAccepted(std::string_view path) {
  if (path == kBuiltInPicture) return true;
  const fs::path file(path);
  if (file.extension() != ".png" || file.filename().string().starts_with(".")) return false;
  std::error_code error;
  const fs::path folder = fs::weakly_canonical(AssetBundleUtility::persistent_data_folder(), error);
  if (error || folder.empty()) return false;
  const fs::path parent = fs::weakly_canonical(file.parent_path(), error);
  return !error && parent == folder;
}

bool IsReadable(std::string_view path) {
  if (path == kBuiltInPicture || !IsAccepted(path)) return false;
  // A folder or a pipe is no picture (a pipe's read would never end), nor a file past what a photo holds.
  auto bytes = photo_file::Read(std::string(path));
  if (!bytes) return false;
  // A throwaway texture: decoding is the test, the pixels are not kept.
  return Texture::FromPixels(std::string(path), 1, 1, std::vector<uint8_t>(4, 0))->LoadEncoded(*bytes);
}

}  // namespace ss::photos
