// A content bundle: a zip file read whole into memory. Entries are package paths; an entry's bytes are
// inflated when asked for. A bundle that is missing or not a zip fails when opened, with an error that names
// it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ss {

struct FileSpan;

class Bundle {
 public:
  // Throws MissingError when the file is not there, DataError when it is not a readable zip.
  static Bundle FromFile(const std::string& path);
  // `name` is used in errors only. `file`, when given, is the file that the bytes were read from as they
  // are: its stored entries can then be read again from there (StoredSpan, Read).
  static Bundle FromMemory(std::string name, std::vector<uint8_t> bytes, std::string file = {});

  // The bake seals every bundle it writes: the zip's comment holds the checksum of all the bytes before it.
  // Each entry has a checksum of its own, but the zip's directory has fields that no read checks (who made
  // it, the entries' attributes), so one flipped byte there would read as content. A sealed bundle whose
  // bytes do not match its seal, or a bundle with a comment that is no seal, does not open. `zip` is a whole
  // zip without a comment; it is sealed in place.
  static void Seal(std::vector<uint8_t>& zip);

  Bundle(Bundle&&) noexcept;
  Bundle& operator=(Bundle&&) noexcept;
  ~Bundle();

  const std::string& name() const { return name_; }
  // Every file entry, in the zip's order (folders left out).
  const std::vector<std::string>& entries() const { return entries_; }
  // The bytes of the file it holds (all of them, read into memory).
  size_t held_bytes() const;
  bool Contains(std::string_view entry) const;
  // Throws MissingError for an absent entry, DataError for one that does not inflate. `stored`, when given,
  // is set to where the bytes lie whole in the bundle's file (as StoredSpan, the checksum already checked
  // by the read), or to nothing.
  std::vector<uint8_t> Read(std::string_view entry, std::optional<FileSpan>* stored = nullptr) const;
  // Where an entry's bytes lie whole in the bundle's file, for a reader that takes them from there as it
  // needs them: only for a bundle opened from a file and an entry stored without compression. The entry's
  // checksum is checked first; a damaged one throws DataError as Read would. Nothing for any other entry.
  std::optional<FileSpan> StoredSpan(std::string_view entry) const;

 private:
  struct Archive;
  Bundle(std::string name, std::unique_ptr<Archive> archive);
  // Where a stored entry's bytes lie in the bundle's file, with their checksum, unchecked.
  std::optional<FileSpan> StoredPlace(const std::string& entry) const;

  std::string name_;
  std::string file_;  // the file it was read from, if any
  std::unique_ptr<Archive> archive_;
  std::vector<std::string> entries_;
};

}  // namespace ss
