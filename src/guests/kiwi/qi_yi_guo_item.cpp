#include "guests/kiwi/qi_yi_guo_item.h"

#include "framework/screens/ui_mgr.h"
#include "guests/kiwi/qi_yi_guo_buy_ui.h"
#include "guests/kiwi/qi_yi_guo_ui.h"
#include "platform/text/label.h"
#include "platform/ui/image.h"
#include "scenes/kit/open_screen.h"
#include "state/data_mgr.h"
#include "state/models/shop_model.h"
#include "state/records/qyg_shop_data.h"

namespace ss {
namespace {

constexpr int kFirstPlainEntry = 2;
constexpr float kSoldShade = 0.4f;

std::shared_ptr<QYGShopData> EntryOf(int index) {
  auto& list = DataMgr::Instance().shopModel->qyg_shop_list;
  auto found = list.find(index + kFirstPlainEntry);
  return found == list.end() ? nullptr : found->second;
}

}  // namespace

void QiYiGuoItem::OnCreate() {
  UICtl::OnCreate();
  AddButtonListener("btn", [this] { OnClick(); });
}

void QiYiGuoItem::InitItem(int cell_index) {
  index = cell_index;
  auto entry = EntryOf(index);
  if (!entry) return;
  KiwiGoods goods = GoodsOf(entry->type, entry->key);
  Image& icon = ViewGet<Image>("Image");
  UIMgr::Instance().SetImage(&icon, goods.icon, true, kIconSide);
  UIMgr::Instance().SetImage(&ViewGet<Image>("levelbg"), KiwiLevelFrame(goods.level));
  ViewGet<Label>("pricebg/txt").SetText(std::to_string(goods.price));
  View("have_txt").SetActive(goods.owned > 0);
  ViewGet<Label>("have_txt/have_num").SetText(std::to_string(goods.owned));
  View("sellout").SetActive(entry->is_sell);
  float shade = entry->is_sell ? kSoldShade : 1;
  icon.color = Color{shade, shade, shade, shade};
}

void QiYiGuoItem::OnClick() {
  auto entry = EntryOf(index);
  if (!entry || entry->is_sell) return;
  auto* shop = dynamic_cast<QiYiGuoUI_UICtl*>(UIMgr::Instance().Find("QiYiGuoUI"));
  if (!shop || shop->closing()) return;
  if (auto* buy = dynamic_cast<QiYiGuoBuyUI_UICtl*>(OpenScreen(QiYiGuoBuyUI_UICtl::kPath)))
    buy->InitUIItem(index + kFirstPlainEntry);
}

}  // namespace ss
