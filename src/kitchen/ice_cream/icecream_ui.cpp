/*
 * Runs the ice-cream stand and its popups. A tap on a list cell goes to the stand, which records
 * the choice in IceModel and shows it at a numbered place on the cone; the done button stores the
 * topping positions, saves the record and starts a timer that drives both countdowns. The history
 * is the source for the timer, the done popup and the history rows, and DrawIceCream paints the
 * cone for the last two. Cells and the buying popup find the stand by view name at the moment of
 * the tap, so they hold no pointer to it.
 */
#include "kitchen/ice_cream/icecream_ui.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "flow/guide/guide.h"
#include "framework/assets/res_mgr.h"
#include "framework/events/event_mgr.h"
#include "framework/screens/ui_mgr.h"
#include "kitchen/common/kitchen_screen.h"
#include "kitchen/ice_cream/ice_stand_rules.h"
#include "platform/core/clock.h"
#include "platform/render/graphic.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_space.h"
#include "state/data_mgr.h"
#include "state/models/goal_events.h"
#include "state/models/guide_for_beginner_model.h"
#include "state/models/ice_model.h"
#include "state/records/ice_data.h"
#include "state/records/ice_history_data.h"
#include "state/tables.h"

namespace ss {
namespace {

// A lone first scoop stands in the middle at one and a half times its size; with company it moves
// left to x -68 at normal size.
constexpr glm::vec3 kOneScoopPos{0, 63, 0};
constexpr glm::vec3 kScoopsPos{-68, 63, 0};
constexpr float kOneScoopScale = 1.5f;
constexpr float kToppingListSide = 80;
// Counted from the start of an ice cream: 18 hours until the cone is free for a new one, 24 hours
// until the running countdown ends.
constexpr double kMakingSeconds = 64800;
constexpr double kRunningSeconds = 86400;
constexpr size_t kPlaces = 3;  // scoops and toppings a cone holds
// The history's frame fits its rows: the ribbon and borders around the list, a row and the gap between
// rows as the row template and the list's layout give them; never taller than the screen allows, nor so
// short that the empty note and the ribbon crowd.
constexpr float kHistoryChrome = 176;
constexpr float kHistoryRow = 300;
constexpr float kHistoryGap = 14;
constexpr float kHistoryLeast = 420;
constexpr float kHistoryMost = 1000;
constexpr float kHistoryCloseDrop = 30;  // the close badge sits this far below the frame's top edge

using kitchen::Data;
IceModel& StandIce() { return *Data().iceModel; }
std::string ItemPicture(int id) { return ConfigRow<IceData>(id)->img_path_item; }
// Null when no such view is found or it has another type, so callers test the result.
IcecreamUI_UICtl* Stand() { return dynamic_cast<IcecreamUI_UICtl*>(UIMgr::Instance().Find("IcecreamUI")); }

void EnablePicture(Node& node, bool on) {
  // Switches the Image alone and leaves the node active, so the place keeps its position and
  // components for the next part put there.
  if (auto* image = node.Get<Image>()) image->SetEnabled(on);
}

// The names of what went into an ice cream, scoops and toppings apart, as the stand's cards name them; a part
// the tables do not know is left out.
struct PartNames {
  std::vector<std::string> scoops, toppings;
};
PartNames NamesOf(const IceHistoryData& record) {
  PartNames names;
  auto add = [](std::vector<std::string>& to, int id) {
    // -1 marks a place left empty in the record.
    if (id == -1) return;
    if (auto row = FindConfigRow<IceData>(id)) to.push_back(row->name);
  };
  for (int id : {record.iceKey01, record.iceKey02, record.iceKey03}) add(names.scoops, id);
  for (int id : {record.iceDecKey01, record.iceDecKey02, record.iceDecKey03}) add(names.toppings, id);
  return names;
}

void PlaceFirst(Node& content, bool one) {
  Node& first = content.At("ici01");
  // Position and scale are both written in either case, so a first scoop goes back to normal size
  // when a second one joins it.
  first.SetLocalPosition(one ? kOneScoopPos : kScoopsPos);
  first.SetLocalScale(one ? kOneScoopScale : 1.0f);
}

}  // namespace

bool IcecreamUI_UICtl::Locked() { return ice_stand::CompositionLocked(Data(), WallClock::GetNow()); }

void IcecreamUI_UICtl::OnCreate() {
  UICtl::OnCreate();
  btnhistory = View("colorbg/btnhistory").ref();
  svlist = View("colorbg/kindbg/btmbg/svicebase").ref();
  btndone = View("colorbg/midbg/btndone").ref();
  AddButtonListener("colorbg/btnhistory", [this] { OpenIceHistoryUI(); });
  AddButtonListener("colorbg/btnclose", [this] { OnClose(); });
  AddButtonListener("colorbg/btndelete", [this] { OnDelete(); });
  AddButtonListener("colorbg/midbg/btndone", [this] { OpenIcecreamDoneUI(); });
  AddButtonListener("colorbg/kindbg/btnbase", [this] { InitIceBaseRender(); });
  AddButtonListener("colorbg/kindbg/btndec", [this] { InitIceDecRender(); });
  // The guide gets these two nodes under fixed names; renaming a key here means changing it where
  // the guide looks it up.
  guide::Publish("IcecreamUI.svlist", *svlist);
  guide::Publish("IcecreamUI.btnhistory", *btnhistory);
  map_id = kitchen::MainMap(Data());
}

void IcecreamUI_UICtl::OnStart() {
  View("colorbg/textgroup").SetActive(false);
  glm::vec4 tint = ice_stand::PlanetTint(map_id);
  if (auto* image = View("colorbg").Get<Image>()) image->color = Color{tint.r, tint.g, tint.b, tint.a};
  kitchen::SetPicture(View("colorbg/tiledbg"), "UI/UIRes/Common/Bgframe/movebg_" + map_id);
  ClearComposition();
  // The order matters: the model's lists are emptied first, then InitIcecreamState sets up the
  // state, and InitMidbg below reads ice_making, the chosen parts and their positions from it.
  IceModel& ice = StandIce();
  ice.chooseIce.clear();
  ice.chooseIceDec.clear();
  ice.ice_dec_pos.clear();
  ice.InitIcecreamState();
  InitIceBaseRender();
  InitMidbg();
  if (!Data().guideModel->guide_data.ice_guide) guide::Start(22, 0.9f, 0);
}

void IcecreamUI_UICtl::ClearComposition() {
  Node& content = View(kContent);
  // A topping's first child is its frame with the confirm and delete buttons, closed here with the
  // picture. The lists in IceModel are left alone, so a caller that wants an empty composition
  // clears them too.
  for (size_t i = 0; i < content.child_count(); ++i) {
    Node& child = *content.child(i);
    EnablePicture(child, false);
    if (child.child_count() > 0) child.child(0)->SetActive(false);
  }
}

void IcecreamUI_UICtl::FillList(std::string_view prefab, int type) {
  constexpr std::string_view kTabOn = "UI/UIRes/Icecream/IcecreamMain/icefengleiX";
  constexpr std::string_view kTabOff = "UI/UIRes/Icecream/IcecreamMain/icefengleiD";
  // One function serves both tabs: the type picks the lit tab, the rows listed and the component
  // each cell gets.
  kitchen::SetPicture(View("colorbg/kindbg/btnbase"), type == ice_stand::kBaseType ? kTabOn : kTabOff);
  kitchen::SetPicture(View("colorbg/kindbg/btndec"), type == ice_stand::kBaseType ? kTabOff : kTabOn);
  Node& content = View("colorbg/kindbg/btmbg/svicebase/Viewport/Content");
  kitchen::DestroyChildren(content);
  // The old cells are already gone at this point, so a prefab that fails to load leaves the list
  // empty.
  const Node* cell = ResMgr::InstanceObjFromPrefab(prefab);
  if (!cell) return;
  for (int id : ice_stand::Listed(Data(), type, map_id)) {
    Node& made = node().scene().Instantiate(*cell, &content);
    made.SetName(std::to_string(id));
    if (type == ice_stand::kBaseType) {
      made.Add<IceBaseRender>()->Updated(id);
    } else {
      made.Add<IceDecRender>()->Updated(id);
    }
  }
}

void IcecreamUI_UICtl::InitIceBaseRender() {
  FillList("UI/UIPrefab/Icecream/IceBaseRender", ice_stand::kBaseType);
}
void IcecreamUI_UICtl::InitIceDecRender() {
  FillList("UI/UIPrefab/Icecream/IceDecRender", ice_stand::kToppingType);
}

void IcecreamUI_UICtl::PlaceFirstScoop(int count) {
  Node& content = View(kContent);
  // The count must include a scoop just added: going from one scoop to two passes 2, which shrinks
  // the first and moves it left.
  PlaceFirst(content, count == 1);
  // Toppings the player has not moved stay on the scoops as these change.
  for (const char* name : {"icd01", "icd02", "icd03"}) {
    // A place that has not yet held a topping in this view has no mover and is skipped.
    const auto* mover = content.At(name).Get<IceDecRenderMove>();
    if (mover && !mover->dragged)
      content.At(name).SetLocalPosition(glm::vec3(ice_stand::ToppingStart(mover->index, count), 0));
  }
}

void IcecreamUI_UICtl::ChooseIceOrIceDec(int key, int iceOrIceDec) {
  if (leaving_) return;
  // Tested before the model is touched, so a tap during the making time leaves the saved
  // composition as it is.
  if (Locked()) {
    kitchen::Toast(node(), ice_stand::kBusy);
    return;
  }
  IceModel& ice = StandIce();
  Node& content = View(kContent);
  if (iceOrIceDec == IceModel::kFlavour) {
    // The model answers the place the part went to, which names the node: 2 fills "ici02". A
    // negative answer means there is no room.
    int n = ice.AddIceOrIceDecToList(key, IceModel::kFlavour);
    if (n < 0) {
      kitchen::Toast(node(), ice_stand::kFull);
      return;
    }
    Node& scoop = content.At(fmt::format("ici0{}", n));
    kitchen::SetPicture(scoop, ItemPicture(key));
    EnablePicture(scoop, true);
    PlaceFirstScoop(static_cast<int>(ice.chooseIce.size()));
    return;
  }
  // Toppings need a scoop to lie on, so this comes before the model takes the topping in.
  if (ice.chooseIce.empty()) {
    kitchen::Toast(node(), ice_stand::kBaseFirst);
    return;
  }
  int slot = ice.AddIceOrIceDecToList(key, IceModel::kDecoration);
  if (slot < 0) {
    kitchen::Toast(node(), ice_stand::kFull);
    return;
  }
  Node& topping = content.At(fmt::format("icd0{}", slot));
  kitchen::SetPictureNative(topping, ItemPicture(key));
  EnablePicture(topping, true);
  topping.child(0)->SetActive(true);
  auto* mover = topping.Get<IceDecRenderMove>();
  // The mover stays on the node after a topping is deleted and is used again. Its index and
  // dragged flag are therefore set afresh, or a new topping would inherit the old one's "moved by
  // hand" state.
  if (!mover) mover = topping.Add<IceDecRenderMove>();
  mover->index = slot;
  mover->dragged = false;
  const int scoops = static_cast<int>(ice.chooseIce.size());
  // The second topping on a single scoop starts at (-60, 76).
  topping.SetLocalPosition(glm::vec3(ice_stand::ToppingStart(slot, scoops), 0));
  // Placing a topping confirms the one in the place before: filling slot 3 closes the frame of
  // slot 2, which can then no longer be dragged.
  if (slot >= 2) content.At(fmt::format("icd0{}", slot - 1)).child(0)->SetActive(false);
}

void IcecreamUI_UICtl::OnDelete() {
  // UpdateTime calls this as well, and must do so only once the making time is over; while the
  // lock holds, the call just shows the toast and clears nothing.
  if (Locked()) {
    kitchen::Toast(node(), ice_stand::kBusy);
    return;
  }
  ClearComposition();
  StandIce().chooseIce.clear();
  StandIce().chooseIceDec.clear();
  StandIce().ice_dec_pos.clear();
}

void IcecreamUI_UICtl::OpenIcecreamDoneUI() {
  // The hidden button doubles as the guard: it is switched off below when a batch starts, so a
  // second tap cannot start another.
  if (leaving_ || !btndone->active_self()) return;
  IceModel& ice = StandIce();
  if (ice.chooseIce.empty()) {
    kitchen::Toast(node(), ice_stand::kNoBase);
    return;
  }
  Node& content = View(kContent);
  // Children 3 to 5 are the topping places. Each gets an entry, filled or not, so that
  // ice_dec_pos[slot - 1] belongs to its slot when InitMidbg reads it back. Closing the frames
  // also ends dragging.
  ice.ice_dec_pos.clear();
  for (size_t i = 3; i < 6 && i < content.child_count(); ++i) {
    ice.ice_dec_pos.push_back(content.child(i)->LocalPosition());
    content.child(i)->child(0)->SetActive(false);
  }
  // The timer and the done popup both read the newest start from the history, so the start is set
  // and the history saved before either runs.
  ice.SetStartTime();
  ice.SaveIceHistoryData();
  btndone->SetActive(false);
  InvokeRepeating("UpdateTime", 0, 1, [this] { UpdateTime(); });
  EventMgr::Instance().Emit(std::string(EventName(AchieveEvent::Make_Ice)), 1);
  UIMgr& ui = UIMgr::Instance();
  // A done popup still open from before is removed first, so the one filled below is newly shown.
  if (ui.Find("IcecreamDoneUI")) ui.RemoveUIView("IcecreamDoneUI");
  auto& done = dynamic_cast<IcecreamDoneUI_UICtl&>(ui.ShowUIView("Icecream/IcecreamDoneUI"));
  done.Updated();
}

void IcecreamUI_UICtl::InitMidbg() {
  IceModel& ice = StandIce();
  // Three cases follow. With nothing running the cone is cleared and the done button shown. Within
  // the first 18 hours the saved composition is drawn and the button hidden. Between 18 and 24
  // hours the timer runs but the cone stays open for a new composition.
  if (!ice.ice_making) {
    OnDelete();
    btndone->SetActive(true);
    kitchen::SetText(View("colorbg/midbg/txttime"), "");
    return;
  }
  InvokeRepeating("UpdateTime", 0, 1, [this] { UpdateTime(); });
  if (!Locked()) return;
  btndone->SetActive(false);
  Node& content = View(kContent);
  // The composition comes from the saved history: parts the tables do not know, and places beyond the
  // cone's three, are left out.
  std::vector<int> scoops;
  // Scoops close up over a part that is left out: a known, an unknown and a known id fill "ici01"
  // and "ici02".
  for (int id : ice.chooseIce)
    if (scoops.size() < kPlaces && FindConfigRow<IceData>(id)) scoops.push_back(id);
  for (size_t i = 0; i < scoops.size(); ++i) {
    Node& scoop = content.At(fmt::format("ici0{}", i + 1));
    kitchen::SetPicture(scoop, ItemPicture(scoops[i]));
    EnablePicture(scoop, true);
  }
  PlaceFirstScoop(static_cast<int>(scoops.size()));
  // Toppings keep their slot number instead of closing up, because their saved positions are
  // looked up by it.
  for (const auto& [slot, id] : ice.chooseIceDec) {
    if (slot < 1 || slot > static_cast<int>(kPlaces) || !FindConfigRow<IceData>(id)) continue;
    Node& topping = content.At(fmt::format("icd0{}", slot));
    kitchen::SetPictureNative(topping, ItemPicture(id));
    // Fewer saved positions than toppings is allowed for: such a topping stays where its node
    // already lies.
    if (static_cast<size_t>(slot - 1) < ice.ice_dec_pos.size()) {
      glm::vec3 p = ice.ice_dec_pos[static_cast<size_t>(slot - 1)];
      topping.SetLocalPosition(glm::vec3(ice_stand::ClampTopping(glm::vec2(p)), p.z));
    }
    EnablePicture(topping, true);
  }
}

void IcecreamUI_UICtl::UpdateTime() {
  // Read again at each tick, so the countdown follows the history and ends itself if that is
  // empty.
  auto start = ice_stand::NewestStart(Data());
  if (!start) {
    CancelInvoke("UpdateTime");
    return;
  }
  auto e = static_cast<int64_t>((WallClock::GetNow() - *start).TotalSeconds());
  // An hour after the start the making countdown reads "17:00:00" and the running one below
  // "23:00:00".
  int64_t r1 = static_cast<int64_t>(kMakingSeconds) - e;
  if (r1 > 0) {
    kitchen::SetText(View("colorbg/midbg/txttime"), ice_stand::Hms(r1));
  } else if (!btndone->active_self()) {
    // Runs once per batch, as it switches the done button on and the condition then fails. Without
    // that condition each later tick would wipe the composition the player is building.
    OnDelete();
    btndone->SetActive(true);
    kitchen::SetText(View("colorbg/midbg/txttime"), "");
  }
  int64_t r2 = static_cast<int64_t>(kRunningSeconds) - e;
  if (r2 <= 0) {
    // After 24 hours the timer stops and ice_making goes false, so the next opening of the stand
    // takes the idle path in InitMidbg.
    CancelInvoke("UpdateTime");
    View("colorbg/textgroup").SetActive(false);
    StandIce().ice_making = false;
  } else {
    View("colorbg/textgroup").SetActive(true);
    kitchen::SetText(View("colorbg/textgroup/timetxt"), ice_stand::Hms(r2));
  }
}

void IcecreamUI_UICtl::OpenIceHistoryUI() {
  if (leaving_) return;
  UIMgr& ui = UIMgr::Instance();
  // A second tap while the history is open does nothing.
  if (!ui.Find("IceHistoryUI")) ui.ShowUIView("Icecream/IceHistoryUI");
}

void IcecreamUI_UICtl::OnClose() {
  if (leaving_) return;
  // Set before the half-second wait, during which the view still exists: choosing parts,
  // finishing, opening the history and closing again all test it and return.
  leaving_ = true;
  kitchen::PlayBackwards(node(), "IcecreamUI");
  Invoke("PlayMainUIAni", 0.5, [this] { PlayMainUIAni(); });
}

void IcecreamUI_UICtl::PlayMainUIAni() {
  kitchen::HudForward("MainUIAni", "speed");
  UIMgr::Instance().RemoveUIView("IcecreamUI");
}

// ---- list cells

void IceBaseRender::OnCreate() {
  UICtl::OnCreate();
  AddButtonListener("icebasebg", [this] {
    IcecreamUI_UICtl* stand = Stand();
    if (!stand || key < 0) return;
    // Asked at the tap, not remembered from when the cell was drawn. A locked base opens the
    // buying popup and is not put on the cone.
    if (ice_stand::BaseLocked(Data(), key)) {
      UIMgr& ui = UIMgr::Instance();
      if (ui.Find("BuyIceBaseUI")) return;
      dynamic_cast<BuyIceBaseUI_UICtl&>(ui.ShowUIView("Icecream/BuyIceBaseUI")).Updated(key);
      return;
    }
    stand->ChooseIceOrIceDec(key, IceModel::kFlavour);
  });
}

void IceBaseRender::Updated(int _key) {
  key = _key;
  View("mask").SetActive(ice_stand::BaseLocked(Data(), key));
  auto row = ConfigRow<IceData>(key);
  kitchen::SetPicture(View("icebaseimg"), row->img_path_show);
  kitchen::SetText(View("txtname"), row->name);
}

void IceDecRender::OnCreate() {
  UICtl::OnCreate();
  AddButtonListener("icedecframe", [this] {
    // Toppings have no lock test and no mask, unlike the bases: a listed one can be chosen at
    // once.
    if (IcecreamUI_UICtl* stand = Stand(); stand && key >= 0)
      stand->ChooseIceOrIceDec(key, IceModel::kDecoration);
  });
}

void IceDecRender::Updated(int _key) {
  key = _key;
  auto row = ConfigRow<IceData>(key);
  kitchen::SetPicture(View("icedecimg"), row->img_path_show, kToppingListSide);
  kitchen::SetText(View("txtname"), row->name);
}

// ---- a placed topping

void IceDecRenderMove::OnCreate() {
  // Without a child there is no frame, and the handlers below then find frame empty and skip it.
  if (node().child_count() == 0) return;
  frame = node().child(0)->ref();
  if (Node* ensure = frame->FindChild("btnensure"))
    if (auto* button = ensure->Get<Button>()) button->AddListener(this, [this] { OnEnsure(); });
  if (Node* remove = frame->FindChild("btndelete"))
    if (auto* button = remove->Get<Button>()) button->AddListener(this, [this] { OnDelete(); });
}

void IceDecRenderMove::OnDrag(PointerEvent& event) {
  Node* shown = frame.TryGet();
  // A topping can be dragged only while its frame is open, so confirming it fixes it in place. The
  // lock is tested on each drag event, so a drag cannot alter an ice cream in the making.
  if (!shown || !shown->active_self() || IcecreamUI_UICtl::Locked() || !node().parent()) return;
  // The pointer on the 750 x 1334 canvas, from its middle, is the topping's anchored position; the stand's
  // composition area has its middle there, so the topping stays under the finger.
  node().SetAnchoredPosition(CanvasPoint(node(), event.position));
  // Limited after each move, so the topping stops at the edge of the area even when the finger
  // goes on.
  LimitIceDecPos();
  // From now on PlaceFirstScoop leaves this topping where the player put it.
  dragged = true;
}

void IceDecRenderMove::LimitIceDecPos() {
  glm::vec3 pos = node().LocalPosition();
  glm::vec2 kept = ice_stand::ClampTopping({pos.x, pos.y});
  // The depth is reset to 0 along with the limit.
  node().SetLocalPosition(glm::vec3(kept, 0));
}

void IceDecRenderMove::OnEnsure() {
  if (Node* shown = frame.TryGet()) shown->SetActive(false);
}

void IceDecRenderMove::OnDelete() {
  if (Node* shown = frame.TryGet()) shown->SetActive(false);
  EnablePicture(node(), false);
  // Erasing by slot number leaves the other toppings in their places. The node and this component
  // stay, ready for the next topping in the slot.
  StandIce().chooseIceDec.erase(index);
}

// ---- unlocking a scoop

void BuyIceBaseUI_UICtl::OnCreate() {
  Popup::OnCreate();
  AddButtonListener("bg/btnensure", [this] { OnEnsure(); });
  AddButtonListener("bg/btncancel", [this] { OnClose(); });
}

void BuyIceBaseUI_UICtl::Updated(int _key) {
  key = _key;
  kitchen::SetText(View("bg/txtnote2"), "解锁" + ConfigRow<IceData>(key)->name);
  kitchen::SetPicture(View("bg/icon"), ConfigRow<IceData>(key)->img_path_show);
}

void BuyIceBaseUI_UICtl::OnEnsure() {
  // The popup is still there while it closes; this stops a second tap from going through the
  // purchase again.
  if (closing()) return;
  switch (ice_stand::UnlockBase(Data(), key)) {
    case ice_stand::Unlocked::kShortOfGold:
      // The popup stays open on this refusal, while the other two outcomes close it.
      kitchen::Refuse(node(), ice_stand::kShortOfGold);
      return;
    case ice_stand::Unlocked::kOwned:
      break;
    case ice_stand::Unlocked::kUnlocked:
      kitchen::PlaySound(kitchen::kClickOk);
      kitchen::RefreshHud();
      // The list is rebuilt so that the new base loses its mask. This also brings the stand back
      // to the base tab.
      if (IcecreamUI_UICtl* stand = Stand()) stand->InitIceBaseRender();
      EventMgr::Instance().Emit(std::string(EventName(AchieveEvent::Unlock_Ice)), 1);
      break;
  }
  Close();
}

// ---- the ice cream just made, and the history

void DrawIceCream(Node& content, const IceHistoryData& record, bool hide_empty) {
  // The nodes may hold pictures from an earlier drawing, so all are switched off before the
  // record's parts are put on.
  for (size_t i = 0; i < content.child_count(); ++i) EnablePicture(*content.child(i), false);
  // The record comes from the save: a part the tables do not know is drawn as an empty place, and a
  // topping stays on the cone.
  auto known = [](int id) { return id != -1 && FindConfigRow<IceData>(id) ? id : -1; };
  const int scoops[] = {known(record.iceKey01), known(record.iceKey02), known(record.iceKey03)};
  for (int k = 0; k < 3; ++k) {
    Node& scoop = content.At(fmt::format("ici0{}", k + 1));
    // With hide_empty an empty place is switched off as a whole node, and one in use switched back
    // on. The first scoop's node is left as it is.
    if (hide_empty && k > 0) scoop.SetActive(scoops[k] != -1);
    if (scoops[k] == -1) continue;
    kitchen::SetPicture(scoop, ItemPicture(scoops[k]));
    EnablePicture(scoop, true);
  }
  // The second place decides the layout: when it is empty, the first scoop is drawn large in the
  // middle.
  PlaceFirst(content, scoops[1] == -1);
  const int toppings[] = {known(record.iceDecKey01), known(record.iceDecKey02), known(record.iceDecKey03)};
  auto on_cone = [](glm::vec3 p) { return glm::vec3(ice_stand::ClampTopping(glm::vec2(p)), p.z); };
  // Saved positions go through the same limits as a drag, with their depth kept.
  const glm::vec3 places[] = {on_cone(record.pos01), on_cone(record.pos02), on_cone(record.pos03)};
  for (int k = 0; k < 3; ++k) {
    Node& topping = content.At(fmt::format("icd0{}", k + 1));
    if (hide_empty) topping.SetActive(toppings[k] != -1);
    if (toppings[k] == -1) continue;
    kitchen::SetPictureNative(topping, ItemPicture(toppings[k]));
    topping.SetLocalPosition(places[k]);
    EnablePicture(topping, true);
  }
}

void IcecreamDoneUI_UICtl::OnCreate() {
  Popup::OnCreate();
  AddButtonListener("maskbg/btnconfirm", [] { UIMgr::Instance().RemoveUIView("IcecreamDoneUI"); });
}

void IcecreamDoneUI_UICtl::Updated() {
  DataMgr& data = Data();
  // The done button saves the record before this runs, so the newest start is the ice cream just
  // made.
  auto start = ice_stand::NewestStart(data);
  if (!start) return;
  const IceHistoryData& record = *data.IceHistoryInfo.at(*start);
  DrawIceCream(View("maskbg/content"), record, false);
  // Its name under the cone: the scoops, and on a line of their own the toppings, named as the tabs are.
  const PartNames names = NamesOf(record);
  // Scoops A and B give "A、B" on one line; a second line appears only when there are toppings.
  std::string text = fmt::format("{}", fmt::join(names.scoops, "、"));
  if (!names.toppings.empty()) text += fmt::format("\n配料：{}", fmt::join(names.toppings, "、"));
  kitchen::SetText(View("maskbg/txtname"), text);
}

void IceHistoryUI_UICtl::OnCreate() {
  Popup::OnCreate();
  AddButtonListener("btnclose", [this] { Close(); });
}

void IceHistoryUI_UICtl::OnStart() {
  Popup::OnStart();
  // The rows are built once, at the start; an ice cream made later shows when the view is next
  // opened.
  InitHistory();
}

void IceHistoryUI_UICtl::InitHistory() {
  Node& content = View("bg/svhistory/Viewport/Content");
  kitchen::DestroyChildren(content);
  const Node* row = ResMgr::InstanceObjFromPrefab(kRowPrefab);
  if (!row) return;
  std::vector<DateTime> starts;
  for (const auto& [start, record] : Data().IceHistoryInfo)
    if (record) starts.push_back(start);
  // Sorting through reverse iterators puts the newest start first.
  std::sort(starts.rbegin(), starts.rend());
  View("bg/empty").SetActive(starts.empty());
  for (DateTime start : starts) {
    Node& made = node().scene().Instantiate(*row, &content);
    made.Add<IceHistoryRender>()->Updated(start);
  }
  const float rows = static_cast<float>(starts.size());
  // Two rows give 176 + 600 + 14 = 790. Three would need 1104 and are held at 1000, and an empty
  // list is raised to 420. The inner max keeps the gap count from going negative with no rows.
  const float height =
      std::clamp(kHistoryChrome + rows * kHistoryRow + std::max(rows - 1, 0.0f) * kHistoryGap, kHistoryLeast,
                 kHistoryMost);
  Node& bg = View("bg");
  bg.SetSizeDelta({bg.SizeDelta().x, height});
  Node& close = View("btnclose");
  // Measured from the middle, so the badge follows the frame's height: a frame of 790 puts it at
  // 365.
  close.SetAnchoredPosition({close.AnchoredPosition().x, height / 2 - kHistoryCloseDrop});
}

void IceHistoryRender::Updated(DateTime _time_key) {
  time_key = _time_key;
  kitchen::SetText(View("txtdate"),
                   fmt::format("{}年{}月{}日", time_key.Year(), time_key.Month(), time_key.Day()));
  // The key must be in the history with a record behind it, as InitHistory makes sure; at() throws
  // for an unknown one.
  const IceHistoryData& record = *Data().IceHistoryInfo.at(time_key);
  DrawIceCream(View("imgGroup/content"), record, true);
  // What went into it, one part a line, scoops first.
  PartNames names = NamesOf(record);
  // A reference into names, so the toppings are appended to the scoop list itself.
  std::vector<std::string>& parts = names.scoops;
  parts.insert(parts.end(), names.toppings.begin(), names.toppings.end());
  kitchen::SetText(View("txtparts"), fmt::format("{}", fmt::join(parts, "\n")));
}

// ---- the coins earned away

void LeadOutlineIconUI_UICtl::OnCreate() {
  Popup::OnCreate();
  AddButtonListener("bg/btnlead", [this] { OnClose(); });
}

void LeadOutlineIconUI_UICtl::OnStart() {
  Popup::OnStart();
  InitUI();
}

void LeadOutlineIconUI_UICtl::InitUI() {
  // Only shown here; the coins are paid when the button is tapped. The mark appears from 900 coins
  // on.
  int coins = StandIce().timeout_coin;
  kitchen::SetText(View("bg/icon_text"), std::to_string(coins));
  View("bg/max").SetActive(coins >= ice_stand::kMaxMark);
}

void LeadOutlineIconUI_UICtl::OnClose() {
  if (closing()) return;
  // Paid, the portions taken and the keys cleared in the one tap: the tween that follows only shows it.
  ice_stand::ClaimOffline(Data());
  Close();
  // Comes after the claim, so that the gold shown includes the coins just paid.
  kitchen::RefreshHud();
}

}  // namespace ss
