// The bar talk with a story guest: each tap on the talk box shows the next line, a player line may offer
// three answers, and the guest's next line follows the answer chosen. After the last line a tap closes the
// talk, records it as done, may raise the map's experience and sends the guest on its way.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/screens/ui_ctl.h"
#include "guests/talk/talk_script.h"

namespace ss {

class Guest;
class GuestEvent;
class Label;
struct GuestDataEntity;

class TalkUI_UICtl final : public Component::Copyable<TalkUI_UICtl, UICtl> {
 public:
  static constexpr std::string_view kTypeName = "TalkUI_UICtl";
  static constexpr std::string_view kPath = "Talk/TalkUI";
  static constexpr float kLastLevelExperience = 2;

  Ref<Node> npcPos, player, endImage, nextImage;
  Ref<Label> npcNameTxt, playerNameTxt, contentTxt;
  Ref<Label> btn01, btn02, btn03;
  bool isClose = false;
  Ref<Guest> guest;
  // The prototype map's guest that opened the talk, if one did.
  Ref<GuestEvent> guestEvent;

  void OnCreate() override;
  // Starts the talk of the guest's current level.
  void Init(Guest& talking);
  // The prototype map's guest talks without a script of its own: only its portrait goes clear.
  void Init(const std::string& talk, const GuestDataEntity& row, GuestEvent& talking);
  void NextDialogueFun();
  // The three answers of a choice line.
  void OnClickBtn01() { Answer(1); }
  void OnClickBtn02() { Answer(2); }
  void OnClickBtn03() { Answer(3); }

 private:
  void Answer(int answer);
  void AddRole();
  void Show(const TalkScript::Shown& shown);
  void Close();
  std::optional<TalkScript> script_;
  bool closed_ = false;
};

}  // namespace ss
