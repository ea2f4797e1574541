/*
 * Shows the tapped incubator in one of two states, an egg counting down or the elf it became, and
 * carries out the player's answer. InitUI picks the state from the egg's stamp; while the egg
 * hatches, TimeSpan runs each second and calls InitUI again at zero. Withdrawing makes the egg
 * idle, accepting turns it into an elf and removes it. Both find the egg through the model's
 * `click_egg_index`, so it must be read before it is cleared, and both redraw the rest house
 * before closing.
 */
#include "elves/eggs/egg_or_sprite_view_ui.h"

#include <fmt/format.h>

#include <cmath>

#include "elves/common/elf_screen.h"
#include "elves/rest_house/sprite_rest_ui.h"
#include "flow/guide/guide.h"
#include "framework/events/event_mgr.h"
#include "framework/screens/ui_mgr.h"
#include "framework/tables/game_config_db.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/text/label.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "state/data_mgr.h"
#include "state/models/elf_data_model.h"
#include "state/models/elf_egg_data_model.h"
#include "state/models/goal_events.h"
#include "state/models/guide_for_beginner_model.h"
#include "state/records/elf_data.h"
#include "state/records/elf_egg_data.h"

namespace ss {
namespace {

constexpr float kWithdrawnHatchSeconds = 3600;
// The accept button stands alone in the middle once the withdraw button has gone.
constexpr float kButtonsY = 70;

using elf_screen::Eggs;
using elf_screen::RestGuideDone;
using elf_screen::SecondsSince;
// The egg key ("kind|slot") of the incubator tapped last, or none.
std::optional<std::pair<int, int>> TappedEgg() {
  ElfEggDataModel& eggs = Eggs();
  // `click_egg_index` counts from 1 in the order of `choose_egg`. The cleared value -1 becomes -2
  // here and yields none.
  int at = eggs.click_egg_index - 1;
  if (at < 0 || at >= static_cast<int>(eggs.choose_egg.size())) return std::nullopt;
  const std::string& key = (eggs.choose_egg.begin() + at)->first;
  size_t bar = key.find('|');
  if (bar == std::string::npos) return std::nullopt;
  // A key "3|12" gives kind 3 and slot 12, the two steps by which EggsInfo is searched.
  return std::make_pair(std::atoi(key.substr(0, bar).c_str()), std::atoi(key.substr(bar + 1).c_str()));
}
// Accepting needs the whole panel, as the elves change too; withdrawing only the eggs. Nothing is
// done when the rest house is not open.
void RedrawRestHouse(bool whole) {
  auto* rest = static_cast<SpriteRestUI_UICtl*>(UIMgr::Instance().Find("SpriteRestUI"));
  if (!rest) return;
  if (whole)
    rest->InitRestPanelUI();
  else
    rest->ResetEggsPanel();
}
void Emit(std::string_view event) { EventMgr::Instance().Emit(std::string(event), 1); }

}  // namespace

void EggOrSpriteViewUI_UICtl::OnCreate() {
  Popup::OnCreate();
  AddButtonListener("btnclose", [this] { OnClose(); });
  AddButtonListener("bg/btnensure", [this] { OnEnsure(); });
  AddButtonListener("bg/btnwithdraw", [this] { OnWithdraw(); });
  guide::Publish("EggOrSpriteViewUI.btnensure", View("bg/btnensure"));
  // The lesson goes on through the confirm button, so closing is barred until it is done.
  if (!RestGuideDone()) View("btnclose").Get<Button>()->interactable = false;
}

void EggOrSpriteViewUI_UICtl::OnStart() {
  Popup::OnStart();
  if (!RestGuideDone()) {
    Ref<Node> target = View("bg/btnensure").ref();
    Invoke("PointEnsure", kPopSeconds, [target] {
      if (Node* button = target.TryGet()) guide::PointAt(*button);
    });
  }
  InitUI();
}

// Called on start and again when the countdown ends, so each branch sets every part that differs
// between the two states. With no valid incubator the screen is left as the prefab has it.
void EggOrSpriteViewUI_UICtl::InitUI() {
  ElfEggDataModel& eggs = Eggs();
  int at = eggs.click_egg_index - 1;
  if (at < 0 || at >= static_cast<int>(eggs.choose_egg.size())) return;
  egg_data = (eggs.choose_egg.begin() + at)->second;
  UIMgr& ui = UIMgr::Instance();
  Image* picture = View("bg/Image").Get<Image>();
  // Ready as the countdown reaches 00:00, so the two never disagree.
  if (SecondsSince(egg_data->time) >= kHatchSeconds) {
    // `sprite_id` stays -1 until the egg has hatched; OnEnsure relies on that to tell whether
    // there is an elf to accept.
    sprite_id = egg_data->elf_key;
    auto elf = GameConfigDB::GetConfigData<ElfData>(std::to_string(sprite_id));
    ui.SetImage(picture, elf->img_path, true, kElfPictureSide);
    ViewGet<Label>("bg/spritebg/NameText").SetText(elf->name);
    View("bg/btnwithdraw").SetActive(false);
    View("bg/timebg").SetActive(false);
    View("bg/spritebg").SetActive(true);
    View("bg/ribbon/title").SetActive(false);
    View("bg/ribbon/hatched").SetActive(true);
    View("bg/btnensure").SetAnchoredPosition({0, kButtonsY});
    return;
  }
  ui.SetImage(picture, egg_data->img_path, true, kEggPictureSide);
  View("bg/btnwithdraw").SetActive(true);
  View("bg/timebg").SetActive(true);
  View("bg/spritebg").SetActive(false);
  View("bg/ribbon/title").SetActive(true);
  View("bg/ribbon/hatched").SetActive(false);
  // The first tick comes at once, so the time is right from the start. The check keeps a repeated
  // InitUI from starting a second countdown.
  if (!IsInvoking("TimeSpan")) InvokeRepeating("TimeSpan", 0, 1, [this] { TimeSpan(); });
}

void EggOrSpriteViewUI_UICtl::TimeSpan() {
  if (!egg_data) return;
  // Whole seconds are taken off: 59.7 s after the stamp, 1800 - 59 leaves 1741, shown as 29:01. An
  // empty stamp counts as 0 s and shows 30:00.
  int left = static_cast<int>(kHatchSeconds - std::floor(SecondsSince(egg_data->time)));
  if (left <= 0) {
    // Cancelled before InitUI, which now finds the full 1800 s passed and shows the elf.
    CancelInvoke("TimeSpan");
    InitUI();
    return;
  }
  ViewGet<Label>("bg/timebg/TimeText")
      .SetText(fmt::format("{:02}:{:02}", (left % 3600) / 60, (left % 3600) % 60));
}

void EggOrSpriteViewUI_UICtl::OnWithdraw() {
  if (done_ || closing()) return;
  if (!egg_data) {
    LogError("精灵蛋的数据不对");
    return;
  }
  done_ = true;
  View("bg/btnwithdraw").Get<Button>()->interactable = false;
  // Only this screen's hold on the egg is dropped; the egg itself stays in EggsInfo. A countdown
  // tick that still comes finds no egg and returns.
  egg_data.reset();
  ElfEggDataModel& eggs = Eggs();
  if (auto tapped = TappedEgg()) {
    auto& egg = DataMgr::Instance().EggsInfo.at(tapped->first).at(tapped->second);
    egg->time.clear();
    // State 0 with an empty stamp is an idle egg again, one the chooser offers.
    egg->state = 0;
    egg->next_level_time = kWithdrawnHatchSeconds;
  }
  // Cleared only now, since TappedEgg above finds the egg through it.
  eggs.click_egg_index = -1;
  eggs.GetGrowEggs();
  RedrawRestHouse(false);
  eggs.SaveEggsData();
  OnClose();
}

void EggOrSpriteViewUI_UICtl::OnEnsure() {
  if (done_ || closing()) return;
  // While the egg still hatches this button only closes the screen, and nothing changes.
  if (sprite_id == -1) return OnClose();
  // Set before the elf is added, so a second tap cannot add it twice.
  done_ = true;
  View("bg/btnensure").Get<Button>()->interactable = false;
  Emit(EventName(DailyTaskEvent::EFF_EGG));
  DataMgr& data = DataMgr::Instance();
  ElfDataModel& elves = *data.elfDataModel;
  elves.AddSpritesInfoMessage(sprite_id);
  elves.SaveSpritesData();
  // The elf is saved before the egg's going is.
  ElfEggDataModel& eggs = Eggs();
  if (auto tapped = TappedEgg()) {
    auto kind = data.EggsInfo.find(tapped->first);
    if (kind != data.EggsInfo.end()) {
      kind.value().erase(tapped->second);
      // A kind whose last egg has gone is removed as well, so no empty kind is left behind in
      // EggsInfo.
      if (kind->second.empty()) data.EggsInfo.erase(kind);
    }
  }
  eggs.click_egg_index = -1;
  eggs.SaveEggsData();
  eggs.GetGrowEggs();
  elves.GetWorkSprites();
  // Drawn after both lists have been fetched anew, so that neither the gone egg nor the list
  // without the new elf is shown.
  RedrawRestHouse(true);
  Emit(EventName(AchieveEvent::Egg));
  // The lesson continues in the rest house: its list button is switched on and pointed at, after
  // the redraw so that the redraw cannot undo it.
  if (!RestGuideDone()) {
    if (auto* rest = static_cast<SpriteRestUI_UICtl*>(UIMgr::Instance().Find("SpriteRestUI"))) {
      rest->openlist->Get<Button>()->interactable = true;
      guide::PointAt(*rest->openlist, {0, 0}, false, true);
    }
  }
  OnClose();
}

void EggOrSpriteViewUI_UICtl::OnClose() {
  // Switched off so that a second tap cannot close the screen again while it is closing; the
  // countdown is stopped for the same time.
  View("btnclose").Get<Button>()->interactable = false;
  CancelInvoke("TimeSpan");
  Close();
}

}  // namespace ss
