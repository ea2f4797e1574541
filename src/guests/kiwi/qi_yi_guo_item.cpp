/*
 * Shows one plain shop entry in a list cell and opens the buy dialog on a tap. The shop's
 * ContentCallBack calls one of the Init methods whenever it fills the cell, so a cell can change
 * between clothing and furniture; whichever of c_data and f_data is set decides how OnClick fills
 * the dialog. The sold state is not kept here but read from the shop's data at each fill and each
 * tap.
 */
#include "guests/kiwi/qi_yi_guo_item.h"

#include "framework/screens/ui_mgr.h"
#include "framework/tables/game_config_db.h"
#include "guests/kiwi/kiwi_shop_rules.h"
#include "guests/kiwi/qi_yi_guo_buy_ui.h"
#include "guests/kiwi/qi_yi_guo_ui.h"
#include "platform/text/label.h"
#include "platform/ui/image.h"
#include "scenes/kit/open_screen.h"
#include "state/data_mgr.h"
#include "state/models/shop_model.h"
#include "state/records/cloth_data.h"
#include "state/records/furniture_data_entity.h"
#include "state/records/qyg_shop_data.h"

namespace ss {

void QiYiGuoItem::OnCreate() {
  UICtl::OnCreate();
  AddButtonListener("btn", [this] { OnClick(); });
}

void QiYiGuoItem::InitClothItem(int key, int cell_index) {
  // Set before Show, which finds the entry and its sold mark through it.
  index = cell_index;
  c_data = GameConfigDB::GetConfigData<ClothData>(std::to_string(key));
  f_data.reset();
  Show(GoodsOf("cloth", key));
}

void QiYiGuoItem::InitFurnitureItem(int key, int cell_index) {
  index = cell_index;
  // A reused cell may still hold clothing, and OnClick tries c_data first, so without this reset a
  // tap would offer the old piece.
  c_data.reset();
  f_data = GameConfigDB::GetConfigData<FurnitureDataEntity>(std::to_string(key));
  Show(GoodsOf("furniture", key));
}

void QiYiGuoItem::Show(const KiwiGoods& goods) {
  auto entry = KiwiEntry(DataMgr::Instance(), index + kFirstPlainEntry);
  Image& icon = ViewGet<Image>("Image");
  UIMgr::Instance().SetImage(&icon, goods.icon, true, kIconSide);
  UIMgr::Instance().SetImage(&ViewGet<Image>("levelbg"), KiwiLevelFrame(goods.level));
  ViewGet<Label>("name").SetText(goods.name);
  ViewGet<Label>("pricebg/txt").SetText(std::to_string(goods.price));
  View("have_txt").SetActive(goods.owned > 0);
  ViewGet<Label>("have_txt/have_num").SetText(std::to_string(goods.owned));
  bool sold = entry && entry->is_sell;
  View("sellout").SetActive(sold);
  float shade = sold ? kSoldShade : 1;
  // Set for unsold entries too, so a reused cell loses the shade of the sold piece it showed
  // before.
  icon.color = Color{shade, shade, shade, shade};
}

void QiYiGuoItem::OnClick() {
  // Read again, because the entry may have been sold since the cell was drawn.
  auto entry = KiwiEntry(DataMgr::Instance(), index + kFirstPlainEntry);
  if (!entry || entry->is_sell) return;
  auto* shop = dynamic_cast<QiYiGuoUI_UICtl*>(UIMgr::Instance().Find("QiYiGuoUI"));
  if (!shop || shop->closing()) return;
  auto* buy = dynamic_cast<QiYiGuoBuyUI_UICtl*>(OpenScreen(QiYiGuoBuyUI_UICtl::kPath));
  if (!buy) return;
  if (c_data) {
    // The discount of 0 makes the dialog treat `index` as a plain cell and add the offset itself.
    buy->InitUIClothItem(*c_data, index, 0);
  } else if (f_data) {
    buy->InitUIFurnitureItem(*f_data, index, 0);
  }
}

}  // namespace ss
