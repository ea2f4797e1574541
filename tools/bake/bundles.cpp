/*
 * Turns a text of bundling rules into a lookup from package path to bundle, and writes a list of
 * entries out as a sealed zip. Parse checks the whole text and throws a SourceError with file and
 * line at the first bad rule, so a BundleRules it returns has passed every check here. Find then
 * relies on those checks when it picks a rule. WriteZip shares no state with the rules: it builds
 * the archive beside its target, seals the bytes and only then writes the target.
 */
#include "bake/bundles.h"

#include <fmt/format.h>
#include <zip.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

#include "platform/assets/bundle.h"
#include "platform/core/whole_file.h"

namespace ss::bake {

namespace {

constexpr const char* kSuffix = ".assetbundle";
constexpr time_t kEntryTime = 1767225600;  // 2026-01-01: a fixed time keeps the bundles' bytes reproducible
constexpr int kDeflateLevel = 6;

// Works on a copy, so callers keep the original spelling for messages. The unsigned char parameter
// matters: std::tolower is undefined for negative values, which bytes of UTF-8 text can be where
// char is signed.
std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

}  // namespace

BundleRules BundleRules::Parse(const SourceText& source) {
  BundleRules rules;
  std::istringstream lines(source.text);
  std::string line;
  struct PagesLine {
    std::string bundle, holder;
    int line;
  };
  // Held back until all rules are read, so a pages line may stand above the rules that make its
  // bundles.
  std::vector<PagesLine> pages;
  for (int number = source.first_line; std::getline(lines, line); ++number) {
    // Everything from # on is dropped; a line left blank then fails the first word read and is
    // skipped, but still counts in the line number.
    if (size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
    std::istringstream words(line);
    BundleRule rule;
    rule.line = number;
    if (!(words >> rule.bundle)) continue;
    std::string extra;
    auto fail = [&](std::string_view message) { throw SourceError(source.file, number, message); };
    // No bundle can be called this, since a rule's bundle name has to end in the suffix.
    if (rule.bundle == "pages") {
      PagesLine shared{{}, {}, number};
      if (!(words >> shared.bundle >> shared.holder) || (words >> extra))
        fail("a pages line names a bundle and the bundle whose pages it uses");
      pages.push_back(std::move(shared));
      continue;
    }
    if (!(words >> rule.folder) || (words >> extra)) fail("a rule is a bundle name and a folder");
    if (!rule.bundle.ends_with(kSuffix) || rule.bundle != Lower(rule.bundle)) {
      fail(fmt::format("\"{}\": a bundle name is lower case and ends in {}", rule.bundle, kSuffix));
    }
    while (rule.folder.ends_with('/')) rule.folder.pop_back();
    // Compared without case because Find matches that way: "UI" and "ui" would tie. Nested folders
    // such as "ui" and "ui/icons" are both allowed.
    for (const BundleRule& other : rules.rules_) {
      if (Lower(other.folder) == Lower(rule.folder)) {
        fail(fmt::format("the folder \"{}\" is already taken by {} (line {})", rule.folder, other.bundle,
                         other.line));
      }
    }
    // Several rules may feed one bundle; it is listed once, in order of first appearance.
    if (std::find(rules.bundles_.begin(), rules.bundles_.end(), rule.bundle) == rules.bundles_.end()) {
      rules.bundles_.push_back(rule.bundle);
    }
    rules.rules_.push_back(std::move(rule));
  }
  auto named = [&](const std::string& bundle) {
    return std::find(rules.bundles_.begin(), rules.bundles_.end(), bundle) != rules.bundles_.end();
  };
  for (const PagesLine& shared : pages) {
    auto fail = [&](std::string_view message) { throw SourceError(source.file, shared.line, message); };
    for (const std::string* bundle : {&shared.bundle, &shared.holder}) {
      if (!named(*bundle)) fail(fmt::format("\"{}\": no rule makes that bundle", *bundle));
    }
    if (shared.bundle == shared.holder) fail("a bundle holds its own pages already");
    // emplace keeps the first entry and reports the second, so even a repeat of the same pair is
    // an error.
    if (!rules.shared_pages_.emplace(shared.bundle, shared.holder).second)
      fail(fmt::format("the pages of {} are given twice", shared.bundle));
  }
  // Needs the complete map, hence a second pass. With "a uses b" and "b uses c", the first line is
  // refused, so a holder is always found in one step.
  for (const PagesLine& shared : pages) {
    if (rules.shared_pages_.contains(shared.holder)) {
      throw SourceError(source.file, shared.line,
                        fmt::format("{} uses the pages of another bundle, so it holds none", shared.holder));
    }
  }
  return rules;
}

// The longest matching folder wins, whatever the order of the rules. Returns null if no rule holds
// the path; otherwise the pointer is into rules_ and lives no longer than it.
const BundleRule* BundleRules::Find(std::string_view package_path) const {
  std::string path = Lower(package_path);
  const BundleRule* best = nullptr;
  for (const BundleRule& rule : rules_) {
    std::string folder = Lower(rule.folder);
    // The slash test stops "ui" from claiming "uix/a.png", and the size test keeps that index
    // inside the path.
    bool holds = path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
                 path[folder.size()] == '/';
    if (holds && (!best || rule.folder.size() > best->folder.size())) best = &rule;
  }
  return best;
}

void WriteZip(const std::filesystem::path& path, const std::vector<ZipEntry>& entries) {
  std::filesystem::create_directories(path.parent_path());
  std::filesystem::path temp = path;
  temp += ".part";
  // Clears what a failed earlier run may have left; a file that isn't there is no error.
  std::filesystem::remove(temp);
  if (entries.empty()) {
    // libzip writes no file for an empty archive; an empty zip is its end record alone.
    std::vector<uint8_t> empty(22, 0);
    empty[0] = 'P', empty[1] = 'K', empty[2] = 5, empty[3] = 6;
    Bundle::Seal(empty);
    WriteFileAtomic(path, std::string_view(reinterpret_cast<const char*>(empty.data()), empty.size()));
    return;
  }
  int error = 0;
  zip_t* zip = zip_open(temp.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!zip) throw std::runtime_error(fmt::format("cannot create {}", temp.string()));
  auto fail = [&](std::string_view what) {
    // The message is built first, as zip_strerror's text belongs to the archive that zip_discard
    // frees.
    std::string message = fmt::format("{} {}: {}", what, path.string(), zip_strerror(zip));
    zip_discard(zip);
    throw std::runtime_error(message);
  };
  for (const ZipEntry& entry : entries) {
    // The final 0 leaves the bytes owned by the caller. libzip reads them only in zip_close, so
    // entries must stay unchanged until then.
    zip_source_t* source = zip_source_buffer(zip, entry.bytes.data(), entry.bytes.size(), 0);
    if (!source) fail("cannot add to");
    zip_int64_t index = zip_file_add(zip, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      // zip_file_add takes over the source only when it succeeds.
      zip_source_free(source);
      fail("cannot add to");
    }
    auto at = static_cast<zip_uint64_t>(index);
    zip_set_file_compression(zip, at, entry.compress ? ZIP_CM_DEFLATE : ZIP_CM_STORE,
                             entry.compress ? kDeflateLevel : 0);
    zip_file_set_mtime(zip, at, kEntryTime, 0);
  }
  // A failed close leaves the archive open, so fail can still read its error and discard it.
  if (zip_close(zip) != 0) fail("cannot write");
  // Sealed, so that the game tells any damage, in the zip's directory too.
  std::string problem;
  auto read = ReadWholeFile<std::vector<uint8_t>>(temp.string(), {}, &problem);
  if (!read) throw std::runtime_error(fmt::format("{} written {}", temp.string(), problem));
  std::vector<uint8_t>& bytes = *read;
  Bundle::Seal(bytes);
  WriteFileAtomic(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  std::filesystem::remove(temp);
}

}  // namespace ss::bake
