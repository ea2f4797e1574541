/*
 * Draws the store's cells and turns taps on them into purchases. Filling a cell picks the record
 * table by the slot's kind and keeps the ids that a later tap needs. Clothes and furniture go on
 * to the item dialog, which marks the cell sold itself, while goods are bought at once through the
 * store rules and the cell is updated here. A second cell type shows the price of one more slot
 * and opens its confirmation. Until the goods store's guide is done, its progress limits what a
 * tap can do.
 */
#include "station/store/store_item_render.h"

#include "flow/guide/guide.h"
#include "framework/assets/res_mgr.h"
#include "framework/screens/ui_mgr.h"
#include "platform/text/label.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "state/data_mgr.h"
#include "state/item_names.h"
#include "state/models/guide_for_beginner_model.h"
#include "state/models/shop_model.h"
#include "state/records/cloth_data.h"
#include "state/records/furniture_data_entity.h"
#include "state/tables.h"
#include "station/map/space_station_main_ui.h"
#include "station/map/space_station_map_ctl.h"
#include "station/map/station_hooks.h"
#include "station/map/station_rules.h"
#include "station/store/item_art.h"
#include "station/store/shop_ui.h"
#include "station/store/store_dialogs.h"
#include "station/store/store_rules.h"

namespace ss {

namespace {

ShopUI_UICtl* ShopScreen() { return static_cast<ShopUI_UICtl*>(UIMgr::Instance().Find("ShopUI")); }

void Picture(UICtl& cell, const std::string& path, float side) {
  UIMgr::Instance().SetImage(&cell.ViewGet<Image>("item"), path, true, side);
}

}  // namespace

void StoreItemRender::OnCreate() {
  UICtl::OnCreate();
  // The marks start hidden because Updated turns on only those that fit the slot. It does not hide
  // the favour, type or sold marks again, so a cell is to be filled once, not reused for another
  // slot.
  for (const char* mark : {"txtsoldout", "imghave", "imgfav", "imgrecipe", "imgtype"})
    View(mark).SetActive(false);
  AddButtonListener("bg", [this] { OnClick(); });
}

// Used both when a cell is filled from a sold slot and right after a purchase, which spares
// rebuilding the list. Nothing here undoes it, so a refilled slot needs a new cell.
void StoreItemRender::MarkSold() {
  View("txtsoldout").SetActive(true);
  View("imgres").SetActive(false);
  if (auto* button = View("bg").Get<Button>()) button->interactable = false;
}

// bool_num is the slot's sold flag, with 1 for sold. _index is the slot's position in the store's
// list, which the purchase later uses to find it, so it must match the saved order.
void StoreItemRender::Updated(int _key, int _kind_index, int bool_num, int _index) {
  key = _key;
  kind_index = _kind_index;
  list_index = _index;
  if (bool_num == 1) MarkSold();
  DataMgr& data = DataMgr::Instance();
  UIMgr& ui = UIMgr::Instance();
  Image& frame = ViewGet<Image>("bg");
  std::string name;
  switch (static_cast<SlotKind>(kind_index)) {
    case SlotKind::kCloth: {
      auto row = ConfigRow<ClothData>(key);
      ui.SetImage(&frame, ShopFrame(row->level));
      Picture(*this, row->img_path, kPictureSide);
      name = row->name;
      View("imghave").SetActive(data.ClothesInfo.count(key) > 0);
      break;
    }
    case SlotKind::kFurniture: {
      auto row = ConfigRow<FurnitureDataEntity>(key);
      ui.SetImage(&frame, ShopFrame(row->level));
      Picture(*this, FurniturePicture(row->img_path), kPictureSide);
      name = row->name;
      View("imgtype").SetActive(true);
      ui.SetImage(&ViewGet<Image>("imgtype"), FurnitureTag(row->outorin));
      View("imghave").SetActive(data.FurnituresInfo.count(key) > 0);
      break;
    }
    case SlotKind::kSeed: {
      auto row = ConfigRow<CropData>(key);
      ui.SetImage(&frame, ShopFrame(row->level));
      Picture(*this, row->seed_pic, kPictureSide);
      name = row->seed_name;
      break;
    }
    case SlotKind::kEgg:
      // Eggs and favour items share one fixed frame instead of one chosen by level.
      ui.SetImage(&frame, "UI/UIRes/Common/LevelBg/SdD2");
      Picture(*this, ConfigRow<ElfEggData>(key)->img_path, kPictureSide);
      name = EggName(key);
      break;
    case SlotKind::kFavItem: {
      ui.SetImage(&frame, "UI/UIRes/Common/LevelBg/SdD2");
      auto row = ConfigRow<FavItemsData>(key);
      Picture(*this, row->img_path, kPictureSide);
      name = row->name;
      View("imgfav").SetActive(true);
      break;
    }
    // A piece has no record to look up: its picture, name and price are fixed, so the key plays no
    // part.
    case SlotKind::kPieces:
      ui.SetImage(&frame, "UI/UIRes/Common/LevelBg/SdD1");
      Picture(*this, "UI/UIRes/ChangeRecipeMenu/pieces", kPiecePictureSide);
      name = kPieceName;
      break;
  }
  ViewGet<Label>("name").SetText(name);
  // The purchase asks the same function for its price, so the label and the charge agree.
  ViewGet<Label>("imgres/txtres").SetText(std::to_string(SlotGoldPrice(kind_index, key)));
}

void StoreItemRender::OnClick() {
  DataMgr& data = DataMgr::Instance();
  ShopUI_UICtl* store = ShopScreen();
  if (!store) return;
  const auto& guide = *data.guideModel;
  // Positions count from 0: at index 0 the first cell responds, at index 2 the second and at index
  // 3 the third. At index 1, or in a stage other than 8, every cell gives the warning. The test
  // comes before the kind is looked at, so clothes and furniture are held back too.
  if (!guide.guide_data.goodsshop_guide) {
    // The goods store's guide lets the player buy its first three goods, one a step.
    bool allowed =
        guide.stage == 8 && ((guide.index == 0 && list_index == 0) || (guide.index == 2 && list_index == 1) ||
                             (guide.index == 3 && list_index == 2));
    if (!allowed) {
      ResMgr::Instance().InstantiateWarning(&store->node(), kGuideFirst);
      return;
    }
  }
  if (kind_index == 1 || kind_index == 2) {
    // While an item dialog is open a further tap is dropped, so two dialogs never stack.
    if (UIMgr::Instance().ctls.count("StoreItemInfoUI")) return;
    auto& dialog =
        static_cast<StoreItemInfoUI_UICtl&>(UIMgr::Instance().ShowUIView(StoreItemInfoUI_UICtl::kPath));
    dialog.Updated(key, kind_index, list_index);
    return;
  }
  BuyResult result = BuyGoodsSlot(data, list_index);
  if (result == BuyResult::kShortOfGold) {
    ResMgr::Instance().InstantiateWarning(&store->node(), "金币不足");
    return;
  }
  // A sold or missing slot cost nothing, so the tap has no effect.
  if (result != BuyResult::kBought) return;
  MarkSold();
  store->Say(1);
  if (SpaceStationMainUI_UICtl* hud = SpaceStationMapCtl::Hud()) hud->UpdateMoneyAndExperence();
  // Only a completed purchase gets this far, so a refusal for lack of gold leaves the guide on its
  // step. Kinds 3 to 5 move it on, and kind 5 also makes the store's close button usable.
  if (!guide.guide_data.goodsshop_guide && kind_index >= 3 && kind_index <= 5) {
    guide::Advance();
    if (kind_index == 5)
      if (auto* button = store->btnclose->Get<Button>()) button->interactable = true;
  }
}

void StoreAddRender::OnCreate() {
  UICtl::OnCreate();
  // The price and tab are read at the time of the tap, so Updated can set them after this listener
  // is added.
  AddButtonListener("bg", [this] {
    if (!DataMgr::Instance().guideModel->guide_data.goodsshop_guide) return;
    if (UIMgr::Instance().ctls.count("StoreBuyConfirmUI")) return;
    auto& dialog =
        static_cast<StoreBuyConfirmUI_UICtl&>(UIMgr::Instance().ShowUIView(StoreBuyConfirmUI_UICtl::kPath));
    dialog.Updated(unlocked_price, shop_index);
  });
}

void StoreAddRender::Updated(int _shop_index) {
  shop_index = _shop_index;
  DataMgr& data = DataMgr::Instance();
  // The price follows from the slots the tab has now, the same count BuyShopSlot charges by. It
  // goes stale once a slot is added, so the cell must then be filled again.
  unlocked_price = SlotPrice(SlotCount(data, shop_index));
  ViewGet<Label>("imgres/txtres").SetText(std::to_string(unlocked_price));
}

}  // namespace ss
