/*
 * Fills the buy dialog for one shop entry and carries out the purchase. One of the Init calls has
 * to follow the opening, because it sets `index`, which is all that OnBuy hands to BuyKiwiEntry;
 * the price on the button is display and is not passed on. After a purchase the dialog looks up
 * the shop screen by name, redraws the part that changed, sets the shop's `result` and closes.
 */
#include "guests/kiwi/qi_yi_guo_buy_ui.h"

#include <fmt/format.h>

#include "framework/assets/res_mgr.h"
#include "framework/screens/ui_mgr.h"
#include "framework/sound/sound_mgr.h"
#include "guests/kiwi/kiwi_shop_rules.h"
#include "guests/kiwi/qi_yi_guo_ui.h"
#include "platform/text/label.h"
#include "platform/ui/image.h"
#include "scenes/kit/open_screen.h"
#include "scenes/kit/won_items.h"
#include "scenes/restaurant/game_map_scene_ctl.h"
#include "scenes/restaurant/main_ui.h"
#include "state/data_mgr.h"
#include "state/models/shop_model.h"
#include "state/records/cloth_data.h"
#include "state/records/furniture_data_entity.h"
#include "state/records/qyg_shop_data.h"

namespace ss {
namespace {

// Three full-width spaces, which indent the first line of a description.
constexpr std::string_view kIndent = "\u3000\u3000\u3000";
constexpr std::string_view kPackName = "惊喜礼包";
constexpr std::string_view kPackDesc =
    "有概率获得当前地图的配方材料、好感度物品、家具、服装、精灵蛋、鱼饵、扭蛋券";
// The same frame KiwiLevelFrame gives for level 3 (4 - 3 = 1).
constexpr std::string_view kPackFrame = "UI/UIRes/Common/LevelBg/SdD1";

}  // namespace

void QiYiGuoBuyUI_UICtl::OnCreate() {
  Popup::OnCreate();
  AddButtonListener("btnclose", [this] { Close(); });
  AddButtonListener("bg/btnok", [this] { OnBuy(); });
}

void QiYiGuoBuyUI_UICtl::InitUIClothItem(const ClothData& item, int cell_index, int discount) {
  Show(GoodsOf("cloth", item.Id), cell_index, discount);
}

void QiYiGuoBuyUI_UICtl::InitUIFurnitureItem(const FurnitureDataEntity& item, int cell_index, int discount) {
  Show(GoodsOf("furniture", item.Id), cell_index, discount);
}

void QiYiGuoBuyUI_UICtl::Show(const KiwiGoods& goods, int cell_index, int discount) {
  // A nonzero discount alone marks the discounted piece, and cell_index is then ignored. Without a
  // discount, cell 3 becomes entry 5.
  index = discount != 0 ? kDiscountEntry : cell_index + kFirstPlainEntry;
  UIMgr::Instance().SetImage(&ViewGet<Image>("bg/imgitembg/imgitem"), goods.icon, true, kIconSide);
  UIMgr::Instance().SetImage(&ViewGet<Image>("bg/imgitembg"), KiwiLevelFrame(goods.level));
  // The dialog asks whole kiwis, so 47 at 80 reads 37 here while the shop's card shows 37.6.
  int price = discount != 0 ? DiscountAsked(goods.price, discount) : goods.price;
  ViewGet<Label>("bg/btnok/imgres/txtres").SetText(std::to_string(price));
  ViewGet<Label>("bg/desccon/desctxt").SetText(fmt::format("{}{}", kIndent, goods.desc));
  ViewGet<Label>("bg/imgitembg/namebg/txtname").SetText(goods.name);
  View("bg/txtsuit").SetActive(!goods.suit_name.empty());
  if (!goods.suit_name.empty())
    ViewGet<Label>("bg/txtsuit").SetText(fmt::format("所属套装： {}", goods.suit_name));
  // The label's parent is switched, so whatever frames the number disappears with it when none is
  // owned.
  Node& owned = *View("bg/Image/numtxt").parent();
  owned.SetActive(goods.owned > 0);
  ViewGet<Label>("bg/Image/numtxt").SetText(std::to_string(goods.owned));
}

void QiYiGuoBuyUI_UICtl::InitPresentItem() {
  index = kPackEntry;
  UIMgr::Instance().SetImage(&ViewGet<Image>("bg/imgitembg/imgitem"), kPackIcon, true, kIconSide);
  UIMgr::Instance().SetImage(&ViewGet<Image>("bg/imgitembg"), kPackFrame);
  // KiwiPrice gives none when the list lacks the pack, and the button then shows 0.
  ViewGet<Label>("bg/btnok/imgres/txtres")
      .SetText(std::to_string(KiwiPrice(DataMgr::Instance(), index).value_or(0)));
  ViewGet<Label>("bg/desccon/desctxt").SetText(fmt::format("{}{}", kIndent, kPackDesc));
  ViewGet<Label>("bg/imgitembg/namebg/txtname").SetText(fmt::format("{}", kPackName));
  // A pack belongs to no suit and has no owned count, so both parts that Show may fill are hidden.
  View("bg/txtsuit").SetActive(false);
  View("bg/Image/numtxt").parent()->SetActive(false);
}

void QiYiGuoBuyUI_UICtl::OnBuy() {
  // Closing, or the entry sold by an earlier tap: nothing more is paid.
  if (closing()) return;
  KiwiPurchase purchase = BuyKiwiEntry(DataMgr::Instance(), index);
  if (purchase.result == KiwiBuy::kSold) return;
  // Nothing was paid, so the dialog stays open under the warning.
  if (purchase.result == KiwiBuy::kShort) {
    SoundMgr::Instance().PlaySound("Audio/click5.mp3", false);
    ResMgr::Instance().InstantiateWarning(&node(), "奇异果不足");
    return;
  }
  SoundMgr::Instance().PlaySound("Audio/click4.mp3", false);
  // Set when the surprise pack was bought; a plain or discounted piece closes without a
  // celebration.
  if (purchase.pack) {
    if (auto* celebration = dynamic_cast<WonItemsScreen*>(OpenScreen(kCelebration))) {
      celebration->AddWonItem(purchase.pack->icon, purchase.pack->level, purchase.pack->name);
    }
  }
  // The purchase is already saved by now, so a shop screen that cannot be found costs nothing but
  // the redraw.
  if (auto* shop = dynamic_cast<QiYiGuoUI_UICtl*>(UIMgr::Instance().Find("QiYiGuoUI"))) {
    shop->InitQYGNum();
    if (index == kDiscountEntry) {
      shop->InitDiscountItem();
    } else if (index == kPackEntry) {
      shop->InitPresentItem();
    } else {
      shop->InitContent();
    }
    // QiYiGuoUI_UICtl::OnClose reads this 1 to choose the merchant's thanks.
    shop->result = 1;
  }
  Close();
}

}  // namespace ss
