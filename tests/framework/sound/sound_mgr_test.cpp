#include "framework/sound/sound_mgr.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "framework/support/scene_fixture.h"
#include "framework/support/test_assets.h"
#include "platform/audio/audio.h"
#include "platform/host/preferences.h"
#include "platform/save/save_store.h"
#include "support/temp_folder.h"

namespace ss {
namespace {

class SoundMgrTest : public test::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    Preferences::Install(&prefs);
    for (int i = 0; i < 9; ++i) {
      assets.Put("Audio/s" + std::to_string(i) + ".mp3",
                 std::make_shared<AudioClip>("s" + std::to_string(i), std::vector<uint8_t>{1}));
    }
    assets.Put("Audio/serenade.mp3", std::make_shared<AudioClip>("serenade", std::vector<uint8_t>{1}));
  }
  void TearDown() override {
    Audio::Get().StopMusic();
    for (int i = 0; i < Audio::kEffectSources; ++i) Audio::Get().StopEffect(i);
    Preferences::Install(nullptr);
    SceneFixture::TearDown();
  }
  SoundMgr& Make() { return *scene.CreateNode("GameEntry").Add<SoundMgr>(); }

  test::TempFolder folder;
  SaveStore store{folder.path()};
  Preferences prefs{store};
  test::TestAssets assets;
};

TEST_F(SoundMgrTest, WithNothingSavedEverythingPlaysUnmutedAtFullVolume) {
  SoundMgr& sound = Make();
  EXPECT_FALSE(sound.musicMuted());
  EXPECT_FLOAT_EQ(sound.soundVolume(), 1);
  EXPECT_FALSE(Audio::Get().music_muted());
  EXPECT_FLOAT_EQ(Audio::Get().effect_volume(7), 1);
  sound.PlayMusic("Audio/serenade.mp3", true);
  EXPECT_EQ(Audio::Get().music_clip()->name(), "serenade");
}

TEST_F(SoundMgrTest, SavedSettingsApplyWhenTheManagerIsMade) {
  prefs.SetInt("music_muted", 1);
  prefs.SetFloat("sound_volume", 0.25f);
  SoundMgr& sound = Make();
  EXPECT_TRUE(sound.musicMuted());
  EXPECT_TRUE(Audio::Get().music_muted());
  for (int i = 0; i < SoundMgr::MAX_SOUNDS; ++i) EXPECT_FLOAT_EQ(Audio::Get().effect_volume(i), 0.25f);
  sound.SetMusicMute(false);
  EXPECT_FALSE(Audio::Get().music_muted());
  EXPECT_EQ(prefs.GetInt("music_muted", -1), 0);
}

TEST_F(SoundMgrTest, EffectsTakeTheEightSourcesInTurn) {
  SoundMgr& sound = Make();
  std::vector<int> used;
  for (int i = 0; i < 9; ++i) used.push_back(sound.PlaySound("Audio/s" + std::to_string(i) + ".mp3", false));
  EXPECT_EQ(used, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 0}));
  EXPECT_EQ(Audio::Get().effect_clip(0)->name(), "s8");       // the ninth cut off the first
  EXPECT_EQ(sound.PlaySound("Audio/missing.mp3", false), 1);  // plays nothing, but takes its turn
  EXPECT_EQ(Audio::Get().effect_clip(1), nullptr);
  sound.StopAllSounds();
  EXPECT_EQ(Audio::Get().effect_clip(0), nullptr);
}

TEST_F(SoundMgrTest, AOneShotTakesItsTurnButCutsNothingOff) {
  SoundMgr& sound = Make();
  for (int i = 0; i < 8; ++i) sound.PlaySound("Audio/s" + std::to_string(i) + ".mp3", false);
  EXPECT_EQ(sound.PlayOneShot("Audio/s8.mp3", false), 0);
  EXPECT_EQ(Audio::Get().effect_clip(0)->name(), "s0");  // the first effect plays on
  EXPECT_EQ(sound.PlaySound("Audio/s8.mp3", false), 1);
}

TEST_F(SoundMgrTest, UnchangedOrOutOfRangeSettingsWriteNothing) {
  SoundMgr& sound = Make();
  sound.SetSoundMute(true);
  EXPECT_EQ(prefs.GetInt("sound_muted"), 1);
  EXPECT_TRUE(Audio::Get().effect_muted(5));
  prefs.DeleteKey("sound_muted");
  sound.SetSoundMute(true);
  EXPECT_FALSE(prefs.HasKey("sound_muted"));

  sound.SetMusicVolume(1.5f);
  EXPECT_FALSE(prefs.HasKey("music_volume"));
  EXPECT_FLOAT_EQ(Audio::Get().music_volume(), 1);
  sound.SetMusicVolume(0);
  EXPECT_FLOAT_EQ(Audio::Get().music_volume(), 0);
  EXPECT_FLOAT_EQ(prefs.GetFloat("music_volume", -1), 0);
}

// A preference of the wrong kind, or a volume out of range (a file edited by hand, a damaged disk): the file
// as it was read is kept aside once, the key takes its last good value from the earlier copy, else its
// default, written in its place, and what the player set stays. Before, the value was only read past, so
// every start kept the same file aside again, and a volume of 7 was played as it stood.
TEST_F(SoundMgrTest, APreferenceThatDoesNotReadIsKeptAsideOnceAndTheRestStays) {
  Preferences::Install(nullptr);
  test::TempFolder data;
  std::ofstream(data / "Preferences.save")
      << R"({"music_muted":1,"sound_muted":"yes","music_volume":0.5,"sound_volume":7})";
  std::ofstream(data / "Preferences.save.bak") << R"({"music_muted":1,"sound_volume":0.25})";
  for (int start = 0; start < 3; ++start) {
    SaveStore saves{data.path()};
    Preferences mine{saves};
    Preferences::Install(&mine);
    Node& entry = scene.CreateNode("GameEntry");
    SoundMgr& sound = *entry.Add<SoundMgr>();
    EXPECT_TRUE(sound.musicMuted()) << start;
    EXPECT_FALSE(sound.soundMuted()) << start;
    EXPECT_FLOAT_EQ(sound.musicVolume(), 0.5f) << start;
    EXPECT_FLOAT_EQ(sound.soundVolume(), 0.25f) << start;
    EXPECT_FLOAT_EQ(Audio::Get().effect_volume(3), 0.25f) << start;
    Scene::Destroy(&entry);
    Run();
    Preferences::Install(nullptr);
    ASSERT_TRUE(saves.Flush());
  }
  int kept = 0;
  for (const auto& file : std::filesystem::directory_iterator(data.path())) {
    kept += file.path().filename().string().starts_with("Preferences.save.damaged") ? 1 : 0;
  }
  EXPECT_EQ(kept, 1);
}

}  // namespace
}  // namespace ss
