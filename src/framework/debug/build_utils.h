// File names of the package and version files, and the version comparison of an update check.
#pragma once

#include <string_view>

namespace ss {

class BuildUtils {
 public:
  static constexpr std::string_view PackageNameFileName = "package_name.bytes";
  static constexpr std::string_view AppVersionFileName = "app_version.bytes";
  static constexpr std::string_view ResVersionFileName = "res_version.bytes";
  static constexpr std::string_view NoticeVersionFileName = "notice_version.bytes";
  static constexpr std::string_view AssetBundlesSizeFileName = "assetbundls_size.bytes";
  static constexpr std::string_view UpdateNoticeFileName = "update_notice.bytes";

  // Whether `targetVersion` is newer than `sourceVersion`, comparing major, minor and patch as numbers.
  // Fewer than three parts, or a part that is no number, is false (the latter is logged).
  static bool CheckIsNewVersion(std::string_view sourceVersion, std::string_view targetVersion);
};

}  // namespace ss
