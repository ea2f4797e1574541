#include "platform/save/save_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "platform/core/log.h"

namespace ss {
namespace fs = std::filesystem;

namespace {

// The journal holds every file of one commit. It is written under a temporary name and renamed into place
// once it is durable: a journal under its own name is complete, and one under the temporary name never
// counts.
constexpr std::string_view kJournal = ".journal";
constexpr std::string_view kJournalTemp = ".journal.tmp";
constexpr std::string_view kJournalHeader = "starstreet save journal 1\n";
constexpr std::string_view kBackupSuffix = ".bak";
constexpr std::string_view kTempSuffix = ".tmp";

// A key's value: its tree, or the copy it was saved from, or both once that copy has been read. The tree is
// made on the thread that needs it; the store's own is kept for the next read.
struct SavedEntry {
  mutable std::shared_ptr<const SaveValue> tree;
  std::shared_ptr<const SavedCopy> copy;
  bool from_disk = false;  // read when the store opened, not saved since
};
using SavedKeys = tsl::ordered_map<std::string, SavedEntry>;
using Snapshot = std::vector<std::pair<std::string, SavedEntry>>;
using Batch = std::map<std::string, std::shared_ptr<const Snapshot>>;  // file name -> its keys
using Texts = std::map<std::string, std::string>;                      // file name -> its JSON

uint64_t Fnv1a(std::string_view bytes) {
  uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : bytes) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return hash;
}

std::string FileText(const Snapshot& keys) {
  std::string text = "{";
  bool first = true;
  for (const auto& [key, entry] : keys) {
    text += first ? "\n" : ",\n";
    first = false;
    text += SaveValueToJson(SaveValue::Text(key));
    text += ':';
    text += entry.tree ? SaveValueToJson(*entry.tree) : SaveValueToJson(entry.copy->ToTree());
  }
  text += "\n}\n";
  return text;
}

std::string JournalText(const Texts& texts) {
  std::string journal(kJournalHeader);
  for (const auto& [name, text] : texts) {
    journal += fmt::format("file {} {}\n", name, text.size());
    journal += text;
    journal += '\n';
  }
  uint64_t hash = Fnv1a(journal);
  journal += fmt::format("end {} {:016x}\n", texts.size(), hash);
  return journal;
}

// The files of a complete journal; nullopt when it is damaged.
std::optional<Texts> ParseJournal(std::string_view journal) {
  if (!journal.starts_with(kJournalHeader)) return std::nullopt;
  Texts texts;
  size_t at = kJournalHeader.size();
  while (at < journal.size()) {
    size_t eol = journal.find('\n', at);
    if (eol == std::string_view::npos) return std::nullopt;
    std::string_view line = journal.substr(at, eol - at);
    if (line.starts_with("end ")) {
      std::string expected = fmt::format("end {} {:016x}", texts.size(), Fnv1a(journal.substr(0, at)));
      if (line != expected || eol + 1 != journal.size()) return std::nullopt;
      return texts;
    }
    if (!line.starts_with("file ")) return std::nullopt;
    size_t space = line.rfind(' ');
    if (space <= 5) return std::nullopt;
    std::string name(line.substr(5, space - 5));
    size_t size = 0;
    auto count = line.substr(space + 1);
    auto [end, ec] = std::from_chars(count.data(), count.data() + count.size(), size);
    if (ec != std::errc() || end != count.data() + count.size()) return std::nullopt;
    at = eol + 1;
    if (size + 1 > journal.size() - at || journal[at + size] != '\n') return std::nullopt;
    texts[name] = std::string(journal.substr(at, size));
    at += size + 1;
  }
  return std::nullopt;
}

std::optional<std::string> ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

bool IsSaveFileName(std::string_view name) {
  return !name.empty() && name.front() != '.' && name.find_first_of("/\\") == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

void CheckName(std::string_view file) {
  if (!IsSaveFileName(file)) throw DataError(fmt::format("\"{}\" is not a save file name", file));
}

// The keys of a save file's text; throws DataError when it is damaged.
SavedKeys ParseFile(std::string_view text) {
  SaveValue root = SaveValueFromJson(text);
  if (root.kind() != SaveValue::Kind::kRecord)
    throw DataError(fmt::format("holds {}, not keys", root.Describe()));
  SavedKeys keys;
  auto& members = root.MutableRecord();
  keys.reserve(members.size());
  for (auto& [key, value] : members)
    keys.insert_or_assign(key,
                          SavedEntry{std::make_shared<const SaveValue>(std::move(value)), nullptr, true});
  return keys;
}

// Writes each file beside its final name, keeps the previous version as the backup, then renames it into
// place.
bool ApplyTexts(SaveDisk& disk, const std::string& folder, const Texts& texts, std::string& error) {
  for (const auto& [name, text] : texts) {
    std::string path = folder + "/" + name + std::string(SaveStore::kExtension);
    std::string temp = path + std::string(kTempSuffix);
    if (!disk.Write(temp, text, error)) return false;
    std::error_code ec;
    if (fs::exists(path, ec) && !disk.Rename(path, path + std::string(kBackupSuffix), error)) return false;
    if (!disk.Rename(temp, path, error)) return false;
  }
  return disk.SyncFolder(folder, error);
}

std::string SetAsidePath(const std::string& path) {
  std::error_code ec;
  for (int n = 1;; ++n) {
    std::string candidate = fmt::format("{}.damaged-{}", path, n);
    if (!fs::exists(candidate, ec)) return candidate;
  }
}

}  // namespace

// ---- The real disk

bool SaveDisk::Write(const std::string& path, std::string_view bytes, std::string& error) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = fmt::format("cannot create {}: {}", path, std::strerror(errno));
    return false;
  }
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = fmt::format("cannot write {}: {}", path, std::strerror(errno));
      ::close(fd);
      return false;
    }
    done += static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0) {
    error = fmt::format("cannot flush {}: {}", path, std::strerror(errno));
    ::close(fd);
    return false;
  }
  if (::close(fd) != 0) {
    error = fmt::format("cannot close {}: {}", path, std::strerror(errno));
    return false;
  }
  return true;
}

bool SaveDisk::Rename(const std::string& from, const std::string& to, std::string& error) {
  if (::rename(from.c_str(), to.c_str()) == 0) return true;
  error = fmt::format("cannot rename {} to {}: {}", from, to, std::strerror(errno));
  return false;
}

bool SaveDisk::Remove(const std::string& path, std::string& error) {
  if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
  error = fmt::format("cannot remove {}: {}", path, std::strerror(errno));
  return false;
}

bool SaveDisk::SyncFolder(const std::string& folder, std::string& error) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    error = fmt::format("cannot open {}: {}", folder, std::strerror(errno));
    return false;
  }
  bool ok = ::fsync(fd) == 0;
  if (!ok) error = fmt::format("cannot flush {}: {}", folder, std::strerror(errno));
  ::close(fd);
  return ok;
}

// ---- What the game sees

struct SaveStore::State {
  struct File {
    bool exists = false;
    bool dirty = false;
    SavedKeys keys;
    std::string read;   // the bytes read at open, kept until a value in them proves damaged
    bool kept = false;  // those bytes are already kept beside the file
  };
  std::unordered_map<std::string, File> files;

  void Set(std::string_view file, std::string_view key, SavedEntry entry) {
    CheckName(file);
    auto& f = files[std::string(file)];
    f.exists = true;
    f.dirty = true;
    f.keys.insert_or_assign(std::string(key), std::move(entry));
  }

  const File* Find(std::string_view name) const {
    auto it = files.find(std::string(name));
    return it == files.end() || !it->second.exists ? nullptr : &it->second;
  }
};

// ---- The writer thread

class SaveStore::Writer {
 public:
  Writer(std::string folder, std::shared_ptr<SaveDisk> disk)
      : folder_(std::move(folder)), disk_(std::move(disk)) {
    thread_ = std::thread([this] { Loop(); });
  }

  ~Writer() { Stop(); }

  // Makes a last attempt at what is pending, then ends the thread.
  void Stop() {
    if (!thread_.joinable()) return;
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }

  // Newer snapshots of a file replace older ones still waiting: they are all written as one unit.
  void Submit(Batch batch) {
    {
      std::lock_guard lock(mutex_);
      for (auto& [name, keys] : batch) pending_[name] = std::move(keys);
    }
    wake_.notify_all();
  }

  // Asks for an attempt now, then waits until nothing is pending. False on timeout.
  bool WaitIdle(double timeout_seconds) {
    std::unique_lock lock(mutex_);
    retry_at_ = Clock::now();
    wake_.notify_all();
    return idle_.wait_for(lock, std::chrono::duration<double>(timeout_seconds),
                          [&] { return pending_.empty() && !busy_; });
  }

  std::vector<std::pair<LogLevel, std::string>> TakeReports() {
    std::lock_guard lock(mutex_);
    return std::exchange(reports_, {});
  }

 private:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds kFirstRetry{250};
  static constexpr std::chrono::milliseconds kLongestRetry{5000};

  void Loop() {
    std::unique_lock lock(mutex_);
    while (true) {
      if (pending_.empty()) {
        if (stopping_) return;
        wake_.wait(lock);
        continue;
      }
      if (!stopping_ && Clock::now() < retry_at_) {
        wake_.wait_until(lock, retry_at_);
        continue;
      }
      Batch batch = std::exchange(pending_, {});
      busy_ = true;
      lock.unlock();
      std::string error;
      bool ok = Write(batch, error);
      lock.lock();
      busy_ = false;
      if (ok) {
        if (failing_) reports_.emplace_back(LogLevel::kInfo, "saves are written again");
        failing_ = false;
        retry_delay_ = kFirstRetry;
      } else {
        for (auto& [name, keys] : batch) pending_.try_emplace(name, std::move(keys));
        if (!failing_) {
          reports_.emplace_back(LogLevel::kError,
                                fmt::format("saves could not be written, will try again: {}", error));
        }
        failing_ = true;
        retry_at_ = Clock::now() + retry_delay_;
        retry_delay_ = std::min(retry_delay_ * 2, kLongestRetry);
        if (stopping_) {
          reports_.emplace_back(
              LogLevel::kError,
              fmt::format("saves of {} files were not written before closing", pending_.size()));
          pending_.clear();
        }
      }
      idle_.notify_all();
    }
  }

  // One commit: the journal first, then the files, then the journal goes.
  bool Write(const Batch& batch, std::string& error) {
    Texts texts;
    try {
      for (const auto& [name, keys] : batch) texts[name] = FileText(*keys);
    } catch (const std::exception& e) {
      error = fmt::format("a saved value could not be encoded: {}", e.what());
      return false;
    }
    std::string journal = folder_ + "/" + std::string(kJournal);
    std::string temp = folder_ + "/" + std::string(kJournalTemp);
    if (!disk_->Write(temp, JournalText(texts), error) || !disk_->Rename(temp, journal, error) ||
        !disk_->SyncFolder(folder_, error)) {
      std::string ignored;
      disk_->Remove(temp, ignored);
      return false;
    }
    if (!ApplyTexts(*disk_, folder_, texts, error)) return false;
    return disk_->Remove(journal, error) && disk_->SyncFolder(folder_, error);
  }

  std::string folder_;
  std::shared_ptr<SaveDisk> disk_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  Batch pending_;
  bool busy_ = false;
  bool stopping_ = false;
  bool failing_ = false;
  Clock::time_point retry_at_{};
  std::chrono::milliseconds retry_delay_ = kFirstRetry;
  std::vector<std::pair<LogLevel, std::string>> reports_;
  std::thread thread_;
};

// ---- Opening

SaveStore::SaveStore(std::string folder, std::shared_ptr<SaveDisk> disk)
    : folder_(std::move(folder)), state_(std::make_unique<State>()) {
  if (!disk) disk = std::make_shared<SaveDisk>();
  std::error_code ec;
  fs::create_directories(folder_, ec);
  if (ec) LogError("save folder {} cannot be made: {}", folder_, ec.message());

  std::string ignored;
  // A journal still under its temporary name was never complete: that commit did not happen.
  std::string journal_temp = folder_ + "/" + std::string(kJournalTemp);
  if (fs::exists(journal_temp, ec)) {
    LogInfo("dropping an unfinished save in {}", folder_);
    disk->Remove(journal_temp, ignored);
  }
  // A complete journal is a commit that may be half applied: apply it again.
  Texts rolled;
  std::string journal = folder_ + "/" + std::string(kJournal);
  if (fs::exists(journal, ec)) {
    auto bytes = ReadWhole(journal);
    auto texts = bytes ? ParseJournal(*bytes) : std::nullopt;
    if (!texts) {
      std::string aside = SetAsidePath(journal);
      disk->Rename(journal, aside, ignored);
      LogWarning("save journal in {} was damaged; set aside as {}", folder_, aside);
    } else {
      std::string error;
      if (ApplyTexts(*disk, folder_, *texts, error) && disk->Remove(journal, error)) {
        LogInfo("finished an interrupted save of {} files", texts->size());
      } else {
        // Keep the commit in memory; the writer will put it down once the disk lets it.
        LogError("an interrupted save could not be finished, will try again: {}", error);
        rolled = std::move(*texts);
      }
    }
  }

  for (const auto& entry : fs::directory_iterator(folder_, ec)) {
    std::string file_name = entry.path().filename().string();
    if (file_name.ends_with(std::string(SaveStore::kExtension) + std::string(kTempSuffix))) {
      disk->Remove(entry.path().string(), ignored);
      continue;
    }
    if (!file_name.ends_with(kExtension) || !entry.is_regular_file(ec)) continue;
    std::string name = file_name.substr(0, file_name.size() - kExtension.size());
    if (!IsSaveFileName(name) || rolled.contains(name)) continue;
    std::string path = entry.path().string();
    auto& file = state_->files[name];
    try {
      auto bytes = ReadWhole(path);
      if (!bytes) throw DataError("cannot be read");
      file.keys = ParseFile(*bytes);
      file.exists = true;
      file.read = std::move(*bytes);
    } catch (const DataError& damage) {
      std::string aside = SetAsidePath(path);
      std::string error;
      if (!disk->Rename(path, aside, error)) LogError("damaged save {} cannot be set aside: {}", path, error);
      try {
        auto backup = ReadWhole(path + std::string(kBackupSuffix));
        if (!backup) throw DataError("there is no earlier copy");
        file.keys = ParseFile(*backup);
        file.exists = true;
        file.dirty = true;
        file.read = std::move(*backup);
        LogWarning("save {} was damaged ({}); set aside as {}; restored the last good copy, {} keys", path,
                   damage.what(), aside, file.keys.size());
      } catch (const DataError& no_backup) {
        file.keys.clear();
        LogError("save {} was damaged ({}) and set aside as {}; no good copy to restore ({})", path,
                 damage.what(), aside, no_backup.what());
      }
    }
  }
  for (auto& [name, text] : rolled) {
    auto& file = state_->files[name];
    try {
      file.keys = ParseFile(text);
      file.exists = true;
      file.dirty = true;
    } catch (const DataError& e) {
      LogError("save journal entry {} is damaged: {}", name, e.what());
    }
  }

  disk_ = disk;
  writer_ = std::make_unique<Writer>(folder_, std::move(disk));
  Commit();
}

SaveStore::~SaveStore() {
  Commit();
  writer_->Stop();
  for (auto& [level, text] : writer_->TakeReports()) LogLine(level, text);
}

// ---- Keys

namespace {
SaveStore*& InstalledStore() {
  static SaveStore* store = nullptr;
  return store;
}
}  // namespace

SaveStore& SaveStore::Current() {
  if (!InstalledStore()) throw MissingError("save store", "none installed");
  return *InstalledStore();
}

void SaveStore::Install(SaveStore* store) { InstalledStore() = store; }

std::string SaveStore::FileLabel(std::string_view file) const { return std::string(file); }

void SaveStore::KeepDamaged(std::string_view file, std::string_view key) const {
  auto it = state_->files.find(std::string(file));
  if (it == state_->files.end()) return;
  State::File& f = it->second;
  auto entry = f.keys.find(std::string(key));
  if (f.kept || f.read.empty() || entry == f.keys.end() || !entry->second.from_disk) return;
  std::string aside = SetAsidePath(PathOf(file));
  std::string error;
  if (!disk_->Write(aside, f.read, error)) {
    LogError("save {} holds a damaged value under {}, and cannot be kept: {}", PathOf(file), key, error);
    return;
  }
  f.kept = true;
  f.read.clear();
  f.read.shrink_to_fit();
  LogWarning("save {} holds a damaged value under {}; the file as it was is kept as {}", PathOf(file), key,
             aside);
}

std::string SaveStore::PathOf(std::string_view file) const {
  return folder_ + "/" + std::string(file) + std::string(kExtension);
}

bool SaveStore::KeyExists(std::string_view file, std::string_view key) const {
  const State::File* f = state_->Find(file);
  return f && f->keys.contains(std::string(key));
}

void SaveStore::DeleteKey(std::string_view file, std::string_view key) {
  auto it = state_->files.find(std::string(file));
  if (it == state_->files.end() || !it->second.exists) return;
  if (it->second.keys.erase(std::string(key)) > 0) it->second.dirty = true;
}

bool SaveStore::FileExists(std::string_view file) const { return state_->Find(file) != nullptr; }

std::vector<std::string> SaveStore::Keys(std::string_view file) const {
  std::vector<std::string> keys;
  if (const State::File* f = state_->Find(file)) {
    keys.reserve(f->keys.size());
    for (const auto& [key, value] : f->keys) keys.push_back(key);
  }
  return keys;
}

const SaveValue& SaveStore::Get(std::string_view file, std::string_view key) const {
  const State::File* f = state_->Find(file);
  if (!f) throw MissingError(fmt::format("key of the absent save {}", file), key);
  auto it = f->keys.find(std::string(key));
  if (it == f->keys.end()) throw MissingError(fmt::format("key of save {}", file), key);
  const SavedEntry& entry = it->second;
  if (!entry.tree) entry.tree = std::make_shared<const SaveValue>(entry.copy->ToTree());
  return *entry.tree;
}

const SavedCopy* SaveStore::CopyOf(std::string_view file, std::string_view key) const {
  const State::File* f = state_->Find(file);
  if (!f) return nullptr;
  auto it = f->keys.find(std::string(key));
  return it == f->keys.end() ? nullptr : it->second.copy.get();
}

void SaveStore::Put(std::string_view file, std::string_view key, SaveValue value) {
  state_->Set(file, key, SavedEntry{std::make_shared<const SaveValue>(std::move(value)), nullptr});
}

void SaveStore::PutCopy(std::string_view file, std::string_view key, std::shared_ptr<const SavedCopy> copy) {
  state_->Set(file, key, SavedEntry{nullptr, std::move(copy)});
}

// ---- Disk

void SaveStore::Commit() {
  Batch batch;
  for (auto& [name, file] : state_->files) {
    if (!file.dirty) continue;
    file.dirty = false;
    auto snapshot = std::make_shared<Snapshot>();
    snapshot->reserve(file.keys.size());
    for (const auto& [key, value] : file.keys) snapshot->emplace_back(key, value);
    batch.emplace(name, std::move(snapshot));
  }
  if (!batch.empty()) writer_->Submit(std::move(batch));
  for (auto& [level, text] : writer_->TakeReports()) LogLine(level, text);
}

bool SaveStore::Flush(double timeout_seconds) {
  Commit();
  bool done = writer_->WaitIdle(timeout_seconds);
  for (auto& [level, text] : writer_->TakeReports()) LogLine(level, text);
  return done;
}

}  // namespace ss
