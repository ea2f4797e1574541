#include "app/boot_assets.h"

#include <filesystem>
#include <optional>

#include "platform/assets/bundle.h"
#include "platform/core/error.h"
#include "platform/core/log.h"

namespace ss {

void BootAssets::Load(const std::string& streaming, const std::string& persistent) {
  namespace fs = std::filesystem;
  for (const char* name : kBundles) {
    fs::path copy = fs::path(persistent) / "AssetBundles" / name;
    fs::path path = fs::exists(copy) ? copy : fs::path(streaming) / "AssetBundles" / name;
    Guarded(fmt::format("reading {}", path.string()), [&] {
      try {
        Bundle bundle = Bundle::FromFile(path.string());
        for (const std::string& entry : bundle.entries()) {
          if (assets_.count(entry)) continue;
          // A font is read from the bundle's file as its faces need it, not held whole; a picture stored
          // whole there is read again from it when decoded.
          std::optional<FileSpan> span = ReadsFromFile(entry) ? bundle.StoredSpan(entry) : std::nullopt;
          if (span) {
            assets_[entry] = MakeAssetFromFile(entry, *span);
            continue;
          }
          std::vector<uint8_t> bytes = bundle.Read(entry, &span);
          assets_[entry] = MakeAsset(entry, std::move(bytes), span);
        }
      } catch (const MissingError&) {
        missing_.push_back(name);
        throw;
      } catch (const DataError&) {
        damaged_.push_back(name);
        throw;
      }
    });
  }
}

std::shared_ptr<Asset> BootAssets::Find(std::string_view package_path) const {
  auto it = assets_.find(std::string(package_path));
  return it == assets_.end() ? nullptr : it->second;
}

}  // namespace ss
