/*
 * Fills the store's confirmation dialogs, pays when the player agrees and updates the screens
 * behind them. The opener calls Updated right after showing a dialog, which stores the slot or tab
 * that the later tap on the buy button works with. That tap hands the purchase to the store rules
 * and acts on the BuyResult: too little money keeps the dialog open with a warning, while other
 * results close it. After a purchase the store screen, if it is open, and the HUD are brought up
 * to date before the dialog closes.
 */
#include "station/store/store_dialogs.h"

#include "framework/assets/res_mgr.h"
#include "framework/screens/ui_mgr.h"
#include "framework/sound/sound_mgr.h"
#include "platform/text/label.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_rect.h"
#include "state/data_mgr.h"
#include "state/models/shop_model.h"
#include "state/records/cloth_data.h"
#include "state/records/furniture_data_entity.h"
#include "state/records/map_data.h"
#include "state/tables.h"
#include "station/map/space_station_main_ui.h"
#include "station/map/space_station_map_ctl.h"
#include "station/map/station_rules.h"
#include "station/store/item_art.h"
#include "station/store/shop_ui.h"
#include "station/store/store_item_render.h"
#include "station/store/store_rules.h"

namespace ss {

namespace {

ShopUI_UICtl* Store() { return static_cast<ShopUI_UICtl*>(UIMgr::Instance().Find("ShopUI")); }

void RefreshHud() {
  if (SpaceStationMainUI_UICtl* hud = SpaceStationMapCtl::Hud()) hud->UpdateMoneyAndExperence();
}

void Refuse(Popup& dialog, std::string_view text) {
  SoundMgr::Instance().PlaySound("Audio/click5.mp3", false);
  ResMgr::Instance().InstantiateWarning(&dialog.node(), text);
}

void Success() { SoundMgr::Instance().PlaySound("Audio/click4.mp3", false); }

// A payment in planet coins for store tab `tab`: refused, the dialog stays; paid, the store shows the tab
// again (its cells growing in with `needAni`) and the HUD the coins left, and the dialog closes.
void AfterPlanetCoins(Popup& dialog, BuyResult result, int tab, bool needAni) {
  if (result == BuyResult::kShortOfPlanetCoins) {
    Refuse(dialog, "星球币不足");
    return;
  }
  if (result == BuyResult::kBought) {
    Success();
    if (ShopUI_UICtl* store = Store()) store->InitStoreUI(tab, needAni);
    RefreshHud();
  }
  // Reached after a purchase and also for kNoSlot, for example when the tab already has the most
  // slots. In that case nothing was paid, so the dialog closes with no sound and no redraw.
  dialog.Close();
}

}  // namespace

void StoreItemInfoUI_UICtl::OnCreate() {
  Popup::OnCreate();
  // The planet block stays hidden until Updated finds the item's map in MapInfo, so an item
  // without a known map shows no empty title.
  View("bg/iteminfocon").SetActive(false);
  AddButtonListener("btnclose", [this] { Close(); });
  AddButtonListener("bg/btnok", [this] { OnBuy(); });
}

// Kind 2 reads the furniture table and any other kind the clothes table, so the key must be an id
// from the table that fits.
void StoreItemInfoUI_UICtl::Updated(int _key, int _kind_index, int _index) {
  key = _key;
  kind_index = _kind_index;
  list_index = _index;
  DataMgr& data = DataMgr::Instance();
  UIMgr& ui = UIMgr::Instance();
  std::string picture, name, price, map, suit, desc;
  int level = 1;
  bool limited = false;
  if (kind_index == 2) {
    auto row = ConfigRow<FurnitureDataEntity>(key);
    picture = FurniturePicture(row->img_path);
    name = row->name, price = row->price, map = row->map_id, suit = row->suit_name, desc = row->desc;
    level = row->level;
    limited = row->islimit == 1;
    auto owned = data.FurnituresInfo.find(key);
    // FurnituresInfo keeps a collection for each furniture id, so the number owned is its size.
    // Using find avoids adding an empty entry just by looking, and a missing id shows 0.
    ViewGet<Label>("bg/Image/numtxt")
        .SetText(std::to_string(owned == data.FurnituresInfo.end() ? 0 : owned->second.size()));
  } else {
    auto row = ConfigRow<ClothData>(key);
    picture = row->img_path;
    name = row->name, price = row->price, map = row->map_id, suit = row->suit_name, desc = row->desc;
    level = row->level;
    limited = row->islimit == 1;
    View("bg/Image").SetActive(false);
  }
  ui.SetImage(&ViewGet<Image>("bg/imgitembg/imgitem"), picture, true, StoreItemRender::kPictureSide);
  ui.SetImage(&ViewGet<Image>("bg/imgitembg"), ShopFrame(level));
  ViewGet<Label>("bg/imgitembg/namebg/txtname").SetText(name);
  ViewGet<Label>("bg/btnok/imgres/txtres").SetText(std::to_string(SlotGoldPrice(kind_index, key)));
  View("bg/imgrestrict").SetActive(limited);
  // atoi gives 0 for text without a leading number, so an empty map id is looked up as 0 and the
  // planet line appears only if MapInfo has such an entry.
  auto found = data.MapInfo.find(std::atoi(map.c_str()));
  if (found != data.MapInfo.end()) {
    View("bg/iteminfocon").SetActive(true);
    ViewGet<Label>("bg/iteminfocon/txtmap").SetText("《" + found->second->name + "》");
  }
  ViewGet<Label>("bg/txtsuit").SetText(suit.empty() ? "" : "所属套装： " + suit);
  ViewGet<Label>("bg/desccon/desctxt").SetText(std::string(kDescIndent) + desc);
}

// The slot's position decides what is bought, not the key shown: BuyItemSlot reads the id and
// price from the slot again. kind_index doubles as the tab, 1 for clothes and 2 for furniture.
void StoreItemInfoUI_UICtl::OnBuy() {
  if (closing()) return;
  DataMgr& data = DataMgr::Instance();
  BuyResult result = BuyItemSlot(data, kind_index, list_index);
  if (result == BuyResult::kShortOfGold) {
    Refuse(*this, "金币不足");
    return;
  }
  // A slot already sold or no longer there ends here; nothing was charged.
  if (result != BuyResult::kBought) {
    Close();
    return;
  }
  Success();
  if (ShopUI_UICtl* store = Store()) {
    Node& content = *store->svlist->Get<ScrollRect>()->content;
    // The cell is found by position, which relies on the cells standing in slot order. The bound
    // and the null test skip a missing child or one that is not an item cell, such as the cell
    // that adds a slot.
    if (list_index < static_cast<int>(content.child_count()))
      if (auto* cell = content.child(static_cast<size_t>(list_index))->Get<StoreItemRender>()) {
        cell->MarkSold();
        cell->View("imghave").SetActive(true);
      }
    store->Say(1);
  }
  RefreshHud();
  Close();
}

void StoreBuyConfirmUI_UICtl::OnCreate() {
  Popup::OnCreate();
  AddButtonListener("btnclose", [this] { Close(); });
  AddButtonListener("bg/btnok", [this] { OnBuy(); });
}

// The number is only for display. The price charged is worked out by BuyShopSlot from the slot
// count at the time of the tap.
void StoreBuyConfirmUI_UICtl::Updated(int _es_icon_num, int _shop_index) {
  es_icon_num = _es_icon_num;
  shop_index = _shop_index;
  ViewGet<Label>("bg/txtnum").SetText(std::to_string(es_icon_num));
}

void StoreBuyConfirmUI_UICtl::OnBuy() {
  if (closing()) return;
  AfterPlanetCoins(*this, BuyShopSlot(DataMgr::Instance(), shop_index), shop_index, false);
}

void StoreRefreshConfirmUI_UICtl::OnCreate() {
  Popup::OnCreate();
  AddButtonListener("btnclose", [this] { Close(); });
  AddButtonListener("bg/btnok", [this] { OnFresh(); });
}

void StoreRefreshConfirmUI_UICtl::OnFresh() {
  if (closing()) return;
  AfterPlanetCoins(*this, RefreshStoreEarly(DataMgr::Instance(), shop_index), shop_index, true);
}

}  // namespace ss
