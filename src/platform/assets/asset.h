// Assets: what the bundles hold, decoded on demand. Each is addressed by its package path, such as
// "UI/UIRes/Common/btn_green.png"; the game's asset cache maps paths to assets and installs itself as the
// lookup that templates and components use.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ss {

struct FileSpan;

class Asset {
 public:
  virtual ~Asset() = default;
  // Told that the bytes it was made from lie whole in a file, an asset may let go of those it holds and read
  // them from there again when it needs them (a picture, decoded anew). Most keep theirs.
  virtual void ReadAgainFrom(const FileSpan& /*span*/) {}
};

// Text or bytes: tables, the asset map, the manifest, package_name.bytes.
class TextAsset final : public Asset {
 public:
  explicit TextAsset(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
  std::string_view text() const { return {reinterpret_cast<const char*>(bytes_.data()), bytes_.size()}; }
  const std::vector<uint8_t>& bytes() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

// Makes the asset that a package path's bytes hold, chosen by the path's extension: .png and .jpg pictures,
// .prefab templates, .puppet figures, .mp3 sounds, .ttf/.otf fonts, anything else text. Decoding of pictures
// and sounds waits for their first use. Throws DataError for bytes that the kind cannot hold.
std::shared_ptr<Asset> MakeAsset(std::string_view package_path, std::vector<uint8_t> bytes);
// The same for bytes that also lie whole at `stored` in a file (an entry stored in a bundle's file): a kind
// read from its file (a font) is made from there (MakeAssetFromFile), and any other asset may read its bytes
// again from there in place of holding them (Asset::ReadAgainFrom).
std::shared_ptr<Asset> MakeAsset(std::string_view package_path, std::vector<uint8_t> bytes,
                                 const std::optional<FileSpan>& stored);

// How one extension (".png", with the dot) becomes an asset. Modules register theirs from InitPlatform.
using AssetMaker =
    std::function<std::shared_ptr<Asset>(std::string_view package_path, std::vector<uint8_t> bytes)>;
void RegisterAssetKind(std::string extension, AssetMaker maker);

// A stretch of a file: where an asset's bytes lie whole (an entry stored in a bundle, or a file of its own).
struct FileSpan {
  std::string path;
  uint64_t offset = 0;
  uint64_t size = 0;
  // The bytes' checksum (CRC-32) when known: a reader that takes them again checks it, so that a file
  // changed or damaged since is found.
  std::optional<uint32_t> crc;
};

// The bytes of a span, read from its file and checked against its checksum when it has one. Throws
// DataError naming the file when it cannot be read whole or its bytes no longer match.
std::vector<uint8_t> ReadFileSpan(const FileSpan& span);

// A kind may read its asset from the file while the asset lives, taking only what it uses (a font's face
// reads the tables and glyphs it draws), instead of holding all the bytes. Such a kind registers this too.
using FileAssetMaker = std::function<std::shared_ptr<Asset>(std::string_view package_path, const FileSpan&)>;
void RegisterFileAssetKind(std::string extension, FileAssetMaker maker);
bool ReadsFromFile(std::string_view package_path);
// The asset made from its place in a file; throws DataError when the kind reads no file or cannot hold it.
std::shared_ptr<Asset> MakeAssetFromFile(std::string_view package_path, const FileSpan& span);

// Where templates and components find assets by package path. The game's cache installs one.
class AssetLookup {
 public:
  virtual ~AssetLookup() = default;
  virtual std::shared_ptr<Asset> Find(std::string_view package_path) const = 0;

  static void Install(const AssetLookup* lookup);
  static const AssetLookup* Installed();

  // The asset at the path if it is a T; nullptr otherwise (absent, empty, or of another kind).
  template <typename T>
  static std::shared_ptr<T> Get(std::string_view package_path) {
    const AssetLookup* lookup = Installed();
    return lookup ? std::dynamic_pointer_cast<T>(lookup->Find(package_path)) : nullptr;
  }
};

}  // namespace ss
