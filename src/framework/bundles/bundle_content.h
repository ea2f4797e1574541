// What a bundle file holds once opened: entries named by package path. The manager opens bundles through
// one opener, so that the archive format stays the platform's business.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/asset.h"

namespace ss {

class BundleContent {
 public:
  virtual ~BundleContent() = default;
  virtual const std::string& name() const = 0;
  virtual bool Contains(std::string_view entry) const = 0;
  // Throws MissingError for an absent entry, DataError for one that cannot be read.
  virtual std::vector<uint8_t> Read(std::string_view entry) const = 0;
  // The same, with where the bytes lie whole in the bundle's file when they do (`stored`, else nothing),
  // so that an asset made from them may read them again from there rather than hold them.
  virtual std::vector<uint8_t> ReadPlaced(std::string_view entry, std::optional<FileSpan>& stored) const {
    stored.reset();
    return Read(entry);
  }
  // The bytes of its file that it holds to read entries from.
  virtual size_t held_bytes() const { return 0; }
};

// Opens a bundle from the bytes of its file, read from `file` as they stand; throws DataError when they are
// no bundle.
using BundleOpener = std::function<std::shared_ptr<const BundleContent>(
    std::string name, std::vector<uint8_t> bytes, const std::string& file)>;

}  // namespace ss
