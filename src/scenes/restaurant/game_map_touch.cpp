// Taps on the restaurant map in view mode: the buildings open their screens after their tap animation, the
// tip jar pays out, the visitors talk, coins are picked up, the stamina sign shows its countdown and the
// first home door leads home. Everything but the coins and the sign waits for the beginner guide.
#include <glm/geometric.hpp>

#include "framework/assets/res_mgr.h"
#include "framework/events/event_mgr.h"
#include "framework/screens/ui_mgr.h"
#include "platform/animation/puppet.h"
#include "platform/animation/puppet_renderer.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/physics_2d.h"
#include "platform/render/camera.h"
#include "platform/render/graphic.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "scenes/kit/flow_calls.h"
#include "scenes/kit/open_screen.h"
#include "scenes/kit/scene_guests.h"
#include "scenes/kit/ui_click.h"
#include "scenes/restaurant/game_map_scene_ctl.h"
#include "scenes/restaurant/map_ti_root.h"
#include "state/data_mgr.h"
#include "state/models/elf_data_model.h"
#include "state/models/guest_model.h"
#include "state/models/guide_for_beginner_model.h"
#include "state/reward_mgr.h"

namespace ss {
namespace {

constexpr std::string_view kTouchClick = "Audio/click4.mp3";
constexpr std::string_view kRefusal = "Audio/click5.mp3";
constexpr std::string_view kTouchGuideFirst = "请先完成新手教程";
constexpr std::string_view kTouchGuideBefore = "请先完成前置新手教程";
constexpr float kTouchTapRadius = 0.1f;
constexpr float kCoinReach = 5;

bool Contains(const std::string& name, std::string_view part) { return name.find(part) != std::string::npos; }

void CloseTouchFinger() {
  if (FlowCalls().close_finger) FlowCalls().close_finger();
}

}  // namespace

// The first touch wins over the pointer. The mask is inverted: a bit set in ignore_layers is
// cleared in the query, so that layer's colliders are not found. With several hits the first in
// the query's order is taken.
Node* restaurant::TapHit(Camera& camera, uint32_t ignore_layers) {
  const Input& input = Input::Get();
  glm::vec2 screen = input.touch_count() > 0 ? input.touch(0).position : input.pointer_position();
  glm::vec2 world(camera.ScreenToWorld(screen, 0));
  std::vector<Collider2D*> hits = Physics2D::OverlapCircleAll(world, kTouchTapRadius, ~ignore_layers);
  if (hits.empty()) {
    LogDebug("touch none");
    return nullptr;
  }
  return &hits.front()->node();
}

void restaurant::CollectTipCase() {
  DataMgr& data = DataMgr::Instance();
  float fee = data.CollectGuestFee();
  // CollectGuestFee has already run by this test; under one coin nothing is paid, while 7.8 pays,
  // announces and emits 7.
  if (fee < 1) return;
  PlaySceneSound("Audio/case.mp3");
  int n = static_cast<int>(fee);
  RewardMgr::Instance().UpdateCoinbyNum(n);
  UIMgr::Instance().InstantiateWarning(nullptr, "收集到小费" + std::to_string(n) + "金币");
  EventMgr::Instance().Emit("Case", n);
  if (Node* sign = Constant::PlayerTiRoot.TryGet()) {
    if (auto* ti = sign->Get<MapTiRoot>()) ti->SetFee(std::to_string(static_cast<int>(data.total_guest_fee)));
  }
}

// Leaves is_play_ani alone, so a caller that has already set the lock has to release it as well.
void GameMapSceneCtl::Refuse(std::string_view text) const {
  PlaySceneSound(kRefusal);
  if (ResMgr::HasInstance()) ResMgr::Instance().InstantiateWarning(main_ui.TryGet(), text);
}

Node* restaurant::MapTapHit(const EditableMap& map, bool locked, Camera* camera) {
  if (locked) {
    LogDebug("建筑模式不可以点击。");
    return nullptr;
  }
  if (map.IsPointerOverUIObject()) {
    LogDebug("点到了ui上");
    return nullptr;
  }
  if (!camera) camera = Camera::Main();
  return camera ? TapHit(*camera, map.ignoreLayer) : nullptr;
}

void GameMapSceneCtl::UpdateTrriger() {
  if (Node* hit = restaurant::MapTapHit(*this, editMode != EditMode::View, m_MainCamera.TryGet()))
    Dispatch(*hit);
}

// Chooses by the tapped node's name, the first match winning: a name holding both "Gold" and "ti"
// is a coin. Once is_play_ani is set, Update routes no touches, so each branch has to release it:
// at once with done, after half a second with unlock_later, or through the callbacks of leave and
// PlayAniAndOpenUI. A new branch that forgets this leaves the map deaf to taps.
void GameMapSceneCtl::Dispatch(Node& tapped) {
  DataMgr& data = DataMgr::Instance();
  const GuideForBeginnerData& flags = data.guideModel->guide_data;
  GuideForBeginnerModel& guide = *data.guideModel;
  const std::string& name = tapped.name();
  Ref<Node> target = tapped.ref();
  // The node is looked up again through the Ref because a branch, picking up a coin for instance,
  // may have removed it by then.
  auto hand_to_guest = [&] {
    if (Node* live = target.TryGet(); live && GuestHooks().check_click) GuestHooks().check_click(*live);
  };
  bool second_map_locked = flags.first_period_guide && !flags.shanhaijing_guide && data.curMapId == "2001";
  // While a special guest's guide runs, only names holding "A1" pass; on map "2001" with its
  // lesson still due nothing passes. This returns before the lock is set, and the guest hook does
  // not get the tap.
  if ((data.guestModel->special_guest_guide_ing && !Contains(name, "A1")) || second_map_locked) {
    Refuse(kTouchGuideFirst);
    return;
  }
  is_play_ani = true;
  auto done = [this] { is_play_ani = false; };
  auto unlock_later = [this] { Invoke("SetClickState", kClickLockSeconds, [this] { SetClickState(); }); };
  bool first = flags.first_period_guide;

  if (name == "kitchendoor") {
    // Before the first period ends the door opens only at guide stage 2, index 7. The rest house
    // and the expedition house have the same kind of gate at 10/0 and 1/7.
    if (first || (guide.stage == 2 && guide.index == 7)) {
      PlaySceneSound("Audio/door.mp3");
      CloseTouchFinger();
      HudExit("MainUITopAni", "top_speed");
      PlayAniAndOpenUI(tapped, "CookingUI/CookingUI", "CookingUI/CookEntryUI");
    } else {
      done();
      Refuse(kTouchGuideBefore);
    }
  } else if (name == "backToMenu") {
    if (flags.resthouse_guide) {
      PlaySceneSound("Audio/door.mp3");
      leaving_stage = true;
      if (Node* hud = main_ui.TryGet()) {
        CanvasGroup* group = hud->Get<CanvasGroup>();
        if (!group) group = hud->Add<CanvasGroup>();
        group->interactable = false;
      }
      auto* figure = tapped.Get<PuppetRenderer>();
      // Runs either as the animation's end callback or directly, so it holds a Ref rather than the
      // node, which could go while the animation plays. The tap lock ends half a second after
      // leaving, not with it.
      auto leave = [this, target] {
        Invoke("SetClickState", kClickLockSeconds, [this] { SetClickState(); });
        if (Node* live = target.TryGet()) {
          if (auto* f = live->Get<PuppetRenderer>()) f->puppet().PlayEmpty(0, 0);
        }
        EventMgr::Instance().Emit(std::string(Constant::EVENT_ENTERSTAGE_MENUMAP));
        leaving_stage = false;
      };
      // ready_menu_map is called only when there is an animation to wait through; without one the
      // event goes out straight away.
      if (figure && figure->puppet().HasAnimation("dianji")) {
        if (FlowCalls().ready_menu_map) FlowCalls().ready_menu_map();
        figure->puppet().Play(0, "dianji", false, leave);
      } else {
        leave();
      }
    } else {
      done();
      Refuse(kTouchGuideBefore);
    }
  } else if (name == "SpritesRestHouse") {
    if (first || (guide.stage == 10 && guide.index == 0)) {
      PlaySceneSound(kTouchClick);
      CloseTouchFinger();
      HudExit();
      PlayAniAndOpenUI(tapped, "SpritesRest/SpriteRestUI", "");
    } else {
      done();
      Refuse(kTouchGuideBefore);
    }
  } else if (name == "SpritesExplorHouse") {
    if (first || (guide.stage == 1 && guide.index == 7)) {
      PlaySceneSound("Audio/launch.mp3");
      CloseTouchFinger();
      HudExit();
      // With isEx set the other screen opens without the building's animation, so no callback
      // would release the lock and done has to.
      if (data.elfDataModel->isEx) {
        done();
        OpenScreen("SpritesExploring/SpecialExplorerThingUI");
      } else {
        if (Node* bubble = ex_bg.TryGet()) bubble->SetActive(false);
        PlayAniAndOpenUI(tapped, "SpritesExploring/SpritesExplorerUI", "");
      }
    } else {
      done();
      Refuse(kTouchGuideBefore);
    }
  } else if (name == "icecreamhouse") {
    if (first) {
      // No animation plays here; the half-second lock keeps a quick second tap from opening the
      // screen twice.
      unlock_later();
      PlaySceneSound(kTouchClick);
      OpenScreen("Icecream/IcecreamUI");
    } else {
      done();
      Refuse(kTouchGuideFirst);
    }
  } else if (name == "fee") {
    done();
    if (first) {
      restaurant::CollectTipCase();
    } else {
      Refuse(kTouchGuideFirst);
    }
  } else if (Contains(name, "LGG") || Contains(name, "MK")) {
    if (first) {
      unlock_later();
      PlaySceneSound(kTouchClick);
      HudExit();
      OpenScreen(Contains(name, "LGG") ? "SpecialGuest/qiyiguo/QiYiGuoUI" : "SpecialGuest/touzi/TouZiUI");
    } else {
      done();
      Refuse(kTouchGuideFirst);
    }
  } else if (Contains(name, "LL")) {
    if (!first) {
      done();
      Refuse(kTouchGuideFirst);
    } else if (data.guestModel->is_mry_add) {
      done();
    } else {
      unlock_later();
      PlaySceneSound(kTouchClick);
      HudExit();
      OpenScreen("SpecialGuest/mry/MRYTalkUI");
    }
  } else if (Contains(name, "Gold")) {
    done();
    PlaySceneSound("Audio/coin.mp3");
    glm::vec3 at = tapped.WorldPosition();
    // One tap gathers every "gold" node nearer than 5 world units, depth counted too. The limit is
    // strict: a coin 3 across and 4 up from the tapped one lies exactly 5 away and stays.
    for (Node* coin : tapped.scene().FindWithTag("gold")) {
      if (glm::distance(coin->WorldPosition(), at) < kCoinReach && GuestHooks().pick_coin) {
        GuestHooks().pick_coin(*coin);
      }
    }
  } else if (Contains(name, "ti")) {
    done();
    PlaySceneSound(kTouchClick);
    if (Node* sign = Constant::PlayerTiRoot.TryGet()) {
      if (auto* ti = sign->Get<MapTiRoot>()) ti->OpenBubble();
    }
  } else if (name == "door01") {
    done();
    if (first) {
      PlaySceneSound(kTouchClick);
      // The payload is the last character of the name, so "door01" sends "1".
      EventMgr::Instance().Emit(std::string(Constant::EVENT_ENTERSTAGE_HOOM), std::string(1, name.back()));
    } else {
      Refuse(kTouchGuideFirst);
    }
  } else if (name == "door02" || name == "door03") {
    done();
    Refuse("暂时还未开启");
  } else {
    done();
  }
  // Runs after every branch, refused taps included; only the early return above skips it.
  hand_to_guest();
}

// Opens one or two screens when the tap animation ends, or after half a second when the node has
// no "dianji" to play. Taps are held on the event system until then, so each path has to release
// that hold as well as is_play_ani. The first path must not be empty, because the timed route
// opens it untested.
void GameMapSceneCtl::PlayAniAndOpenUI(Node& tapped, std::string_view first, std::string_view second) {
  // Copied, because the callbacks run later, when the text behind the caller's views may be gone.
  std::string one(first), two(second);
  // Until the building's screens are open, taps wait: a HUD button tapped meanwhile would open a second.
  EventSystem::Get().Hold(this);
  auto* figure = tapped.Get<PuppetRenderer>();
  if (figure && figure->puppet().HasAnimation("dianji")) {
    Ref<Node> target = tapped.ref();
    figure->puppet().Play(0, "dianji", false, [this, target, one, two] {
      is_play_ani = false;
      // The hold ends before the screens open, so they can take taps from the start.
      EventSystem::Get().Release(this);
      if (Node* live = target.TryGet()) {
        if (auto* f = live->Get<PuppetRenderer>()) f->puppet().PlayEmpty(0, 0.5f);
      }
      if (!one.empty()) OpenScreen(one);
      if (!two.empty()) OpenScreen(two);
    });
    return;
  }
  Invoke("SetClickState", kClickLockSeconds, [this] { SetClickState(); });
  Invoke("OpenFirst", kClickLockSeconds, [this, one, two] {
    EventSystem::Get().Release(this);
    OpenScreen(one);
    if (!two.empty()) OpenScreen(two);
  });
}

}  // namespace ss
