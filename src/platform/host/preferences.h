// The player's preferences: a few named ints, floats and texts ("music_muted", "music_volume", ...), kept in
// the data folder through the save store, so they reach the disk the way saves do.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ss {

class SaveStore;

class Preferences {
 public:
  static constexpr std::string_view kFile = "Preferences";

  explicit Preferences(SaveStore& store) : store_(store) {}

  // The stored value, or `fallback` when the key is absent or holds something else.
  int GetInt(std::string_view key, int fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0) const;
  std::string GetText(std::string_view key, std::string_view fallback = {}) const;
  // The stored value; nullopt when the key is absent or holds something else.
  std::optional<int> FindInt(std::string_view key) const;
  std::optional<float> FindFloat(std::string_view key) const;
  // A stored float of the right kind that the caller finds damaged (`fits` says no, a volume out of range):
  // the file as it was read is kept aside, as for a value of the wrong kind, and the key takes its last good
  // value from the earlier copy when that one fits. nullopt when there is none.
  std::optional<float> TakeLastGoodFloat(std::string_view key, bool (*fits)(float));
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetText(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);

  // The host's preferences; throws MissingError when no host runs.
  static Preferences& Current();
  static void Install(Preferences* preferences);

 private:
  SaveStore& store_;
};

}  // namespace ss
