/*
 * Fills the counters of the hall's and the home's overview screens when they are created, and
 * swaps the overview for a catalogue screen when an item is tapped. BuilderCounts turns the saved
 * furniture and the furniture table into "owned/total" text, which OnCreate writes to the labels
 * once. In the hall an unfinished guide matters twice: a finger is pointed at the suits after a
 * delay, and Go refuses the other catalogues. The home's screen has neither rule, so its listeners
 * share one small lambda instead of Go.
 */
#include "scenes/builder/builder_overview.h"

#include <cstdlib>
#include <set>

#include "framework/assets/res_mgr.h"
#include "framework/screens/ui_mgr.h"
#include "framework/tables/game_config_db.h"
#include "platform/animation/animator.h"
#include "platform/core/log.h"
#include "platform/text/label.h"
#include "scenes/kit/flow_calls.h"
#include "scenes/kit/open_screen.h"
#include "state/data_mgr.h"
#include "state/models/guide_for_beginner_model.h"
#include "state/models/house_model.h"
#include "state/records/furniture_data_entity.h"

namespace ss {
namespace {

bool BuildGuideDone() { return DataMgr::Instance().guideModel->guide_data.build_guide; }

// Counts the distinct suits among owned kinds for one value of outorin. Suit and place are read
// from the first piece of a kind, so pieces stored under one kind must agree on both. One owned
// piece is enough for its suit to count: kinds with suits "2", "2" and "5" give 2. Kinds with no
// pieces or no suit are left out.
int OwnedSuits(int outorin) {
  std::set<std::string> suits;
  for (const auto& [kind, pieces] : DataMgr::Instance().FurnituresInfo) {
    if (pieces.empty()) continue;
    const FurnitureData& first = *pieces.front();
    if (first.suit_id.empty() || first.outorin != outorin) continue;
    // insert reports true for a suit not met before, so a suit is logged once however many of its
    // kinds are owned.
    if (suits.insert(first.suit_id).second && outorin == 0)
      LogDebug("suit_id== {}", std::atoi(first.suit_id.c_str()));
  }
  return static_cast<int>(suits.size());
}

// Shows a counter and gives back its label.
Ref<Node> ShowCounter(UICtl& screen, std::string_view path, const std::string& text) {
  screen.ViewGet<Label>(path).SetText(text);
  return screen.View(path).ref();
}

}  // namespace

BuilderCounts BuilderCounts::Hall() {
  DataMgr& data = DataMgr::Instance();
  BuilderCounts counts;
  counts.suits = std::to_string(OwnedSuits(0)) + "/" + std::to_string(BuilderOverViewUI_UICtl::kHallSuits);
  size_t rows = GameConfigDB::GetConfigDatas<FurnitureDataEntity>().size();
  // A single is a kind here: five chairs of one kind add one to the left-hand number, and the
  // right-hand one is the table's row count.
  counts.singles = std::to_string(data.FurnituresInfo.size()) + "/" + std::to_string(rows);
  counts.houses = std::to_string(data.houseModel->GetHasHouseNum()) + "/" +
                  std::to_string(data.houseModel->GetAllHouseNum());
  return counts;
}

BuilderCounts BuilderCounts::Hoom() {
  DataMgr& data = DataMgr::Instance();
  int owned_pieces = 0;
  // Unlike the hall, the home counts pieces: three lamps of one kind add three. The total has to
  // be in the same unit, so it sums need_num: rows needing 1, 4 and 2 give 7.
  for (const auto& [kind, pieces] : data.FurnituresInfo) {
    if (!pieces.empty() && pieces.front()->outorin == 1) owned_pieces += static_cast<int>(pieces.size());
  }
  std::set<std::string> suits;
  int all_pieces = 0;
  for (const auto& row : GameConfigDB::GetConfigDatas<FurnitureDataEntity>()) {
    if (row->outorin != 1) continue;
    suits.insert(row->suit_id);
    all_pieces += row->need_num;
  }
  BuilderCounts counts;
  counts.suits = std::to_string(OwnedSuits(1)) + "/" + std::to_string(suits.size());
  counts.singles = std::to_string(owned_pieces) + "/" + std::to_string(all_pieces);
  return counts;
}

void BuilderOverViewUI_UICtl::OnCreate() {
  UICtl::OnCreate();
  BuilderCounts counts = BuilderCounts::Hall();
  themeTxt = ShowCounter(*this, "btmcon/bg/itemcon/item1/txtnum", counts.suits);
  singleTxt = ShowCounter(*this, "btmcon/bg/itemcon/item2/txtnum", counts.singles);
  houseTxt = ShowCounter(*this, "btmcon/bg/itemcon/item3/txtnum", counts.houses);
  AddButtonListener("btmcon/bg/itemcon/item1", [this] { ClickItem1Btn(); });
  AddButtonListener("btmcon/bg/itemcon/item2", [this] { ClickItem2Btn(); });
  AddButtonListener("btmcon/bg/itemcon/item3", [this] { ClickItem3Btn(); });
  AddButtonListener("btmcon/bg/btnpresets", [this] { ClickPreset(); });
  if (!BuildGuideDone()) {
    Invoke("PointAtSuits", kGuideDelay, [this] {
      // The item is looked up when the delay ends, and the hook is tested first because a call
      // through an empty std::function would throw.
      if (FlowCalls().point_at) FlowCalls().point_at(View("btmcon/bg/itemcon/item1"), {0, 0}, false, true);
    });
  }
  // The opener switches the entry animation on; it is switched off again once it has played.
  Invoke("StopEntry", kGuideDelay, [this] {
    if (auto* animator = node().Get<Animator>()) animator->SetEnabled(false);
  });
}

// The suits stay open during the guide, because its finger points at this very item.
void BuilderOverViewUI_UICtl::ClickItem1Btn() { Go("Builder/SuitFirstLevelUI", false); }
void BuilderOverViewUI_UICtl::ClickItem2Btn() { Go("Builder/SingleFurnitureUI", true); }
void BuilderOverViewUI_UICtl::ClickItem3Btn() { Go("Builder/HouseUI", true); }
void BuilderOverViewUI_UICtl::ClickPreset() {
  ResMgr::Instance().InstantiateWarning(&node(), "该玩法还在更新中");
}

void BuilderOverViewUI_UICtl::Go(std::string_view path, bool needs_guide) {
  // Both checks come before the removal, so a refused tap leaves the overview standing.
  if (needs_guide && !BuildGuideDone()) {
    ResMgr::Instance().InstantiateWarning(&node(), "请先完成新手教程");
    return;
  }
  if (!ScreenAvailable(path)) return;
  std::string next(path);
  // This controller may go with its screen, so nothing after this line touches a member.
  UIMgr::Instance().RemoveUIView("Builder/BuilderOverViewUI");
  OpenScreen(next);
}

void HoomBuilderOverViewUI_UICtl::OnCreate() {
  UICtl::OnCreate();
  BuilderCounts counts = BuilderCounts::Hoom();
  themeTxt = ShowCounter(*this, "btmcon/bg/itemcon/item1/txtnum", counts.suits);
  singleTxt = ShowCounter(*this, "btmcon/bg/itemcon/item2/txtnum", counts.singles);
  // Captures nothing and takes the path by value, so the opening does not depend on the screen
  // just removed.
  auto go = [](std::string path) {
    if (!ScreenAvailable(path)) return;
    UIMgr::Instance().RemoveUIView("Hoom/HoomBuilderOverViewUI");
    OpenScreen(path);
  };
  AddButtonListener("btmcon/bg/itemcon/item1", [go] { go("Hoom/HoomSuitFirstLevelUI"); });
  AddButtonListener("btmcon/bg/itemcon/item2", [go] { go("Hoom/HoomSingleFurnitureUI"); });
}

}  // namespace ss
