// A saved dictionary may hold a null where a record belongs (a hand-edited or older save). Readers drop
// those entries on load, keeping the order of the others, instead of failing later when they are followed.
#pragma once

#include <type_traits>
#include <vector>

#include "state/util/dicts.h"

namespace ss {

// The same one level down: the dictionaries or lists that a dictionary holds.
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
