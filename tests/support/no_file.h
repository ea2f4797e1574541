// Entries of a folder that are no file, put where a file is expected: a folder with a file in it, a link
// leading nowhere and a pipe (whose read waits for a writer that never comes).
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace ss::test {

enum class NoFile { kFolder, kDanglingLink, kPipe };
inline constexpr NoFile kNoFiles[] = {NoFile::kFolder, NoFile::kDanglingLink, NoFile::kPipe};

inline const char* Describe(NoFile kind) {
  switch (kind) {
    case NoFile::kFolder:
      return "a folder";
    case NoFile::kDanglingLink:
      return "a link to nothing";
    case NoFile::kPipe:
      return "a pipe";
  }
  return "";
}

// Puts `kind` at `path`, in place of whatever file was there; false when it cannot be made.
inline bool PutNoFile(const std::string& path, NoFile kind) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::remove(path, ec);
  switch (kind) {
    case NoFile::kFolder:
      return fs::create_directory(path, ec) && std::ofstream(path + "/inside") << "kept";
    case NoFile::kDanglingLink:
      fs::create_symlink(fs::path(path).parent_path() / "nowhere/at/all", path, ec);
      return !ec;
    case NoFile::kPipe:
      return ::mkfifo(path.c_str(), 0644) == 0;
  }
  return false;
}

}  // namespace ss::test
