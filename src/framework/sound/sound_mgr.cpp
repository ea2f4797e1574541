#include "framework/sound/sound_mgr.h"

#include "platform/audio/audio.h"
#include "platform/host/preferences.h"

namespace ss {
namespace {

constexpr std::string_view kMusicMuted = "music_muted";
constexpr std::string_view kSoundMuted = "sound_muted";
constexpr std::string_view kMusicVolume = "music_volume";
constexpr std::string_view kSoundVolume = "sound_volume";

std::shared_ptr<AudioClip> Clip(std::string_view url) { return AssetLookup::Get<AudioClip>(url); }

bool IsVolume(float value) { return value >= 0 && value <= 1; }

// The preference as this manager keeps it. Anything else in its place (another kind, a volume out of range)
// is damage: the store keeps the file aside as it was read and the key takes its last good value from the
// earlier copy; failing that the default takes its place on disk too, so the next start reads it clean
// instead of keeping the same file aside again.
int OwnInt(Preferences& prefs, std::string_view key, int fallback) {
  if (auto value = prefs.FindInt(key)) return *value;
  if (prefs.HasKey(key)) prefs.SetInt(key, fallback);
  return fallback;
}

float OwnVolume(Preferences& prefs, std::string_view key) {
  constexpr float kFull = 1;
  if (auto value = prefs.FindFloat(key); value && IsVolume(*value)) return *value;
  if (!prefs.HasKey(key)) return kFull;
  if (auto good = prefs.TakeLastGoodFloat(key, IsVolume)) return *good;
  prefs.SetFloat(key, kFull);
  return kFull;
}

}  // namespace

void SoundMgr::OnCreate() {
  SceneSingleton::OnCreate();
  if (!IsAlive()) return;
  Preferences& prefs = Preferences::Current();
  music_muted_ = OwnInt(prefs, kMusicMuted, 0);
  sound_muted_ = OwnInt(prefs, kSoundMuted, 0);
  music_volume_ = OwnVolume(prefs, kMusicVolume);
  sound_volume_ = OwnVolume(prefs, kSoundVolume);
  Audio& audio = Audio::Get();
  audio.SetMusicMuted(musicMuted());
  audio.SetMusicVolume(music_volume_);
  for (int i = 0; i < MAX_SOUNDS; ++i) {
    audio.SetEffectMuted(i, soundMuted());
    audio.SetEffectVolume(i, sound_volume_);
  }
}

void SoundMgr::PlayMusic(std::string_view url, bool loop) { Audio::Get().PlayMusic(Clip(url), loop); }

int SoundMgr::PlaySound(std::string_view url, bool loop) {
  int used = now_soundid_;
  Audio::Get().PlayEffect(used, Clip(url), loop);
  now_soundid_ = (now_soundid_ + 1) % MAX_SOUNDS;
  return used;
}

// The source in turn, like PlaySound, but over whatever that source still plays.
int SoundMgr::PlayOneShot(std::string_view url, bool /*loop: a one-shot plays once*/) {
  int used = now_soundid_;
  Audio::Get().PlayOneShot(used, Clip(url));
  now_soundid_ = (now_soundid_ + 1) % MAX_SOUNDS;
  return used;
}

void SoundMgr::StopSound(int soundid) {
  if (soundid >= 0 && soundid < MAX_SOUNDS) Audio::Get().StopEffect(soundid);
}

void SoundMgr::StopMusic() { Audio::Get().StopMusic(); }

void SoundMgr::StopAllSounds() {
  for (int i = 0; i < MAX_SOUNDS; ++i) Audio::Get().StopEffect(i);
}

void SoundMgr::SetMusicMute(bool mute) {
  if (mute == musicMuted()) return;
  music_muted_ = mute ? 1 : 0;
  Audio::Get().SetMusicMuted(mute);
  Preferences::Current().SetInt(kMusicMuted, music_muted_);
}

void SoundMgr::SetSoundMute(bool mute) {
  if (mute == soundMuted()) return;
  sound_muted_ = mute ? 1 : 0;
  for (int i = 0; i < MAX_SOUNDS; ++i) Audio::Get().SetEffectMuted(i, mute);
  Preferences::Current().SetInt(kSoundMuted, sound_muted_);
}

void SoundMgr::SetMusicVolume(float value) {
  if (!IsVolume(value)) return;
  music_volume_ = value;
  Audio::Get().SetMusicVolume(value);
  Preferences::Current().SetFloat(kMusicVolume, value);
}

void SoundMgr::SetSoundVolume(float value) {
  if (!IsVolume(value)) return;
  sound_volume_ = value;
  for (int i = 0; i < MAX_SOUNDS; ++i) Audio::Get().SetEffectVolume(i, value);
  Preferences::Current().SetFloat(kSoundVolume, value);
}

}  // namespace ss
