#include "platform/host/instance_lock.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/core/log.h"
#include "platform/core/set_aside.h"

namespace ss {

InstanceLock::~InstanceLock() { Release(); }

void InstanceLock::Release() {
  if (file_fd_ >= 0) ::close(file_fd_);
  if (folder_fd_ >= 0) ::close(folder_fd_);
  file_fd_ = folder_fd_ = -1;
}

InstanceLock::Outcome InstanceLock::Acquire(const std::string& folder) {
  if (held()) return Outcome::kHeld;
  problem_.clear();
  int folder_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder_fd < 0) {
    problem_ = fmt::format("data folder {} cannot be opened: {}", folder, std::strerror(errno));
    return Outcome::kUnwritable;
  }
  if (::flock(folder_fd, LOCK_EX | LOCK_NB) != 0) {
    int error = errno;
    ::close(folder_fd);
    if (error == EWOULDBLOCK) {
      problem_ = fmt::format("data folder {} is held by another running copy", folder);
      return Outcome::kBusy;
    }
    problem_ = fmt::format("data folder {} cannot be locked: {}", folder, std::strerror(error));
    return Outcome::kUnwritable;
  }
  std::string path = folder + "/.lock";
  // With the folder held no other copy runs here, so an entry under the lock's name that is no file of its
  // own (a folder, a link, a pipe) is no lock: it is set aside, not taken for a folder that cannot be
  // written.
  // A link, even to a file, is in the way too: the lock file is opened without following links.
  auto outcome = SetAsideIfInTheWay(path, LinkToAFile::kIsInTheWay);
  if (outcome.kind == SetAsideOutcome::Kind::kSetAside) {
    LogWarning("{} was no lock file; set aside as {}", path, outcome.aside);
  } else if (outcome.kind == SetAsideOutcome::Kind::kStuck) {
    LogWarning("{} is no lock file, and cannot be set aside: {}", path, outcome.error);
  }
  int file_fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (file_fd < 0) {
    problem_ = fmt::format("lock file {} cannot be made: {}", path, std::strerror(errno));
    ::close(folder_fd);
    return Outcome::kUnwritable;
  }
  if (::flock(file_fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(file_fd);
    ::close(folder_fd);
    problem_ = fmt::format("lock file {} is held by another running copy", path);
    return Outcome::kBusy;
  }
  folder_fd_ = folder_fd;
  file_fd_ = file_fd;
  return Outcome::kHeld;
}

}  // namespace ss
