/*
 * Keeps the map's HUD current: three repeating clocks turn saved start times into countdown labels
 * and tell MenuMapCtl which look its buildings need. The label functions are pure, taking both
 * times as arguments, and share their time limits with MenuMapCtl. OnStart fills in the date and
 * the planner badge once, then starts the clocks.
 */
#include "scenes/menu/menu_map_main_ui.h"

#include <fmt/format.h>

#include <cmath>

#include "framework/assets/res_mgr.h"
#include "platform/core/clock.h"
#include "platform/text/label.h"
#include "scenes/kit/open_screen.h"
#include "scenes/menu/menu_map_ctl.h"
#include "state/data_mgr.h"
#include "state/models/crop_and_fruit_model.h"
#include "state/models/guide_for_beginner_model.h"
#include "state/models/recipe_model.h"
#include "state/records/recipes_data.h"

namespace ss {
namespace {

// Null when no map is registered, so callers test it and still update their labels.
MenuMapCtl* Map() { return MenuMapCtl::Instance; }

}  // namespace

// 3725 seconds give "01:02:05". Hours are not wrapped at 24, so a full day reads "24:00:00".
std::string MenuMapMainUI_UICtl::Hms(long seconds) {
  return fmt::format("{:02}:{:02}:{:02}", seconds / 3600, seconds % 3600 / 60, seconds % 60);
}

// Elapsed time is rounded up: 0.2 seconds count as 1 and show "02:59:59", and the last second
// before ripeness shows "00:00:00".
std::string MenuMapMainUI_UICtl::FruitLabel(DateTime qyg_time, DateTime now) {
  double elapsed = (now - qyg_time).TotalSeconds();
  if (elapsed >= MenuMapCtl::kFruitSeconds) return "已成熟";
  long remaining = static_cast<long>(MenuMapCtl::kFruitSeconds) - static_cast<long>(std::ceil(elapsed));
  return Hms(remaining);
}

std::string MenuMapMainUI_UICtl::ResearchLabel(DateTime start, DateTime now) {
  double elapsed = (now - start).TotalSeconds();
  if (elapsed >= MenuMapCtl::kDaySeconds) return "已完成";
  // 0.5 seconds round to 0 and show "24:00:00", while 1.5 round to 2 and show "23:59:58".
  long whole = static_cast<long>(std::nearbyint(elapsed));  // halves go to the even neighbour
  return Hms(static_cast<long>(MenuMapCtl::kDaySeconds) - whole);
}

std::string MenuMapMainUI_UICtl::LongDate(DateTime now) {
  return fmt::format("{}年{}月{}日", now.Year(), now.Month(), now.Day());
}

void MenuMapMainUI_UICtl::OnCreate() {
  UICtl::OnCreate();
  AddButtonListener("btn7day", [this] { Click7Day(); });
}

void MenuMapMainUI_UICtl::OnStart() {
  ViewGet<Label>("bg/Txt_time").SetText(LongDate(WallClock::GetNow()));
  InitPlaneTableState();
  InvokeMethod();
}

// Locked hides all the badge's children; otherwise exactly one of the two marks shows.
void MenuMapMainUI_UICtl::InitPlaneTableState() {
  Node& badge = View("bg/Img_PlaneTable_Locked");
  if (MenuMapCtl::CopyMapLocked()) {
    for (const auto& child : badge.children()) child->SetActive(false);
    return;
  }
  bool today = MenuMapCtl::PlaneTableState() == 3;
  View("bg/Img_PlaneTable_Locked/img_finish").SetActive(today);
  View("bg/Img_PlaneTable_Locked/img_unfinish").SetActive(!today);
}

// Cancelling by name first makes a repeated call restart the clocks rather than double them.
void MenuMapMainUI_UICtl::InvokeMethod() {
  for (std::string_view name : {"SpecialFruiteTimeSpan", "CopyRecipeTimeSpan", "PlaneTableState"})
    CancelInvoke(name);
  InvokeRepeating("SpecialFruiteTimeSpan", 0, 1, [this] { SpecialFruiteTimeSpan(); });
  InvokeRepeating("CopyRecipeTimeSpan", 0, 1, [this] { CopyRecipeTimeSpan(); });
  InvokeRepeating("PlaneTableState", 0, 1, [this] { PlaneTableState(); });
}

// Stops its own clock once the fruit is ripe; InvokeMethod has to run again for a new countdown.
void MenuMapMainUI_UICtl::SpecialFruiteTimeSpan() {
  DateTime qyg = DataMgr::Instance().cropAndFruitModel->QYG_time;
  std::string label = FruitLabel(qyg, WallClock::GetNow());
  ViewGet<Label>("bg/Txt_cropnum").SetText(label);
  if (label == "已成熟") {
    CancelInvoke("SpecialFruiteTimeSpan");
    if (MenuMapCtl* map = Map()) map->ChangeSpecialFruiteAniState(2);
  }
}

// Keeps ticking after the research is done, so a changed or cleared research id shows up within a
// second.
void MenuMapMainUI_UICtl::CopyRecipeTimeSpan() {
  Label& label = ViewGet<Label>("bg/Img_Copy/Txt_cropnum");
  MenuMapCtl* map = Map();
  if (MenuMapCtl::CopyMapLocked()) {
    label.SetText("未解锁");
    if (map) map->ChangeCopyMenuAniState(1);
    return;
  }
  DataMgr& data = DataMgr::Instance();
  int research = data.recipeModel->research_recipe_id;
  auto it = data.RecipesInfo.find(research);
  // An id of -1, a missing record and an unreadable time all end as no start time, shown as "无配方".
  auto start = research == -1 || it == data.RecipesInfo.end() || !it->second
                   ? std::nullopt
                   : DateTime::Parse(it->second->Research_time);
  if (!start) {
    label.SetText("无配方");
    if (map) map->ChangeCopyMenuAniState(2);
    return;
  }
  std::string text = ResearchLabel(*start, WallClock::GetNow());
  label.SetText(text);
  if (text == "已完成" && map) map->ChangeCopyMenuAniState(4);
}

// Recomputes the state every second; an unchanged one costs little, as the map does not restart a
// running animation.
void MenuMapMainUI_UICtl::PlaneTableState() {
  if (MenuMapCtl* map = Map()) map->ChangePlaneTableAniState(MenuMapCtl::PlaneTableState());
}

void MenuMapMainUI_UICtl::Click7Day() {
  if (DataMgr::Instance().guideModel->guide_data.first_period_guide) {
    OpenScreen("DaySeven/DaySevenUI");
  } else {
    ResMgr::Instance().InstantiateWarning(&node(), "请先完成新手教程");
  }
}

}  // namespace ss
