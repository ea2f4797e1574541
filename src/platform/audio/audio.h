// Sound: one music source and eight effect sources. Without an audio device everything still works and stays
// silent: the sources keep their clips, volumes and mutes, and nothing is played.
//
// Clips are the ".mp3" assets of the bundles (any format the mixer reads will do), decoded the first time
// they play. A clip stored whole in its bundle's file holds none of its bytes until then: it reads them from
// there (checking their checksum), and an effect lets them go once decoded; music streams from them, so a
// clip played as music keeps them.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/assets/asset.h"

namespace ss {

class AudioClip final : public Asset {
 public:
  AudioClip(std::string name, std::vector<uint8_t> bytes);
  ~AudioClip() override;
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& name() const { return name_; }
  void ReadAgainFrom(const FileSpan& span) override;
  // The encoded bytes it holds: none for a clip read from its file, until it plays as music.
  size_t held_bytes() const { return bytes_.capacity(); }

 private:
  friend class Audio;
  struct Decoded;
  std::string name_;
  std::vector<uint8_t> bytes_;
  std::optional<FileSpan> stored_;  // where its bytes lie, when read from there rather than held
  std::unique_ptr<Decoded> decoded_;
};

class Audio {
 public:
  static constexpr int kEffectSources = 8;

  static Audio& Get();

  // Opens the audio device. False, with a warning, when there is none: sound is then silent.
  bool Open();
  void Close();
  bool has_device() const { return open_; }

  // ---- Music: starts `clip` from the beginning (a null clip only stops what played).
  void PlayMusic(std::shared_ptr<AudioClip> clip, bool loop);
  void StopMusic();                   // and forgets the clip
  void SetMusicVolume(float volume);  // 0..1
  void SetMusicMuted(bool muted);
  float music_volume() const { return music_.volume; }
  bool music_muted() const { return music_.muted; }
  const AudioClip* music_clip() const { return music_.clip.get(); }

  // ---- Effects: `source` is 0..7; other values do nothing. Playing stops what the source played.
  void PlayEffect(int source, std::shared_ptr<AudioClip> clip, bool loop);
  // Plays `clip` once over whatever the source plays, on the source's second voice (a later one-shot of the
  // same source takes that voice over). The source's volume and mute apply; its own clip plays on.
  void PlayOneShot(int source, std::shared_ptr<AudioClip> clip);
  void StopEffect(int source);  // its one-shot too, and forgets the clips
  void SetEffectVolume(int source, float volume);
  void SetEffectMuted(int source, bool muted);
  float effect_volume(int source) const;
  bool effect_muted(int source) const;
  const AudioClip* effect_clip(int source) const;
  const AudioClip* one_shot_clip(int source) const;  // the source's last one-shot, until it is stopped
  bool effect_playing(int source) const;             // its clip or its one-shot; false without a device

  // Minimising pauses all sound; restoring resumes it.
  void Pause(bool paused);

 private:
  struct Source {
    std::shared_ptr<AudioClip> clip;
    std::shared_ptr<AudioClip> one_shot;
    float volume = 1;
    bool muted = false;
  };
  static bool Valid(int source) { return source >= 0 && source < kEffectSources; }
  // The mixer channel of a source's one-shots: the channels after the sources' own.
  static int OneShotVoice(int source) { return kEffectSources + source; }
  bool Decode(AudioClip& clip, bool as_music);
  void ApplyMusicVolume();
  void ApplyEffectVolume(int source);

  bool open_ = false;
  bool paused_ = false;
  Source music_;
  std::array<Source, kEffectSources> effects_;
};

// Registers the ".mp3" asset kind.
void RegisterAudio();

}  // namespace ss
