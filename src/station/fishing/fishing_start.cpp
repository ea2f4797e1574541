// The fishing spot's part of the station map: the cast, the catch once the timing game is over, and the
// reel-in that ends it.
#include "framework/assets/res_mgr.h"
#include "framework/events/event_mgr.h"
#include "framework/screens/ui_mgr.h"
#include "framework/sound/sound_mgr.h"
#include "framework/timers/timer_mgr.h"
#include "platform/animation/puppet_renderer.h"
#include "state/data_mgr.h"
#include "state/models/draw.h"
#include "state/models/fish_model.h"
#include "state/models/goal_events.h"
#include "state/models/guide_for_beginner_model.h"
#include "station/fishing/catch_rules.h"
#include "station/fishing/show_fish_ui.h"
#include "station/map/space_station_main_ui.h"
#include "station/map/space_station_map_ctl.h"
#include "station/map/station_hooks.h"
#include "station/map/station_rules.h"

namespace ss {

namespace {

// The negative x mirrors the figure, so it faces the other way.
constexpr glm::vec3 kAnglerScale{-0.5f, 0.5f, 1};
constexpr glm::vec3 kAnglerAt{9.31f, 5.75f, 0};
constexpr int kShortestBite = 2;
constexpr int kLongestBite = 5;
constexpr float kReelInDelay = 1;
constexpr float kSpotMix = 0.5f;

// Gives null when the node is gone or has no puppet, so callers can skip a missing figure with one
// test.
Puppet* FigureOf(const Ref<Node>& node) {
  Node* n = node.TryGet();
  PuppetRenderer* p = n ? n->Get<PuppetRenderer>() : nullptr;
  return p ? &p->puppet() : nullptr;
}

// Both the angler and the line play `animation`; `done` follows the angler's end.
void PlayBoth(const Ref<Node>& player, const Ref<Node>& yg, std::string_view animation, bool loop,
              std::function<void()> done = {}) {
  if (Puppet* line = FigureOf(yg); line && line->HasAnimation(animation)) line->Play(0, animation, loop);
  // When the angler cannot play the animation, done runs at once. The later steps hang on it, so
  // fishing would otherwise stop at a missing figure or animation.
  Puppet* angler = FigureOf(player);
  if (angler && angler->HasAnimation(animation))
    angler->Play(0, animation, loop, std::move(done));
  else if (done)
    done();
}

}  // namespace

// The refusals come before the first change, so a refused tap costs no bait. After that the cast
// is a chain: the throw animation ends, the waiting loop starts, and a timer opens the timing game
// and switches to the bite loop.
void SpaceStationMapCtl::StartFishing(Node& spot) {
  DataMgr& data = DataMgr::Instance();
  if (!data.guideModel->guide_data.first_period_guide) {
    Refuse(kGuideFirst);
    return;
  }
  FishModel& fish = *data.fishModel;
  if (data.bait < 1) {
    if (SpaceStationMainUI_UICtl* hud = main_ui.TryGet())
      ResMgr::Instance().InstantiateWarning(&hud->node(), "鱼饵不足");
    return;
  }
  // A new cast waits until the last one is reeled in, or its end would cut this one's cast short.
  if (fish.is_fishing || reeling_in_) return;
  EventMgr::Instance().Emit(std::string(EventName(DailyTaskEvent::FISH)), 1);
  SoundMgr::Instance().PlaySound("Audio/fish.mp3", false);
  fish.is_fishing = true;
  // Cannot go below zero, since fewer than one bait was refused above.
  data.bait -= 1;
  data.SaveMoney();
  InitRaffleTickteAndBaitNum();
  SetCameraControlEnabled(false);
  HideHud();
  if (auto* p = spot.Get<PuppetRenderer>(); p && p->puppet().HasAnimation("dakai"))
    p->puppet().Play(0, "dakai", false);
  Node* angler = player.TryGet();
  if (!angler) return;
  angler->SetParent(&node().At("mapbg"), false);
  angler->SetLocalScale(kAnglerScale);
  angler->SetLocalPosition(kAnglerAt);
  angler->SetActive(true);
  // The station can be left while the cast or the timer is running, so the callbacks hold a
  // reference and stop when the map is gone.
  Ref<SpaceStationMapCtl> self(this);
  PlayBoth(player, yg, "DYqian", false, [self] {
    SpaceStationMapCtl* station = self.TryGet();
    if (!station) return;
    PlayBoth(station->player, station->yg, "DYzhong1", true);
    // The wait starts when the throw has ended, not at the tap, and lasts a drawn 2 to 5 seconds.
    TimerMgr::Instance().ScheduleOnce(
        [self] {
          SpaceStationMapCtl* s = self.TryGet();
          if (!s) return;
          UIMgr& ui = UIMgr::Instance();
          // The view is shown first if it is not open, so the Find that follows has one to return.
          if (!ui.ctls.count("ShowFishUI")) ui.ShowUIView(ShowFishUI_UICtl::kPath);
          static_cast<ShowFishUI_UICtl*>(ui.Find("ShowFishUI"))->ShowQ();
          PlayBoth(s->player, s->yg, "DYzhong2", true);
        },
        static_cast<float>(DrawBetween(kShortestBite, kLongestBite)));
  });
}

// Takes the size and total score from the fish model, so both must be stored there before this is
// called. A count of 0 is passed on as well, leaving the view to show an empty catch.
void SpaceStationMapCtl::InitFishBubble() {
  FishModel& fish = *DataMgr::Instance().fishModel;
  int count = CatchCount(fish.fish_type, fish.score);
  UIMgr& ui = UIMgr::Instance();
  if (!ui.ctls.count("ShowFishUI")) ui.ShowUIView(ShowFishUI_UICtl::kPath);
  static_cast<ShowFishUI_UICtl*>(ui.Find("ShowFishUI"))->ShowFish(count);
}

void SpaceStationMapCtl::ReelIn() {
  // Set before the delay, so StartFishing refuses a new cast during the wait as well as during the
  // animation.
  reeling_in_ = true;
  TimerMgr::Instance().ScheduleOnce(
      [self = Ref<SpaceStationMapCtl>(this)] {
        SpaceStationMapCtl* station = self.TryGet();
        if (!station) return;
        // Gives back the camera control and the HUD that StartFishing took away, before the
        // reel-in animation and not after it.
        SetCameraControlEnabled(true);
        if (SpaceStationMainUI_UICtl* hud = station->main_ui.TryGet()) hud->PlayEntry(true);
        // The spot's opening animation is faded out over half a second instead of being cut off.
        if (auto* spot = station->node().At("mapbg/diaoyu/diaoyu").Get<PuppetRenderer>())
          spot->puppet().PlayEmpty(0, kSpotMix);
        PlayBoth(station->player, station->yg, "DYhou", false, [self] {
          SpaceStationMapCtl* s = self.TryGet();
          if (!s) return;
          // The tracks are emptied without a mix, so no pose from the reel-in carries over into
          // the next cast.
          if (Puppet* line = FigureOf(s->yg)) line->PlayEmpty(0, 0);
          if (Puppet* angler = FigureOf(s->player)) angler->PlayEmpty(0, 0);
          if (Node* angler = s->player.TryGet()) angler->SetActive(false);
          // Cleared last: by now the figures are put away, and a new cast can no longer be
          // disturbed by this callback.
          s->reeling_in_ = false;
        });
        UIMgr::Instance().RemoveUIView(ShowFishUI_UICtl::kPath);
      },
      kReelInDelay);
}

}  // namespace ss
