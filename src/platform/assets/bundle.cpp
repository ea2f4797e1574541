#include "platform/assets/bundle.h"

#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <unordered_map>

#include "platform/assets/asset.h"
#include "platform/core/error.h"
#include "platform/core/whole_file.h"

namespace ss {
namespace {

uint32_t Crc(const uint8_t* bytes, size_t size) {
  uLong sum = crc32(0L, Z_NULL, 0);
  for (size_t at = 0; at < size;) {
    const auto piece = static_cast<uInt>(std::min<size_t>(size - at, 1u << 30));
    sum = crc32(sum, bytes + at, piece);
    at += piece;
  }
  return static_cast<uint32_t>(sum);
}

// The entry's checksum as the zip's directory gives it. libzip itself says nothing of a wrong one until a
// read goes on past the entry's end, so every read checks it here, over the bytes the caller gets.
void CheckCrc(const std::string& bundle, const std::string& entry, uint32_t crc, const uint8_t* bytes,
              size_t size) {
  if (Crc(bytes, size) != crc)
    throw DataError(
        fmt::format("bundle {}: entry {} is damaged (its checksum does not match)", bundle, entry));
}

void CheckSum(const std::string& bundle, const std::string& entry, const zip_stat_t& stat,
              const uint8_t* bytes, size_t size) {
  if (!(stat.valid & ZIP_STAT_CRC))
    throw DataError(fmt::format("bundle {}: entry {} has no checksum", bundle, entry));
  CheckCrc(bundle, entry, stat.crc, bytes, size);
}

constexpr std::string_view kSealPrefix = "starstreet bundle crc32 ";
constexpr size_t kSealSize = kSealPrefix.size() + 8;
constexpr size_t kEndRecordSize = 22;
constexpr uint8_t kEndRecord[4] = {'P', 'K', 5, 6};

// Whether the bundle ends in its end record and a seal of its own length; the seal as written, if so.
std::optional<std::string_view> SealOf(const std::vector<uint8_t>& bytes) {
  if (bytes.size() < kEndRecordSize + kSealSize) return std::nullopt;
  const size_t end = bytes.size() - kSealSize - kEndRecordSize;
  if (!std::equal(kEndRecord, kEndRecord + 4, bytes.begin() + static_cast<std::ptrdiff_t>(end)) ||
      (bytes[end + 20] | bytes[end + 21] << 8) != static_cast<int>(kSealSize))
    return std::nullopt;
  return std::string_view(reinterpret_cast<const char*>(bytes.data()) + bytes.size() - kSealSize, kSealSize);
}

// A sealed bundle must match its seal; a comment that is no seal is damage too (a flipped byte of a seal's
// prefix, or of its length). An unsealed bundle has no comment at all.
void CheckSeal(const std::string& name, const std::vector<uint8_t>& bytes, zip_t* zip) {
  int comment_size = 0;
  const char* comment = zip_get_archive_comment(zip, &comment_size, ZIP_FL_ENC_RAW);
  std::optional<std::string_view> seal = SealOf(bytes);
  if (!seal) {
    // Unsealed, the zip ends in its end record, with nothing after it: a seal whose length was flipped to
    // nothing leaves bytes there.
    const size_t end = bytes.size() - std::min(bytes.size(), kEndRecordSize);
    if ((comment && comment_size > 0) || bytes.size() < kEndRecordSize ||
        !std::equal(kEndRecord, kEndRecord + 4, bytes.begin() + static_cast<std::ptrdiff_t>(end)) ||
        bytes[end + 20] != 0 || bytes[end + 21] != 0)
      throw DataError(fmt::format("bundle {} is damaged (its comment is no seal)", name));
    return;
  }
  if (!seal->starts_with(kSealPrefix) || !comment || static_cast<size_t>(comment_size) != kSealSize ||
      std::string_view(comment, kSealSize) != *seal)
    throw DataError(fmt::format("bundle {} is damaged (its seal does not read)", name));
  const std::string expected =
      fmt::format("{}{:08x}", kSealPrefix, Crc(bytes.data(), bytes.size() - kSealSize));
  if (*seal != expected)
    throw DataError(fmt::format("bundle {} is damaged (its bytes do not match its seal)", name));
}

}  // namespace

void Bundle::Seal(std::vector<uint8_t>& zip) {
  if (zip.size() < kEndRecordSize ||
      !std::equal(kEndRecord, kEndRecord + 4, zip.end() - static_cast<std::ptrdiff_t>(kEndRecordSize)) ||
      zip[zip.size() - 2] != 0 || zip[zip.size() - 1] != 0)
    throw DataError("only a zip that ends in its end record, with no comment, can be sealed");
  zip[zip.size() - 2] = static_cast<uint8_t>(kSealSize);
  const std::string seal = fmt::format("{}{:08x}", kSealPrefix, Crc(zip.data(), zip.size()));
  zip.insert(zip.end(), seal.begin(), seal.end());
}

// libzip reads straight from our buffer, which must live as long as the archive.
struct Bundle::Archive {
  std::vector<uint8_t> bytes;
  zip_t* zip = nullptr;
  // Each entry's local header, from the central directory, read once when first asked for.
  std::optional<std::unordered_map<std::string, size_t>> headers;
  ~Archive() {
    if (zip) zip_discard(zip);
  }
};

Bundle Bundle::FromFile(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) throw MissingError("bundle", path);
  std::string problem;
  auto bytes = ReadWholeFile<std::vector<uint8_t>>(path, {}, &problem);
  if (!bytes) throw DataError(fmt::format("bundle {}: {}", path, problem));
  return FromMemory(path, std::move(*bytes), path);
}

Bundle Bundle::FromMemory(std::string name, std::vector<uint8_t> bytes, std::string file) {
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
  CheckSeal(name, archive->bytes, archive->zip);
  Bundle bundle(std::move(name), std::move(archive));
  bundle.file_ = std::move(file);
  return bundle;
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

size_t Bundle::held_bytes() const { return archive_ ? archive_->bytes.size() : 0; }

Bundle::Bundle(Bundle&&) noexcept = default;
Bundle& Bundle::operator=(Bundle&&) noexcept = default;
Bundle::~Bundle() = default;

bool Bundle::Contains(std::string_view entry) const {
  return zip_name_locate(archive_->zip, std::string(entry).c_str(), 0) >= 0;
}

std::vector<uint8_t> Bundle::Read(std::string_view entry, std::optional<FileSpan>* stored) const {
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
  int closed = zip_fclose(file);
  if (got != static_cast<zip_int64_t>(bytes.size()) || closed != 0) {
    throw DataError(fmt::format("bundle {}: entry {} is damaged", name_, key));
  }
  CheckSum(name_, key, stat, bytes.data(), bytes.size());
  if (stored) {
    // Read again later from the file, the bytes there must be these: a place that a damaged local header
    // misstates is none.
    *stored = StoredPlace(key);
    if (*stored && !std::equal(bytes.begin(), bytes.end(),
                               archive_->bytes.begin() + static_cast<std::ptrdiff_t>((*stored)->offset)))
      stored->reset();
  }
  return bytes;
}

namespace {

uint32_t Little(const std::vector<uint8_t>& bytes, size_t at, int width) {
  uint32_t value = 0;
  for (int i = width - 1; i >= 0; --i) value = value << 8 | bytes[at + static_cast<size_t>(i)];
  return value;
}

// Where the data of the stored entry whose local header is at `header` begins, if the header is whole.
std::optional<size_t> DataStart(const std::vector<uint8_t>& bytes, size_t header) {
  constexpr uint32_t kLocalHeader = 0x04034b50;
  constexpr size_t kLocalHeaderSize = 30;
  if (header > bytes.size() || bytes.size() - header < kLocalHeaderSize) return std::nullopt;
  if (Little(bytes, header, 4) != kLocalHeader) return std::nullopt;
  return header + kLocalHeaderSize + Little(bytes, header + 26, 2) + Little(bytes, header + 28, 2);
}

// The local header offset of each entry, from the central directory (without the 64-bit extension, which no
// bundle of ours needs); an entry whose record does not read is left out, and so is every one after it.
std::unordered_map<std::string, size_t> LocalHeaders(const std::vector<uint8_t>& bytes) {
  std::unordered_map<std::string, size_t> headers;
  constexpr uint32_t kEnd = 0x06054b50, kCentral = 0x02014b50;
  constexpr size_t kEndSize = 22, kCentralSize = 46;
  if (bytes.size() < kEndSize) return headers;
  size_t end = bytes.size() - kEndSize;
  const size_t lowest = end > 0xffff ? end - 0xffff : 0;
  while (Little(bytes, end, 4) != kEnd) {
    if (end == lowest) return headers;
    --end;
  }
  size_t at = Little(bytes, end + 16, 4);
  for (uint32_t left = Little(bytes, end + 10, 2); left > 0; --left) {
    if (at > bytes.size() || bytes.size() - at < kCentralSize || Little(bytes, at, 4) != kCentral)
      return headers;
    size_t name = Little(bytes, at + 28, 2), extra = Little(bytes, at + 30, 2),
           note = Little(bytes, at + 32, 2);
    if (bytes.size() - at - kCentralSize < name) return headers;
    std::string named(reinterpret_cast<const char*>(bytes.data() + at + kCentralSize), name);
    if (uint32_t offset = Little(bytes, at + 42, 4); offset != 0xffffffffu)
      headers.try_emplace(named, offset);
    at += kCentralSize + name + extra + note;
  }
  return headers;
}

}  // namespace

std::vector<uint8_t> ReadFileSpan(const FileSpan& span) {
  std::ifstream in(span.path, std::ios::binary);
  std::vector<uint8_t> bytes(static_cast<size_t>(span.size));
  if (!in || !in.seekg(static_cast<std::streamoff>(span.offset)) ||
      !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
    throw DataError(fmt::format("{}: {} bytes at {} cannot be read", span.path, span.size, span.offset));
  if (span.crc && Crc(bytes.data(), bytes.size()) != *span.crc)
    throw DataError(fmt::format("{}: the {} bytes at {} have changed (their checksum does not match)",
                                span.path, span.size, span.offset));
  return bytes;
}

std::optional<FileSpan> Bundle::StoredPlace(const std::string& entry) const {
  if (file_.empty()) return std::nullopt;
  zip_int64_t index = zip_name_locate(archive_->zip, entry.c_str(), 0);
  if (index < 0) return std::nullopt;
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_stat_index(archive_->zip, static_cast<zip_uint64_t>(index), 0, &stat) != 0) return std::nullopt;
  constexpr zip_uint64_t kNeeded = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_CRC;
  if ((stat.valid & kNeeded) != kNeeded || stat.comp_method != ZIP_CM_STORE || stat.size != stat.comp_size)
    return std::nullopt;
  if (!archive_->headers) archive_->headers = LocalHeaders(archive_->bytes);
  auto header = archive_->headers->find(entry);
  std::optional<size_t> start =
      header == archive_->headers->end() ? std::nullopt : DataStart(archive_->bytes, header->second);
  if (!start || *start > archive_->bytes.size() || archive_->bytes.size() - *start < stat.size)
    return std::nullopt;
  return FileSpan{file_, *start, stat.size, stat.crc};
}

std::optional<FileSpan> Bundle::StoredSpan(std::string_view entry) const {
  const std::string key(entry);
  std::optional<FileSpan> span = StoredPlace(key);
  if (!span) return std::nullopt;
  // The reader takes exactly these bytes from the file, so these are the bytes whose checksum counts.
  CheckCrc(name_, key, *span->crc, archive_->bytes.data() + span->offset, static_cast<size_t>(span->size));
  return span;
}

}  // namespace ss
