// The present screens: a story guest's favour bar, the gifts of this map the player owns, and the room
// button. In the hall ("GivePresents/GivePresentUI") the guest stands still while the screen is open and
// the button invites it into home room 201; in the home ("GivePresents/HoomGivePresentUI") the resident's
// button lets it leave its room. One implementation, two thin screens.
#pragma once

#include <memory>
#include <string>

#include "framework/screens/popup.h"

namespace ss {

class Guest;
struct GuestsData;

class PresentScreen : public Popup {
 public:
  static constexpr std::string_view kCellPrefab = "UI/UIPrefab/GivePresents/PresentItem";
  static constexpr float kPortraitScale = 0.5f;
  static constexpr size_t kMapPrefix = 3;  // a gift belongs to every map whose id starts like its own

  int guest_key = 0;
  std::string guest_name;
  Ref<Node> guest_;  // the guest's figure on the map
  Ref<Node> rect;
  Ref<Node> leaveorset;

  void OnCreate() override;
  void Updated(int key, const std::string& name, Node* figure);
  void InitFavorSlider();
  void InitPresentContent();
  virtual void LeaveOrSet() = 0;
  void OnClose();
  // The guest served, or nullptr once it has gone.
  virtual GuestsData* Data() const = 0;
  // The hall guest served, when there is one.
  virtual Guest* HallGuest() const { return nullptr; }

 protected:
  PresentScreen() = default;
  PresentScreen(const PresentScreen& other) : Popup(other) {}
  // Before the screen closes: give the guest back.
  virtual void Release() {}
  // The guest's record, taken by its id when the screen is filled.
  virtual void Bind(int /*key*/) {}
  // The guide's talk, when it waits on this screen: the finger goes and the step passes.
  static bool PassGuideStep();
};

class GivePresentUI_UICtl final : public Component::Copyable<GivePresentUI_UICtl, PresentScreen> {
 public:
  static constexpr std::string_view kTypeName = "GivePresentUI_UICtl";
  static constexpr std::string_view kPath = "GivePresents/GivePresentUI";
  static constexpr int kInviteRoom = 201;

  Ref<Guest> mGuest;

  void OnCreate() override;
  void SetData(Guest& guest);
  void LeaveOrSet() override;
  void SetHoomGuest(int hoomId);
  GuestsData* Data() const override;
  Guest* HallGuest() const override { return mGuest.TryGet(); }

 protected:
  void Release() override;
};

class HoomGivePresentUI_UICtl final : public Component::Copyable<HoomGivePresentUI_UICtl, PresentScreen> {
 public:
  static constexpr std::string_view kTypeName = "HoomGivePresentUI_UICtl";
  static constexpr std::string_view kPath = "GivePresents/HoomGivePresentUI";

  std::shared_ptr<GuestsData> mGuest;

  void OnCreate() override;
  void LeaveOrSet() override;
  void SetHoomGuest(int hoomId);
  GuestsData* Data() const override { return mGuest.get(); }

 protected:
  void Release() override { mGuest.reset(); }
  void Bind(int key) override;
};

}  // namespace ss
