#include "platform/save/save_store.h"

#include <fcntl.h>
#include <fmt/ranges.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <unordered_map>

#include "platform/core/log.h"
#include "platform/core/set_aside.h"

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
// A journal holds every file a commit wrote, each at most kMostSaveTextBytes.
constexpr size_t kMostJournalBytes = 32 * kMostSaveTextBytes;

// A key's value: its tree, or the copy it was saved from, or both once that copy has been read. The tree is
// made on the thread that needs it; the store's own is kept for the next read.
struct SavedEntry {
  mutable std::shared_ptr<const SaveValue> tree;
  std::shared_ptr<const SavedCopy> copy;
  bool from_disk = false;  // read when the store opened, not saved since
};
using SavedKeys = tsl::ordered_map<std::string, SavedEntry>;
using Snapshot = std::vector<std::pair<std::string, SavedEntry>>;

// How a file of a commit goes down. A file's previous version normally becomes its earlier copy (.bak); not
// when those bytes never loaded (a value in them proved damaged), so that the earlier copy stays the last
// good one. `kBackup` writes the earlier copy itself: the good copy put back after a rotation had handed it
// bytes that then proved damaged.
enum class WriteMode { kRotate, kReplace, kBackup };

struct FileWrite {
  std::shared_ptr<const Snapshot> keys;
  bool rotate = true;
  // The earlier copy to put back, and the commits it belongs to (see Generations).
  std::shared_ptr<const std::string> backup;
  int64_t backup_from = 0;
  int64_t backup_until = 0;
};
using Batch = std::map<std::string, FileWrite>;  // file name -> what to write

struct FileText {
  std::string text;
  WriteMode mode = WriteMode::kRotate;
};
// A commit's files by their names on disk, as ApplyTexts writes them.
using Texts = std::map<std::string, FileText>;

// Which commit each file's version on disk, and its earlier copy, came from: what a recovery needs to bring
// back one frame's state across every file that frame wrote. Commits are numbered from 1; `from` of an
// earlier copy is -1 when the file did not exist before `until`, 0 when that is not known.
struct Generation {
  int64_t current = 0;       // the commit that wrote the file's version on disk
  int64_t backup_from = 0;   // the commit that wrote its earlier copy
  int64_t backup_until = 0;  // the commit that wrote the file next: the earlier copy holds before it
};
struct Generations {
  int64_t next = 1;
  std::map<std::string, Generation> files;
};
constexpr std::string_view kGenerations = ".generations";
constexpr std::string_view kGenerationsHeader = "starstreet save generations 1\n";
// Far more commits than a game ever makes (one a frame for a million years), and far from overflowing.
constexpr int64_t kMostCommits = int64_t{1} << 50;

// A name the journal and the generations can hold on one line of their own: no separators, no control
// characters.
bool IsSaveFileName(std::string_view name) {
  return !name.empty() && name.front() != '.' && name.find_first_of("/\\") == std::string_view::npos &&
         std::none_of(name.begin(), name.end(),
                      [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

uint64_t Fnv1a(std::string_view bytes) {
  uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : bytes) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return hash;
}

std::string SnapshotText(const Snapshot& keys) {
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

std::string_view ModeWord(WriteMode mode) {
  switch (mode) {
    case WriteMode::kRotate:
      return "file";
    case WriteMode::kReplace:
      return "over";
    case WriteMode::kBackup:
      return "back";
  }
  return "file";
}

std::string GenerationsText(const Generations& gens) {
  std::string text(kGenerationsHeader);
  text += fmt::format("next {}\n", gens.next);
  for (const auto& [name, g] : gens.files)
    text += fmt::format("{} {} {} {}\n", g.current, g.backup_from, g.backup_until, name);
  return text;
}

std::optional<Generations> ParseGenerations(std::string_view text) {
  if (!text.starts_with(kGenerationsHeader)) return std::nullopt;
  text.remove_prefix(kGenerationsHeader.size());
  Generations gens;
  bool first = true;
  while (!text.empty()) {
    size_t eol = text.find('\n');
    if (eol == std::string_view::npos) return std::nullopt;
    std::string_view line = text.substr(0, eol);
    text.remove_prefix(eol + 1);
    auto number = [&](int64_t& out) {
      size_t space = line.find(' ');
      std::string_view word = line.substr(0, space);
      auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
      line = space == std::string_view::npos ? std::string_view{} : line.substr(space + 1);
      return ec == std::errc() && end == word.data() + word.size() && !word.empty();
    };
    if (first) {
      if (!line.starts_with("next ")) return std::nullopt;
      line.remove_prefix(5);
      if (!number(gens.next) || !line.empty()) return std::nullopt;
      first = false;
      continue;
    }
    Generation g;
    if (!number(g.current) || !number(g.backup_from) || !number(g.backup_until) || line.empty())
      return std::nullopt;
    // Numbers no commit writes: the record was damaged, and a recovery that trusted it would bring back
    // files to the wrong frame (or count commits past the largest number).
    // The earlier copy holds until the commit that wrote the file after it, which no later commit
    // than the file's own can be.
    if (g.current < 0 || g.current >= gens.next || g.backup_until < 0 || g.backup_until > g.current ||
        g.backup_from < -1 || g.backup_from > g.backup_until)
      return std::nullopt;
    gens.files[std::string(line)] = g;
  }
  if (first || gens.next < 1 || gens.next > kMostCommits) return std::nullopt;
  return gens;
}

std::string JournalText(const Texts& texts) {
  std::string journal(kJournalHeader);
  for (const auto& [name, file] : texts) {
    journal += fmt::format("{} {} {}\n", ModeWord(file.mode), name, file.text.size());
    journal += file.text;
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
    WriteMode mode = WriteMode::kRotate;
    if (line.starts_with("over ")) {
      mode = WriteMode::kReplace;
    } else if (line.starts_with("back ")) {
      mode = WriteMode::kBackup;
    } else if (!line.starts_with("file ")) {
      return std::nullopt;
    }
    size_t space = line.rfind(' ');
    if (space <= 5) return std::nullopt;
    std::string name(line.substr(5, space - 5));
    // Only the names a commit writes: a save file, its earlier copy, the record of commits. Any other (one
    // that leads out of the folder) is damage.
    const bool own = name == kGenerations ? mode == WriteMode::kReplace
                     : mode == WriteMode::kBackup
                         ? name.ends_with(kBackupSuffix) && IsSaveFileName(std::string_view(name).substr(
                                                                0, name.size() - kBackupSuffix.size()))
                         : IsSaveFileName(name);
    if (!own) return std::nullopt;
    size_t size = 0;
    auto count = line.substr(space + 1);
    auto [end, ec] = std::from_chars(count.data(), count.data() + count.size(), size);
    if (ec != std::errc() || end != count.data() + count.size()) return std::nullopt;
    at = eol + 1;
    if (size + 1 > journal.size() - at || journal[at + size] != '\n') return std::nullopt;
    texts[name] = FileText{std::string(journal.substr(at, size)), mode};
    at += size + 1;
  }
  return std::nullopt;
}

// A file of the folder, whole; nullopt when it is absent, cannot be read or is larger than any the game
// writes (`problem` says which).
std::optional<std::string> ReadWhole(const std::string& path, std::string* problem = nullptr) {
  return ReadSaveText(path, kMostSaveTextBytes, problem);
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

// Writes each file beside its final name, keeps the previous version as the earlier copy (unless the
// commit says not to), then renames it into place. A file that already holds its text is left alone: a
// commit applied again after an interruption must not make its own new version the earlier copy. The
// generations go last: they describe the files once these are down.
bool ApplyTexts(SaveDisk& disk, const std::string& folder, const Texts& texts, std::string& error) {
  for (const auto& [name, file] : texts) {
    if (name == kGenerations) continue;
    // An earlier copy goes by its file's name and the suffix, "NAME.bak".
    std::string path = file.mode == WriteMode::kBackup
                           ? folder + "/" + name.substr(0, name.size() - kBackupSuffix.size()) +
                                 std::string(SaveStore::kExtension) + std::string(kBackupSuffix)
                           : folder + "/" + name + std::string(SaveStore::kExtension);
    if (auto there = ReadWhole(path); there && *there == file.text) continue;
    std::string temp = path + std::string(kTempSuffix);
    if (!disk.Write(temp, file.text, error)) return false;
    std::error_code ec;
    if (file.mode == WriteMode::kRotate && fs::exists(path, ec) &&
        !disk.Rename(path, path + std::string(kBackupSuffix), error))
      return false;
    if (!disk.Rename(temp, path, error)) return false;
  }
  if (auto gens = texts.find(std::string(kGenerations)); gens != texts.end()) {
    std::string path = folder + "/" + std::string(kGenerations);
    std::string temp = path + std::string(kTempSuffix);
    if (!disk.Write(temp, gens->second.text, error) || !disk.Rename(temp, path, error)) return false;
  }
  return disk.SyncFolder(folder, error);
}

// Where a file's version undone by bringing back the frame before `commit` is kept: beside the file, never
// over an earlier one.
std::string UndonePath(const std::string& path, int64_t commit) {
  std::string first = fmt::format("{}.undone-{}", path, commit);
  for (int n = 2; Taken(first); ++n) first = fmt::format("{}.undone-{}-{}", path, commit, n);
  return first;
}

// The names the store itself writes besides the save files: a save file's earlier copy, the files written
// beside their final names, the journal and the generations.
bool IsStoreOwnName(std::string_view name) {
  const std::string save(SaveStore::kExtension);
  const std::string backup = save + std::string(kBackupSuffix);
  const std::string temp(kTempSuffix);
  for (std::string_view own : {std::string_view(kJournal), std::string_view(kGenerations)})
    if (name == own || name == std::string(own) + temp) return true;
  return name.ends_with(backup) || name.ends_with(save + temp) || name.ends_with(backup + temp);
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
    // The earlier copy as it was at open: where a damaged key finds its last good value, and what is put
    // back should a commit have made bytes that then proved damaged the earlier copy.
    std::optional<std::string> backup_read;
    Generation backup_generation;
    std::optional<SavedKeys> last_good;  // backup_read parsed, once asked for
    bool last_good_parsed = false;
    bool on_disk = false;       // the bytes read at open are still the file on disk
    bool disk_fit = true;       // the file's bytes on disk may become its earlier copy
    bool read_rotated = false;  // a commit has made the bytes read at open the earlier copy
    bool put_back = false;      // the next commit writes backup_read back as the earlier copy
  };
  std::unordered_map<std::string, File> files;
  // What DamageFound counts: whole files, and values from disk that proved damaged ("file key") and those of
  // them that took their last good value.
  int files_restored = 0;
  int files_lost = 0;
  std::set<std::string> keys_damaged;
  std::set<std::string> keys_restored;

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
  Writer(std::string folder, std::shared_ptr<SaveDisk> disk, Generations generations)
      : folder_(std::move(folder)), disk_(std::move(disk)), generations_(std::move(generations)) {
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
      for (auto& [name, write] : batch) {
        auto [at, fresh] = pending_.try_emplace(name, write);
        if (fresh) continue;
        // The bytes on disk are still those the older write found: it decided whether they may become the
        // earlier copy.
        FileWrite merged = std::move(write);
        merged.rotate = merged.rotate && at->second.rotate;
        if (!merged.backup) {
          merged.backup = at->second.backup;
          merged.backup_from = at->second.backup_from;
          merged.backup_until = at->second.backup_until;
        }
        at->second = std::move(merged);
      }
    }
    wake_.notify_all();
  }

  // Asks for an attempt now, then waits until nothing is pending. A write under way, or one not yet begun,
  // is waited for however long the disk or the machine takes: only a disk that has refused a write since
  // the wait began, with no attempt under way, ends the wait once `patience_seconds` have passed. False then.
  bool WaitIdle(double patience_seconds) {
    std::unique_lock lock(mutex_);
    retry_at_ = Clock::now();
    wake_.notify_all();
    const int64_t attempts = attempts_;
    const auto until = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                          std::chrono::duration<double>(patience_seconds));
    auto idle = [&] { return pending_.empty() && !busy_; };
    auto refused = [&] { return failing_ && !busy_ && attempts_ > attempts; };
    if (!idle_.wait_until(lock, until, idle) && !refused())
      LogInfo("saves still going to disk after {:g} s; waiting for them", patience_seconds);
    idle_.wait(lock, [&] { return idle() || refused(); });
    return idle();
  }

  std::vector<std::pair<LogLevel, std::string>> TakeReports() {
    std::lock_guard lock(mutex_);
    return std::exchange(reports_, {});
  }
  // Each time the saves stopped reaching the disk (false) or reached it again (true), in order.
  std::vector<bool> TakeChanges() {
    std::lock_guard lock(mutex_);
    return std::exchange(changes_, {});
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
      ++attempts_;
      if (ok) {
        if (failing_) {
          reports_.emplace_back(LogLevel::kInfo, "saves are written again");
          changes_.push_back(true);
        }
        failing_ = false;
        retry_delay_ = kFirstRetry;
      } else {
        // Anything newer submitted meanwhile wins, but keeps this write's caution about the disk's bytes.
        for (auto& [name, write] : batch) {
          auto [at, fresh] = pending_.try_emplace(name, write);
          if (fresh) continue;
          at->second.rotate = at->second.rotate && write.rotate;
          if (!at->second.backup) {
            at->second.backup = write.backup;
            at->second.backup_from = write.backup_from;
            at->second.backup_until = write.backup_until;
          }
        }
        if (!failing_) {
          reports_.emplace_back(LogLevel::kError,
                                fmt::format("saves could not be written, will try again: {}", error));
          changes_.push_back(false);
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

  // One commit: the journal first, then the files and the generations, then the journal goes.
  bool Write(const Batch& batch, std::string& error) {
    Texts texts;
    Generations gens = generations_;
    const int64_t commit = gens.next++;
    try {
      for (const auto& [name, write] : batch) {
        std::string text = SnapshotText(*write.keys);
        std::string path = folder_ + "/" + name + std::string(SaveStore::kExtension);
        Generation& g = gens.files[name];
        if (write.backup) {
          texts[name + std::string(kBackupSuffix)] = FileText{*write.backup, WriteMode::kBackup};
          g.backup_from = write.backup_from;
          g.backup_until = write.backup_until;
        }
        auto there = ReadWhole(path);
        if (there && *there == text) continue;  // the same version: it still holds from its own commit
        std::error_code ec;
        const bool rotate = write.rotate && !write.backup;  // a put-back copy is the earlier one
        if (there && rotate) {
          g.backup_from = g.current;
          g.backup_until = commit;
        } else if (!there && !write.backup && !fs::exists(path + std::string(kBackupSuffix), ec)) {
          g.backup_from = -1;  // nothing before this commit
          g.backup_until = commit;
        }
        g.current = commit;
        texts[name] = FileText{std::move(text), rotate ? WriteMode::kRotate : WriteMode::kReplace};
      }
    } catch (const std::exception& e) {
      error = fmt::format("a saved value could not be encoded: {}", e.what());
      return false;
    }
    if (texts.empty()) return true;
    texts[std::string(kGenerations)] = FileText{GenerationsText(gens), WriteMode::kReplace};
    std::string journal = folder_ + "/" + std::string(kJournal);
    std::string temp = folder_ + "/" + std::string(kJournalTemp);
    if (!disk_->Write(temp, JournalText(texts), error) || !disk_->Rename(temp, journal, error) ||
        !disk_->SyncFolder(folder_, error)) {
      std::string ignored;
      disk_->Remove(temp, ignored);
      return false;
    }
    // Once the journal is down the commit happens, now or when the next start rolls it forward.
    generations_ = std::move(gens);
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
  int64_t attempts_ = 0;  // writes begun and ended, well or not
  bool stopping_ = false;
  bool failing_ = false;
  Clock::time_point retry_at_{};
  std::chrono::milliseconds retry_delay_ = kFirstRetry;
  std::vector<std::pair<LogLevel, std::string>> reports_;
  std::vector<bool> changes_;
  Generations generations_;  // the writer thread's own once it runs
  std::thread thread_;
};

// ---- Opening

namespace {

// How the damaged files came back, for the log: from their earlier copies, or empty when they had none.
std::string CameBack(const SaveStore::State& state, const std::vector<std::string>& damaged) {
  std::vector<std::string> restored, emptied;
  for (const auto& name : damaged) {
    auto f = state.files.find(name);
    (f != state.files.end() && f->second.exists ? restored : emptied).push_back(name);
  }
  std::vector<std::string> parts;
  if (!restored.empty())
    parts.push_back(fmt::format("{} came back from its earlier copy alone", fmt::join(restored, ", ")));
  if (!emptied.empty())
    parts.push_back(fmt::format("{} came back empty, with no earlier copy", fmt::join(emptied, ", ")));
  return fmt::format("{}", fmt::join(parts, "; "));
}

// The files set aside came back from their earlier copies, which hold the state before the commit that
// wrote them next. Every other file that a commit since then wrote goes back to its own state before it,
// from its earlier copy, so that the whole folder shows one frame. When one of them cannot (its earlier copy
// is of a later frame, or gone), none goes back: half a frame is no better than the files as they are, and
// the log says why.
void BringBackOneFrame(SaveStore::State& state, const std::string& folder,
                       const std::vector<std::string>& damaged, bool known, const Generations& generations,
                       SaveDisk& disk) {
  if (!known) {
    LogWarning("save {} came back alone: which commit wrote it is not known", fmt::join(damaged, ", "));
    return;
  }
  int64_t before = INT64_MAX;  // the frame to bring back: the state just before this commit
  for (const auto& name : damaged) {
    auto g = generations.files.find(name);
    if (g == generations.files.end() || g->second.backup_until <= 0) {
      LogWarning("save {} came back alone: which commit wrote it is not known", name);
      continue;
    }
    // A file whose earlier copy is gone came back empty, not to a frame: no other file goes back for it.
    const bool restored = state.files[name].exists || g->second.backup_from < 0;
    if (restored) before = std::min(before, g->second.backup_until);
  }
  if (before == INT64_MAX) return;
  // The plan first: either every file the frames since wrote goes back, or none does.
  struct Back {
    std::string name;
    std::optional<SavedKeys> keys;  // nullopt: the file did not exist in that frame
  };
  std::vector<Back> plan;
  std::vector<std::string> cannot;
  for (auto& [name, file] : state.files) {
    auto g = generations.files.find(name);
    const bool is_damaged = std::find(damaged.begin(), damaged.end(), name) != damaged.end();
    if (g == generations.files.end() || (!is_damaged && g->second.current < before)) continue;
    const Generation& gen = g->second;
    const bool fits = gen.backup_from < before && before <= gen.backup_until;
    if (is_damaged) {
      if (!fits) cannot.push_back(name);
      continue;  // already back from its earlier copy, or empty
    }
    if (!fits) {
      cannot.push_back(name);
      continue;
    }
    Back back{name, std::nullopt};
    if (gen.backup_from < 0 && file.backup_read) {
      // The record says the file was not there in that frame, yet it has an earlier copy holding keys.
      bool holds_keys = false;
      try {
        holds_keys = !ParseFile(*file.backup_read).empty();
      } catch (const DataError&) {
      }
      if (holds_keys) {
        cannot.push_back(name);
        continue;
      }
    }
    if (gen.backup_from >= 0) {
      try {
        if (!file.backup_read) throw DataError("there is no earlier copy");
        back.keys = ParseFile(*file.backup_read);
      } catch (const DataError&) {
        cannot.push_back(name);
        continue;
      }
    }
    plan.push_back(std::move(back));
  }
  if (!cannot.empty()) {
    LogWarning(
        "save {}: the frame before commit {} cannot be brought back, as {} were written again since or lost "
        "their earlier copies",
        CameBack(state, damaged), before, fmt::join(cannot, ", "));
    return;
  }
  // Every newer version is set aside first; should one not move, those moved go back, and no file does.
  std::vector<std::pair<std::string, std::string>> moved;  // path, where it went
  for (const auto& back : plan) {
    std::string path = folder + "/" + back.name + std::string(SaveStore::kExtension);
    std::string aside = UndonePath(path, before);
    std::string error;
    if (disk.Rename(path, aside, error)) {
      moved.emplace_back(path, aside);
      continue;
    }
    for (auto it = moved.rbegin(); it != moved.rend(); ++it) disk.Rename(it->second, it->first, error);
    LogError("save {}: the frame before commit {} cannot be brought back, as {} cannot be set aside: {}",
             CameBack(state, damaged), before, path, error);
    return;
  }
  std::vector<std::string> brought;
  for (auto& back : plan) {
    SaveStore::State::File& file = state.files[back.name];
    file.exists = back.keys.has_value();
    file.keys = back.keys ? std::move(*back.keys) : SavedKeys{};
    file.dirty = file.exists;
    file.on_disk = false;
    file.read = file.exists ? *file.backup_read : std::string();
    brought.push_back(back.name);
  }
  LogWarning("saves brought back to the frame before commit {}: {} as well as {}", before,
             brought.empty() ? std::string("no other file") : fmt::format("{}", fmt::join(brought, ", ")),
             fmt::join(damaged, ", "));
}

}  // namespace

SaveStore::SaveStore(std::string folder, std::shared_ptr<SaveDisk> disk)
    : folder_(std::move(folder)), state_(std::make_unique<State>()) {
  if (!disk) disk = std::make_shared<SaveDisk>();
  std::error_code ec;
  fs::create_directories(folder_, ec);
  if (ec) LogError("save folder {} cannot be made: {}", folder_, ec.message());

  // An entry at a name the store writes that is no file (a folder, a link leading nowhere, a pipe) would
  // make every write fail, or a read wait for ever: it is set aside under another name before anything is
  // read. (A save file that is no file is damage, and is set aside below, its earlier copy taken.)
  std::vector<std::string> own_names;
  for (const auto& entry : fs::directory_iterator(folder_, ec))
    if (IsStoreOwnName(entry.path().filename().string())) own_names.push_back(entry.path().string());
  auto move = [&disk](const std::string& from, const std::string& to, std::string& error) {
    return disk->Rename(from, to, error);
  };
  for (const std::string& path : own_names) {
    auto outcome = SetAsideIfInTheWay(path, LinkToAFile::kIsTheFile, move);
    if (outcome.kind == SetAsideOutcome::Kind::kSetAside) {
      LogWarning("save folder entry {} is not a file; set aside as {}", path, outcome.aside);
    } else if (outcome.kind == SetAsideOutcome::Kind::kStuck) {
      LogError("save folder entry {} is not a file, and cannot be set aside: {}", path, outcome.error);
    }
  }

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
    auto bytes = ReadSaveText(journal, kMostJournalBytes);
    auto texts = bytes ? ParseJournal(*bytes) : std::nullopt;
    if (!texts) {
      std::string aside = SetAsideName(journal);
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

  Generations generations;
  bool generations_known = false;
  std::string generations_path = folder_ + "/" + std::string(kGenerations);
  if (auto it = rolled.find(std::string(kGenerations)); it != rolled.end()) {
    if (auto parsed = ParseGenerations(it->second.text)) {
      generations = std::move(*parsed);
      generations_known = true;
    }
  } else if (Taken(generations_path)) {
    std::string problem = "are damaged";
    if (auto bytes = ReadWhole(generations_path, &problem)) {
      if (auto parsed = ParseGenerations(*bytes)) {
        generations = std::move(*parsed);
        generations_known = true;
      }
    }
    if (!generations_known)
      LogWarning("save generations in {} {}; a recovery brings back single files", folder_, problem);
  }

  std::vector<std::string> damaged;  // set aside now, in the order found
  for (const auto& entry : fs::directory_iterator(folder_, ec)) {
    std::string file_name = entry.path().filename().string();
    if (file_name.ends_with(kTempSuffix) &&
        (file_name.find(std::string(SaveStore::kExtension) + ".") != std::string::npos ||
         file_name == std::string(kGenerations) + std::string(kTempSuffix))) {
      disk->Remove(entry.path().string(), ignored);
      continue;
    }
    if (!file_name.ends_with(kExtension)) continue;  // one that is no file is damage, like any other
    std::string name = file_name.substr(0, file_name.size() - kExtension.size());
    if (!IsSaveFileName(name) || rolled.contains(name)) continue;
    std::string path = entry.path().string();
    auto& file = state_->files[name];
    std::string backup_problem;
    file.backup_read = ReadWhole(path + std::string(kBackupSuffix), &backup_problem);
    if (!file.backup_read && fs::exists(path + std::string(kBackupSuffix), ec))
      LogWarning("the earlier copy of save {} {}; not used", path, backup_problem);
    if (auto g = generations.files.find(name); g != generations.files.end())
      file.backup_generation = g->second;
    try {
      std::string problem;
      auto bytes = ReadWhole(path, &problem);
      if (!bytes) throw DataError(problem);
      file.keys = ParseFile(*bytes);
      file.exists = true;
      file.on_disk = true;
      file.read = std::move(*bytes);
    } catch (const DataError& damage) {
      std::string aside = SetAsideName(path);
      std::string error;
      if (!disk->Rename(path, aside, error)) LogError("damaged save {} cannot be set aside: {}", path, error);
      damaged.push_back(name);
      try {
        if (!file.backup_read) throw DataError("there is no earlier copy");
        file.keys = ParseFile(*file.backup_read);
        file.exists = true;
        file.dirty = true;
        file.read = *file.backup_read;
        LogWarning("save {} was damaged ({}); set aside as {}; restored the last good copy, {} keys", path,
                   damage.what(), aside, file.keys.size());
        ++state_->files_restored;
      } catch (const DataError& no_backup) {
        file.keys.clear();
        LogError("save {} was damaged ({}) and set aside as {}; no good copy to restore ({})", path,
                 damage.what(), aside, no_backup.what());
        ++state_->files_lost;
      }
    }
  }
  // An earlier copy with no file beside it: the store never leaves one so (the journal covers a write cut
  // between its renames), so the file was lost, deleted by hand or by the disk. It comes back from that copy,
  // and brings back its frame, as a damaged file does.
  const std::string backup_extension = std::string(kExtension) + std::string(kBackupSuffix);
  for (const auto& entry : fs::directory_iterator(folder_, ec)) {
    std::string file_name = entry.path().filename().string();
    if (!file_name.ends_with(backup_extension)) continue;
    std::string name = file_name.substr(0, file_name.size() - backup_extension.size());
    std::string path = folder_ + "/" + name + std::string(kExtension);
    if (!IsSaveFileName(name) || rolled.contains(name) || state_->files.contains(name) || Taken(path))
      continue;
    std::string problem = "cannot be read";
    auto bytes = ReadWhole(entry.path().string(), &problem);
    SavedKeys keys;
    try {
      if (!bytes) throw DataError(problem);
      keys = ParseFile(*bytes);
    } catch (const DataError& e) {
      LogWarning("save {} is missing and its earlier copy is damaged ({}); not used", path, e.what());
      continue;
    }
    auto& file = state_->files[name];
    file.keys = std::move(keys);
    file.exists = true;
    file.dirty = true;
    file.read = *bytes;
    file.backup_read = std::move(bytes);
    if (auto g = generations.files.find(name); g != generations.files.end())
      file.backup_generation = g->second;
    damaged.push_back(name);
    LogWarning("save {} was missing beside its earlier copy; restored the last good copy, {} keys", path,
               file.keys.size());
    ++state_->files_restored;
  }
  if (!damaged.empty()) BringBackOneFrame(*state_, folder_, damaged, generations_known, generations, *disk);
  for (auto& [name, text] : rolled) {
    if (name == kGenerations || text.mode == WriteMode::kBackup) continue;
    auto& file = state_->files[name];
    try {
      file.keys = ParseFile(text.text);
      file.exists = true;
      file.dirty = true;
    } catch (const DataError& e) {
      LogError("save journal entry {} is damaged: {}", name, e.what());
    }
  }

  disk_ = disk;
  writer_ = std::make_unique<Writer>(folder_, std::move(disk), std::move(generations));
  Commit();
}

SaveStore::~SaveStore() {
  on_disk_state_ = nullptr;  // the game that listened is going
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
  if (entry == f.keys.end() || !entry->second.from_disk) return;
  state_->keys_damaged.insert(fmt::format("{} {}", file, key));
  // The bytes read never loaded whole: they must not be, or stay, the earlier copy.
  if (f.read_rotated) {
    f.read_rotated = false;
    f.put_back = true;
    f.dirty = true;
  } else if (f.on_disk) {
    f.disk_fit = false;
  }
  if (f.kept || f.read.empty()) return;
  std::string aside = SetAsideName(PathOf(file));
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

const SaveValue* SaveStore::LastGood(std::string_view file, std::string_view key) const {
  auto it = state_->files.find(std::string(file));
  if (it == state_->files.end()) return nullptr;
  State::File& f = it->second;
  if (!f.last_good_parsed) {
    f.last_good_parsed = true;
    if (f.backup_read) {
      try {
        f.last_good = ParseFile(*f.backup_read);
      } catch (const DataError&) {
      }
    }
  }
  if (!f.last_good) return nullptr;
  auto entry = f.last_good->find(std::string(key));
  return entry == f.last_good->end() ? nullptr : entry->second.tree.get();
}

void SaveStore::TakeLastGood(std::string_view file, std::string_view key) const {
  const SaveValue* good = LastGood(file, key);
  if (!good) return;
  state_->Set(file, key, SavedEntry{std::make_shared<const SaveValue>(*good), nullptr});
  state_->keys_restored.insert(fmt::format("{} {}", file, key));
  LogWarning("save {} key {}: took its last good value from the earlier copy", PathOf(file), key);
}

SaveStore::DamageFound SaveStore::TakeDamageFound() {
  State& s = *state_;
  DamageFound found{s.files_restored, s.files_lost};
  for (const std::string& key : s.keys_damaged)
    ++(s.keys_restored.contains(key) ? found.restored : found.lost);
  s.files_restored = s.files_lost = 0;
  s.keys_damaged.clear();
  s.keys_restored.clear();
  return found;
}

void SaveStore::PutReadAgain(std::string_view file, std::string_view key, SaveValue value) const {
  state_->Set(file, key, SavedEntry{std::make_shared<const SaveValue>(std::move(value)), nullptr});
  LogWarning("save {} key {}: a moment far ahead starts again from now", PathOf(file), key);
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
    FileWrite write{std::move(snapshot), file.disk_fit};
    if (file.put_back) {
      // With no earlier copy at open there was no good one: an empty file takes the damaged one's place.
      write.backup = std::make_shared<const std::string>(file.backup_read.value_or("{\n}\n"));
      write.backup_from = file.backup_read ? file.backup_generation.backup_from : -1;
      write.backup_until = file.backup_generation.backup_until;
      file.put_back = false;
    }
    if (file.on_disk && write.rotate) file.read_rotated = true;
    file.on_disk = false;
    file.disk_fit = true;  // what is on disk next is this store's own
    batch.emplace(name, std::move(write));
  }
  if (!batch.empty()) writer_->Submit(std::move(batch));
  Report();
}

void SaveStore::Report() {
  for (auto& [level, text] : writer_->TakeReports()) LogLine(level, text);
  for (bool reaching : writer_->TakeChanges()) {
    if (on_disk_state_) on_disk_state_(reaching);
  }
}

bool SaveStore::Flush(double patience_seconds) {
  Commit();
  bool done = writer_->WaitIdle(patience_seconds);
  Report();
  return done;
}

}  // namespace ss
