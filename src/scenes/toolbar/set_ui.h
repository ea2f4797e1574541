// The two small popups of the restaurant HUD: the settings ("ToolBar/Set/SetUI"), whose one setting is
// the sound, on or off, kept under "voice"; and the rules of the restaurant ("Main/ExRuleUI"), whose words
// are all in its template.
#pragma once

#include "framework/screens/popup.h"

namespace ss {

class SetUI_UICtl final : public Component::Copyable<SetUI_UICtl, Popup> {
 public:
  static constexpr std::string_view kTypeName = "SetUI_UICtl";
  static constexpr std::string_view kVoiceKey = "voice";

  void OpenVoice(bool isOn);
  void CloseVoice(bool isOn);
  void OnClose();

  void OnCreate() override;
  void OnDestroy() override;

 private:
  void Apply(int voice);
};

class ExRuleUI_UICtl final : public Component::Copyable<ExRuleUI_UICtl, Popup> {
 public:
  static constexpr std::string_view kTypeName = "ExRuleUI_UICtl";
  void OnCreate() override;
  void OnClose();
};

}  // namespace ss
