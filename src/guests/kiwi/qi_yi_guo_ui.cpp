/*
 * Draws the kiwi merchant's shop and keeps it current while the player buys. OnStart draws all
 * parts once and starts a timer for the remaining time; the buy dialog later calls the single Init
 * methods again to refresh what a purchase changed. Entries are read afresh through KiwiEntry at
 * each draw and tap, and GoodsOf turns an entry's type and key into what the card, the cells and
 * the dialog show. The dialog leaves its outcome in `result`, which decides the merchant's words
 * in OnClose.
 */
#include "guests/kiwi/qi_yi_guo_ui.h"

#include <fmt/format.h>

#include "framework/screens/recycle_view.h"
#include "framework/screens/ui_mgr.h"
#include "framework/tables/game_config_db.h"
#include "guests/kiwi/kiwi_shop_rules.h"
#include "guests/kiwi/qi_yi_guo_buy_ui.h"
#include "guests/kiwi/qi_yi_guo_item.h"
#include "guests/visitors/function_guest.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/text/label.h"
#include "platform/tween/tweens.h"
#include "platform/ui/image.h"
#include "scenes/kit/open_screen.h"
#include "state/data_mgr.h"
#include "state/models/guest_model.h"
#include "state/models/shop_model.h"
#include "state/records/cloth_data.h"
#include "state/records/fruit_data.h"
#include "state/records/furniture_data_entity.h"
#include "state/records/qyg_shop_data.h"

namespace ss {
namespace {

// Gives -1 when there is no kiwi record, which InitQYGNum shows as a plain "0" without counting.
int OwnedKiwis() {
  const auto& fruit = DataMgr::Instance().FruitsInfo;
  auto kiwi = fruit.find(kKiwiFruit);
  return kiwi == fruit.end() || !kiwi->second ? -1 : kiwi->second->num;
}

}  // namespace

// Any type other than "cloth" is looked up as furniture, so a caller that may hold some other type
// has to check it first, as InitDiscountItem does.
KiwiGoods GoodsOf(const std::string& type, int key) {
  KiwiGoods goods;
  goods.id = key;
  DataMgr& data = DataMgr::Instance();
  if (type == "cloth") {
    auto row = GameConfigDB::GetConfigData<ClothData>(std::to_string(key));
    // The values go by position in the order of KiwiGoods' fields, so a change of that order must
    // be made here and in the furniture branch as well.
    goods = {
        key, true, row->name, row->desc, row->suit_name, row->img_path, row->level, PriceNumber(row->price),
        0};
    if (auto owned = data.ClothesInfo.find(key); owned != data.ClothesInfo.end() && owned->second)
      goods.owned = owned->second->num;
  } else {
    auto row = GameConfigDB::GetConfigData<FurnitureDataEntity>(std::to_string(key));
    goods = {key,
             false,
             row->name,
             row->desc,
             row->suit_name,
             std::string(kFurniturePictures) + row->img_path,
             row->level,
             PriceNumber(row->price),
             0};
    // Clothes keep a count in one record, while furniture keeps its copies under the key, so their
    // number is the container's size.
    if (auto owned = data.FurnituresInfo.find(key); owned != data.FurnituresInfo.end())
      goods.owned = static_cast<int>(owned->second.size());
  }
  return goods;
}

// Frame numbers run against the level: level 3 takes SdD1 and level 1 takes SdD3.
std::string KiwiLevelFrame(int level) { return fmt::format("UI/UIRes/Common/LevelBg/SdD{}", 4 - level); }

void QiYiGuoUI_UICtl::OnCreate() {
  Popup::OnCreate();
  AddButtonListener("btnclose", [this] { OnClose(); });
  AddButtonListener("bg/levelbg", [this] { OnClickDiscountItem(); });
  AddButtonListener("bg/presentbg", [this] { OnClickPresentItem(); });
  DataMgr::Instance().shopModel->GetQYGShopItem();
}

void QiYiGuoUI_UICtl::OnStart() {
  Popup::OnStart();
  InitUI();
  // The name is the handle by which TimeSpane and OnClose stop this timer.
  InvokeRepeating(std::string(kCountdown), 0, 1, [this] { TimeSpane(); });
}

void QiYiGuoUI_UICtl::InitUI() {
  InitQYGNum();
  InitDiscountItem();
  InitPresentItem();
  InitContent();
}

// Counts from the number on the label to the number owned, so after a purchase the label runs down
// from the old amount.
void QiYiGuoUI_UICtl::InitQYGNum() {
  Label& label = ViewGet<Label>("bg/qygnum");
  int owned = OwnedKiwis();
  // A count still running would go on overwriting the label, also after the early returns below.
  Tweens::Kill(&label);
  if (owned < 0) {
    label.SetText("0");
    return;
  }
  if (owned > kKiwiCountShownMax) {
    label.SetText(KiwiCountText(owned));
    return;
  }
  // The label reads "9999+" when more was owned. If a purchase brings 10100 down to 9900, the
  // count then starts from 9999.
  if (label.text() == KiwiCountText(kKiwiCountShownMax + 1))
    label.SetText(std::to_string(kKiwiCountShownMax));
  int from = 0;
  try {
    from = std::stoi(label.text());
  } catch (const std::exception&) {
    // A text without a leading number makes std::stoi throw, and the count then starts from 0.
    from = 0;
  }
  // The callback checks the reference at each tick, so a label that is gone is not written to.
  Ref<Label> shown(&label);
  Tweens::Number(&label, from, owned, kCountSeconds, [shown](double value) {
    if (Label* l = shown.TryGet()) l->SetText(std::to_string(static_cast<int>(value)));
  });
}

void QiYiGuoUI_UICtl::InitDiscountItem() {
  auto entry = KiwiEntry(DataMgr::Instance(), kDiscountEntry);
  if (!entry) return;
  // `discount` is the percentage still to pay: 80 shows as "-20%".
  ViewGet<Label>("bg/levelbg/discountbg/discounttxt").SetText(fmt::format("-{}%", 100 - entry->discount));
  // GoodsOf would take an unknown type for furniture, so it is stopped here.
  if (entry->type != "cloth" && entry->type != "furniture") {
    LogError("奇异果商店打折物品的key出错");
    return;
  }
  KiwiGoods goods = GoodsOf(entry->type, entry->key);
  Image& image = ViewGet<Image>("bg/levelbg/Image");
  ViewGet<Label>("bg/levelbg/pricebg/orginal_price").SetText(std::to_string(goods.price));
  UIMgr::Instance().SetImage(&image, goods.icon, true, kDiscountIconSide);
  ViewGet<Label>("bg/levelbg/name/txt").SetText(goods.name);
  ViewGet<Label>("bg/levelbg/pricebg/pricetxt").SetText(DiscountShownText(goods.price, entry->discount));
  View("bg/levelbg/img_sellout").SetActive(entry->is_sell);
  float shade = entry->is_sell ? kSoldShade : 1;
  image.color = Color{shade, shade, shade, shade};
}

void QiYiGuoUI_UICtl::InitPresentItem() {
  auto entry = KiwiEntry(DataMgr::Instance(), kPackEntry);
  if (!entry) return;
  ViewGet<Label>("bg/presentbg/numbg/txt").SetText(std::to_string(entry->num));
  // A pack with num 3 shows 600.
  ViewGet<Label>("bg/presentbg/pricetxt").SetText(std::to_string(entry->num * kPackPricePerItem));
  View("bg/presentbg/imgsellout").SetActive(entry->is_sell);
}

void QiYiGuoUI_UICtl::InitContent() {
  Node& list = View("bg/svlist");
  RecycleView* view = list.Get<RecycleView>();
  // The view is built on the first call; a later one, after a purchase, just shows the list again.
  if (!view) {
    view = list.Add<RecycleView>();
    view->lines = 4;
    view->Spacing = {12, 12};
    view->Init([this](Node& cell, int index) { ContentCallBack(cell, index); });
  }
  view->ShowList(kPlainEntries);
}

void QiYiGuoUI_UICtl::ContentCallBack(Node& cell, int index) {
  QiYiGuoItem* item = cell.Get<QiYiGuoItem>();
  // A reused cell already has its item, and a second one must not be added.
  if (!item) item = cell.Add<QiYiGuoItem>();
  auto entry = KiwiEntry(DataMgr::Instance(), index + kFirstPlainEntry);
  if (!entry) return;
  if (entry->type == "cloth") {
    item->InitClothItem(entry->key, index);
  } else {
    item->InitFurnitureItem(entry->key, index);
  }
}

void QiYiGuoUI_UICtl::TimeSpane() {
  double seconds =
      (WallClock::GetNow() - DataMgr::Instance().guestModel->special_guest_come_time).TotalSeconds();
  // Once the three hours are over the timer stops, but the screen stays open with the last text.
  if (seconds >= kVisitSeconds) {
    CancelInvoke(kCountdown);
    return;
  }
  // The fraction is cut off. After 3725 seconds 7075 remain, shown as 01:57:55.
  auto rest = static_cast<int64_t>(kVisitSeconds - seconds);
  ViewGet<Label>("bg/speakbg/time_txt")
      .SetText(fmt::format("{:02}:{:02}:{:02}", rest / 3600, rest % 3600 / 60, rest % 60));
}

void QiYiGuoUI_UICtl::OnClickDiscountItem() {
  auto entry = KiwiEntry(DataMgr::Instance(), kDiscountEntry);
  if (closed_ || !entry || entry->is_sell) return;
  // Just the table that matches the type is searched, so at most one of the two is set. Both are
  // looked up before the dialog opens, so a missing piece opens no empty dialog.
  auto cloth =
      entry->type == "cloth" ? GameConfigDB::GetConfigData<ClothData>(std::to_string(entry->key)) : nullptr;
  auto piece = entry->type == "furniture"
                   ? GameConfigDB::GetConfigData<FurnitureDataEntity>(std::to_string(entry->key))
                   : nullptr;
  if (!cloth && !piece) return;
  auto* buy = dynamic_cast<QiYiGuoBuyUI_UICtl*>(OpenScreen(QiYiGuoBuyUI_UICtl::kPath));
  if (!buy) return;
  if (cloth) {
    // The cell number 0 has no meaning here, since a nonzero discount makes the dialog choose the
    // discount entry.
    buy->InitUIClothItem(*cloth, 0, entry->discount);
  } else {
    buy->InitUIFurnitureItem(*piece, 0, entry->discount);
  }
}

void QiYiGuoUI_UICtl::OnClickPresentItem() {
  auto entry = KiwiEntry(DataMgr::Instance(), kPackEntry);
  if (closed_ || !entry || entry->is_sell) return;
  if (auto* buy = dynamic_cast<QiYiGuoBuyUI_UICtl*>(OpenScreen(QiYiGuoBuyUI_UICtl::kPath)))
    buy->InitPresentItem();
}

void QiYiGuoUI_UICtl::OnClose() {
  if (closed_) return;
  // Set first, so a second tap on the close button does not make the merchant speak again; the tap
  // handlers check it too.
  closed_ = true;
  CancelInvoke(kCountdown);
  if (UIMgr::Instance().Find("MainUI")) UIMgr::Instance().ShowMainUI();
  if (QYG* merchant = StandingVisitor<QYG>()) merchant->InitText(result == 1 ? QYG::kThanks : QYG::kComeBack);
  Close();
}

}  // namespace ss
