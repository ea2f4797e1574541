// Draws by filter-then-pick: the candidates that pass are gathered first and one of them is picked with equal
// chance from the game's one random source. A draw never retries, so an empty pool is an answer, not a hang.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/core/clock.h"

namespace ss {

// A uniform integer in lo..hi, both included.
inline int DrawBetween(int lo, int hi) { return Random::Range(lo, hi + 1); }

// One of `pool` with equal chance; none for an empty pool.
template <class T>
std::optional<T> PickOne(const std::vector<T>& pool) {
  if (pool.empty()) return std::nullopt;
  return pool[static_cast<size_t>(Random::Range(0, static_cast<int>(pool.size())))];
}

// The items of `items` that `keep` accepts, in their order.
template <class T, class Keep>
std::vector<T> Filter(const std::vector<T>& items, Keep keep) {
  std::vector<T> out;
  for (const auto& item : items)
    if (keep(item)) out.push_back(item);
  return out;
}

// One item that `keep` accepts, with equal chance among them; none when no item passes.
template <class T, class Keep>
std::optional<T> PickWhere(const std::vector<T>& items, Keep keep) {
  return PickOne(Filter(items, keep));
}

}  // namespace ss
