// The older screens of the prototype indoor room: its HUD (back to the shop map, or on to the builder), its
// background, a letter closed by a tap anywhere, and a dialogue box that steps through a guest's lines.
// Only screen templates carry the first two (their names do not end in "_UICtl").
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/screens/ui_ctl.h"

namespace ss {

class Indoor;
struct GuestDataEntity;

class IndoorUI final : public Component::Copyable<IndoorUI, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "IndoorUI";
  static constexpr std::string_view kPath = "Builder/IndoorUI";
  static constexpr double kExitSeconds = 0.5;
  // The indoor layers of the map template, which the main camera stops drawing on the way out.
  static constexpr int kFirstGridLayer = 16, kSecondGridLayer = 17, kSecondWallLeftLayer = 18,
                       kSecondWallRightLayer = 19, kColliderLayer = 6;

  Indoor* indoor = nullptr;  // the room it closes; set by whoever shows the screen

  void OnCreate() override;
  void OpenBuildingUI();
  void OnClose();

 private:
  void PlayBackwards();
};

class IndoorBgUI final : public Component::Copyable<IndoorBgUI, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "IndoorBgUI";
};

class LetterUI_UICtl final : public Component::Copyable<LetterUI_UICtl, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "LetterUI_UICtl";
  static constexpr std::string_view kPath = "Builder/LetterUI";
  void OnCreate() override;
};

// Lines are joined by "|"; each is a speaker number, ":" and the text.
class DialogueUI_UICtl final : public Component::Copyable<DialogueUI_UICtl, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "DialogueUI_UICtl";
  static constexpr std::string_view kPath = "Builder/DialogueUI";

  std::vector<std::string> contentArray;
  std::shared_ptr<const GuestDataEntity> guestDataEntity;
  int dialogueIndex = 0;
  bool isClose = false;
  Ref<Node> npc;

  void OnCreate() override;
  void Init(const std::string& str, std::shared_ptr<const GuestDataEntity> data);
  void ProcessDialogueFun(const std::string& line);
  void NextDialogueFun();
  const std::string& ShownText() const;
};

}  // namespace ss
