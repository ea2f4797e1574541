// Small helpers over the insertion-ordered dictionaries of the player's state.
#pragma once

#include <tsl/ordered_map.h>

namespace ss {

// Removes the entries that `pred(key, value)` picks, keeping the order of the rest.
template <class K, class V, class Pred>
void EraseWhere(tsl::ordered_map<K, V>& dict, Pred pred) {
  for (auto it = dict.begin(); it != dict.end();) {
    if (pred(it->first, it->second)) {
      it = dict.erase(it);
    } else {
      ++it;
    }
  }
}

// Removes the entries whose record is missing (a null in a damaged save).
template <class K, class V>
void DropNullRecords(tsl::ordered_map<K, V>& dict) {
  EraseWhere(dict, [](const K&, const V& value) { return !value; });
}

}  // namespace ss
