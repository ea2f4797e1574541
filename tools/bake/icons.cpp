/*
 * Reads the icon set's JSON into two maps, icons by name and aliases to their parents, on the
 * first Find. Later lookups only read the maps, so they take no lock.
 */
#include "bake/icons.h"

#include <fmt/format.h>

#include <fstream>
#include <nlohmann/json.hpp>

namespace ss::bake {

void IconSet::Load() {
  std::ifstream in(file_);
  if (!in) {
    throw std::runtime_error(
        fmt::format("the icon set {} is missing (run npm ci in tools/icons)", file_.string()));
  }
  // With exceptions off, malformed JSON comes back as a discarded value, which the next check
  // turns into an error naming the file.
  nlohmann::json set = nlohmann::json::parse(in, nullptr, false);
  if (set.is_discarded() || !set.contains("icons")) {
    throw std::runtime_error(fmt::format("the icon set {} is not an icon set", file_.string()));
  }
  double width = set.value("width", 32.0), height = set.value("height", 32.0);
  for (auto& [name, entry] : set["icons"].items()) {
    Icon icon;
    icon.body = entry.value("body", "");
    icon.left = entry.value("left", 0.0);
    icon.top = entry.value("top", 0.0);
    icon.width = entry.value("width", width);
    icon.height = entry.value("height", height);
    icons_.emplace(name, std::move(icon));
  }
  if (set.contains("aliases")) {
    for (auto& [name, entry] : set["aliases"].items()) aliases_.emplace(name, entry.value("parent", ""));
  }
}

std::optional<Icon> IconSet::Find(const std::string& name) {
  // If Load throws, the flag stays unset and the next Find tries again.
  std::call_once(loaded_, [this] { Load(); });
  std::string key = name;
  // Eight lookups follow at most seven aliases, so a cycle such as a to b to a ends in nullopt.
  for (int hops = 0; hops < 8; ++hops) {
    if (auto it = icons_.find(key); it != icons_.end()) return it->second;
    auto alias = aliases_.find(key);
    if (alias == aliases_.end()) return std::nullopt;
    key = alias->second;
  }
  return std::nullopt;
}

}  // namespace ss::bake
