// Path and file routines for tools and updates. The file routines never throw: they log what went wrong as
// an error and answer false or nothing. The game itself reaches files through the save store and its
// assets through ResMgr.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ss {

class GameUtility {
 public:
  static constexpr std::string_view AssetsFolderName = "Assets";

  static std::string FormatToForwardSlashes(std::string_view path);  // backslashes become "/"
  static std::string FormatToSysFilePath(std::string_view path);     // "/" becomes a backslash
  // The extension with its dot, lower case; empty when there is none.
  static std::string GetFileExtension(std::string_view path);

  // Every file below `path`, all levels; with `extensions` (".png" style) only those, or with `exclude` all
  // but those. Nothing for an empty path.
  static std::vector<std::string> GetSpecifyFilesInFolder(std::string_view path,
                                                          const std::vector<std::string>& extensions = {},
                                                          bool exclude = false);
  static std::vector<std::string> GetAllFilesInFolder(std::string_view path);
  static std::vector<std::string> GetAllDirsInFolder(std::string_view path);

  static void CheckFileAndCreateDirWhenNeeded(std::string_view filePath);
  static void CheckDirAndCreateWhenNeeded(std::string_view folderPath);

  static bool SafeWriteAllBytes(std::string_view outFile, const std::vector<uint8_t>& outBytes);
  static bool SafeWriteAllLines(std::string_view outFile, const std::vector<std::string>& outLines);
  static bool SafeWriteAllText(std::string_view outFile, std::string_view text);
  // Nothing for an empty path or a missing file.
  static std::optional<std::vector<uint8_t>> SafeReadAllBytes(std::string_view inFile);
  static std::optional<std::vector<std::string>> SafeReadAllLines(std::string_view inFile);
  static std::optional<std::string> SafeReadAllText(std::string_view inFile);

  static void DeleteDirectory(std::string_view dirPath);
  static bool SafeClearDir(std::string_view folderPath);
  static bool SafeDeleteDir(std::string_view folderPath);
  static bool SafeDeleteFile(std::string_view filePath);
  static bool SafeRenameFile(std::string_view sourceFileName, std::string_view destFileName);
  static bool SafeCopyFile(std::string_view fromFile, std::string_view toFile);
};

}  // namespace ss
