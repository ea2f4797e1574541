/*
 * Draws a row of house cells and carries out a tap on one. The rules in houses work on the
 * player's data alone and return a result, which the cell turns into a sound, a toast and events.
 * The list listens for two of those events and redraws from the house records it collected when it
 * was created, so the player's state must already be changed when an event goes out. Closing the
 * list ends its listening and goes back to the builder's overview screen.
 */
#include "scenes/builder/house_list.h"

#include "framework/events/event_mgr.h"
#include "framework/screens/recycle_view.h"
#include "framework/screens/ui_mgr.h"
#include "platform/core/log.h"
#include "platform/text/label.h"
#include "platform/ui/image.h"
#include "scenes/kit/open_screen.h"
#include "scenes/kit/ui_click.h"
#include "state/data_mgr.h"
#include "state/models/house_model.h"

namespace ss {
namespace {

constexpr std::string_view kUpdateHouse = "update_house";
constexpr std::string_view kUpdateHouseUi = "update_house_ui";
constexpr std::string_view kUpdateGold = "update_gold";
constexpr std::string_view kClick = "Audio/click4.mp3";
constexpr std::string_view kRefused = "Audio/click5.mp3";

}  // namespace

// ---- The rules

namespace houses {

// The order of the tests decides which refusal the player hears: the house in use answers InUse
// even during a cooldown, and a locked house of another map answers OtherMap however much gold
// there is. A cooldown holds back switching only, never buying.
TapResult Tap(const HouseData& house, bool cooling) {
  DataMgr& data = DataMgr::Instance();
  if (house.lock_state == HouseItemLockState::UNLOCK) {
    if (house.use_state == HouseItemUsingState::USING) return TapResult::InUse;
    if (cooling) return TapResult::Cooling;
    data.houseModel->UpdateHouseUseState(house);
    data.ResetAniStateNum();
    return TapResult::Switched;
  }
  // The map test is a text search: a house of "1001|2001" is for sale on either map.
  if (house.map_id.find(data.curMapId) == std::string::npos) return TapResult::OtherMap;
  // Gold equal to the price is enough: 300 gold buys a house of 300 and leaves 0, while 299 is
  // refused with nothing changed.
  if (data.gold_coin < house.cost_num) return TapResult::NoGold;
  data.houseModel->UpdateHouseLockState(house);
  data.gold_coin -= house.cost_num;
  // Comes after the subtraction, so that the amount saved is the one left after the purchase.
  data.SaveMoney();
  return TapResult::Bought;
}

std::string_view Toast(TapResult result) {
  switch (result) {
    case TapResult::InUse:
      return "此房屋正在使用中。";
    case TapResult::Cooling:
      return "交换冷却时间5秒，请稍后再试。";
    case TapResult::OtherMap:
      return "当前地图无法使用此房屋。";
    case TapResult::NoGold:
      return "金币不足";
    case TapResult::Bought:
      return "解锁成功";
    case TapResult::Switched:
      break;
  }
  return {};
}

// For a house of the current map, locked gives price and bonus, unlocked gives bonus alone, and
// the map label is hidden in both cases. For a house of another map, locked gives only the map
// label, unlocked gives the bonus and leaves the label as it was.
CellLook LookOf(const HouseData& house) {
  CellLook look;
  look.in_use = house.use_state == HouseItemUsingState::USING;
  bool here = house.map_state == HouseItemMapState::Available;
  bool locked = house.lock_state == HouseItemLockState::LOCKED;
  look.price = here && locked;
  look.bonus = here || !locked;
  if (here) {
    look.map_label = CellLook::MapLabel::Hidden;
  } else {
    look.map_label = locked ? CellLook::MapLabel::Shown : CellLook::MapLabel::Kept;
  }
  return look;
}

}  // namespace houses

// ---- A cell

void HouseUIItem::OnCreate() {
  UICtl::OnCreate();
  // A Kept map label is not touched by Bind, so a new cell needs this hidden start.
  for (std::string_view path : {"pricebg", "UnLockedtxt", "usebg"}) View(path).SetActive(false);
  // The cell plays its own sounds, a refusal's among them.
  View("btn").SetTag(std::string(kClickAudioTag));
  AddButtonListener("btn", [this] { OnBtnClick(); });
}

void HouseUIItem::Bind(const std::shared_ptr<HouseData>& house) {
  cur_data = house;
  UIMgr::Instance().SetImage(&ViewGet<Image>("img"), house->img_path);
  ViewGet<Label>("Text").SetText(house->name);
  // A house without map names gets an empty pair of brackets instead of a read past the end of the
  // list.
  std::string map_name = house->map_names.empty() ? std::string() : house->map_names.front();
  ViewGet<Label>("UnLockedtxt").SetText("《" + map_name + "》");
  ViewGet<Label>("pricebg/txt").SetText(std::to_string(house->cost_num));
  houses::CellLook look = houses::LookOf(*house);
  View("usebg").SetActive(look.in_use);
  View("pricebg").SetActive(look.price);
  if (look.map_label != houses::CellLook::MapLabel::Kept) {
    View("UnLockedtxt").SetActive(look.map_label == houses::CellLook::MapLabel::Shown);
  }
  View("addbonustxt").SetActive(look.bonus);
  if (look.bonus) ViewGet<Label>("addbonustxt").SetText(house->bonus_desc);
}

void HouseUIItem::OnBtnClick() {
  if (!cur_data) return;
  LogDebug("点击了 {}", cur_data->name);
  // The events below make the list redraw, which can bind this cell to another house. The local
  // copy keeps the tapped one alive and the same for every step.
  std::shared_ptr<HouseData> house = cur_data;
  houses::TapResult result = houses::Tap(*house, is_cooling);
  // InUse and Cooling also show a toast but keep the ordinary click sound.
  bool refused = result == houses::TapResult::OtherMap || result == houses::TapResult::NoGold;
  PlaySceneSound(refused ? kRefused : kClick);
  std::string_view toast = houses::Toast(result);
  if (result == houses::TapResult::Switched) {
    is_cooling = true;
    // The flag is set before the event goes out and is cleared by the timer after cool_time
    // seconds, 5 unless changed.
    Invoke("CoolDown", cool_time, [this] { is_cooling = false; });
    EventMgr::Instance().Emit(std::string(kUpdateHouse), house);
  } else if (result == houses::TapResult::Bought) {
    // The payload is the price paid, as a positive number; gold_coin has already been lowered by
    // Tap.
    EventMgr::Instance().Emit(std::string(kUpdateGold), house->cost_num);
    EventMgr::Instance().Emit(std::string(kUpdateHouseUi), house);
  }
  if (!toast.empty()) UIMgr::Instance().InstantiateWarning(nullptr, toast);
}

// ---- The list

void HouseUI_UICtl::OnCreate() {
  UICtl::OnCreate();
  EventMgr& events = EventMgr::Instance();
  events.AddListener(std::string(kUpdateHouse), this, &HouseUI_UICtl::OnRedraw);
  events.AddListener(std::string(kUpdateHouseUi), this, &HouseUI_UICtl::OnRedraw);
  auto* recycle = View("btmcon/svlist").Add<Recycle::RecycleView>();
  recycle->dir = Recycle::E_Direction::Horizontal;
  recycle->lines = 1;
  recycle->Spacing = {16, 0};
  recycle_ = Ref<Recycle::RecycleView>(recycle);
  AddButtonListener("btmcon/btnexit", [this] { OnClose(); });
  // Copies the shared pointers, not the houses. The list must be filled before Redraw, because the
  // cell callback below looks houses up in it by index.
  for (const auto& [id, house] : DataMgr::Instance().houseModel->houseInfo) houseInfoList.push_back(house);
  recycle->Init([this](Node& cell, int index) {
    if (index < 0 || index >= static_cast<int>(houseInfoList.size())) return;
    HouseUIItem* item = cell.Get<HouseUIItem>();
    if (!item) item = cell.Add<HouseUIItem>();
    cell.SetSizeDelta(cell.SizeDelta());
    item->Bind(houseInfoList[index]);
  });
  Redraw();
}

void HouseUI_UICtl::Redraw() {
  LogDebug("houseInfoList.Count {}", houseInfoList.size());
  if (Recycle::RecycleView* recycle = recycle_.TryGet()) {
    recycle->ShowList(static_cast<int>(houseInfoList.size()));
    Node& content = View("btmcon/svlist/Content");
    // Puts the row back to height 0 and keeps x, so a redraw after a purchase does not lose the
    // player's place in the row.
    content.SetAnchoredPosition({content.AnchoredPosition().x, 0});
  }
}

void HouseUI_UICtl::OnRedraw(const std::string&, const std::any&) { Redraw(); }

// Reached from both OnClose and OnDestroy, so it can run twice for one list. A listener added in
// OnCreate needs its removal here, or events would still call a destroyed list.
void HouseUI_UICtl::StopListening() {
  if (!EventMgr::HasInstance()) return;
  EventMgr& events = EventMgr::Instance();
  events.RemoveListener(std::string(kUpdateHouse), this, &HouseUI_UICtl::OnRedraw);
  events.RemoveListener(std::string(kUpdateHouseUi), this, &HouseUI_UICtl::OnRedraw);
}

void HouseUI_UICtl::OnClose() {
  // With the list empty, the index test in the cell callback turns away any later request to fill
  // a cell.
  houseInfoList.clear();
  StopListening();
  UIMgr::Instance().RemoveUIView("Builder/HouseUI");
  OpenScreen("Builder/BuilderOverViewUI");
}

void HouseUI_UICtl::OnDestroy() { StopListening(); }

}  // namespace ss
