/*
 * Maps guest ids to PNG paths in one folder, lists that folder for the photo wall, and swaps an
 * unreadable picture path for the built-in one.
 */
#include "collections/photo/photo_rules.h"

#include <algorithm>
#include <filesystem>

#include "framework/bundles/asset_bundle_utility.h"
#include "state/util/texts.h"

namespace ss::photo {
namespace {

namespace fs = std::filesystem;
constexpr size_t kShortName = 7;

fs::path Folder() { return fs::path(AssetBundleUtility::persistent_data_folder()); }

}  // namespace

std::string PhotoFile(int guest_id) { return (Folder() / (std::to_string(guest_id) + ".png")).string(); }

bool IsBuiltIn(std::string_view path) { return path.find(kBuiltInMark) != std::string_view::npos; }

std::string Shown(std::string_view path) {
  if (path == kBuiltInPicture || IsReadable(path)) return std::string(path);
  return std::string(kBuiltInPicture);
}

std::vector<std::string> WallPictures(std::string_view filter) {
  std::vector<std::string> pictures;
  if (filter == kFirstFilter) pictures.emplace_back(kBuiltInPicture);
  std::vector<fs::path> files;
  std::error_code error;
  // With the error_code overload, a folder that cannot be opened gives an empty range instead of
  // an exception.
  for (const auto& entry : fs::directory_iterator(Folder(), error)) {
    if (entry.is_regular_file() && entry.path().extension() == ".png") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    const std::string name = file.filename().string();
    // The size includes the extension: "123.png" has 7 characters and passes under every filter,
    // while "1001.png" has 8 and needs a matching prefix.
    if (name.starts_with(filter) || name.size() <= kShortName) pictures.push_back(file.string());
  }
  return pictures;
}

void DeletePhoto(int guest_id) {
  std::error_code error;
  // A missing file is not an error here.
  fs::remove(PhotoFile(guest_id), error);
}

}  // namespace ss::photo
