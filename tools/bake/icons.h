// The locked icon set (an icons.json of the npm package): SVG bodies on a square grid, read once on first
// use.
#pragma once

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace ss::bake {

struct Icon {
  std::string body;  // SVG markup in the icon's own units
  double left = 0, top = 0, width = 32, height = 32;
};

class IconSet {
 public:
  explicit IconSet(std::filesystem::path file) : file_(std::move(file)) {}

  // The icon of that name (aliases followed); nullopt when the set has none. Throws std::runtime_error when
  // the set itself cannot be read. Safe to call from several threads.
  std::optional<Icon> Find(const std::string& name);
  const std::filesystem::path& file() const { return file_; }

 private:
  void Load();

  std::filesystem::path file_;
  std::once_flag loaded_;
  std::unordered_map<std::string, Icon> icons_;
  std::unordered_map<std::string, std::string> aliases_;
};

}  // namespace ss::bake
