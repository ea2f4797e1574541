/*
 * Shows the planets as pages of a scrolling list, hands out their experience rewards and starts
 * the journey to another one. OnStart makes the cells in the same order as map_list, so index
 * picks both the page and its id. A page turn changes index and calls InitUI, which repaints the
 * name, picture, progress and reward items, while Update slides the list towards the page. A
 * cell's go button opens the confirmation popup, and that popup calls TravelTo, which holds the
 * travel rules and the saving.
 */
#include "station/travel/change_map_ui.h"

#include <cmath>

#include "flow/game_mgr.h"
#include "framework/assets/res_mgr.h"
#include "framework/events/event_mgr.h"
#include "framework/screens/ui_mgr.h"
#include "framework/sound/sound_mgr.h"
#include "framework/timers/timer_mgr.h"
#include "platform/animation/puppet_data.h"
#include "platform/animation/puppet_graphic.h"
#include "platform/scene/scene.h"
#include "platform/text/label.h"
#include "platform/tween/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_rect.h"
#include "state/constant.h"
#include "state/data_mgr.h"
#include "state/models/elf_data_model.h"
#include "state/models/guide_for_beginner_model.h"
#include "state/records/map_data.h"
#include "station/map/main_map.h"
#include "station/map/space_station_main_ui.h"
#include "station/map/space_station_map_ctl.h"
#include "station/map/station_rules.h"
#include "station/travel/planet_travel.h"

namespace ss {

namespace {

constexpr float kReenableBack = 0.4f;

// The table is keyed by number, so "2001" is looked up as 2001. The result is null when there is
// no such row; InitUI and the Updated methods check for that.
std::shared_ptr<MapData> Map(const std::string& id) {
  DataMgr& data = DataMgr::Instance();
  auto it = data.MapInfo.find(std::atoi(id.c_str()));
  return it == data.MapInfo.end() ? nullptr : it->second;
}

ChangeMapUI_UICtl* Screen() { return static_cast<ChangeMapUI_UICtl*>(UIMgr::Instance().Find("ChangeMapUI")); }

}  // namespace

void ChangeMapUI_UICtl::OnCreate() {
  UICtl::OnCreate();
  svlist = View("img/planet_group/svlist").ref();
  name_txt = View("img/planet_group/Image/txt").ref();
  experience_txt = View("img/buttom_bg/progress/txt").ref();
  map_img = View("img/planet_group/Image/recipeImg").ref();
  progress_up = View("img/buttom_bg/progress/progressup").ref();
  AddButtonListener("img/planet_group/btnnext", [this] { OnNext(); });
  AddButtonListener("img/planet_group/btnlast", [this] { OnLast(); });
  AddButtonListener("img/btnclose", [this] { OnClose(); });
  if (!DataMgr::Instance().guideModel->guide_data.changemap_guide)
    UIMgr::Instance().StartGudieForBegin(kGuideStage, 0.4f, 0);
}

void ChangeMapUI_UICtl::OnStart() {
  index = 0;
  const Node* planet = ResMgr::InstanceObjFromPrefab(kPlanet);
  Node& content = *svlist->Get<ScrollRect>()->content;
  DataMgr& data = DataMgr::Instance();
  for (const std::string& id : ListedPlanets(data)) {
    // The id is listed before the prefab check, so paging by index still works when no cell can be
    // made.
    map_list.push_back(id);
    if (!planet) continue;
    Node& cell = node().scene().Instantiate(*planet, &content);
    cell.SetName(id);  // a page is named by its planet
    cell.Add<PlanetItem>()->Updated(Map(id));
  }
  // Paints the first map at once, because FindCurrentMap repaints only when it has to turn a page.
  InitUI(std::string(kFirstMap));
  FindCurrentMap();
}

void ChangeMapUI_UICtl::Update() {
  int cells = static_cast<int>(map_list.size());
  View("img/planet_group/btnlast").SetActive(index != 0);
  View("img/planet_group/btnnext").SetActive(index + 1 != cells);
  ScrollRect* scroll = svlist->Get<ScrollRect>();
  if (!scroll) return;
  // With 3 cells, index 1 aims at 1 / 2 = 0.5; from 0 the list moves to 0.05, then to 0.095. A
  // single cell aims at 0, which avoids dividing by zero.
  float target = cells > 1 ? static_cast<float>(index) / static_cast<float>(cells - 1) : 0.f;
  float p = scroll->normalized_position().x;
  scroll->SetHorizontalNormalizedPosition(p + (target - p) * kScrollShare);
}

void ChangeMapUI_UICtl::InitUI(const std::string& map_id) {
  std::shared_ptr<MapData> r = Map(map_id);
  if (!r) return;
  Label& exp = *experience_txt->Get<Label>();
  // The count starts from the number on the label, so a page turned in mid-count carries on from
  // what is shown.
  double from = std::atof(exp.text().c_str());
  Tweens::Number(&node(), from, r->experience, kCountSeconds, [ref = experience_txt](double v) {
    // The label is looked up through its Ref at each step, so a step that comes after the label is
    // gone does nothing.
    if (Node* n = ref.TryGet()) n->Get<Label>()->SetText(std::to_string(static_cast<int>(std::floor(v))));
  });
  // The bar is full at 100 experience: 40 gives a fill of 0.4.
  Image& fill = *progress_up->Get<Image>();
  Tweens::Float(
      &node(), [&fill] { return fill.fill_amount(); }, [&fill](float v) { fill.SetFillAmount(v); },
      r->experience / 100.f, kCountSeconds);
  name_txt->Get<Label>()->SetText(r->name);
  UIMgr::Instance().SetImage(map_img->Get<Image>(), r->img_path);
  Node& group = View("img/buttom_bg/present_group");
  for (const auto& child : group.children()) {
    // The component is added on the first paint and reused on later page turns, so a reward node
    // does not collect a second one.
    ChangeMapPriceItem* item = child->Get<ChangeMapPriceItem>();
    if (!item) item = child->Add<ChangeMapPriceItem>();
    item->InitItem(r);
  }
}

// Walks forward through OnNext, so the page details follow each step. It stops at the current main
// map, or at the last page when that map is not listed. The index + 1 test also guarantees that
// OnNext moves, which is what ends the loop.
void ChangeMapUI_UICtl::FindCurrentMap() {
  std::string current = CurrentMainMap(DataMgr::Instance());
  while (index < static_cast<int>(map_list.size()) && map_list[static_cast<size_t>(index)] != current &&
         index + 1 < static_cast<int>(map_list.size()))
    OnNext();
}

void ChangeMapUI_UICtl::OnNext() {
  if (index + 1 >= static_cast<int>(map_list.size())) return;
  SoundMgr::Instance().PlaySound("Audio/filp1.mp3", false);
  ++index;
  InitUI(map_list[static_cast<size_t>(index)]);
}

// "Last" is the previous page here, not the final one; on page 0 there is none and nothing
// happens.
void ChangeMapUI_UICtl::OnLast() {
  if (index == 0) return;
  SoundMgr::Instance().PlaySound("Audio/filp1.mp3", false);
  --index;
  InitUI(map_list[static_cast<size_t>(index)]);
}

void ChangeMapUI_UICtl::OnClose() {
  // A second press does nothing, so the view is removed and the HUD's entry played once.
  if (closing_) return;
  closing_ = true;
  UIMgr::Instance().RemoveUIView(kPath);
  SpaceStationMainUI_UICtl* hud = SpaceStationMapCtl::Hud();
  if (!hud) return;
  hud->PlayEntry(true);
  // The timer belongs to TimerMgr and fires after this screen's view has been removed, so the
  // callback holds a Ref to the HUD and nothing of this object.
  TimerMgr::Instance().ScheduleOnce(
      [ref = Ref<SpaceStationMainUI_UICtl>(hud)] {
        if (SpaceStationMainUI_UICtl* h = ref.TryGet()) h->SetBackEnabled(true);
      },
      kReenableBack);
}

void PlanetItem::OnCreate() {
  UICtl::OnCreate();
  AddButtonListener("btngo", [this] { OnChangeMap(); });
  AddButtonListener("btngo_free", [this] { OnChangeMap(); });
}

// Sorts the cell into locked, current or open to travel. It hides the buttons and does not show
// them again, so it expects a freshly made cell, as OnStart gives it.
void PlanetItem::Updated(std::shared_ptr<MapData> _data) {
  data = std::move(_data);
  if (!data) return;
  DataMgr& state = DataMgr::Instance();
  if (auto figure = ResMgr::GetAssetCache<PuppetData>(data->ani_path))
    if (auto* graphic = View("ani").Get<PuppetGraphic>()) graphic->SetData(figure);
  bool locked = PlanetLocked(state, *data);
  View("ani/mask").SetActive(locked);
  if (locked) {
    ViewGet<Label>("img/txt").SetText("未解锁");
    View("btngo_free").SetActive(false);
    View("btngo").SetActive(false);
    return;
  }
  // Only the first three characters count, so maps "2001" and "2002" both give "200" and pass for
  // the same planet.
  if (state.curMapId.substr(0, 3) == data->map_id.substr(0, 3)) {
    ViewGet<Label>("img/txt").SetText("当前");
    View("btngo_free").SetActive(false);
    View("btngo").SetActive(false);
    return;
  }
  // An open planet keeps btngo as the prefab has it and loses the label and the free button.
  View("img").SetActive(false);
  View("btngo_free").SetActive(false);
}

void PlanetItem::OnChangeMap() {
  DataMgr& state = DataMgr::Instance();
  // TravelTo tests the same two lists again; testing here brings the warning before the
  // confirmation popup opens.
  if (!state.elfDataModel->ex_dic.empty() || !state.elfDataModel->free_dic.empty()) {
    if (ChangeMapUI_UICtl* screen = Screen())
      ResMgr::Instance().InstantiateWarning(&screen->node(), "有精灵在探险，不可切换");
    return;
  }
  UIMgr& ui = UIMgr::Instance();
  if (ui.ctls.count("EnsureChangeMapUI")) return;
  static_cast<EnsureChangeMapUI_UICtl&>(ui.ShowUIView(EnsureChangeMapUI_UICtl::kPath)).Updated(data);
}

void ChangeMapPriceItem::OnCreate() {
  UICtl::OnCreate();
  frame = View("frame").ref();
  check = View("check").ref();
  lock_mask = View("mask").ref();
  AddButtonListener(node().Get<Button>(), [this] { OnClick(); });
}

// The place among the siblings is the milestone number, so the order of the reward nodes decides
// which reward each one shows and claims.
int ChangeMapPriceItem::Position() const { return node().SiblingIndex(); }

void ChangeMapPriceItem::InitItem(std::shared_ptr<MapData> _data) {
  data = std::move(_data);
  if (!data) return;
  int k = Position();
  // Child 0 is masked below 25 experience, child 3 below 100.
  float t = kMilestoneStep * static_cast<float>(k + 1);
  lock_mask->SetActive(data->experience < t);
  // Past the fourth child there is no milestone to ask for, so such a child gets its mask and
  // nothing more.
  if (k >= kMilestones) return;
  Milestone state = MilestoneOf(*data, k);
  frame->SetActive(state == Milestone::kClaimable);
  check->SetActive(state == Milestone::kClaimed);
}

void ChangeMapPriceItem::OnClick() {
  if (!data) return;
  int k = Position();
  // The ticket count comes from the item's own label; text that is not a number gives 0.
  int tickets = std::atoi(ViewGet<Label>("present_num").text().c_str());
  // The press has clicked already, as every button over the station does: the claim adds no sound.
  if (!ClaimMilestone(DataMgr::Instance(), data->Id, k, tickets)) return;
  check->SetActive(true);
  frame->SetActive(false);
  if (SpaceStationMapCtl* station = SpaceStationMapCtl::Instance.TryGet())
    station->InitRaffleTickteAndBaitNum();
}

void EnsureChangeMapUI_UICtl::OnCreate() {
  Popup::OnCreate();
  AddButtonListener("bg/btnensure", [this] { OnEnsure(); });
  AddButtonListener("btnclose", [this] { Close(); });
}

void EnsureChangeMapUI_UICtl::Updated(std::shared_ptr<MapData> _data) {
  data = std::move(_data);
  if (!data) return;
  ViewGet<Label>("bg/txtname").SetText("《" + data->name + "》");
  UIMgr::Instance().SetImage(&ViewGet<Image>("bg/planet"), data->img_path);
}

// A refusal from TravelTo has changed nothing, so the popup stays open under its warning and can
// be tried again. On success the new planet is already saved when the views are removed, the old
// map is cleared and the stage event goes out, in that order.
void EnsureChangeMapUI_UICtl::OnEnsure() {
  if (closing() || !data) return;
  DataMgr& state = DataMgr::Instance();
  switch (TravelTo(state, data->map_id)) {
    case TravelResult::kShortOfGold:
      ResMgr::Instance().InstantiateWarning(&node(), "金币不足");
      return;
    case TravelResult::kElvesAway:
      ResMgr::Instance().InstantiateWarning(&node(), "有精灵在探险，不可切换");
      return;
    case TravelResult::kTravelled:
      break;
  }
  UIMgr& ui = UIMgr::Instance();
  ui.RemoveUIView(ChangeMapUI_UICtl::kPath);
  ui.RemoveUIView(kPath);
  if (GameMgr::HasInstance()) GameMgr::Instance().PlanetClearMap();
  EventMgr::Instance().Emit(std::string(Constant::EVENT_ENTERSTAGE_GAMEMAP));
}

}  // namespace ss
