#include "collections/photo/photo_rules.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "framework/bundles/asset_bundle_utility.h"
#include "platform/render/texture.h"

namespace ss::photo {
namespace {

namespace fs = std::filesystem;
constexpr size_t kShortName = 7;

fs::path Folder() { return fs::path(AssetBundleUtility::persistent_data_folder()); }

}  // namespace

std::string PhotoFile(int guest_id) { return (Folder() / (std::to_string(guest_id) + ".png")).string(); }

bool IsBuiltIn(std::string_view path) { return path.find(kBuiltInMark) != std::string_view::npos; }

bool IsAccepted(std::string_view path) {
  if (path == kBuiltInPicture) return true;
  const fs::path file(path);
  if (file.extension() != ".png" || file.filename().string().starts_with(".")) return false;
  std::error_code error;
  const fs::path folder = fs::weakly_canonical(Folder(), error);
  const fs::path parent = fs::weakly_canonical(file.parent_path(), error);
  return !error && !folder.empty() && parent == folder;
}

bool IsReadable(std::string_view path) {
  if (!IsAccepted(path) || IsBuiltIn(path)) return false;
  std::ifstream in{std::string(path), std::ios::binary};
  if (!in) return false;
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto texture = Texture::FromPixels(std::string(path), 1, 1, std::vector<uint8_t>(4, 0));
  return texture->LoadEncoded(bytes);
}

std::string Shown(std::string_view path) {
  if (path == kBuiltInPicture || IsReadable(path)) return std::string(path);
  return std::string(kBuiltInPicture);
}

std::vector<std::string> WallPictures(std::string_view filter) {
  std::vector<std::string> pictures;
  if (filter == kFirstFilter) pictures.emplace_back(kBuiltInPicture);
  std::vector<fs::path> files;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(Folder(), error)) {
    if (entry.is_regular_file() && entry.path().extension() == ".png") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    const std::string name = file.filename().string();
    if (name.starts_with(filter) || name.size() <= kShortName) pictures.push_back(file.string());
  }
  return pictures;
}

void DeletePhoto(int guest_id) {
  std::error_code error;
  fs::remove(PhotoFile(guest_id), error);
}

}  // namespace ss::photo
