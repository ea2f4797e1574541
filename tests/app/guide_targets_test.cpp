// Every finger and spotlight of the guide's step table finds its target on the real screens and maps: each
// target's screen is opened from its baked template on the stage it belongs to, and the target must resolve
// there, shown (a list's cell too). A misspelt path or a field a screen forgot to publish fails here by name.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/game.h"
#include "app/support/entered_game.h"
#include "flow/game_mgr.h"
#include "flow/guide/guide.h"
#include "flow/guide/guide_talk_ui.h"
#include "framework/events/event_mgr.h"
#include "framework/screens/ui_mgr.h"
#include "guests/street/guest_mgr.h"
#include "platform/core/clock.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "state/data_mgr.h"
#include "state/records/map_data.h"

namespace ss {
namespace {

constexpr int kLastStage = 28;
constexpr int kMostSteps = 40;

// Where a target's owner lives: the stage it stands on and the screen (none: the stage's map or HUD).
struct Home {
  std::string_view stage_event;
  std::string_view screen;
};

// What a screen needs of the game before it shows what the guide points at there.
void Prepare(std::string_view owner) {
  if (owner == "EctypeRecipeUI") {
    DataMgr::Instance().MapInfo.at(2002)->isLocked = false;  // the night market open: its recipes listed
  } else if (owner == "GuestCakeUI") {
    GuestMgr::Instance().start_wait_cake_time = WallClock::GetNow();  // a guest has just asked
  }
}

const std::map<std::string, Home, std::less<>>& Homes() {
  static const std::map<std::string, Home, std::less<>> homes = {
      {"MenuMap", {"EVENT_ENTERSTAGE_MENUMAP", ""}},
      {"GameMap", {"EVENT_ENTERSTAGE_GAMEMAP", ""}},
      {"MainUI", {"EVENT_ENTERSTAGE_GAMEMAP", ""}},
      {"SpaceStation", {"EVENT_ENTERSTAGE_SPACESTATION", ""}},
      {"SpaceStationMainUI", {"EVENT_ENTERSTAGE_SPACESTATION", ""}},
      {"SpritesExplorerUI", {"EVENT_ENTERSTAGE_GAMEMAP", "SpritesExploring/SpritesExplorerUI"}},
      {"FinishExplorUI", {"EVENT_ENTERSTAGE_GAMEMAP", "SpritesExploring/FinishExplorUI"}},
      {"WorkSheetUI", {"EVENT_ENTERSTAGE_GAMEMAP", "WorkSheet/WorkSheetUI"}},
      {"CookingUI", {"EVENT_ENTERSTAGE_GAMEMAP", "CookingUI/CookingUI"}},
      {"CookCuisineUI", {"EVENT_ENTERSTAGE_GAMEMAP", "CookCuisineUI/CookCuisineUI"}},
      {"CookEntryUI", {"EVENT_ENTERSTAGE_GAMEMAP", "CookingUI/CookEntryUI"}},
      {"ShipuUI", {"EVENT_ENTERSTAGE_GAMEMAP", "ChangeRecipeMenu/ShipuUI"}},
      {"ShopUI", {"EVENT_ENTERSTAGE_SPACESTATION", "Shop/ShopUI"}},
      {"SpriteRestUI", {"EVENT_ENTERSTAGE_GAMEMAP", "SpritesRest/SpriteRestUI"}},
      {"GivePresentUI", {"EVENT_ENTERSTAGE_GAMEMAP", "GivePresents/GivePresentUI"}},
      {"EctypeRecipeUI", {"EVENT_ENTERSTAGE_MENUMAP", "FirstOrderInterface/EctypeRecipe/EctypeRecipeUI"}},
      {"CongbaohuiEntryUI", {"EVENT_ENTERSTAGE_MENUMAP", "Copy_congbaohui/CongbaohuiEntryUI"}},
      {"CongbaohuiUI", {"EVENT_ENTERSTAGE_MENUMAP", "Copy_congbaohui/CongbaohuiUI"}},
      {"IcecreamUI", {"EVENT_ENTERSTAGE_GAMEMAP", "Icecream/IcecreamUI"}},
      {"PlaneTableUI", {"EVENT_ENTERSTAGE_MENUMAP", "FirstOrderInterface/Schedule/PlaneTableUI"}},
      {"GuestCakeUI", {"EVENT_ENTERSTAGE_GAMEMAP", "CookCuisineUI/GuestCakeUI"}},
      // The story guest walks in by itself: its finger is walked by the story guest's journey.
      {"GuestMgr", {"EVENT_ENTERSTAGE_GAMEMAP", ""}},
  };
  return homes;
}

std::string_view OwnerOf(std::string_view target) { return target.substr(0, target.find_first_of("./")); }

// One finger or spotlight of the table, as the talk window looks it up.
struct Pointed {
  std::string where;  // "(stage, step) finger" for the failure message
  GuideStepAction action;
};

std::vector<Pointed> EveryTarget() {
  std::vector<Pointed> all;
  for (int stage = 0; stage <= kLastStage; ++stage) {
    for (int index = 0; index < kMostSteps; ++index) {
      if (const GuideStepAction* action = FindStepAction(stage, index); action && !action->target.empty())
        all.push_back({fmt::format("({}, {}) finger", stage, index), *action});
      if (const GuideStepMask* mask = FindStepMask(stage, index)) {
        GuideStepAction spot;
        spot.target = mask->target;
        all.push_back({fmt::format("({}, {}) spotlight", stage, index), spot});
      }
    }
  }
  // The knock's end points at the first incubator.
  all.push_back({"(10, 1) knock", GuideStepAction{GuideStepAction::Kind::kFinger, "SpriteRestUI.egg01"}});
  return all;
}

class GuideTargetsTest : public test::EnteredGameFixture {};

TEST_F(GuideTargetsTest, EveryTargetOfTheStepTableHasAKnownHome) {
  for (const Pointed& p : EveryTarget())
    EXPECT_TRUE(Homes().contains(OwnerOf(p.action.target))) << p.where << ": " << p.action.target;
}

TEST_F(GuideTargetsTest, EveryFingerAndSpotlightFindsItsTargetOnItsScreen) {
  std::map<std::string, std::vector<Pointed>, std::less<>> by_owner;
  for (const Pointed& p : EveryTarget()) {
    std::string_view owner = OwnerOf(p.action.target);
    // The story guest walks in by itself; its finger is walked by the story guest's journey.
    if (owner == "GuestMgr") continue;
    by_owner[std::string(owner)].push_back(p);
  }
  for (const auto& [owner, pointed] : by_owner) {
    auto home = Homes().find(owner);
    if (home == Homes().end()) continue;  // the test above names it
    EventMgr::Instance().Emit(std::string(home->second.stage_event), {});
    Frames(30);
    Prepare(owner);
    if (!home->second.screen.empty()) {
      if (UIMgr::ShortName(home->second.screen) != owner)
        ADD_FAILURE() << owner << " is not its screen's name";
      UIMgr::Instance().ShowUIView(home->second.screen);
      Frames(60);
    }
    for (const Pointed& p : pointed) {
      // A list's cells are the player's own things (elves, presents), which a new game may not have yet:
      // the list is looked up here, its cells by the journeys that reach them.
      if (p.action.target == "EctypeRecipeUI.first.btnfasten") {
        // The speed-up shows once the research the step before pointed at has started.
        if (Node* research = guide::Published("EctypeRecipeUI.first.btnRD")) research->Get<Button>()->Click();
        Frames(30);
      }
      GuideStepAction list = p.action;
      list.cell = -1;
      EXPECT_NE(ActionTarget(list), nullptr) << p.where << ": " << p.action.target;
    }
    if (!home->second.screen.empty()) UIMgr::Instance().RemoveUIView(home->second.screen);
    Frames(2);
  }
}

// A step that opens a button the screen kept shut for the lesson opens the button it names, also when its
// finger goes to that button's own picture (the kitchen's close button, whose first child it points at).
TEST_F(GuideTargetsTest, AnEnablingStepOpensTheButtonItNames) {
  for (int stage = 0; stage <= kLastStage; ++stage) {
    for (int index = 0; index < kMostSteps; ++index) {
      const GuideStepAction* action = FindStepAction(stage, index);
      if (!action || !action->enable) continue;
      SCOPED_TRACE(fmt::format("({}, {}) {}", stage, index, action->target));
      auto home = Homes().find(OwnerOf(action->target));
      ASSERT_NE(home, Homes().end());
      EventMgr::Instance().Emit(std::string(home->second.stage_event), {});
      Frames(30);
      Prepare(home->first);
      if (!home->second.screen.empty()) {
        UIMgr::Instance().ShowUIView(home->second.screen);
        Frames(60);
      }
      Node* named = guide::Resolve(action->target);
      ASSERT_NE(named, nullptr);
      if (action->enable_parent) named = named->parent();
      Button* button = named->Get<Button>();
      ASSERT_NE(button, nullptr) << named->Path();
      button->interactable = false;
      UIMgr::Instance().StartGudieForBegin(stage, 0, index);
      Frames(2);
      auto* talk = static_cast<GuideTalkUI_UICtl*>(UIMgr::Instance().Find("GuideTalkUI"));
      ASSERT_NE(talk, nullptr);
      talk->OnClick();  // the step's first tap runs its action
      Frames(5);
      EXPECT_TRUE(button->interactable) << named->Path();
      UIMgr::Instance().RemoveUIView(GuideTalkUI_UICtl::kPath);
      if (!home->second.screen.empty()) UIMgr::Instance().RemoveUIView(home->second.screen);
      Frames(2);
    }
  }
}

}  // namespace
}  // namespace ss
