// Content hashes for the bake's cache. Stable across runs and machines; not for security.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ss::bake {

class Hasher {
 public:
  Hasher& Add(std::string_view bytes);
  Hasher& Add(uint64_t value);
  uint64_t Value() const;
  std::string Hex() const;

 private:
  uint64_t state_ = 0x9e3779b97f4a7c15ull;
  uint64_t length_ = 0;
};

uint64_t HashBytes(std::string_view bytes);

}  // namespace ss::bake
