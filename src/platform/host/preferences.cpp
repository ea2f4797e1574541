/*
 * Turns typed reads and writes into calls on the save store, all under the file name kFile, and
 * caches nothing here. Reads share one helper that gives nullopt for an absent or unfit value, and
 * the Get methods put their fallback in its place. A process-wide pointer, set by Install, is what
 * Current hands out.
 */
#include "platform/host/preferences.h"

#include "platform/save/save_store.h"

namespace ss {
namespace {

Preferences*& InstalledPreferences() {
  static Preferences* preferences = nullptr;
  return preferences;
}

// Asks KeyExists first, so that Load is not tried for an absent key. A DataError counts as absent;
// other exceptions reach the caller.
template <class T>
std::optional<T> Read(const SaveStore& store, std::string_view key) {
  if (!store.KeyExists(Preferences::kFile, key)) return std::nullopt;
  try {
    return store.Load<T>(Preferences::kFile, key);
  } catch (const DataError&) {
    return std::nullopt;
  }
}

}  // namespace

int Preferences::GetInt(std::string_view key, int fallback) const { return FindInt(key).value_or(fallback); }
float Preferences::GetFloat(std::string_view key, float fallback) const {
  return FindFloat(key).value_or(fallback);
}
std::string Preferences::GetText(std::string_view key, std::string_view fallback) const {
  return Read<std::string>(store_, key).value_or(std::string(fallback));
}
std::optional<int> Preferences::FindInt(std::string_view key) const { return Read<int>(store_, key); }
std::optional<float> Preferences::FindFloat(std::string_view key) const { return Read<float>(store_, key); }

std::optional<float> Preferences::TakeLastGoodFloat(std::string_view key, bool (*fits)(float)) {
  // Comes before the search for an earlier value, so it happens even when nullopt is returned
  // below.
  store_.KeepDamaged(kFile, key);
  const SaveValue* good = store_.LastGood(kFile, key);
  if (!good) return std::nullopt;
  try {
    const auto value = FromSave<float>(*good);
    if (!fits(value)) return std::nullopt;
    // Comes last, so an earlier value of another kind, or one that `fits` refuses, is never taken.
    store_.TakeLastGood(kFile, key);
    return value;
  } catch (const DataError&) {
    return std::nullopt;
  }
}
void Preferences::SetInt(std::string_view key, int value) { store_.Save(kFile, key, value); }
void Preferences::SetFloat(std::string_view key, float value) { store_.Save(kFile, key, value); }
void Preferences::SetText(std::string_view key, std::string_view value) {
  store_.Save(kFile, key, std::string(value));
}
bool Preferences::HasKey(std::string_view key) const { return store_.KeyExists(kFile, key); }
void Preferences::DeleteKey(std::string_view key) { store_.DeleteKey(kFile, key); }

Preferences& Preferences::Current() {
  if (!InstalledPreferences()) throw MissingError("preferences", "no host runs");
  return *InstalledPreferences();
}

// The pointer is not owned: installing null before the object dies makes Current throw instead of
// returning a dead reference.
void Preferences::Install(Preferences* preferences) { InstalledPreferences() = preferences; }

}  // namespace ss
