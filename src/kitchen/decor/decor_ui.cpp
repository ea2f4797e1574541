/*
 * Drives the kitchen decoration screens: overview, item list, theme list, theme page and buy
 * dialog. Cells are named after their item or theme key and rebuilt from the records whenever a
 * list changes. Tapping an owned item puts it to use in the room model and the open kitchen at
 * once, while a locked one opens the buy dialog, which then redraws the list or page beneath it.
 * The screens share leaving_, which stops a second tap from acting on a screen already on its way
 * out.
 */
#include "kitchen/decor/decor_ui.h"

#include <fmt/format.h>

#include "framework/assets/res_mgr.h"
#include "framework/screens/ui_mgr.h"
#include "kitchen/common/kitchen_screen.h"
#include "kitchen/decor/decor_rules.h"
#include "kitchen/dishes/cooking_ui.h"
#include "platform/animation/animator.h"
#include "platform/scene/scene.h"
#include "platform/tween/tweens.h"
#include "platform/ui/toggle.h"
#include "state/data_mgr.h"
#include "state/models/cook_room_model.h"
#include "state/records/cooking_room_data.h"

namespace ss {
namespace {

constexpr std::string_view kItemCell = "UI/UIPrefab/CookingUI/CookSingleItemRender";
constexpr std::string_view kThemeCell = "UI/UIPrefab/CookingUI/CookThemeRender";
constexpr float kItemSide = 120;

using kitchen::Data;
CookRoomModel& Room() { return *Data().cookRoomModel; }
const CookingRoomData* Item(int key) { return decor::Item(Data(), key); }

// The data is fetched before InitCookingRoom, so that the kitchen is rebuilt from the refreshed
// records.
void ReloadKitchen() {
  Room().GetCookFrunitureData();
  if (CookingUI_UICtl* kitchen_ui = kitchen::Kitchen()) kitchen_ui->InitCookingRoom();
}

// A negative pop_index places the cell at full size. Otherwise it grows from scale 0 after 0.01 s
// per index, so cell 5 starts at 0.05 s and the list fills in a wave. A missing template throws
// instead of giving an empty list.
Node& MakeCell(Node& parent, std::string_view prefab, int pop_index, float seconds) {
  const Node* cell = ResMgr::InstanceObjFromPrefab(prefab);
  if (!cell) throw MissingError("template", prefab);
  Node& made = parent.scene().Instantiate(*cell, &parent);
  if (pop_index >= 0) {
    made.SetLocalScale(0);
    Tweens::Scale(made, 1, seconds).SetDelay(0.01 * pop_index);
  }
  return made;
}

}  // namespace

// ---- shared

void DecorScreen::OnCreate() {
  UICtl::OnCreate();
  // Several screens share this setup, so the save and back buttons are wired only where the view
  // has them.
  if (view.contains("btnsave")) AddButtonListener("btnsave", [this] { OnSave(); });
  AddButtonListener("btnclose", [this] { OnClose(); });
  if (view.contains("btmcon/btnback"))
    AddButtonListener("btmcon/btnback", [this] {
      // An empty BackPath means there is no screen to return to, and the tap is ignored.
      if (leaving_ || BackPath().empty()) return;
      Replace(BackPath());
    });
}

// Opens the next screen before removing this one, and does not open it twice if it already stands.
// The name is copied first, so it does not depend on this node during the removal.
void DecorScreen::Replace(std::string_view path) {
  if (leaving_) return;
  leaving_ = true;
  UIMgr& ui = UIMgr::Instance();
  std::string self(node().name());
  if (!ui.Find(UIMgr::ShortName(path))) ui.ShowUIView(path);
  ui.RemoveUIView(self);
}

void DecorScreen::OnSave() {
  if (leaving_) return;
  Room().SaveCookFrunitureData();
  kitchen::Toast(node(), decor::kSaved);
}

// Unlike Replace, this leaves the decoration screens altogether, so the entry frame returns and
// the kitchen is rebuilt.
void DecorScreen::OnClose() {
  if (leaving_) return;
  leaving_ = true;
  kitchen::EntryFrameBack();
  ReloadKitchen();
  UIMgr::Instance().RemoveUIView(node().name());
}

// ---- overview

void CookOverviewUI_UICtl::OnCreate() {
  DecorScreen::OnCreate();
  AddButtonListener("btmcon/itemcon/item1", [this] { Replace("CookingUI/CookThemeUI"); });
  AddButtonListener("btmcon/itemcon/item2", [this] { Replace("CookingUI/CookSingleItemUI"); });
}

void CookOverviewUI_UICtl::OnStart() {
  CookRoomModel& room = Room();
  // Run before the texts below, which read the counts it refreshes. topic_total_num is a list, so
  // its size is the total, while the item total is a plain number.
  room.GetArrayNums();
  kitchen::SetText(View("btmcon/itemcon/item1/Image/txtnum"),
                   fmt::format("{}/{}", room.topic_have_num, room.topic_total_num.size()));
  kitchen::SetText(View("btmcon/itemcon/item2/Image/txtnum"),
                   fmt::format("{}/{}", room.item_have_num, room.item_total_num));
}

// Plays the opening state backwards and removes the screen only after 0.4 s; removing it at once
// would cut the animation off. leaving_ blocks the other buttons that check it during that time.
void CookOverviewUI_UICtl::OnClose() {
  if (leaving_) return;
  leaving_ = true;
  ReloadKitchen();
  kitchen::PlayBackwards(node(), "CookOverviewUI");
  Invoke("PlayCookEntryUIAni", 0.4, [this] {
    kitchen::EntryFrameBack();
    UIMgr::Instance().RemoveUIView(node().name());
  });
}

// ---- item list

void CookSingleItemUI_UICtl::OnCreate() {
  DecorScreen::OnCreate();
  map_id = kitchen::MainMap(Data());
  // The toggle index is the filter: tg1 gives 0, every type, and tg2 to tg8 give item types 1 to
  // 7.
  for (int i = 0; i < 8; ++i) {
    AddToggleListener(fmt::format("btmcon/tggroup/tg{}", i + 1), [this, i](bool on) {
      // The toggle being switched off reports too; reacting to it would build the list a second
      // time, for the old filter.
      if (on) ClickToggle(i, true);
    });
  }
}

void CookSingleItemUI_UICtl::OnStart() {
  // Set without notifying, so the list is built once, by the call below, and not also by the
  // listener.
  if (auto* first = View("btmcon/tggroup/tg1").Get<Toggle>()) first->SetIsOnWithoutNotify(true);
  ClickToggle(0, true);
}

void CookSingleItemUI_UICtl::ClickToggle(int index, bool istrue) {
  // Remembered in the model so that the buy dialog can rebuild the list with the same filter.
  Room().item_kind_index = index;
  Node& content = View("btmcon/svitemslist/Viewport/Content");
  kitchen::DestroyChildren(content);
  int shown = 0;
  for (int key : decor::ListedItems(Data(), index, map_id)) {
    Node& cell = MakeCell(content, kItemCell, istrue ? shown : -1, 0.1f);
    // ChangeSkin finds the cell that loses its frame by this name, so it must be the plain item
    // key.
    cell.SetName(std::to_string(key));
    cell.Add<CookSingleItemRender>()->Updated(key);
    ++shown;
  }
}

// ---- theme list

void CookThemeUI_UICtl::OnCreate() {
  DecorScreen::OnCreate();
  map_id = kitchen::MainMap(Data());
}

void CookThemeUI_UICtl::OnStart() { InitThemeUI(); }

void CookThemeUI_UICtl::InitThemeUI() {
  // ListedThemes walks topic_total_num in the same model, so the numbers are refreshed first.
  Room().GetArrayNums();
  Node& content = View("btmcon/svthemelist/Viewport/Content");
  kitchen::DestroyChildren(content);
  int shown = 0;
  for (int theme : decor::ListedThemes(Data(), map_id)) {
    Node& cell = MakeCell(content, kThemeCell, shown, 0.1f);
    cell.SetName(std::to_string(theme));
    cell.Add<CookThemeRender>()->Updated(theme);
    ++shown;
  }
}

// ---- theme page

void CookThemeItemUI_UICtl::OnCreate() {
  DecorScreen::OnCreate();
  AddButtonListener("btmcon/btnfast", [this] { OnSet(); });
  AddButtonListener("btmcon/btnget/Image/btn", [this] { OnLead(); });
}

// `have_num` must be the owned count of this very theme, since the reward state is worked out from
// it and not counted again. `istrue` chooses whether the cells pop in; redraws after a purchase or
// a claim pass false.
void CookThemeItemUI_UICtl::InitCookThemeItemUI(int theme_key, int have_num, bool istrue) {
  key = theme_key;
  Node& content = View("btmcon/svthemelist/Viewport/Content");
  kitchen::DestroyChildren(content);
  const CookingRoomData* first = Item(theme_key);
  kitchen::SetText(View("btmcon/Image/txtzl"), first ? first->room_name : "");
  kitchen::SetText(View("btmcon/btnget/txtnum"), std::to_string(have_num));
  for (int i = 0; i < decor::kThemeSize; ++i) {
    Node& cell = MakeCell(content, kItemCell, istrue ? i : -1, 0.4f);
    cell.SetName(std::to_string(theme_key + i));
    cell.Add<CookSingleItemRender>()->Updated(theme_key + i);
  }
  decor::Reward state = decor::RewardState(have_num, first && first->isLeaded);
  // The node names run against their use: "leaded" holds the label shown until the reward is
  // claimed, and "canlead" appears afterwards. With 7 owned and unclaimed, the label reads "可领取",
  // and the red point and the button are on.
  View("btmcon/btnget/Image/leaded").SetActive(state != decor::Reward::kClaimed);
  kitchen::SetText(View("btmcon/btnget/Image/leaded"),
                   state == decor::Reward::kClaimable ? "可领取" : "奖励");
  View("btmcon/btnget/Image/canlead").SetActive(state == decor::Reward::kClaimed);
  View("btmcon/btnget/Image/redpoint").SetActive(state == decor::Reward::kClaimable);
  kitchen::SetButton(View("btmcon/btnget/Image/btn"), state == decor::Reward::kClaimable);
}

// Goes through all cells without checking ownership, because ChangeSkin skips locked items itself.
void CookThemeItemUI_UICtl::OnSet() {
  if (leaving_) return;
  Node& content = View("btmcon/svthemelist/Viewport/Content");
  for (size_t i = 0; i < content.child_count(); ++i)
    if (auto* cell = content.child(i)->Get<CookSingleItemRender>()) cell->ChangeSkin();
}

void CookThemeItemUI_UICtl::OnLead() {
  // ClaimTheme changes nothing unless it returns true, so a tap too early or a repeated one ends
  // here. The redraw then picks up the claimed state.
  if (leaving_ || !decor::ClaimTheme(Data(), key)) return;
  kitchen::RefreshHud();
  InitCookThemeItemUI(key, decor::OwnedInTheme(Data(), key), false);
}

// ---- buy dialog

void CookBuyItemUI_UICtl::OnCreate() {
  Popup::OnCreate();
  AddButtonListener("btnclose", [this] { Close(); });
  AddButtonListener("winbg/btnbuy", [this] { OnBuy(); });
}

void CookBuyItemUI_UICtl::Updated(int item_key) {
  key = item_key;
  const CookingRoomData* item = Item(item_key);
  if (!item) return;
  kitchen::SetPictureNative(View("winbg/imgbg/mask"), item->img_path);
  kitchen::SetText(View("winbg/decbg/txtname"), item->name);
  kitchen::SetText(View("winbg/txtdesc"), item->desc);
  kitchen::SetText(View("winbg/btnbuy/txtresnum"), std::to_string(item->price));
}

// Every result ends in Close, including a refusal for lack of gold.
void CookBuyItemUI_UICtl::OnBuy() {
  if (closing()) return;
  switch (decor::Buy(Data(), key)) {
    case decor::Bought::kBought: {
      kitchen::PlaySound(kitchen::kClickOk);
      kitchen::RefreshHud();
      UIMgr& ui = UIMgr::Instance();
      // The dialog can be opened from either screen, so whichever one stands is redrawn to show
      // the item as owned.
      if (auto* list = dynamic_cast<CookSingleItemUI_UICtl*>(ui.Find("CookSingleItemUI"))) {
        list->ClickToggle(Room().item_kind_index, false);
      } else if (auto* page = dynamic_cast<CookThemeItemUI_UICtl*>(ui.Find("CookThemeItemUI"))) {
        // `key` is an item, while the page needs its theme's first key: item 1001009 redraws theme
        // 1001008.
        int theme = decor::ThemeKeyOf(key);
        page->InitCookThemeItemUI(theme, decor::OwnedInTheme(Data(), theme), false);
      }
      break;
    }
    case decor::Bought::kShortOfGold:
      // The toast goes on the kitchen because this dialog closes right after; its own node is used
      // only when no kitchen is open.
      if (CookingUI_UICtl* kitchen_ui = kitchen::Kitchen()) {
        kitchen::Refuse(kitchen_ui->node(), decor::kShortOfGold);
      } else {
        kitchen::Refuse(node(), decor::kShortOfGold);
      }
      break;
    case decor::Bought::kOwned:
      break;
  }
  Close();
}

// ---- cells

void CookSingleItemRender::OnCreate() {
  UICtl::OnCreate();
  View("frame").SetActive(false);
  AddButtonListener("itemimg", [this] { OnClick(); });
}

void CookSingleItemRender::Updated(int item_key) {
  key = item_key;
  const CookingRoomData* item = Item(item_key);
  if (!item) return;
  kitchen::SetText(View("name"), item->name);
  View("img_bg").SetActive(item->isLocked);
  if (item->isLocked) kitchen::SetText(View("img_bg/txtnum"), std::to_string(item->price));
  View("frame").SetActive(item->isUsed);
  if (!item->img_path.empty()) kitchen::SetPicture(View("itemimg/mask"), item->img_path, kItemSide);
}

// The frame marks the item in use, so tapping that one again changes nothing.
void CookSingleItemRender::OnClick() {
  const CookingRoomData* item = Item(key);
  if (!item) return;
  if (item->isLocked) {
    UIMgr& ui = UIMgr::Instance();
    // Keeps a second tap from stacking another dialog on the first.
    if (ui.Find("CookBuyItemUI")) return;
    auto& dialog = dynamic_cast<CookBuyItemUI_UICtl&>(ui.ShowUIView("CookingUI/CookBuyItemUI"));
    dialog.Updated(key);
    return;
  }
  if (!View("frame").active_self()) ChangeSkin();
}

void CookSingleItemRender::ChangeSkin() {
  const CookingRoomData* item = Item(key);
  if (!item || item->isLocked) return;
  View("frame").SetActive(true);
  // Item types count from 1 and slots from 0, so type 3 uses slot 2. A type outside the list makes
  // at() throw.
  int slot = item->item_type - 1;
  // Read before ChangeUsedState, while the slot still holds the previous item; read later, it
  // would be `key` and the old frame would stay on. The previous item's cell may be absent under
  // the current filter, hence the null check below.
  int shown = Room().using_item.at(static_cast<size_t>(slot));
  if (shown != key && node().parent()) {
    if (Node* sibling = node().parent()->FindChild(std::to_string(shown)))
      if (auto* cell = sibling->Get<CookSingleItemRender>()) cell->View("frame").SetActive(false);
  }
  Room().ChangeUsedState(slot, key);
  if (CookingUI_UICtl* kitchen_ui = kitchen::Kitchen()) kitchen_ui->ChangeCookingRoomSkin(*item);
}

void CookThemeRender::OnCreate() {
  UICtl::OnCreate();
  AddButtonListener("itemimg", [this] { OnClick(); });
}

// Keeps the owned count for OnClick, which passes it on to the theme page.
void CookThemeRender::Updated(int theme_key) {
  key = theme_key;
  const CookingRoomData* first = Item(theme_key);
  if (!first) return;
  kitchen::SetPicture(View("bg"), first->room_pic);
  kitchen::SetText(View("txtname"), first->room_name);
  have_num = decor::OwnedInTheme(Data(), theme_key);
  kitchen::SetText(View("txtnum"), fmt::format("{}/{}", have_num, decor::kThemeSize));
}

void CookThemeRender::OnClick() {
  UIMgr& ui = UIMgr::Instance();
  if (ui.Find("CookThemeItemUI")) return;
  auto& page = dynamic_cast<CookThemeItemUI_UICtl&>(ui.ShowUIView("CookingUI/CookThemeItemUI"));
  page.InitCookThemeItemUI(key, have_num, true);
  // This cell sits inside the list being removed, so the removal comes last, after key and
  // have_num have been used.
  ui.RemoveUIView("CookThemeUI");
}

}  // namespace ss
