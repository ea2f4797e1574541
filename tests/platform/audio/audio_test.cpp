/*
 * Checks the shared audio object on a dummy device: effects on numbered sources, one music track,
 * and how much clips keep in memory. The clips are silent WAVs built in memory, or written into a
 * file when a test needs them stored there. Each test fetches the same object and opens it itself,
 * and the fixture's teardown stops and closes it. Volume and mute settings are not part of that
 * teardown, so tests that change them put them back.
 */
#include "platform/audio/audio.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "support/log_watch.h"
#include "support/temp_folder.h"

namespace ss {
namespace {

// A short silent WAV: the mixer reads it like the baked sounds.
std::vector<uint8_t> SilentWav() {
  // 2205 samples at 22050 a second last a tenth of a second; two bytes each make 4410 bytes of
  // data after the 44-byte header. Zero bytes are silence in signed 16-bit samples.
  const uint32_t rate = 22050, samples = 2205;
  const uint32_t data_size = samples * 2;
  std::vector<uint8_t> wav(44 + data_size, 0);
  auto put32 = [&](size_t at, uint32_t v) { std::memcpy(&wav[at], &v, 4); };
  auto put16 = [&](size_t at, uint16_t v) { std::memcpy(&wav[at], &v, 2); };
  std::memcpy(&wav[0], "RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus 4410 gives 4446.
  put32(4, 36 + data_size);
  std::memcpy(&wav[8], "WAVEfmt ", 8);
  put32(16, 16);
  put16(20, 1);  // PCM
  put16(22, 1);  // mono
  put32(24, rate);
  // Bytes per second: 22050 mono samples of two bytes, 44100.
  put32(28, rate * 2);
  put16(32, 2);
  put16(34, 16);
  std::memcpy(&wav[36], "data", 4);
  put32(40, data_size);
  return wav;
}

std::shared_ptr<AudioClip> SilentClip(std::string name) {
  return std::make_shared<AudioClip>(std::move(name), SilentWav());
}

class AudioTest : public ::testing::Test {
 protected:
  // The tests need a device that plays nothing: the dummy one, unless the run chose another.
  void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 0); }
  void TearDown() override {
    auto& audio = Audio::Get();
    audio.StopMusic();
    for (int i = 0; i < Audio::kEffectSources; ++i) audio.StopEffect(i);
    audio.Close();
  }
};

TEST_F(AudioTest, APlayCutsOffWhatItsSourcePlayedAndStopForgetsTheClip) {
  auto& audio = Audio::Get();
  ASSERT_TRUE(audio.Open());
  std::vector<std::shared_ptr<AudioClip>> clips;
  for (int i = 0; i < 9; ++i) {
    // The index wraps over eight sources, so i = 8 lands on source 0 again, while source 7 keeps
    // clip 7. The vector keeps all the clips alive, so the pointer comparisons below stay
    // meaningful.
    clips.push_back(SilentClip(fmt::format("Audio/click{}.mp3", i)));
    audio.PlayEffect(i % Audio::kEffectSources, clips.back(), false);
  }
  EXPECT_EQ(audio.effect_clip(0), clips[8].get());  // the ninth cut off the first
  EXPECT_EQ(audio.effect_clip(7), clips[7].get());
  audio.PlayOneShot(7, clips[0]);  // over the source's own clip, which plays on
  EXPECT_EQ(audio.effect_clip(7), clips[7].get());
  audio.StopEffect(7);
  EXPECT_FALSE(audio.effect_playing(7));
  EXPECT_TRUE(audio.effect_playing(0));
  audio.StopEffect(0);
  EXPECT_FALSE(audio.effect_playing(0));
  EXPECT_EQ(audio.effect_clip(0), nullptr);
}

TEST_F(AudioTest, MusicLoopsAndKeepsVolumeAndMuteAcrossClips) {
  auto& audio = Audio::Get();
  ASSERT_TRUE(audio.Open());
  // Past the top of the range, the volume is held at 1.
  audio.SetMusicVolume(1.5f);
  EXPECT_EQ(audio.music_volume(), 1.0f);
  audio.SetMusicVolume(0.25f);
  // Volume and mute are set before any clip plays, then two clips follow, so settings kept per
  // clip would show up as lost.
  audio.SetMusicMuted(true);
  audio.PlayMusic(SilentClip("Audio/serenade.mp3"), true);
  audio.PlayMusic(SilentClip("Audio/other.mp3"), true);
  EXPECT_EQ(audio.music_clip()->name(), "Audio/other.mp3");
  EXPECT_EQ(audio.music_volume(), 0.25f);
  EXPECT_TRUE(audio.music_muted());
  // The audio object outlives this test, so later ones would otherwise start muted and quiet.
  audio.SetMusicMuted(false);
  audio.SetMusicVolume(1);
}

TEST_F(AudioTest, BadBytesAndAMissingDevicePlayNothingAndDoNotFail) {
  auto& audio = Audio::Get();
  ASSERT_TRUE(audio.Open());
  audio.PlayEffect(0, std::make_shared<AudioClip>("Audio/broken.mp3", std::vector<uint8_t>{1, 2, 3}), false);
  EXPECT_FALSE(audio.effect_playing(0));
  audio.PlayEffect(8, SilentClip("out of range"), false);  // does nothing
  audio.Close();

  const char* driver = std::getenv("SDL_AUDIODRIVER");
  // Copied because the setenv below may invalidate the pointer getenv gave.
  std::string saved = driver ? driver : "";
  setenv("SDL_AUDIODRIVER", "no-such-device", 1);
  EXPECT_FALSE(audio.Open());
  // Put back right after the failed open; an EXPECT failure does not leave the test, so this runs
  // either way.
  if (driver) {
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  } else {
    unsetenv("SDL_AUDIODRIVER");
  }
  EXPECT_FALSE(audio.has_device());
  // Mute is remembered per source even with no device open; the music and pause calls below need
  // only return.
  audio.SetEffectMuted(2, true);
  audio.PlayEffect(3, SilentClip("Audio/click4.mp3"), false);
  EXPECT_FALSE(audio.effect_playing(3));
  audio.PlayMusic(SilentClip("Audio/serenade.mp3"), true);
  audio.Pause(true);
  audio.Pause(false);
  EXPECT_TRUE(audio.effect_muted(2));
  audio.SetEffectMuted(2, false);
}

// A clip stored whole in its bundle's file, as the bake writes the sounds, holds none of its bytes: an
// effect reads them to decode and lets them go, music keeps them to stream from. A file gone since plays
// nothing, logged once.
TEST_F(AudioTest, AClipStoredInItsFileHoldsNoBytesUntilItPlaysAsMusic) {
  auto& audio = Audio::Get();
  ASSERT_TRUE(audio.Open());
  test::TempFolder folder;
  const std::string path = folder / "audio.assetbundle";
  const std::vector<uint8_t> wav = SilentWav();
  const std::string before = "bytes of other entries";
  {
    std::ofstream out(path, std::ios::binary);
    out << before;
    out.write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
  }
  // The clip starts after the 22 bytes of other text and runs for 4454 bytes, so a read from the
  // file's start would not find a WAV.
  const FileSpan span{path, before.size(), wav.size(), std::nullopt};
  auto stored = [&](std::string name) {
    auto clip = std::make_shared<AudioClip>(std::move(name), wav);
    clip->ReadAgainFrom(span);
    return clip;
  };
  auto effect = stored("Audio/click.mp3");
  EXPECT_EQ(effect->held_bytes(), 0u);
  audio.PlayEffect(0, effect, false);
  EXPECT_TRUE(audio.effect_playing(0));
  EXPECT_EQ(effect->held_bytes(), 0u);

  auto music = stored("Audio/serenade.mp3");
  EXPECT_EQ(music->held_bytes(), 0u);
  audio.PlayMusic(music, true);
  EXPECT_EQ(music->held_bytes(), wav.size());

  auto gone = stored("Audio/gone.mp3");
  // Removed after the clip was made but before it first plays, so the failure comes from reading
  // the bytes again.
  std::filesystem::remove(path);
  test::ExpectError expect("cannot be read again");
  audio.PlayEffect(1, gone, false);
  EXPECT_FALSE(audio.effect_playing(1));
  audio.PlayEffect(1, gone, false);  // tried once, logged once
  EXPECT_FALSE(audio.effect_playing(1));
}

}  // namespace
}  // namespace ss
