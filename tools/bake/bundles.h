// content/bundles.txt: which folder of package paths packs into which bundle; and the zip files themselves.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bake/source.h"

namespace ss::bake {

struct BundleRule {
  std::string bundle;  // "ui/uires/common.assetbundle"
  std::string folder;  // "UI/UIRes/Common"
  int line = 0;
};

class BundleRules {
 public:
  // One rule a line: a bundle name and the folder it takes ("ui/uires/common.assetbundle UI/UIRes/Common"),
  // or "pages BUNDLE HOLDER": BUNDLE's pictures are packed onto HOLDER's pages, since they are drawn
  // together. '#' starts a comment. Throws SourceError for a malformed line, a folder given twice, a bundle
  // that no rule names, or pages given twice or to a bundle that itself uses another's.
  static BundleRules Parse(const SourceText& source);

  // The rule of the most specific folder holding `package_path` (subfolders included); nullptr when none.
  // Folders compare without regard to case, as bundle names do.
  const BundleRule* Find(std::string_view package_path) const;
  // Every bundle, in the order first named.
  const std::vector<std::string>& bundles() const { return bundles_; }
  const std::vector<BundleRule>& rules() const { return rules_; }
  // Each bundle given another's pages by a "pages" line -> that bundle.
  const std::map<std::string, std::string>& shared_pages() const { return shared_pages_; }

 private:
  std::vector<BundleRule> rules_;
  std::vector<std::string> bundles_;
  std::map<std::string, std::string> shared_pages_;
};

struct ZipEntry {
  std::string name;
  std::string bytes;
  bool compress = true;
};

// Writes a zip with these entries, in order, with fixed timestamps (the same entries give the same bytes).
// Throws std::runtime_error.
void WriteZip(const std::filesystem::path& path, const std::vector<ZipEntry>& entries);

}  // namespace ss::bake
