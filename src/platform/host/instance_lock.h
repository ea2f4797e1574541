// One running copy of the game for each data folder: two would write the same saves. The lock is an advisory
// lock on the data folder itself, which no one deletes while saves are in it, and which the system lets go
// when the process ends, however it ends; a lock file is made beside the saves as well, which tells whether
// the folder can be written at all (and is locked the same way, as earlier copies of the game did).
#pragma once

#include <string>

namespace ss {

class InstanceLock {
 public:
  enum class Outcome {
    kHeld,        // this process holds the folder
    kBusy,        // another process holds it
    kUnwritable,  // the folder cannot be written (problem() says why)
  };

  InstanceLock() = default;
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  Outcome Acquire(const std::string& folder);
  bool held() const { return folder_fd_ >= 0; }
  // Why the last Acquire did not hold the folder, for the log.
  const std::string& problem() const { return problem_; }

 private:
  void Release();

  int folder_fd_ = -1;
  int file_fd_ = -1;
  std::string problem_;
};

}  // namespace ss
