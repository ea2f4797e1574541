// Bundles: any bytes open as a bundle or are refused, and every entry of one that opens reads or is refused.
// Opened from a file, each entry's stored place is found or refused, and a place found lies within the file.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/assets/asset.h"
#include "platform/assets/bundle.h"
#include "readers.h"

namespace {

const std::string& FilePath() {
  static const std::string path =
      (std::filesystem::temp_directory_path() / ("fuzz_bundle_" + std::to_string(::getpid()))).string();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ss::fuzz::Refused([&] {
    ss::Bundle bundle = ss::Bundle::FromMemory("fuzzed", std::vector<uint8_t>(data, data + size));
    for (const auto& entry : bundle.entries()) {
      ss::fuzz::Refused([&] { (void)bundle.Read(entry); });
    }
    ss::fuzz::Refused([&] { (void)bundle.Read("no/such/entry"); });
  });
  std::ofstream(FilePath(), std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  ss::fuzz::Refused([&] {
    ss::Bundle bundle = ss::Bundle::FromFile(FilePath());
    for (const auto& entry : bundle.entries()) {
      ss::fuzz::Refused([&] {
        std::optional<ss::FileSpan> span = bundle.StoredSpan(entry);
        if (span && (span->offset > size || size - span->offset < span->size)) {
          std::fprintf(stderr, "a stored place outside the file: %s\n", entry.c_str());
          std::abort();
        }
      });
    }
  });
  return 0;
}
