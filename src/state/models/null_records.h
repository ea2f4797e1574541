// A saved dictionary may hold a null where a record belongs (a hand-edited or older save). Readers drop
// those entries on load, keeping the order of the others, instead of failing later when they are followed.
#pragma once

#include <vector>

namespace ss {

template <class Map>
void DropNullRecords(Map& map) {
  std::vector<typename Map::key_type> dead;
  for (const auto& [key, value] : map)
    if (!value) dead.push_back(key);
  for (const auto& key : dead) map.erase(key);
}

// The same one level down: dictionaries or lists held by a dictionary.
template <class Map>
void DropNullRecordsInside(Map& map) {
  for (auto it = map.begin(); it != map.end(); ++it) {
    auto& inner = it.value();
    if constexpr (requires { typename std::decay_t<decltype(inner)>::key_type; }) {
      DropNullRecords(inner);
    } else {
      std::erase(inner, nullptr);
    }
  }
}

}  // namespace ss
