// Music on one source and short effects on eight sources taken in turn, so that at most eight effects sound
// at once and the ninth cuts off the first. Clips come from the asset cache by path ("Audio/click4.mp3").
// The mutes and volumes are the player's preferences, read when the manager is made and written when they
// change.
#pragma once

#include <string_view>

#include "framework/singleton/scene_singleton.h"

namespace ss {

class SoundMgr final : public SceneSingleton<SoundMgr> {
 public:
  static constexpr std::string_view kTypeName = "SoundMgr";
  static constexpr int MAX_SOUNDS = 8;

  bool musicMuted() const { return music_muted_ == 1; }
  bool soundMuted() const { return sound_muted_ == 1; }
  float musicVolume() const { return music_volume_; }
  float soundVolume() const { return sound_volume_; }

  // A path that is not in the cache plays nothing and reports nothing.
  void PlayMusic(std::string_view url, bool loop);
  // Returns the effect source used.
  int PlaySound(std::string_view url, bool loop);
  // The same turn of sources, but over what the source still plays instead of cutting it off.
  int PlayOneShot(std::string_view url, bool loop);
  void StopSound(int soundid);
  void StopMusic();
  void StopAllSounds();  // the music goes on

  // Unchanged states and volumes outside 0..1 change nothing and write nothing.
  void SetMusicMute(bool mute);
  void SetSoundMute(bool mute);
  void SetMusicVolume(float value);
  void SetSoundVolume(float value);

  void OnCreate() override;

 private:
  int music_muted_ = 0;
  int sound_muted_ = 0;
  float music_volume_ = 1;
  float sound_volume_ = 1;
  int now_soundid_ = 0;
};

}  // namespace ss
