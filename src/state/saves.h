// How the models read and write the save store.
//
// A model loads its keys in its constructor and saves a key at once after each change; the store keeps the
// disk in step. A stored value of the wrong shape must never stop the game from starting or take other data
// with it: LoadSaved logs it and leaves the model's first-run value in place.
#pragma once

#include <string_view>

#include "platform/core/log.h"
#include "platform/save/save_store.h"

namespace ss {

inline SaveStore& Saves() { return SaveStore::Current(); }
// Keys saved with no file name of their own.
inline constexpr std::string_view kDefaultSave = SaveStore::kDefaultFile;

// Fills `out` from the key; false when the key is absent or its value has the wrong shape (logged), and then
// `out` keeps what it held.
template <class T>
bool LoadSaved(std::string_view file, std::string_view key, T& out) {
  SaveStore& store = Saves();
  if (!store.KeyExists(file, key)) return false;
  try {
    T loaded = store.Load<T>(file, key);
    out = std::move(loaded);
    return true;
  } catch (const std::exception& e) {
    LogError("存档数据损坏, 使用默认值: {}", e.what());
    return false;
  }
}

template <class T>
void StoreSaved(std::string_view file, std::string_view key, const T& value) {
  Saves().Save(file, key, value);
}

}  // namespace ss
