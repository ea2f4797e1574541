// Disks for the save store that behave as real ones can: one slower than any wait the game sets, one that
// refuses every write.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/save/save_store.h"

namespace ss::test {

// Once held, each write waits until the test lets it go: a disk as slow as the test wants, with no clock in
// it. What it then writes goes down as on the real disk.
class HeldDisk : public SaveDisk {
 public:
  // From now on, every write waits for LetGo.
  void Hold() {
    std::lock_guard lock(mutex_);
    holding_ = true;
  }
  // Returns once a write is waiting.
  void AwaitHeld() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return waiting_ > 0; });
  }
  // The writes waiting go on, and those after do not wait.
  void LetGo() {
    {
      std::lock_guard lock(mutex_);
      holding_ = false;
    }
    changed_.notify_all();
  }

  bool Write(const std::string& path, std::string_view bytes, std::string& error) override {
    {
      std::unique_lock lock(mutex_);
      if (holding_) {
        ++waiting_;
        changed_.notify_all();
        changed_.wait(lock, [&] { return !holding_; });
        --waiting_;
      }
    }
    return SaveDisk::Write(path, bytes, error);
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool holding_ = false;
  int waiting_ = 0;
};

// A disk that refuses every write while `full` is set; once it has room, as slow as a held disk.
class FullDisk : public HeldDisk {
 public:
  std::atomic<bool> full{true};
  bool Write(const std::string& path, std::string_view bytes, std::string& error) override {
    if (full) {
      error = "no space left on device";
      return false;
    }
    return HeldDisk::Write(path, bytes, error);
  }
};

}  // namespace ss::test
