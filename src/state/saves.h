// How the models read and write the save store.
//
// A model loads its keys in its constructor and saves a key at once after each change; the store keeps the
// disk in step. A stored value of the wrong shape must never stop the game from starting or take other data
// with it: LoadSaved logs it and takes the key's last good value from the earlier copy when that one loads;
// failing that it leaves the model's first-run value in place and saves that value over it (the store keeps
// the damaged file beside), so that the next start finds nothing more to mend.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <tsl/ordered_map.h>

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
    store.Save(file, key, out);
    return false;
  }
}

// What reading a value kept as a text of its own form (counts joined by "|", a moment) found.
enum class SavedText {
  kAbsent,  // nothing saved under the key
  kUnread,  // a value of another type (logged; the store keeps the file as it was read), or an empty text
  kRead,
};
// Unlike LoadSaved, writes nothing back on kUnread: an empty text is no value of the form either, so the
// caller writes its own value whole in its place.
inline SavedText LoadSavedText(std::string_view file, std::string_view key, std::string& out) {
  SaveStore& store = Saves();
  if (!store.KeyExists(file, key)) return SavedText::kAbsent;
  try {
    out = store.Load<std::string>(file, key);
  } catch (const std::exception& e) {
    LogError("存档数据损坏, 使用默认值: {}", e.what());
    return SavedText::kUnread;
  }
  return out.empty() ? SavedText::kUnread : SavedText::kRead;
}

namespace saves_detail {

// The steps LoadSavedEach shares: the key, a value already held in memory, a value of the wrong shape, and
// writing back what loaded when `fill` (which reads the value into its container and says whether it left
// anything out) found a damaged part.
template <class C, class Fill>
bool LoadEach(std::string_view file, std::string_view key, C& out, SaveValue::Kind kind,
              std::string_view shape, Fill fill) {
  SaveStore& store = Saves();
  if (!store.KeyExists(file, key)) return false;
  if (const auto* same = store.SavedAs<C>(file, key)) {
    out = SaveCopy(*same);
    return true;
  }
  const SaveValue& saved = store.Get(file, key);
  // The key's last good value, when it loads whole: it replaces all of the damaged one.
  auto take_last_good = [&] {
    const SaveValue* good = store.LastGood(file, key);
    if (!good || good->kind() != kind) return false;
    C again;
    const int64_t moments = MomentsReadAsNow();
    if (fill(*good, again)) return false;
    out = std::move(again);
    store.TakeLastGood(file, key);
    if (MomentsReadAsNow() != moments) store.Save(file, key, out);
    return true;
  };
  if (saved.kind() != kind) {
    LogError("存档数据损坏, 使用默认值: save {} key {}: {} is no {}", file, key, saved.Describe(), shape);
    store.KeepDamaged(file, key);
    if (take_last_good()) return true;
    store.Save(file, key, out);
    return false;
  }
  C loaded;
  const int64_t moments = MomentsReadAsNow();
  const bool damaged = fill(saved, loaded);
  if (damaged) {
    store.KeepDamaged(file, key);
    if (take_last_good()) return true;
    out = std::move(loaded);
    store.Save(file, key, out);
    return true;
  }
  out = std::move(loaded);
  // A moment far ahead read as now (ReadSavedMoment) is saved as read, as the store's Load does.
  if (MomentsReadAsNow() != moments) store.Save(file, key, out);
  return true;
}

}  // namespace saves_detail

// A dictionary entry by entry: an entry of the wrong shape is logged and left out, the others load. False
// when the key is absent or is no dictionary at all (logged), and then `out` keeps what it held.
template <class K, class V>
bool LoadSavedEach(std::string_view file, std::string_view key, tsl::ordered_map<K, V>& out) {
  return saves_detail::LoadEach(file, key, out, SaveValue::Kind::kRecord, "dictionary",
                                [&](const SaveValue& saved, tsl::ordered_map<K, V>& loaded) {
                                  bool damaged = false;
                                  loaded.reserve(saved.AsRecord().size());
                                  SaveKeyReader<K> keys(saved.AsRecord());
                                  for (const auto& [entry_key, value] : saved.AsRecord()) {
                                    try {
                                      loaded.insert_or_assign(keys.Read(entry_key), FromSave<V>(value));
                                    } catch (const std::exception& e) {
                                      LogError("存档数据损坏, 跳过一项: save {} key {} entry {}: {}", file,
                                               key, entry_key, e.what());
                                      damaged = true;
                                    }
                                  }
                                  return damaged;
                                });
}

// A list item by item, the same way.
template <class V>
bool LoadSavedEach(std::string_view file, std::string_view key, std::vector<V>& out) {
  return saves_detail::LoadEach(
      file, key, out, SaveValue::Kind::kList, "list", [&](const SaveValue& saved, std::vector<V>& loaded) {
        bool damaged = false;
        loaded.reserve(saved.AsList().size());
        for (const auto& value : saved.AsList()) {
          try {
            loaded.push_back(FromSave<V>(value));
          } catch (const std::exception& e) {
            LogError("存档数据损坏, 跳过一项: save {} key {}: {}", file, key, e.what());
            damaged = true;
          }
        }
        return damaged;
      });
}

template <class T>
void StoreSaved(std::string_view file, std::string_view key, const T& value) {
  Saves().Save(file, key, value);
}

// A text that loaded but is not of the key's own form (`reads` says no) is damage like a value of the wrong
// type: the store keeps the damaged file, and the key takes its last good text from the earlier copy when
// that one reads. True when it did, and `text` then holds it; false leaves the model to save its own value
// over the damaged one.
template <class Reads>
bool TakeLastGoodText(std::string_view file, std::string_view key, std::string& text, Reads reads) {
  SaveStore& store = Saves();
  store.KeepDamaged(file, key);
  const SaveValue* good = store.LastGood(file, key);
  if (!good || good->kind() != SaveValue::Kind::kText) return false;
  std::string last = good->AsText();
  if (last.empty() || !reads(last)) return false;
  store.TakeLastGood(file, key);
  text = std::move(last);
  return true;
}

}  // namespace ss
