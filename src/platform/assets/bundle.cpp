#include "platform/assets/bundle.h"

#include <zip.h>

#include <filesystem>
#include <fstream>

#include "platform/core/error.h"

namespace ss {

// libzip reads straight from our buffer, which must live as long as the archive.
struct Bundle::Archive {
  std::vector<uint8_t> bytes;
  zip_t* zip = nullptr;
  ~Archive() {
    if (zip) zip_discard(zip);
  }
};

Bundle Bundle::FromFile(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) throw MissingError("bundle", path);
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.good() && !in.eof()) throw DataError(fmt::format("bundle {}: cannot be read", path));
  return FromMemory(path, std::move(bytes));
}

Bundle Bundle::FromMemory(std::string name, std::vector<uint8_t> bytes) {
  // libzip takes no bytes at all for a new, empty archive; for us that is a bundle cut short.
  if (bytes.empty()) throw DataError(fmt::format("bundle {} is empty", name));
  auto archive = std::make_unique<Archive>();
  archive->bytes = std::move(bytes);
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(archive->bytes.data(), archive->bytes.size(), 0, &error);
  if (source) {
    archive->zip = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!archive->zip) zip_source_free(source);
  }
  if (!archive->zip) {
    std::string reason = zip_error_strerror(&error);
    zip_error_fini(&error);
    throw DataError(fmt::format("bundle {} is not a readable zip: {}", name, reason));
  }
  zip_error_fini(&error);
  return Bundle(std::move(name), std::move(archive));
}

Bundle::Bundle(std::string name, std::unique_ptr<Archive> archive)
    : name_(std::move(name)), archive_(std::move(archive)) {
  zip_int64_t count = zip_get_num_entries(archive_->zip, 0);
  entries_.reserve(static_cast<size_t>(count));
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* entry = zip_get_name(archive_->zip, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
    if (!entry) continue;
    std::string_view view(entry);
    if (!view.empty() && view.back() != '/') entries_.emplace_back(view);
  }
}

Bundle::Bundle(Bundle&&) noexcept = default;
Bundle& Bundle::operator=(Bundle&&) noexcept = default;
Bundle::~Bundle() = default;

bool Bundle::Contains(std::string_view entry) const {
  return zip_name_locate(archive_->zip, std::string(entry).c_str(), 0) >= 0;
}

std::vector<uint8_t> Bundle::Read(std::string_view entry) const {
  std::string key(entry);
  zip_int64_t index = zip_name_locate(archive_->zip, key.c_str(), 0);
  if (index < 0) throw MissingError(fmt::format("entry of bundle {}", name_), key);
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_stat_index(archive_->zip, static_cast<zip_uint64_t>(index), 0, &stat) != 0 ||
      !(stat.valid & ZIP_STAT_SIZE)) {
    throw DataError(fmt::format("bundle {}: entry {} has no size", name_, key));
  }
  // A damaged header may claim any size: none can hold more than deflate's most, 1032 bytes out for each
  // byte in, and the bytes are only made room for within that.
  constexpr zip_uint64_t kMostInflation = 1032;
  if (!(stat.valid & ZIP_STAT_COMP_SIZE) || stat.size > stat.comp_size * kMostInflation + 1024) {
    throw DataError(
        fmt::format("bundle {}: entry {} claims {} bytes, more than it can hold", name_, key, stat.size));
  }
  zip_file_t* file = zip_fopen_index(archive_->zip, static_cast<zip_uint64_t>(index), 0);
  if (!file) {
    throw DataError(
        fmt::format("bundle {}: entry {} cannot be opened: {}", name_, key, zip_strerror(archive_->zip)));
  }
  std::vector<uint8_t> bytes(static_cast<size_t>(stat.size));
  zip_int64_t got = bytes.empty() ? 0 : zip_fread(file, bytes.data(), bytes.size());
  // Closing checks the entry's checksum, so a damaged entry fails here even when every byte was read.
  int closed = zip_fclose(file);
  if (got != static_cast<zip_int64_t>(bytes.size()) || closed != 0) {
    throw DataError(fmt::format("bundle {}: entry {} is damaged", name_, key));
  }
  return bytes;
}

}  // namespace ss
