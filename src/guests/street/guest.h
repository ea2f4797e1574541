// One customer figure in the restaurant: its state machine from the street to the door. The manager
// creates it on the street; from then on it runs itself, once a frame and by timers, until it removes itself.
// Every wait is a timer or a test repeated each frame: a guest never blocks and never sticks.
//
// Ordinary guests (ID below 0) enter through the gate or after three taps, wait at the door for a chair,
// order, eat one dish from the stock, pay with a coin and a tip, and walk out. Story guests (ID above 0)
// walk to the bar instead and wait there to be talked to.
#pragma once

#include <glm/vec2.hpp>

#include <memory>
#include <string>

#include "guests/street/guest_states.h"
#include "platform/core/ref.h"
#include "platform/physics/contact_handler_2d.h"
#include "platform/scene/node.h"
#include "scenes/kit/scene_guests.h"
#include "state/constant.h"

namespace ss {

struct CuisineData;
struct GuestsData;
class GuestCommonMove;
class GISceneItemParent;
using GuestSeat = GISceneItemParent;
class GuestSkin;
class GuestStateIcons;
class PuppetRenderer;

class Guest final : public Component::Copyable<Guest>, public SortableGuest, public ContactHandler2D {
 public:
  static constexpr std::string_view kTypeName = "Guest";
  static constexpr std::string_view kCuisinePrefab = "UI/UIPrefab/Map/Game/cuisine";
  static constexpr float kEnterPause = 0.5f;
  static constexpr float kBubbleSeconds = 15;
  static constexpr int kCakeChancePercent = 5;
  static constexpr int kCakeWishMinutes = 3;
  static constexpr int kTapsToAttract = 3;
  static constexpr int kStoryGuideStage = 21;

  Constant::GSceneItemType type = Constant::GSceneItemType::guest;
  glm::vec2 itemSize{2, 2};
  GGuestState state = GGuestState::nothing;
  std::shared_ptr<GuestsData> mdata;
  Ref<GuestStateIcons> stateIcons;
  Ref<GuestSkin> skin;
  Ref<GuestCommonMove> commonMove;
  bool is_show = true;
  Ref<Node> talk_obj;
  Ref<Node> talk_txt;
  int timerId1 = -1;             // bubble hide
  int timerId2 = -1;             // meal on floor 1
  int timerId3 = -1;             // meal on floor 2
  int timerId4 = -1;             // entering pause
  int timerId6 = -1;             // ordering
  GuestSeat* sc_item = nullptr;  // valid while the seat's guestNode names this guest
  Ref<Node> sc_item_node;
  Ref<Node> targetBarSeatPos;
  bool is_ordered = false;
  std::shared_ptr<CuisineData> cuisinedata;
  Ref<Node> cuisine_obj;
  bool has_left = false;
  bool is_stop = false;
  bool is_showui = false;
  Ref<Component> cur_ui;
  int enter_num = 0;
  bool eating_on_floor1 = true;  // the floor the meal began on, which chooses the way out

  void OnCreate() override;
  void Update() override;
  void OnDestroy() override;
  // A bump into anything re-sorts the guests' depth at once.
  void OnCollisionEnter2D(Collider2D& other) override;

  void SetData(std::shared_ptr<GuestsData> data);
  void SetState(GGuestState next);
  void CheckClick();
  // Leaves the scene at once: timers cancelled, seat, bar slot, wish and registrations given up.
  void RemoveGuest();
  // Nothing calls these: the home's twin of the removal (whatever the figure leaves behind goes with it, as
  // at any removal), showing or hiding the one figure, and whether the guest has data with ID 0 or above.
  void RemoveHoomGuest() { RemoveGuest(); }
  void ShowGuest(bool show);
  bool IsSpecialGuest() const;
  void BarLeave();
  void StartTalk(const std::string& text);
  void ReleaseFromUI();
  void PrepareToWait();
  void SitBind(GuestSeat& seat);
  void BarBind(GuestSeat& seat);
  void Ordering();
  void Eating();
  void AddCuisine();
  void RemoveCuisine();
  void CheckGuestFee(const CuisineData& dish);
  // After a meal: an ordinary guest's fee goes into the tip pot (which shakes), and the served-guest
  // events go out; true when a fee was charged. The older guests share it.
  static bool ChargeAndReportMeal(bool ordinary, const CuisineData& dish);
  // The cake wish ends, by the clock or by a delivered cake: the guest walks out happy and the wish is
  // cleared so that another guest may wish.
  void CakeWishOver();
  void SetTalkScale(float value);
  // The chair is free again.
  void ReleaseSeat();

  // Going to its bar seat or seated there: drawn above the furniture.
  bool AtBar() const override;
  bool IsStory() const;     // ID 1 or above
  bool IsOrdinary() const;  // ID 0 or below
  // A story guest with a bar slot sits down to talk: when its level's talk is still to come, and always
  // while the story-guest guide is unfinished, so that a guide left half-way by a quit starts again.
  bool WantsBarTalk() const;
  GuestSeat* BoundSeat() const;
  PuppetRenderer* Renderer() const;

 private:
  void EndMeal();
  void CakeWishStep();
  void Leave(bool bad_mood);
  void CancelTimers();
  void GiveUpAll();
  bool removed_ = false;
};

}  // namespace ss
