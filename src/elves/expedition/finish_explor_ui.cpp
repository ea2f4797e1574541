/*
 * Adds up what an expedition brought home, shows it, and grants it when the player confirms.
 * OnStart empties the totals, then either reads the elves' log into them or, while the explore
 * guide is not done, lays out the lesson's eggs. SaveExData grants from those same totals, so the
 * player receives what was drawn and shown at opening. Confirming goes through the stamp
 * animation, if there is one, to Leave, which brings back the set-up screen. Closing settles
 * nothing, and two flags keep confirming and closing from both taking effect.
 */
#include "elves/expedition/finish_explor_ui.h"

#include <fmt/format.h>

#include <algorithm>

#include "elves/common/elf_screen.h"
#include "elves/expedition/expedition_log.h"
#include "flow/guide/guide.h"
#include "framework/assets/res_mgr.h"
#include "framework/events/event_mgr.h"
#include "framework/screens/ui_mgr.h"
#include "framework/timers/timer_mgr.h"
#include "platform/animation/puppet_graphic.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/scene/scene.h"
#include "platform/text/label.h"
#include "platform/tween/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "state/data_mgr.h"
#include "state/item_names.h"
#include "state/models/crop_and_fruit_model.h"
#include "state/models/elf_data_model.h"
#include "state/models/elf_egg_data_model.h"
#include "state/models/goal_events.h"
#include "state/models/guide_for_beginner_model.h"
#include "state/records/crop_data.h"
#include "state/records/elf_data.h"
#include "state/records/elf_egg_data.h"
#include "state/records/fav_items_data.h"
#include "state/util/texts.h"

namespace ss {
namespace {

constexpr float kFinishPopSeconds = 0.4f, kFinishSmall = 0.4f;
constexpr float kItemSide = 60;
// Leave starts the leave and finger timers together. The finger's delay must stay the longer one,
// because it looks for the set-up screen that the other timer shows.
constexpr float kLeaveDelay = 0.2f, kLessonAdvance = 0.4f, kLessonFinger = 0.8f;
constexpr std::string_view kFinishGuideFirst = "请先完成新手教程";
// The lesson's three eggs are the three kinds the guide gives at its end, pictured and named as those.
struct LessonEgg {
  std::string_view picture;
  int kind;
};
constexpr LessonEgg kLessonEggs[] = {{"UI/UIRes/_Sprites/Sprite/honggugu", 1001001},
                                     {"UI/UIRes/_Sprites/Sprite/langugu", 1001002},
                                     {"UI/UIRes/_Sprites/Sprite/lvgugu", 1001003}};

// The special events, by their id in the event table, and what they change at the settlement.
constexpr int kEventLessCost = 1, kEventMoreCost = 2, kEventPiece = 5, kEventTopSeed = 7, kEventEgg = 9,
              kEventFavour = 11;
constexpr int kEventSeeds[] = {8, 10, 12};
constexpr int kTopSeedLevel = 3;
// Factors for SettlementCost: 0.1 takes a tenth off, while 2 adds two points of stamina and does
// not double the cost.
constexpr float kLessCost = 0.1f, kMoreCost = 2, kPhyElf = 0.1f;

// No id becomes an empty text, which Count takes as nothing found.
std::string IdText(std::optional<int> id) { return id ? std::to_string(*id) : std::string(); }

// One more of `id`; an event whose pick found no row adds nothing.
void Count(tsl::ordered_map<std::string, int>& dict, const std::string& id) {
  // Leaving here keeps an empty key out of the dictionary. Such a key would draw a blank cell and
  // hide the row's "none" sign.
  if (id.empty()) return LogWarning("an event found nothing to give on this map");
  dict[id] += 1;
}

// Calls `grant(id, count)` for each entry whose id is a number, as the tables' ids are.
template <typename Grant>
void ForEachId(const tsl::ordered_map<std::string, int>& dict, Grant grant) {
  for (const auto& [id, count] : dict) {
    // An id that does not parse is logged and passed over, so the entries after it are still
    // granted.
    if (auto number = ParseInt(id))
      grant(*number, count);
    else
      LogWarning("a find that is no id: {}", id);
  }
}

using elf_screen::ExploreGuideDone;
using elf_screen::SetButton;
// Reads one text column of the table row `id`. A failed lookup gives an empty text, so the cell
// still appears with its count.
template <typename T, typename Field>
std::string RowField(const std::string& id, Field field) {
  try {
    return GameConfigDB::GetConfigData<T>(id).get()->*field;
  } catch (const std::exception&) {
    LogWarning("a find the tables lack: {}", id);
    return {};
  }
}

}  // namespace

void FinishExplorUI_UICtl::OnCreate() {
  UICtl::OnCreate();
  // Without the graphic `ani` stays empty, and OnEnsure then leaves at once instead of waiting for
  // an animation.
  if (auto* graphic = View("bg/btnensure/ani").Get<PuppetGraphic>()) ani = Ref<PuppetGraphic>(graphic);
  AddButtonListener("bg/btnensure", [this] { OnEnsure(); });
  AddButtonListener("btnclose", [this] { OnClose(); });
}

void FinishExplorUI_UICtl::OnStart() {
  View("bg/imgname").SetActive(false);
  View("bg/btnensure/ani").SetActive(false);
  // InitFinishExplorUI adds to these totals, so anything left in them would be shown and granted
  // again.
  crop_dic.clear();
  egg_dic.clear();
  fav_dic.clear();
  pieces = 0;
  physical_add.clear();
  for (std::string_view row :
       {"bg/content01/viewport/content", "bg/content02", "bg/content03/viewport/content"}) {
    // The loop tests child_count again after each Destroy, so it relies on Destroy detaching the
    // child at once.
    Node& parent = View(row);
    while (parent.child_count() > 0) Scene::Destroy(parent.child(0));
  }
  node().SetLocalScale(kFinishSmall);
  // The guide's step that points here waits for this screen by itself.
  Tweens::Pop(node(), 1.0f, kFinishPopSeconds).SetEase(Ease::kOutBack);
  if (ExploreGuideDone())
    InitFinishExplorUI();
  else
    Lesson();
}

void FinishExplorUI_UICtl::AddCell(Node& parent, const std::string& picture, const std::string& name,
                                   int count) {
  // Without the prefab the row stays bare, but confirming still grants the item, since it reads
  // the totals and not the cells.
  const Node* cell_template = ResMgr::InstanceObjFromPrefab(kCellPrefab);
  if (!cell_template) return;
  Node& cell = parent.scene().Instantiate(*cell_template, &parent);
  cell.Add<GetItem_View>();
  UIMgr::Instance().SetImage(cell.At("img").Get<Image>(), picture, true, kItemSide);
  cell.At("name").Get<Label>()->SetText(name);
  // A count of 0 keeps the prefab's own text; the lesson's eggs are added that way.
  if (count > 0) cell.At("imgnum/txt").Get<Label>()->SetText(std::to_string(count));
}

// Fills the totals from both logs first, then draws the cells from them. Normal records already
// name their finds, while a special record names an event, so that event's item is picked here.
void FinishExplorUI_UICtl::InitFinishExplorUI() {
  const ElfDataModel& elves = *DataMgr::Instance().elfDataModel;
  for (const auto& [when, record] : elves.ex_normal_thing) {
    // Records starting with 0 or 1 hold no finds. The empty test comes first because front() needs
    // at least one character.
    if (record.empty() || record.front() != '2') {
      LogInfo("该次没有收获或探险失败");
      continue;
    }
    auto fields = SplitKeepEmpty(record, '|');
    // Finds start at the fifth field. "2|0|1|3|0+101|0+101|1+1001001" makes crop_dic["101"] 2 and
    // egg_dic["1001001"] 1.
    for (size_t f = 4; f < fields.size(); ++f) {
      std::string_view find = fields[f];
      size_t plus = find.find('+');
      if (plus == std::string_view::npos) continue;
      std::string_view find_kind = find.substr(0, plus);
      std::string id(find.substr(plus + 1));
      if (find_kind == "0") crop_dic[id] += 1;
      if (find_kind == "1") egg_dic[id] += 1;
      if (find_kind == "2") fav_dic[id] += 1;
    }
  }
  for (const auto& [when, record] : elves.ex_es_thing) {
    auto fields = SplitKeepEmpty(record, '|');
    // The third field turns to 1 once the event has been looked at: "1|9|1" gives an egg, while
    // "1|9|0" gives nothing.
    if (fields.size() < 3 || fields[0] != "1" || fields[2] != "1") continue;
    const int id = ParseInt(fields[1]).value_or(0);
    if (id == kEventLessCost) physical_add.push_back(kLessCost);
    if (id == kEventMoreCost) physical_add.push_back(kMoreCost);
    if (id == kEventPiece) pieces += 1;
    if (id == kEventTopSeed) Count(crop_dic, GetCropID(false));
    if (std::find(std::begin(kEventSeeds), std::end(kEventSeeds), id) != std::end(kEventSeeds))
      Count(crop_dic, GetCropID(true));
    if (id == kEventEgg) Count(egg_dic, GetEggId());
    if (id == kEventFavour) Count(fav_dic, GetFavId());
  }
  // One more cut for each elf with a stamina bonus. They follow the events' factors because
  // SettlementCost applies the list in turn, so the order can change the result.
  for (const auto& [key, elf] : elves.ex_dic)
    if (expedition::ElfBonus(*elf).physical > 0) physical_add.push_back(kPhyElf);

  for (const auto& [id, count] : crop_dic)
    AddCell(View("bg/content01/viewport/content"), RowField<CropData>(id, &CropData::seed_pic),
            RowField<CropData>(id, &CropData::seed_name), count);
  for (const auto& [id, count] : egg_dic)
    AddCell(View("bg/content02"), RowField<ElfEggData>(id, &ElfEggData::img_path),
            EggName(ParseInt(id).value_or(0)), count);
  for (const auto& [id, count] : fav_dic)
    AddCell(View("bg/content03/viewport/content"), RowField<FavItemsData>(id, &FavItemsData::img_path),
            RowField<FavItemsData>(id, &FavItemsData::name), count);
  View("bg/row01/none").SetActive(crop_dic.empty());
  View("bg/row02/none").SetActive(egg_dic.empty());
  View("bg/row03/none").SetActive(fav_dic.empty());
  LogInfo("pieces:{}", pieces);
  // One piece shows the picture without a number; from two on the label reads "X2", "X3" and so
  // forth.
  View("bg/img04").SetActive(pieces >= 1);
  View("bg/row04/none").SetActive(pieces == 0);
  ViewGet<Label>("bg/img04/txt").SetText(pieces >= 2 ? fmt::format("X{}", pieces) : std::string());
}

std::string FinishExplorUI_UICtl::GetCropID(bool isnormal) const {
  const std::string& map = DataMgr::Instance().curMapId;
  // Both sides are compared as booleans: with `isnormal` true a level 2 row fits and a level 3 row
  // does not, and with false it is the other way round.
  return IdText(expedition::PickRow<CropData>(
      [&](const CropData& row) { return row.MapId == map && (row.level != kTopSeedLevel) == isnormal; }));
}

std::string FinishExplorUI_UICtl::GetEggId() const {
  const std::string planet = DataMgr::Instance().curMapId.substr(0, 3);
  // The first three characters of the map id may stand anywhere in the row's map_id, so a row that
  // lists several maps can fit too.
  return IdText(expedition::PickRow<ElfEggData>(
      [&](const ElfEggData& row) { return row.map_id.find(planet) != std::string::npos; }));
}

std::string FinishExplorUI_UICtl::GetFavId() const {
  const std::string planet = DataMgr::Instance().curMapId.substr(0, 3);
  return IdText(expedition::PickRow<FavItemsData>(
      [&](const FavItemsData& row) { return row.map_id.find(planet) != std::string::npos; }));
}

// Leaves the totals empty, so the eggs shown are pictures only. The expedition is ended here at
// full cost because OnEnsure skips SaveExData during the lesson.
void FinishExplorUI_UICtl::Lesson() {
  View("bg/img04").SetActive(false);
  SetButton(View("bg/btnensure"), false);
  expedition::EndExpedition(*DataMgr::Instance().elfDataModel, expedition::kFullCost);
  for (const LessonEgg& egg : kLessonEggs)
    AddCell(View("bg/content02"), std::string(egg.picture), EggName(egg.kind), 0);
  View("bg/row01/none").SetActive(true);
  View("bg/row02/none").SetActive(false);
  View("bg/row03/none").SetActive(true);
  View("bg/row04/none").SetActive(true);
  TimerMgr::Instance().ScheduleOnce([] { guide::Advance(); }, kLessonAdvance);
}

void FinishExplorUI_UICtl::SaveExData() {
  DataMgr& data = DataMgr::Instance();
  ElfDataModel& elves = *data.elfDataModel;
  // Start and cost are worked out before EndExpedition changes the expedition they come from.
  // Without a start the full length is charged: 10800 / 3600 = 3 hours.
  auto start = expedition::StartOf(elves);
  const double hours = start ? (WallClock::GetNow() - *start).TotalHours() : expedition::kSeconds / 3600;
  const int cost = expedition::SettlementCost(hours, physical_add);
  expedition::EndExpedition(elves, static_cast<float>(cost));
  ForEachId(crop_dic, [&](int id, int count) {
    // Seeds and eggs are added one at a time, favour items with their count in one call. The saves
    // wait until everything has been added.
    for (int i = 0; i < count; ++i) data.cropAndFruitModel->AddCropInfoMessage(id, -1, true);
  });
  ForEachId(egg_dic, [&](int id, int count) {
    for (int i = 0; i < count; ++i) data.elfEggDataModel->AddEggsInfoMessage(id);
  });
  ForEachId(fav_dic, [&](int id, int count) { data.AddFavInfoMessage(id, count); });
  data.elfEggDataModel->SaveEggsData();
  data.cropAndFruitModel->SaveCropData();
  data.SaveFavItemsData();
  if (pieces > 0) {
    data.pieces += pieces;
    data.SaveMoney();
  }
}

void FinishExplorUI_UICtl::OnEnsure() {
  if (confirmed_ || closing_) return;
  // Set before anything is granted, so a second press during the animation cannot settle twice.
  confirmed_ = true;
  const bool lesson = !ExploreGuideDone();
  if (!lesson) SaveExData();
  EventMgr::Instance().Emit(std::string(EventName(DailyTaskEvent::EFF_JOB)), 1);
  Node& ensure = View("bg/btnensure");
  if (auto* image = ensure.Get<Image>()) image->SetEnabled(false);
  SetButton(ensure, false);
  SetButton(View("btnclose"), false);
  if (lesson) guide::CloseFinger();
  PuppetGraphic* stamp = ani.TryGet();
  if (!stamp) return Leave();
  stamp->node().SetActive(true);
  // Everything is granted by now, so nothing is lost if the screen goes before the animation ends;
  // the Ref then makes the callback do nothing.
  Ref<FinishExplorUI_UICtl> self(this);
  stamp->puppet().Play(0, "JLtanxian", false, [self] {
    if (FinishExplorUI_UICtl* screen = self.TryGet()) screen->Leave();
  });
}

void FinishExplorUI_UICtl::Leave() {
  View("bg/imgname").SetActive(true);
  Node& ensure = View("bg/btnensure");
  if (auto* image = ensure.Get<Image>()) image->SetEnabled(true);
  SetButton(ensure, true);  // shown live again; this opening has confirmed, so it does nothing more
  View("bg/btnensure/ani").SetActive(false);
  const bool lesson = !ExploreGuideDone();
  // Captures nothing and finds the screens by path or name, so it does not depend on this object
  // still being there when the timer fires.
  TimerMgr::Instance().ScheduleOnce(
      [] {
        UIMgr& ui = UIMgr::Instance();
        ui.RemoveUIView(kPath);
        if (ui.Find("SpecialExplorerThingUI")) ui.RemoveUIView("SpritesExploring/SpecialExplorerThingUI");
        if (!ui.Find("SpritesExplorerUI")) ui.ShowUIView("SpritesExploring/SpritesExplorerUI");
      },
      kLeaveDelay);
  if (lesson) {
    TimerMgr::Instance().ScheduleOnce(
        [] {
          UICtl* setup = UIMgr::Instance().Find("SpritesExplorerUI");
          // Without the set-up screen there is no button to point at, so the finger is left out.
          if (!setup) return;
          Node& close = setup->View("btnclose");
          SetButton(close, true);
          guide::PointAt(close);
        },
        kLessonFinger);
  }
}

void FinishExplorUI_UICtl::OnClose() {
  if (confirmed_ || closing_) return;
  if (!ExploreGuideDone()) return ResMgr::Instance().InstantiateWarning(&node(), kFinishGuideFirst);
  // Blocks confirming while the screen shrinks. The expedition is not ended here, so its log can
  // still be settled at a later opening.
  closing_ = true;
  SetButton(View("btnclose"), false);
  Tweens::Pop(node(), kFinishSmall, kFinishPopSeconds).SetEase(Ease::kInBack).OnComplete([] {
    UIMgr::Instance().RemoveUIView(kPath);
  });
}

void GetItem_View::OnCreate() { UICtl::OnCreate(); }

}  // namespace ss
