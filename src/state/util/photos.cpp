#include "state/util/photos.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "framework/bundles/asset_bundle_utility.h"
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
  std::error_code error;
  if (!fs::is_regular_file(path, error)) return false;  // a folder is no picture, and a pipe never ends
  std::ifstream in{std::string(path), std::ios::binary};
  if (!in) return false;
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A throwaway texture: decoding is the test, the pixels are not kept.
  return Texture::FromPixels(std::string(path), 1, 1, std::vector<uint8_t>(4, 0))->LoadEncoded(bytes);
}

}  // namespace ss::photos
