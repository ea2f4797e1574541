// The save store: one JSON file for each save-file name in the data folder, plus the default file, each
// holding keys in the order they were first written.
//
// Save takes a snapshot of the value at once and later reads see it at once; Load builds a fresh copy every
// time. The snapshot is a private copy of the game value (SaveCopy), so the frame that saves pays for copying
// it and nothing more: it becomes a saved tree when the key is next read, or on the writer thread, which
// also turns it into JSON. Reading, testing and deleting never create a file. The disk lags behind: Commit,
// which the host calls at the end of every frame, hands the frame's writes to a writer thread, and all the
// files a frame touched reach the disk together or not at all. A write that fails (full or read-only disk) is
// logged and tried again, and nothing saved is lost meanwhile. A file found damaged at start is set aside
// under another name, never overwritten, and its last good copy (the earlier copy, .bak) is used; every
// other file that a later commit wrote goes back with it, so that the folder shows one frame. A value that
// turns out to be of the wrong type when the game loads it takes its last good value, and the rest of its
// file stays. Bytes that did not load never become the earlier copy.
//
// Every file is read and parsed once, when the store opens. One thread only, but for the writer inside.
#pragma once

#include <fmt/format.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/error.h"
#include "platform/save/save_value.h"

namespace ss {

class SaveDisk;

// A value as it was when it was saved: a copy that nothing else holds, so the writer thread may read it while
// the game goes on.
class SavedCopy {
 public:
  virtual ~SavedCopy() = default;
  virtual SaveValue ToTree() const = 0;
};

namespace detail {
template <class T>
class SavedCopyOf final : public SavedCopy {
 public:
  explicit SavedCopyOf(const T& value) : value_(SaveCopy(value)) {}
  SaveValue ToTree() const override { return ToSave(value_); }
  const T& value() const { return value_; }

 private:
  const T value_;
};
}  // namespace detail

class SaveStore {
 public:
  // JSON inside; an extension of their own keeps other files of the data folder (settings) out of the store.
  static constexpr std::string_view kExtension = ".save";
  // The file that keys saved without a file name go to.
  static constexpr std::string_view kDefaultFile = "SaveFile";

  // Opens the store in `folder` (made when missing): finishes or drops an interrupted write, then reads every
  // save file. `disk` replaces the real file operations (tests).
  explicit SaveStore(std::string folder, std::shared_ptr<SaveDisk> disk = nullptr);
  // Writes what is still pending, waiting for a write under way; a disk that refuses gets one last attempt,
  // and what it refuses is logged as lost.
  ~SaveStore();
  SaveStore(const SaveStore&) = delete;
  SaveStore& operator=(const SaveStore&) = delete;

  const std::string& folder() const { return folder_; }

  template <class T>
  void Save(std::string_view file, std::string_view key, const T& value) {
    PutCopy(file, key, std::make_shared<const detail::SavedCopyOf<T>>(value));
  }
  template <class T>
  void Save(std::string_view key, const T& value) {
    Save(kDefaultFile, key, value);
  }

  // A fresh copy of the saved value. A value read from disk that does not fit T takes the key's last good
  // value, from the file's earlier copy, when that one fits (the rest of the file stays as it is). Throws
  // MissingError for an absent key, DataError for a value of another shape with no good one to take.
  template <class T>
  T Load(std::string_view file, std::string_view key) const {
    if (const T* same = SavedAs<T>(file, key)) return SaveCopy(*same);
    const SaveValue& saved = Get(file, key);
    try {
      const int64_t moments = MomentsReadAsNow();
      T value = FromSave<T>(saved);
      if (MomentsReadAsNow() != moments) PutReadAgain(file, key, ToSave(value));
      return value;
    } catch (const DataError& e) {
      KeepDamaged(file, key);
      if (const SaveValue* good = LastGood(file, key)) {
        try {
          const int64_t moments = MomentsReadAsNow();
          T value = FromSave<T>(*good);
          TakeLastGood(file, key);
          if (MomentsReadAsNow() != moments) PutReadAgain(file, key, ToSave(value));
          return value;
        } catch (const DataError&) {
        }
      }
      throw DataError(fmt::format("save {} key {}: {}", FileLabel(file), key, e.what()));
    }
  }
  template <class T>
  T Load(std::string_view key) const {
    return Load<T>(kDefaultFile, key);
  }
  // The saved value, or `fallback` when the key is absent.
  template <class T>
  T LoadOr(std::string_view file, std::string_view key, T fallback) const {
    return KeyExists(file, key) ? Load<T>(file, key) : std::move(fallback);
  }

  bool KeyExists(std::string_view file, std::string_view key) const;
  bool KeyExists(std::string_view key) const { return KeyExists(kDefaultFile, key); }
  // Deleting an absent key, or a key of an absent file, does nothing.
  void DeleteKey(std::string_view file, std::string_view key);
  void DeleteKey(std::string_view key) { DeleteKey(kDefaultFile, key); }
  // Whether anything was ever saved in the file (and it was not emptied by damage).
  bool FileExists(std::string_view file) const;
  // The file's keys in order; empty for an absent file.
  std::vector<std::string> Keys(std::string_view file) const;

  // The value as the game saved it, when it was saved with this very type and has not been read back from
  // disk since: a read then copies it directly, with no saved tree in between. Otherwise nullptr. The pointer
  // holds until the key is next written or deleted.
  template <class T>
  const T* SavedAs(std::string_view file, std::string_view key) const {
    const auto* copy = dynamic_cast<const detail::SavedCopyOf<T>*>(CopyOf(file, key));
    return copy ? &copy->value() : nullptr;
  }

  // The saved tree of a value (drive prints and sets these). Throws MissingError for an absent key.
  // The reference holds until the key is next written or deleted.
  const SaveValue& Get(std::string_view file, std::string_view key) const;
  void Put(std::string_view file, std::string_view key, SaveValue value);
  // What Save does once the value is copied.
  void PutCopy(std::string_view file, std::string_view key, std::shared_ptr<const SavedCopy> copy);

  // Hands everything saved since the last call to the writer, as one unit; also logs what the writer
  // reported.
  void Commit();
  // Commits, then waits until the writer has put everything on disk. A slow disk (or a busy machine) is
  // waited for however long it takes; a disk that refuses the writes is tried again for `patience_seconds`,
  // then false: something is still unwritten, and the writer goes on trying.
  bool Flush(double patience_seconds = 5);

  // The value under the key, read from disk, does not fit the game's type (Load calls it; so does a reader
  // that takes the saved tree apart itself): the file as it was read is kept beside it, under another name,
  // before the game writes the value anew. Once a file; nothing for a value saved since the store opened.
  void KeepDamaged(std::string_view file, std::string_view key) const;

  // The key's value in the file's earlier copy as it was when the store opened: its last good value, for a
  // value from disk that proved damaged. nullptr when there is none.
  const SaveValue* LastGood(std::string_view file, std::string_view key) const;
  // Puts that value in place of the damaged one, to be saved (it is logged).
  void TakeLastGood(std::string_view file, std::string_view key) const;
  // A value from disk that loaded with a moment far ahead read as now (ReadSavedMoment): what loaded is put
  // in its place, to be saved (it is logged).
  void PutReadAgain(std::string_view file, std::string_view key, SaveValue value) const;

  // What the store found damaged since it opened, for the player to be told once the game stands: how many
  // files and values came back from their last good copies, and how many had none to come back from (they
  // start again from the game's own values). The damaged bytes are kept beside in either case.
  struct DamageFound {
    int restored = 0;
    int lost = 0;
    bool any() const { return restored > 0 || lost > 0; }
  };
  // What was found so far; the next call counts from there, so that nothing is told twice.
  DamageFound TakeDamageFound();

  // Called, on the game's thread during Commit or Flush, when saves stop reaching the disk (false) and when
  // they reach it again (true), once each time.
  void OnDiskState(std::function<void(bool reaching)> listener) { on_disk_state_ = std::move(listener); }

  // The path of a save file on disk.
  std::string PathOf(std::string_view file) const;

  // The store that the game's models use: the host's. Throws MissingError when none is installed.
  static SaveStore& Current();
  static void Install(SaveStore* store);

  struct State;
  class Writer;

 private:
  std::string FileLabel(std::string_view file) const;
  // Logs what the writer reported and tells the listener of changes in the disk's state.
  void Report();
  // The private copy behind a key, or nullptr when the key is absent or holds only a tree.
  const SavedCopy* CopyOf(std::string_view file, std::string_view key) const;

  std::string folder_;
  std::unique_ptr<State> state_;
  std::shared_ptr<SaveDisk> disk_;
  std::unique_ptr<Writer> writer_;
  std::function<void(bool)> on_disk_state_;
};

// The file operations that the store uses; tests replace them to make the disk fail. Each returns false and
// fills `error` when the operation fails.
class SaveDisk {
 public:
  virtual ~SaveDisk() = default;
  // Writes the whole file and waits until it is durable.
  virtual bool Write(const std::string& path, std::string_view bytes, std::string& error);
  // Replaces `to` with `from` in one step.
  virtual bool Rename(const std::string& from, const std::string& to, std::string& error);
  virtual bool Remove(const std::string& path, std::string& error);
  // Makes the names in the folder durable (after renames).
  virtual bool SyncFolder(const std::string& folder, std::string& error);
};

}  // namespace ss
