/*
 * Fills the backpack screen from the player's records. Entries turns the records into plain icon,
 * count and name rows, sorted into tabs by MapGroup, and touches no scene node. A tab choice goes
 * through ClickToggle, which moves the tabs, then InitBackpackContent, which empties the list,
 * then InstantiateObj, which builds one cell per row. Closing plays a shrink first and removes the
 * view only when that ends.
 */
#include "scenes/toolbar/backpack_ui.h"

#include <algorithm>

#include "framework/assets/res_mgr.h"
#include "framework/screens/ui_mgr.h"
#include "platform/core/log.h"
#include "platform/scene/scene.h"
#include "platform/text/label.h"
#include "platform/tween/tweens.h"
#include "platform/ui/image.h"
#include "platform/ui/toggle.h"
#include "scenes/restaurant/game_map_scene_ctl.h"
#include "state/data_mgr.h"
#include "state/item_names.h"
#include "state/records/crop_data.h"
#include "state/records/elf_egg_data.h"
#include "state/records/fav_items_data.h"
#include "state/records/fishes_data.h"
#include "state/records/fruit_data.h"
#include "state/records/map_data.h"

namespace ss {
namespace {

// Seeds and fruits of map "0" belong to every map.
constexpr std::string_view kEveryMap = "0";
constexpr std::string_view kContent = "bg/svlist/Viewport/Content";

// Where the tabs and their pictures stand for each chosen tab.
struct TabPose {
  // Two rows with the same path would fight over one node, since each row starts its own tween.
  std::string_view path;
  float y_tab1, y_tab2;
};
constexpr TabPose kTabPoses[] = {
    {"bg/tggroup/tg1", 0, -140},
    {"bg/img1", -80, -225},
    {"bg/tggroup/tg2", -140, 0},
    {"bg/img2", -225, -80},
};

}  // namespace

namespace backpack {

// A map id that is not a number, or is too large for an int, makes stoi throw and is returned as
// it stands. With curMapId "12" and a belongMap of "3" the group is "3"; with an empty belongMap
// it stays "12".
std::string MapGroup(const DataMgr& data) {
  int id = 0;
  try {
    id = std::stoi(data.curMapId);
  } catch (const std::exception&) {
    return data.curMapId;
  }
  auto it = data.MapInfo.find(id);
  if (it != data.MapInfo.end() && it->second && !it->second->belongMap.empty()) return it->second->belongMap;
  return data.curMapId;
}

// The tabs split the goods with no overlap: a row that qualifies lands in exactly one of them. Any
// tab but 1 or 2 gives an empty list.
std::vector<Entry> Entries(const DataMgr& data, int tab) {
  std::vector<Entry> out;
  if (tab != 1 && tab != 2) return out;
  std::string group = MapGroup(data);
  // Tab 1 wants here to be true and tab 2 wants it false, so one comparison serves both.
  auto wanted = [&](bool here) { return here == (tab == 1); };
  for (const auto& [kind, eggs] : data.EggsInfo) {
    if (eggs.empty()) continue;
    // The first egg stands for its whole kind, giving the map, picture and name. The empty check
    // above must come first, as begin() of an empty map cannot be read.
    const ElfEggData& first = *eggs.begin()->second;
    // Only eggs with no time set are counted: of three eggs with one time set, the cell shows 2,
    // and with all three set there is no cell.
    int idle = static_cast<int>(
        std::count_if(eggs.begin(), eggs.end(), [](const auto& egg) { return egg.second->time.empty(); }));
    if (idle >= 1 && wanted(first.map_id == group)) out.push_back({first.img_path, idle, EggName(first)});
  }
  for (const auto& [kind, slots] : data.CropsInfo) {
    if (slots.empty()) continue;
    const CropData& first = *slots.begin()->second;
    int unplanted = static_cast<int>(std::count_if(
        slots.begin(), slots.end(), [](const auto& slot) { return slot.second->plant_time.empty(); }));
    // Seeds of map "0" count as here on every map, so they show in tab 1 and never in tab 2.
    bool here = first.MapId == group || first.MapId == kEveryMap;
    if (unplanted >= 1 && wanted(here)) out.push_back({first.seed_pic, unplanted, first.seed_name});
  }
  for (const auto& [id, item] : data.FavItemsInfo) {
    // Presents are listed with a count of 0 too.
    if (wanted(item->map_id == group)) out.push_back({item->img_path, item->num, item->name});
  }
  for (const auto& [id, fruit] : data.FruitsInfo) {
    bool here = fruit->map_id == group || fruit->map_id == kEveryMap;
    if (fruit->num >= 1 && wanted(here)) out.push_back({fruit->img_path, fruit->num, fruit->name});
  }
  for (const auto& [id, fish] : data.FishesInfo) {
    if (fish->num >= 1 && wanted(fish->map_id == group))
      out.push_back({fish->img_path, fish->num, fish->name});
  }
  return out;
}

}  // namespace backpack

void BackpackUI_UICtl::OnCreate() {
  UICtl::OnCreate();
  svlist = View("bg/svlist").ref();
  // The close button stands over the frame's own, at the screen's top level.
  View("bg/btnclose").SetActive(false);
  AddButtonListener("btnclose", [this] { OnClose(); });
  AddToggleListener("bg/tggroup/tg1", [this](bool on) {
    if (on) ClickToggle(1);
  });
  AddToggleListener("bg/tggroup/tg2", [this](bool on) {
    if (on) ClickToggle(2);
  });
}

// Runs at each enabling, so the list is rebuilt from the current records each time the screen is
// shown.
void BackpackUI_UICtl::OnEnable() {
  node().SetLocalScale(glm::vec3(0.4f));
  Tweens::Pop(node(), 1.0f, kPopSeconds).SetEase(Ease::kOutBack);
  // Tab 1 opens chosen, and looks it.
  ViewGet<Toggle>("bg/tggroup/tg1").SetIsOnWithoutNotify(true);
  // Called directly because setting the toggle without notice does not run the listener that would
  // otherwise fill the list.
  ClickToggle(1);
}

void BackpackUI_UICtl::ClickToggle(int index) {
  if (index != 1 && index != 2) return;
  for (const TabPose& pose : kTabPoses) {
    Node& moved = View(pose.path);
    // A quick second tap would otherwise leave the earlier slide running against the new one.
    Tweens::Kill(&moved);
    Tweens::AnchorPosY(moved, index == 1 ? pose.y_tab1 : pose.y_tab2, kTabSeconds).SetEase(Ease::kLinear);
  }
  // The chosen tab is drawn over the other.
  View(index == 1 ? "bg/tggroup/tg1" : "bg/tggroup/tg2").SetSiblingIndex(2);
  InitBackpackContent(index);
}

// Clearing comes before the index check, so a wrong index leaves an empty list. The loop ends only
// because Destroy takes the child out of the count at once.
void BackpackUI_UICtl::InitBackpackContent(int index) {
  Node& content = View(kContent);
  while (content.child_count() > 0) Scene::Destroy(content.child(content.child_count() - 1));
  if (index != 1 && index != 2) return;
  const Node* cell = ResMgr::InstanceObjFromPrefab(kCell);
  if (!cell) throw MissingError("backpack cell", kCell);
  InstantiateObj(*cell, index);
}

// Cells appear one after another: add_index restarts at 0 and each cell waits 0.05 s longer, so
// the fourth starts at 0.15 s and is full size at 0.55 s.
void BackpackUI_UICtl::InstantiateObj(const Node& cell, int index) {
  add_index = 0;
  Node& content = View(kContent);
  for (const backpack::Entry& entry : backpack::Entries(DataMgr::Instance(), index)) {
    Node& made = node().scene().Instantiate(cell, &content);
    auto* icon = made.At("bg/Image").Get<Image>();
    if (icon) UIMgr::Instance().SetImage(icon, entry.icon, true, kIconSide);
    if (auto* label = made.At("bg/txtbg/txt").Get<Label>()) label->SetText(std::to_string(entry.count));
    if (auto* label = made.At("bg/name").Get<Label>()) label->SetText(entry.name);
    // Set to zero before the tween so that the cell stays hidden through its delay.
    made.SetLocalScale(glm::vec3(0));
    // The pop-in rides on the cell, so that a cell gone before its turn takes its wait with it.
    Tweens::Scale(made, 1.0f, kPopSeconds).SetDelay(add_index * kStagger).SetEase(Ease::kLinear);
    ++add_index;
  }
}

// closing_ makes a second tap during the shrink do nothing, and later tells OnDestroy that the
// player closed the screen. Killing the node's tweens stops an opening pop still under way.
void BackpackUI_UICtl::OnClose() {
  if (closing_) return;
  closing_ = true;
  // The screen may be gone before the tween completes, so the callback holds a Ref and tests it.
  Ref<BackpackUI_UICtl> self(this);
  Tweens::Kill(&node());
  Tweens::Pop(node(), 0.4f, kPopSeconds).SetEase(Ease::kInBack).OnComplete([self] {
    if (!self) return;
    UIMgr::Instance().RemoveUIView(kPath);
  });
}

// A screen removed in another way still has closing_ false and does not call the HUD back.
void BackpackUI_UICtl::OnDestroy() {
  // Closed by its button, the HUD that stepped aside for it comes back.
  if (closing_) restaurant::HudEntry();
}

}  // namespace ss
