// One running copy of the game for each data folder: two would write the same saves. The lock is a file in
// the data folder held with an advisory lock, which the system lets go when the process ends, however it
// ends.
#pragma once

#include <string>

namespace ss {

class InstanceLock {
 public:
  InstanceLock() = default;
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // False when another process holds the folder (or the lock file cannot be made).
  bool Acquire(const std::string& folder);
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace ss
