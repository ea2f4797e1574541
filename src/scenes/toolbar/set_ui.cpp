/*
 * Runs the sound setting and the rules popup on top of Popup. Both sound toggles lead to Apply,
 * which mutes or unmutes, updates the player's state and saves.
 */
#include "scenes/toolbar/set_ui.h"

#include "framework/sound/sound_mgr.h"
#include "platform/ui/toggle.h"
#include "scenes/restaurant/game_map_scene_ctl.h"
#include "state/data_mgr.h"
#include "state/saves.h"

namespace ss {

void SetUI_UICtl::OnCreate() {
  Popup::OnCreate();
  AddToggleListener("bg/tggroup/tg1", [this](bool on) { OpenVoice(on); });
  AddToggleListener("bg/tggroup/tg2", [this](bool on) { CloseVoice(on); });
  AddButtonListener("bg/btnclose", [this] { OnClose(); });
  bool sound = DataMgr::Instance().voice == 1;
  // Any voice value but 1 selects the second toggle.
  ViewGet<Toggle>(sound ? "bg/tggroup/tg1" : "bg/tggroup/tg2").SetIsOn(true);
}

// Without a sound manager the choice is still kept and saved. Music and effects share the one
// value: 0 mutes both.
void SetUI_UICtl::Apply(int voice) {
  if (SoundMgr::HasInstance()) {
    SoundMgr::Instance().SetMusicMute(voice == 0);
    SoundMgr::Instance().SetSoundMute(voice == 0);
  }
  DataMgr::Instance().voice = voice;
  StoreSaved(kDefaultSave, kVoiceKey, voice);
}

// The toggle being switched off reports too, and is ignored.
void SetUI_UICtl::OpenVoice(bool isOn) {
  if (isOn) Apply(1);
}

void SetUI_UICtl::CloseVoice(bool isOn) {
  if (isOn) Apply(0);
}

void SetUI_UICtl::OnClose() { Close(); }

void SetUI_UICtl::OnDestroy() {
  // Closed by its button, the HUD that stepped aside for it comes back.
  if (closing()) restaurant::HudEntry();
}

void ExRuleUI_UICtl::OnCreate() {
  Popup::OnCreate();
  AddButtonListener("btnclose", [this] { OnClose(); });
}

void ExRuleUI_UICtl::OnClose() { Close(); }

}  // namespace ss
