/*
 * Turns UTF-8 path text into filesystem calls and picture keys into sprites. Reads and writes go
 * through two templates, SafeRead and SafeWrite, which hold the checks, the open stream and the
 * catch, so the public routines supply only the body that moves the data. The folder listings
 * share Walk. The picture getters build a path and end in GetTextureByPath, which throws on a
 * miss, except GetClothItemImg, which asks the cache itself. No state is kept here between calls.
 */
#include "framework/util/game_utility.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "platform/assets/asset.h"
#include "platform/core/error.h"
#include "platform/core/log.h"
#include "platform/render/texture.h"

namespace ss {
namespace fs = std::filesystem;
namespace {

// The bytes go in as char8_t because a path built from plain char text is read in the platform's
// narrow encoding, which on Windows need not be UTF-8; names with Chinese characters could then
// come out wrong.
fs::path PathOf(std::string_view text) { return fs::path(std::u8string(text.begin(), text.end())); }

// The way back from PathOf: the generic form has forward slashes on Windows too, and the UTF-8
// bytes are copied into a plain string.
std::string TextOf(const fs::path& path) {
  auto u8 = path.generic_u8string();
  return std::string(u8.begin(), u8.end());
}

// Best effort: an error is dropped and the caller goes on to its own operation. Only the owner's
// write bit is added. A missing file is no error, which lets SafeWrite call this before the file
// exists.
void MakeWritable(const fs::path& path) {
  std::error_code ignored;
  if (fs::exists(path, ignored))
    fs::permissions(path, fs::perms::owner_write, fs::perm_options::add, ignored);
}

void CreateParent(const fs::path& file) {
  // A bare file name has no parent, and create_directories would get an empty path. Folders
  // already there are no error; a real failure throws and reaches the caller's catch.
  if (file.has_parent_path()) fs::create_directories(file.parent_path());
}

// `what` names the public routine in the log line. A std::exception thrown by `write` is logged
// and becomes false; an empty path answers false without a log line.
template <typename Write>
bool SafeWrite(std::string_view what, std::string_view outFile, Write&& write) {
  if (outFile.empty()) return false;
  try {
    fs::path path = PathOf(outFile);
    // The parent has to exist and a read-only file has to be made writable before the open, which
    // would fail otherwise.
    CreateParent(path);
    MakeWritable(path);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot open for writing");
    write(out);
    // Buffered bytes may leave the stream only on close, so its state is checked afterwards; a
    // full disk could otherwise pass as success.
    out.close();
    if (!out) throw std::runtime_error("write failed");
    return true;
  } catch (const std::exception& e) {
    LogError("{} failed! path = {} with err = {}", what, outFile, e.what());
    return false;
  }
}

// The result type is whatever `read` returns, wrapped in an optional. An absent file or a
// directory gives nothing without a log line; a failed open or an exception is logged too.
template <typename Read>
auto SafeRead(std::string_view what, std::string_view inFile, Read&& read)
    -> std::optional<decltype(read(std::declval<std::ifstream&>()))> {
  if (inFile.empty()) return std::nullopt;
  try {
    fs::path path = PathOf(inFile);
    if (!fs::is_regular_file(path)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open for reading");
    return read(in);
  } catch (const std::exception& e) {
    LogError("{} failed! path = {} with err = {}", what, inFile, e.what());
    return std::nullopt;
  }
}

std::string ReadAll(std::ifstream& in) {
  std::ostringstream text;
  // For an empty file this insertion sets the failbit of `text`, yet str() still gives an empty
  // string, so the caller gets empty content and not a failure.
  text << in.rdbuf();
  return text.str();
}

// Lists either directories or everything else below `path`, never both in one call. The extension
// list counts only for files and must hold lower-case entries with the dot, as GetFileExtension
// gives them.
std::vector<std::string> Walk(std::string_view path, bool dirs, const std::vector<std::string>& extensions,
                              bool exclude) {
  std::vector<std::string> out;
  if (path.empty()) return out;
  std::error_code error;
  // The error-code overloads keep the walk from throwing. A missing folder gives an empty list; an
  // error while stepping ends the walk with the paths found until then.
  for (fs::recursive_directory_iterator it(PathOf(path), error), end; !error && it != end;
       it.increment(error)) {
    bool is_dir = it->is_directory(error);
    if (is_dir != dirs) continue;
    if (!dirs && !extensions.empty()) {
      std::string ext = GameUtility::GetFileExtension(TextOf(it->path()));
      bool listed = std::find(extensions.begin(), extensions.end(), ext) != extensions.end();
      // One test serves both modes. With {".png"}, a.png has listed = true, so it is dropped when
      // exclude is true and kept when it is false; b.txt goes the other way round.
      if (listed == exclude) continue;
    }
    out.push_back(TextOf(it->path()));
  }
  // Directory order is unspecified; sorting gives the same list for the same files.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

std::string GameUtility::FormatToForwardSlashes(std::string_view path) {
  std::string out(path);
  std::replace(out.begin(), out.end(), '\\', '/');
  return out;
}

std::string GameUtility::FormatToSysFilePath(std::string_view path) {
  std::string out(path);
  std::replace(out.begin(), out.end(), '/', '\\');
  return out;
}

// Both sides get forward slashes first, so mixed input still compares equal.
// "C:\game\Assets\a.png" with the folder "C:/game/Assets" leaves "/a.png" and gives
// "Assets/a.png". The folder must come without a trailing slash, as the rest has to begin with
// one.
std::optional<std::string> GameUtility::FullPathToAssetPath(std::string_view full_path,
                                                            std::string_view data_folder) {
  std::string path = FormatToForwardSlashes(full_path);
  std::string folder = FormatToForwardSlashes(data_folder);
  // Every string starts with an empty one, so an empty folder has to be turned away by a test of
  // its own.
  if (folder.empty() || !path.starts_with(folder)) return std::nullopt;
  return std::string(AssetsFolderName) + path.substr(folder.size());
}

std::string GameUtility::GetFileExtension(std::string_view path) {
  size_t slash = path.find_last_of("/\\");
  size_t dot = path.find_last_of('.');
  // A dot before the last slash belongs to a folder name: "v1.2/readme" has no extension.
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
  std::string ext(path.substr(dot));
  // tolower is undefined for negative values other than EOF, so the bytes go in as unsigned char;
  // "Icon.PNG" gives ".png".
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext;
}

std::vector<std::string> GameUtility::GetSpecifyFilesInFolder(std::string_view path,
                                                              const std::vector<std::string>& extensions,
                                                              bool exclude) {
  return Walk(path, false, extensions, exclude);
}

std::vector<std::string> GameUtility::GetAllFilesInFolder(std::string_view path) {
  return Walk(path, false, {}, false);
}

std::vector<std::string> GameUtility::GetAllDirsInFolder(std::string_view path) {
  return Walk(path, true, {}, false);
}

// A failure goes into `error` and is not reported, so it shows only when the file is used later.
void GameUtility::CheckFileAndCreateDirWhenNeeded(std::string_view filePath) {
  if (filePath.empty()) return;
  std::error_code error;
  fs::path path = PathOf(filePath);
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), error);
}

void GameUtility::CheckDirAndCreateWhenNeeded(std::string_view folderPath) {
  if (folderPath.empty()) return;
  std::error_code error;
  fs::create_directories(PathOf(folderPath), error);
}

bool GameUtility::SafeWriteAllBytes(std::string_view outFile, const std::vector<uint8_t>& outBytes) {
  return SafeWrite("SafeWriteAllBytes", outFile, [&](std::ofstream& out) {
    out.write(reinterpret_cast<const char*>(outBytes.data()), static_cast<std::streamsize>(outBytes.size()));
  });
}

// Each line gets a line feed, the last one too, and SafeReadAllLines undoes this: {"a", "b"} is
// stored as "a\nb\n" and reads back as two lines. An empty list gives an empty file.
bool GameUtility::SafeWriteAllLines(std::string_view outFile, const std::vector<std::string>& outLines) {
  return SafeWrite("SafeWriteAllLines", outFile, [&](std::ofstream& out) {
    for (const auto& line : outLines) out << line << '\n';
  });
}

bool GameUtility::SafeWriteAllText(std::string_view outFile, std::string_view text) {
  return SafeWrite("SafeWriteAllText", outFile, [&](std::ofstream& out) {
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
  });
}

std::optional<std::vector<uint8_t>> GameUtility::SafeReadAllBytes(std::string_view inFile) {
  return SafeRead("SafeReadAllBytes", inFile, [](std::ifstream& in) {
    std::string text = ReadAll(in);
    return std::vector<uint8_t>(text.begin(), text.end());
  });
}

std::optional<std::vector<std::string>> GameUtility::SafeReadAllLines(std::string_view inFile) {
  return SafeRead("SafeReadAllLines", inFile, [](std::ifstream& in) {
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
      // The stream is binary, so Windows line ends leave a "\r" at the end of each line; it is cut
      // here.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(std::move(line));
    }
    return lines;
  });
}

std::optional<std::string> GameUtility::SafeReadAllText(std::string_view inFile) {
  return SafeRead("SafeReadAllText", inFile, [](std::ifstream& in) { return ReadAll(in); });
}

// Adds write permission below the folder first, since a read-only entry can stop remove_all on
// Windows. Errors go into `error` and are not passed on.
void GameUtility::DeleteDirectory(std::string_view dirPath) {
  std::error_code error;
  fs::path path = PathOf(dirPath);
  for (fs::recursive_directory_iterator it(path, error), end; !error && it != end; it.increment(error)) {
    MakeWritable(it->path());
  }
  fs::remove_all(path, error);
}

// Works by removing the folder and creating it again, so a folder that was missing is made too. An
// empty path counts as done.
bool GameUtility::SafeClearDir(std::string_view folderPath) {
  if (folderPath.empty()) return true;
  try {
    fs::path path = PathOf(folderPath);
    if (fs::exists(path)) DeleteDirectory(folderPath);
    fs::create_directories(path);
    return true;
  } catch (const std::exception& e) {
    LogError("SafeClearDir failed! path = {} with err = {}", folderPath, e.what());
    return false;
  }
}

// An absent folder is already what the caller wants, so it answers true, as does an empty path.
bool GameUtility::SafeDeleteDir(std::string_view folderPath) {
  try {
    if (!folderPath.empty() && fs::is_directory(PathOf(folderPath))) DeleteDirectory(folderPath);
    return true;
  } catch (const std::exception& e) {
    LogError("SafeDeleteDir failed! path = {} with err: {}", folderPath, e.what());
    return false;
  }
}

// A missing file or a directory is left alone and answers true; an exception, such as a refused
// remove, gives false.
bool GameUtility::SafeDeleteFile(std::string_view filePath) {
  try {
    fs::path path = PathOf(filePath);
    if (!filePath.empty() && fs::is_regular_file(path)) {
      MakeWritable(path);
      fs::remove(path);
    }
    return true;
  } catch (const std::exception& e) {
    LogError("SafeDeleteFile failed! path = {} with err: {}", filePath, e.what());
    return false;
  }
}

// Unlike SafeCopyFile this creates no parent folder, so renaming into a missing one fails and
// answers false. A source that is not a regular file changes nothing and answers true.
bool GameUtility::SafeRenameFile(std::string_view sourceFileName, std::string_view destFileName) {
  if (sourceFileName.empty()) return false;
  try {
    fs::path source = PathOf(sourceFileName);
    if (fs::is_regular_file(source)) {
      MakeWritable(source);
      fs::rename(source, PathOf(destFileName));
    }
    return true;
  } catch (const std::exception& e) {
    LogError("SafeRenameFile failed! path = {} with err: {}", sourceFileName, e.what());
    return false;
  }
}

bool GameUtility::SafeCopyFile(std::string_view fromFile, std::string_view toFile) {
  if (fromFile.empty()) return false;
  try {
    fs::path from = PathOf(fromFile);
    if (!fs::is_regular_file(from)) return false;
    fs::path to = PathOf(toFile);
    // The target is prepared as in SafeWrite: its folder must exist, and a read-only file already
    // there could refuse the overwrite.
    CreateParent(to);
    MakeWritable(to);
    fs::copy_file(from, to, fs::copy_options::overwrite_existing);
    return true;
  } catch (const std::exception& e) {
    LogError("SafeCopyFile failed! formFile = {}, toFile = {}, with err = {}", fromFile, toFile, e.what());
    return false;
  }
}

// ---------------------------------------------------------------- Pictures

namespace {

// Numbers in paths take their shortest form: 1 is "1", 1.5 is "1.5".
std::string Number(double value) { return fmt::format("{}", value); }

// The getters below reach the cache through this; the MissingError of GetTextureByPath passes
// through it to their callers.
std::shared_ptr<Sprite> SpriteAt(const std::string& path) { return GameUtility::GetSpriteByPath(path); }

}  // namespace

// No null leaves here, so Sprite::Whole in GetSpriteByPath always gets a texture.
std::shared_ptr<Texture> GameUtility::GetTextureByPath(std::string_view p_img_path) {
  auto texture = AssetLookup::Get<Texture>(p_img_path);
  if (!texture) throw MissingError("picture", p_img_path);
  return texture;
}

std::shared_ptr<Sprite> GameUtility::GetSpriteByPath(std::string_view p_img_path) {
  return Sprite::Whole(GetTextureByPath(p_img_path));
}

std::shared_ptr<Sprite> GameUtility::GetCookRoomItemSkin(std::string_view room_key,
                                                         std::string_view roomitem_key) {
  std::string path = fmt::format("GUI/CookingUI/RoomSkins/{}/{}.png", room_key, roomitem_key);
  LogDebug("皮肤地址是 {}", path);
  return SpriteAt(path);
}

std::shared_ptr<Sprite> GameUtility::GetCookRoomThemeIcon(std::string_view room_key,
                                                          std::string_view roomitem_key) {
  return SpriteAt(fmt::format("GUI/CookingUI/RoomSkinsIcon/{}/{}.png", room_key, roomitem_key));
}

std::shared_ptr<Sprite> GameUtility::GetTiledBG(std::string_view p_id) {
  std::string path = fmt::format("GUI/IcecreamUI/{}.png", p_id);
  LogDebug("{}", path);
  return SpriteAt(path);
}

std::shared_ptr<Sprite> GameUtility::GetIceDecImg(std::string_view p_id) {
  std::string path = fmt::format("GUI/IcecreamUI/IcecreamDec/{}.png", p_id);
  LogDebug("{}", path);
  return SpriteAt(path);
}

std::shared_ptr<Sprite> GameUtility::GetIceBaseImg(std::string_view p_id) {
  return SpriteAt(fmt::format("GUI/IcecreamUI/IcecreamBase/{}.png", p_id));
}

// The "0" is part of the fixed name: level 2 gives "Hzitem02.png".
std::shared_ptr<Sprite> GameUtility::GetClothItemLevelImg(double level) {
  return SpriteAt("GUI/HuanzhuangUI/HzUI/Hzitem0" + Number(level) + ".png");
}

std::shared_ptr<Sprite> GameUtility::GetClothSuitLevelImg(double suit_level) {
  return SpriteAt("GUI/HuanzhuangUI/HzUI/Hzsuit0" + Number(suit_level) + ".png");
}

// With suit_type 0, id 12 and pic_id 3 the path ends in "0/12/3.png" and type is ignored; with
// suit_type 5, type 2 and pic_id 3 it ends in "5/2_3.png" and id is ignored.
std::string GameUtility::ClothItemImgPath(int suit_type, int id, int pic_id, int type) {
  std::string middle = suit_type != 0 ? fmt::format("{}_", type) : fmt::format("{}/", id);
  return fmt::format("GUI/HuanzhuangUI/ClothSkinIcon/{}/{}{}.png", suit_type, middle, pic_id);
}

std::shared_ptr<Sprite> GameUtility::GetClothItemImg(int suit_type, int id, int pic_id, int type) {
  // Not every piece has an icon: only a picture that is there is shown.
  auto texture = AssetLookup::Get<Texture>(ClothItemImgPath(suit_type, id, pic_id, type));
  return texture ? Sprite::Whole(texture) : nullptr;
}

// The file name is fixed and only the folder varies: 5 gives "ClothSkinIcon/5/000.png".
std::shared_ptr<Sprite> GameUtility::GetClothSuitImg(double suit_level) {
  return SpriteAt("GUI/HuanzhuangUI/ClothSkinIcon/" + Number(suit_level) + "/000.png");
}

std::shared_ptr<Sprite> GameUtility::GetClothLableImg(std::string_view lablestring) {
  return SpriteAt(fmt::format("GUI/HuanzhuangUI/HztubiaoUI/{}.png", lablestring));
}

std::shared_ptr<Sprite> GameUtility::GetSpriteRestBGImg(std::string_view mapindexstr,
                                                        std::string_view indexstring) {
  return SpriteAt(fmt::format("GUI/jinglingUI/JinglingSkins/{}/{}.png", mapindexstr, indexstring));
}

std::shared_ptr<Sprite> GameUtility::GetSpritesEggImg(std::string_view eggstring) {
  return SpriteAt(fmt::format("GUI/jinglingUI/JinglingSkins/{}.png", eggstring));
}

std::shared_ptr<Sprite> GameUtility::GetCopyGameIntroduceImg(double imgIndex) {
  return SpriteAt("GUI/fuben_congbaohui/youxiguize/buzhoutu/" + Number(imgIndex) + ".png");
}

// Only 2 selects the second picture; every other value, 0 and negatives included, falls back to
// the first.
std::shared_ptr<Sprite> GameUtility::GetResImg(int type) {
  return SpriteAt(type == 2 ? "GUI/Common/Res/imgres2.png" : "GUI/Common/Res/imgres1.png");
}

}  // namespace ss
