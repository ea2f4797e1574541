// What a bundle file holds once opened: entries named by package path. The manager opens bundles through
// one opener, so that the archive format stays the platform's business.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ss {

class BundleContent {
 public:
  virtual ~BundleContent() = default;
  virtual const std::string& name() const = 0;
  virtual bool Contains(std::string_view entry) const = 0;
  // Throws MissingError for an absent entry, DataError for one that cannot be read.
  virtual std::vector<uint8_t> Read(std::string_view entry) const = 0;
};

// Opens a bundle from its file's bytes; throws DataError when they are no bundle.
using BundleOpener =
    std::function<std::shared_ptr<const BundleContent>(std::string name, std::vector<uint8_t> bytes)>;

}  // namespace ss
