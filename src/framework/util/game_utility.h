// Path and file routines for tools and updates. The file routines never throw: they log what went wrong as
// an error and answer false or nothing. The game itself reaches files through the save store and its
// assets through ResMgr.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ss {

struct Sprite;
class Texture;

class GameUtility {
 public:
  static constexpr std::string_view AssetsFolderName = "Assets";

  static std::string FormatToForwardSlashes(std::string_view path);  // backslashes become "/"
  static std::string FormatToSysFilePath(std::string_view path);     // "/" becomes a backslash
  // With slashes made forward: when the path lies in `data_folder` (the folder that holds "Assets"'s
  // content), "Assets" followed by the rest of the path; otherwise nothing.
  static std::optional<std::string> FullPathToAssetPath(std::string_view full_path,
                                                        std::string_view data_folder);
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

  // ---- Pictures from the asset cache, by the folders the screens keep them in. Each throws MissingError
  // when the picture is not there; GetClothItemImg answers nullptr instead.
  static std::shared_ptr<Sprite> GetSpriteByPath(std::string_view p_img_path);  // extension included
  static std::shared_ptr<Texture> GetTextureByPath(std::string_view p_img_path);
  static std::shared_ptr<Sprite> GetCookRoomItemSkin(std::string_view room_key,
                                                     std::string_view roomitem_key);
  static std::shared_ptr<Sprite> GetCookRoomThemeIcon(std::string_view room_key,
                                                      std::string_view roomitem_key);
  static std::shared_ptr<Sprite> GetTiledBG(std::string_view p_id);
  static std::shared_ptr<Sprite> GetIceDecImg(std::string_view p_id);
  static std::shared_ptr<Sprite> GetIceBaseImg(std::string_view p_id);
  static std::shared_ptr<Sprite> GetClothItemLevelImg(double level);
  static std::shared_ptr<Sprite> GetClothSuitLevelImg(double suit_level);
  // "GUI/HuanzhuangUI/ClothSkinIcon/<suit type>/" then "<type>_" for a suit, or "<id>/" for single pieces,
  // then the picture and ".png".
  static std::string ClothItemImgPath(int suit_type, int id, int pic_id, int type);
  static std::shared_ptr<Sprite> GetClothItemImg(int suit_type, int id, int pic_id, int type);
  static std::shared_ptr<Sprite> GetClothSuitImg(double suit_level);
  static std::shared_ptr<Sprite> GetClothLableImg(std::string_view lablestring);
  static std::shared_ptr<Sprite> GetSpriteRestBGImg(std::string_view mapindexstr,
                                                    std::string_view indexstring);
  static std::shared_ptr<Sprite> GetSpritesEggImg(std::string_view eggstring);
  static std::shared_ptr<Sprite> GetCopyGameIntroduceImg(double imgIndex);
  static std::shared_ptr<Sprite> GetResImg(int type);
};

}  // namespace ss
