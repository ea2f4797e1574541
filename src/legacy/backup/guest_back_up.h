// The older form of the shop guest, beside the live Guest: its state icons and one step a walking state,
// the invitation by two taps, the order, the meal on the spot or upstairs, the dish's price paid through
// the reward text, and the served-guest events. Nothing in it runs by itself: a driver calls the step of
// the current state each frame and moves the figure toward paths_trans[cur_pt_index].
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "framework/util/comm.h"
#include "guests/street/guest_states.h"
#include "platform/physics/contact_handler_2d.h"

namespace ss {

class PuppetRenderer;
struct CuisineData;
struct GuestsData;

class GuestBackUp final : public Component::Copyable<GuestBackUp, Comm>, public ContactHandler2D {
 public:
  static constexpr std::string_view kTypeName = "GuestBackUp";
  static constexpr float kArrived = 0.1f;
  static constexpr float kMealSeconds = 10;
  static constexpr float kMealStepSeconds = 1;
  static constexpr int kTapsToEnter = 2;
  static constexpr float kFacingScale = 0.6f;
  enum Icon { kProgress, kGoEat, kGood, kBad, kEating, kAfterEat, kWait, kWaitTalk, kHaveTalk };

  GGuestState state = GGuestState::nothing;
  bool isMoving = false;
  std::shared_ptr<GuestsData> mdata;
  std::vector<Ref<Node>> paths_trans;
  int cur_pt_index = 0;
  std::array<Ref<Node>, 9> icons;
  Ref<PuppetRenderer> anim;
  bool is_show = true;
  std::shared_ptr<CuisineData> cuisinedata;
  bool is_stop = false;
  bool is_showui = false;
  Ref<Component> cur_ui;
  bool is_enter = false;
  int enter_num = 0;

  void OnCreate() override;
  void OnTriggerEnter2D(Collider2D& other) override { Bumped(other); }
  void OnCollisionEnter2D(Collider2D& other) override { Bumped(other); }

  void SetData(std::shared_ptr<GuestsData> data);
  void ShowGuest(bool show);
  void SetNormalRandomSkin();
  // The step of the current state, as the driver calls it.
  void Step();
  void CheckStreet();
  void CheckBar();
  void Ordering();
  void CheckFloor1();
  void CheckLift();
  void CheckFloor2();
  void CheckLeave1();
  void CheckLeave2();
  void CheckClick();
  void ReleaseFromUI();
  void CheckFace();
  void CheckGuestFee(const CuisineData& dish);
  void RemoveGuest();
  void HideAllStateIcons();
  void Show(Icon icon, bool shown);
  bool IsStory() const;
  Node* Target() const;

 private:
  void Enter(GGuestState next, const std::vector<Ref<Node>>& points);
  bool Walk(const std::vector<Ref<Node>>& own, bool walk_animation);
  void AtEnd(GGuestState next, const std::vector<Ref<Node>>& points);
  // Walks on toward an exit, and goes at its last point.
  void WalkOut(const std::vector<Ref<Node>>& exit);
  void StartMeal(GGuestState meal);
  void Bumped(Collider2D& other);
  bool LastPoint() const { return cur_pt_index + 1 >= static_cast<int>(paths_trans.size()); }
};

}  // namespace ss
