/*
 * Shows the seven-day plan as a grid of entries, with an overview of the sights unlocked so far
 * and a rules panel. The list is set up in OnCreate and filled in OnStart from the plan's entries;
 * each cell asks the rules for its state. A tap on a cell unlocks its entry through the rules,
 * then updates the cell and the big map. The screen switches between grid and overview by showing
 * one background and hiding the other.
 */
#include "collections/day_seven/day_seven_ui.h"

#include <fmt/format.h>

#include <array>
#include <string_view>

#include "collections/common/screen_kit.h"
#include "collections/day_seven/day_seven_rules.h"
#include "framework/screens/recycle_view.h"
#include "framework/screens/ui_mgr.h"
#include "platform/ui/image.h"
#include "scenes/menu/menu_map_ctl.h"
#include "state/data_mgr.h"
#include "state/models/day_seven_model.h"

namespace ss {

namespace {
// What each day adds to the big map, named as its decoration shows it there.
constexpr std::array<std::string_view, 8> kSights = {"郁金香花坛", "小熊雕像", "摩天轮", "四叶草坪",
                                                     "彩虹桥",     "拍照角",   "许愿树", "星光水晶"};
}  // namespace

void DaySevenUI_UICtl::OnCreate() {
  Popup::OnCreate();
  // Both panels start hidden, which leaves the unlock grid as the first view.
  kit::Show(*this, "rulebg", false);
  kit::Show(*this, "showbg", false);
  AddButtonListener("btnclose", [this] { Close(); });
  AddButtonListener("btnrule", [this] { OpenRuleUI(); });
  AddButtonListener("rulebg/btnclose", [this] { CloseRuleUI(); });
  AddButtonListener("unlockbg/btnshow", [this] { ShowRoomUI(); });
  AddButtonListener("showbg/btnback", [this] { BackUnLockBg(); });
  AddButtonListener("showbg/btnchangeroom", [this] { OnChangeRoom(); });
  AddButtonListener("unlockbg/btnchangeroom", [this] { OnChangeRoom(); });
  auto* list = View("unlockbg/svlists").Add<Recycle::RecycleView>();
  list->lines = 2;
  list->Spacing = {14, 14};
  list->Init([](Node& cell, int i) {
    auto* item = cell.Get<DaySevenItem>();
    // Cells are reused, and a second DaySevenItem on the same cell would wire its button twice.
    if (!item) item = cell.Add<DaySevenItem>();
    item->Updated(i);
  });
}

void DaySevenUI_UICtl::OnStart() {
  Popup::OnStart();
  UpdateContent();
}

void DaySevenUI_UICtl::UpdateContent() {
  // Depends on the RecycleView that OnCreate added, so it cannot run earlier.
  View("unlockbg/svlists")
      .Get<Recycle::RecycleView>()
      ->ShowList(static_cast<int>(DataMgr::Instance().daySevenModel->sevenData.size()));
}

void DaySevenUI_UICtl::ShowRoomUI() {
  kit::Show(*this, "unlockbg", false);
  kit::Show(*this, "showbg", true);
  // Counted each time the overview opens, so entries unlocked since the last visit are included.
  kit::SetText(*this, "showbg/btnback/txt", day_seven::OverviewText(DataMgr::Instance()));
  // What the plan has built so far: each sight in colour once unlocked, veiled with its lock until then.
  UIMgr& ui = UIMgr::Instance();
  const auto& entries = DataMgr::Instance().daySevenModel->sevenData;
  // Stops at the shorter of the two lists, so a plan with fewer entries leaves the remaining
  // sights as they are laid out.
  for (size_t i = 0; i < kSights.size() && i < entries.size(); ++i) {
    const std::string sight = fmt::format("showbg/sights/{}/", i + 1);
    // Pictures are numbered from 1 while entries count from 0: the first entry uses 1001 and the
    // eighth 1008.
    ui.SetImage(View(sight + "pic").Get<Image>(), fmt::format("UI/UIRes/DaySeven/pic/100{}", i + 1), true);
    kit::SetText(*this, sight + "name", std::string(kSights[i]));
    kit::Show(*this, sight + "mask", !entries[i] || entries[i]->isLocked);
  }
}

void DaySevenItem::OnCreate() {
  UICtl::OnCreate();
  AddButtonListener("bg/btnunlock", [this] { OnClick(); });
}

void DaySevenUI_UICtl::OpenRuleUI() { kit::Show(*this, "rulebg", true); }
void DaySevenUI_UICtl::CloseRuleUI() { kit::Show(*this, "rulebg", false); }

void DaySevenUI_UICtl::BackUnLockBg() {
  // Nothing in the overview unlocks an entry, so the grid can return without being filled again.
  kit::Show(*this, "unlockbg", true);
  kit::Show(*this, "showbg", false);
}

// The plan is opened from the big map itself, so there is no room to change to: the button stays.
void DaySevenUI_UICtl::OnChangeRoom() {}

void DaySevenItem::Updated(int _index) {
  // Kept for OnClick, which unlocks whichever entry the cell shows at the time of the tap.
  index = _index;
  // Both at their pictures' own sizes: the day's picture is drawn to stand between its tag and its name.
  UIMgr& ui = UIMgr::Instance();
  ui.SetImage(View("bg/day").Get<Image>(), fmt::format("UI/UIRes/DaySeven/7jihua{}", index + 1), true);
  ui.SetImage(View("bg/pic").Get<Image>(), fmt::format("UI/UIRes/DaySeven/pic/100{}", index + 1), true);
  // An entry beyond the named sights gets a blank name, which also clears what a reused cell
  // showed before.
  kit::SetText(*this, "bg/sight",
               index >= 0 && index < static_cast<int>(kSights.size()) ? std::string(kSights[index]) : "");
  const day_seven::EntryState state = day_seven::StateOf(DataMgr::Instance(), index);
  // The three states exclude each other, so exactly one of the button, the lock and the in-use
  // mark is visible.
  kit::Show(*this, "bg/btnunlock", state == day_seven::EntryState::kUnlockable);
  kit::Show(*this, "bg/img_lock", state == day_seven::EntryState::kWaiting);
  kit::Show(*this, "bg/img_use", state == day_seven::EntryState::kUnlocked);
}

void DaySevenItem::OnClick() {
  // Unlock checks the state again, saves the plan and lowers the badge count; if it refuses, the
  // cell stays unchanged.
  if (!day_seven::Unlock(DataMgr::Instance(), index)) return;
  // The lock needs no change here, since it was already hidden while the entry could be unlocked.
  kit::Show(*this, "bg/btnunlock", false);
  kit::Show(*this, "bg/img_use", true);
  // The map is redrawn at once so that it reflects the new unlock; without a map instance this
  // step is skipped.
  if (MenuMapCtl* map = MenuMapCtl::Instance) map->UpdateScene();
}

}  // namespace ss
