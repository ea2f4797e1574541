#include "platform/core/whole_file.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace ss {

template <class Bytes>
std::optional<Bytes> ReadWholeFile(const std::string& path, const WholeFileRead& how, std::string* problem) {
  int fd = -1;
  auto fail = [&](std::string what) -> std::optional<Bytes> {
    if (fd >= 0) ::close(fd);
    if (problem) *problem = std::move(what);
    return std::nullopt;
  };
  auto failed_read = [&](int err) { return fail(fmt::format("cannot be read: {}", std::strerror(err))); };
  const int flags = O_RDONLY | O_CLOEXEC | (how.only_files ? O_NONBLOCK : 0);
  do {
    fd = ::open(path.c_str(), flags);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return failed_read(errno);
  struct stat info {};
  if (::fstat(fd, &info) != 0) return failed_read(errno);
  const bool regular = S_ISREG(info.st_mode);
  if (how.only_files && !regular) return fail("is not a file");
  if (regular && static_cast<uint64_t>(info.st_size) > how.most)
    return fail(
        fmt::format("holds {} bytes, more than the {} {} may", info.st_size, how.most, how.limit_name));
  // The size seen is read straight into place; whatever follows it comes through a buffer, so that a file
  // read whole is never copied again to grow.
  Bytes bytes;
  bytes.resize(regular ? static_cast<size_t>(info.st_size) : 0);
  size_t used = 0;
  char more[1 << 16];
  for (;;) {
    const bool in_place = used < bytes.size();
    ssize_t n = in_place ? ::read(fd, reinterpret_cast<char*>(bytes.data()) + used, bytes.size() - used)
                         : ::read(fd, more, sizeof more);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return failed_read(errno);
    if (n == 0) break;
    if (!in_place) bytes.insert(bytes.end(), more, more + n);
    used += static_cast<size_t>(n);
    // One byte past the most shows a file that grew beyond it.
    if (used > how.most)
      return fail(fmt::format("holds more than the {} bytes {} may", how.most, how.limit_name));
  }
  bytes.resize(used);  // a file cut short while it was read
  ::close(fd);
  return bytes;
}

template std::optional<std::string> ReadWholeFile<std::string>(const std::string&, const WholeFileRead&,
                                                               std::string*);
template std::optional<std::vector<uint8_t>> ReadWholeFile<std::vector<uint8_t>>(const std::string&,
                                                                                 const WholeFileRead&,
                                                                                 std::string*);

}  // namespace ss
