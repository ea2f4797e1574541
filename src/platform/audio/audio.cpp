/*
 * Plays music and effects through SDL_mixer, keeping what each source should sound like apart from
 * what the device does. Setters and play calls record their clip, volume or mute first and touch
 * the mixer only while the device is open, so Open can apply volumes set earlier. Play calls halt
 * the old voice, store the clip, have Decode make the form they need, start it, and pause it again
 * if sound is paused. Decoded forms stay with the clip, so later plays reuse them.
 */
#include "platform/audio/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "platform/core/error.h"
#include "platform/core/log.h"

namespace ss {
namespace {

constexpr int kMixerRate = 44100;
constexpr int kMixerChunk = 1024;

int MixerVolume(float volume, bool muted) {
  return muted ? 0 : static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

}  // namespace

// The mixer wants music streamed and effects decoded whole, so a clip may hold both forms.
struct AudioClip::Decoded {
  Mix_Chunk* chunk = nullptr;
  Mix_Music* music = nullptr;
  // A failure is remembered for each form, so a bad clip is tried and logged once rather than at
  // every play.
  bool chunk_failed = false;
  bool music_failed = false;
  Decoded() = default;
  Decoded(const Decoded&) = delete;
  Decoded& operator=(const Decoded&) = delete;
  ~Decoded() {
    if (music) Mix_FreeMusic(music);
    if (chunk) Mix_FreeChunk(chunk);
  }
};

AudioClip::AudioClip(std::string name, std::vector<uint8_t> bytes)
    : name_(std::move(name)), bytes_(std::move(bytes)), decoded_(std::make_unique<Decoded>()) {}

// Defaulted here because the unique_ptr needs the whole Decoded type to delete it, and the header
// only declares it.
AudioClip::~AudioClip() = default;

void AudioClip::ReadAgainFrom(const FileSpan& span) {
  stored_ = span;
  // Swapping with an empty vector frees the memory; clear() would keep the capacity, which
  // held_bytes reports.
  std::vector<uint8_t>().swap(bytes_);
}

Audio& Audio::Get() {
  static Audio audio;
  return audio;
}

bool Audio::Open() {
  if (open_) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    LogWarning("no audio device ({}); sound is off", SDL_GetError());
    return false;
  }
  Mix_Init(MIX_INIT_MP3);
  if (Mix_OpenAudio(kMixerRate, AUDIO_S16SYS, 2, kMixerChunk) != 0) {
    LogWarning("audio device cannot be opened ({}); sound is off", Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // Two voices for each source: source 3 plays its clip on channel 3 and its one-shots on channel
  // 11.
  Mix_AllocateChannels(2 * kEffectSources);
  // Set before the volumes are applied, since both Apply methods do nothing while it is false.
  open_ = true;
  ApplyMusicVolume();
  for (int i = 0; i < kEffectSources; ++i) ApplyEffectVolume(i);
  return true;
}

void Audio::Close() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  open_ = false;
}

bool Audio::Decode(AudioClip& clip, bool as_music) {
  // No failure is marked without a device, so the clip can still be decoded after a later Open.
  if (!open_) return false;
  auto& d = *clip.decoded_;
  if (as_music ? d.music || d.music_failed : d.chunk || d.chunk_failed)
    return as_music ? d.music != nullptr : d.chunk != nullptr;
  // The bytes of a clip read from its file: an effect's go once it is decoded, music's stay to stream from.
  std::vector<uint8_t> read;
  if (clip.bytes_.empty() && clip.stored_) {
    try {
      read = ReadFileSpan(*clip.stored_);
    } catch (const DataError& e) {
      LogError("sound {} cannot be read again: {}", clip.name_, e.what());
      d.music_failed = d.chunk_failed = true;
      return false;
    }
    // The mixer streams music from this memory without copying it, so it must live in the clip.
    // The move leaves `read` empty, which makes the next line choose the clip's bytes.
    if (as_music) clip.bytes_ = std::move(read);
  }
  const std::vector<uint8_t>& bytes = read.empty() ? clip.bytes_ : read;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (as_music) {
    // The 1 hands `rw` to the mixer, which closes it even when loading fails.
    d.music = Mix_LoadMUS_RW(rw, 1);
    if (!d.music) {
      d.music_failed = true;
      LogWarning("sound {} cannot be played as music: {}", clip.name_, Mix_GetError());
    }
    return d.music != nullptr;
  }
  d.chunk = Mix_LoadWAV_RW(rw, 1);
  if (!d.chunk) {
    d.chunk_failed = true;
    LogWarning("sound {} cannot be played: {}", clip.name_, Mix_GetError());
  }
  return d.chunk != nullptr;
}

void Audio::ApplyMusicVolume() {
  if (open_) Mix_VolumeMusic(MixerVolume(music_.volume, music_.muted));
}

void Audio::ApplyEffectVolume(int source) {
  if (!open_) return;
  int volume = MixerVolume(effects_[source].volume, effects_[source].muted);
  Mix_Volume(source, volume);
  Mix_Volume(OneShotVoice(source), volume);
}

// ---- Music

void Audio::PlayMusic(std::shared_ptr<AudioClip> clip, bool loop) {
  // Halted first, so a null or undecodable clip leaves silence rather than the old music.
  if (open_) Mix_HaltMusic();
  music_.clip = std::move(clip);
  if (music_.clip && Decode(*music_.clip, true)) {
    // Here the count is of plays, so 1 means once; Mix_PlayChannel counts repeats, so there 0
    // means once.
    Mix_PlayMusic(music_.clip->decoded_->music, loop ? -1 : 1);
    if (paused_) Mix_PauseMusic();
  }
}

void Audio::StopMusic() {
  if (open_) Mix_HaltMusic();
  music_.clip.reset();
}

void Audio::SetMusicVolume(float volume) {
  music_.volume = std::clamp(volume, 0.0f, 1.0f);
  ApplyMusicVolume();
}

void Audio::SetMusicMuted(bool muted) {
  music_.muted = muted;
  ApplyMusicVolume();
}

// ---- Effects

void Audio::PlayEffect(int source, std::shared_ptr<AudioClip> clip, bool loop) {
  if (!Valid(source)) return;
  if (open_) Mix_HaltChannel(source);
  effects_[source].clip = std::move(clip);
  if (effects_[source].clip && Decode(*effects_[source].clip, false)) {
    Mix_PlayChannel(source, effects_[source].clip->decoded_->chunk, loop ? -1 : 0);
    // An earlier Pause does not hold a channel started after it, so the new sound is paused by
    // itself.
    if (paused_) Mix_Pause(source);
  }
}

void Audio::PlayOneShot(int source, std::shared_ptr<AudioClip> clip) {
  if (!Valid(source)) return;
  const int voice = OneShotVoice(source);
  if (open_) Mix_HaltChannel(voice);
  effects_[source].one_shot = std::move(clip);
  if (effects_[source].one_shot && Decode(*effects_[source].one_shot, false)) {
    Mix_PlayChannel(voice, effects_[source].one_shot->decoded_->chunk, 0);
    if (paused_) Mix_Pause(voice);
  }
}

void Audio::StopEffect(int source) {
  if (!Valid(source)) return;
  if (open_) {
    Mix_HaltChannel(source);
    Mix_HaltChannel(OneShotVoice(source));
  }
  effects_[source].clip.reset();
  effects_[source].one_shot.reset();
}

void Audio::SetEffectVolume(int source, float volume) {
  if (!Valid(source)) return;
  effects_[source].volume = std::clamp(volume, 0.0f, 1.0f);
  ApplyEffectVolume(source);
}

void Audio::SetEffectMuted(int source, bool muted) {
  if (!Valid(source)) return;
  effects_[source].muted = muted;
  ApplyEffectVolume(source);
}

float Audio::effect_volume(int source) const { return Valid(source) ? effects_[source].volume : 0; }
bool Audio::effect_muted(int source) const { return Valid(source) && effects_[source].muted; }
const AudioClip* Audio::effect_clip(int source) const {
  return Valid(source) ? effects_[source].clip.get() : nullptr;
}
const AudioClip* Audio::one_shot_clip(int source) const {
  return Valid(source) ? effects_[source].one_shot.get() : nullptr;
}
// A paused channel still counts as playing.
bool Audio::effect_playing(int source) const {
  return open_ && Valid(source) && (Mix_Playing(source) != 0 || Mix_Playing(OneShotVoice(source)) != 0);
}

void Audio::Pause(bool paused) {
  // Kept even without a device, so that sounds started after a later Open begin paused.
  paused_ = paused;
  if (!open_) return;
  if (paused) {
    Mix_Pause(-1);
    Mix_PauseMusic();
  } else {
    Mix_Resume(-1);
    Mix_ResumeMusic();
  }
}

void RegisterAudio() {
  RegisterAssetKind(".mp3", [](std::string_view path, std::vector<uint8_t> bytes) {
    return std::make_shared<AudioClip>(std::string(path), std::move(bytes));
  });
}

}  // namespace ss
