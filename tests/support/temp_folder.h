// A fresh folder under the system's temporary folder, removed with everything in it at the end of the scope.
#pragma once

#include <filesystem>
#include <string>

namespace ss::test {

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

}  // namespace ss::test
