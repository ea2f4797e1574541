// Bundles: any bytes open as a bundle or are refused, and every entry of one that opens reads or is refused;
// an entry that reads gives the bytes its checksum promises, never damaged ones. Opened from a file, each
// entry's stored place is found or refused, and a place found lies within the file and holds those bytes.
#include <unistd.h>
#include <zip.h>
#include <zlib.h>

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

// The checksum the zip's directory gives an entry, as libzip reads it, if any.
std::optional<uint32_t> Promised(const uint8_t* data, size_t size, const std::string& entry) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(data, size, 0, &error);
  zip_t* zip = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
  if (!zip) {
    if (source) zip_source_free(source);
    zip_error_fini(&error);
    return std::nullopt;
  }
  zip_error_fini(&error);
  zip_stat_t stat;
  zip_stat_init(&stat);
  std::optional<uint32_t> crc;
  if (zip_stat(zip, entry.c_str(), 0, &stat) == 0 && (stat.valid & ZIP_STAT_CRC)) crc = stat.crc;
  zip_discard(zip);
  return crc;
}

void CheckSum(const uint8_t* data, size_t size, const std::string& entry, const uint8_t* bytes,
              size_t count) {
  std::optional<uint32_t> promised = Promised(data, size, entry);
  const auto sum = static_cast<uint32_t>(crc32(crc32(0L, Z_NULL, 0), bytes, static_cast<uInt>(count)));
  if (promised && *promised != sum) {
    std::fprintf(stderr, "damaged bytes read as content: %s\n", entry.c_str());
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ss::fuzz::Refused([&] {
    ss::Bundle bundle = ss::Bundle::FromMemory("fuzzed", std::vector<uint8_t>(data, data + size));
    for (const auto& entry : bundle.entries()) {
      ss::fuzz::Refused([&] {
        std::vector<uint8_t> bytes = bundle.Read(entry);
        CheckSum(data, size, entry, bytes.data(), bytes.size());
      });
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
        if (span) CheckSum(data, size, entry, data + span->offset, static_cast<size_t>(span->size));
      });
    }
  });
  return 0;
}
