/*
 * Fills a silver-shop cell and the dialog it opens, and carries out the purchase. Goods turns the
 * clothing or furniture row of an id into one common SilverGoods, from which the cell and the
 * dialog draw themselves and the purchase takes its price. A tap on a cell opens the dialog and
 * hands it the cell's key, its type and the cell itself. OnBuy leaves the trade to BuyWithSilver,
 * then lights the cell's owned mark and closes. Updated has to run before a tap or a purchase,
 * since both work from the key and type it stores.
 */
#include "station/exchange/icon_item.h"

#include "framework/assets/res_mgr.h"
#include "framework/events/event_mgr.h"
#include "framework/screens/ui_mgr.h"
#include "framework/sound/sound_mgr.h"
#include "platform/text/label.h"
#include "platform/ui/image.h"
#include "state/data_mgr.h"
#include "state/models/clothes_model.h"
#include "state/models/goal_events.h"
#include "state/models/shop_model.h"
#include "state/records/cloth_data.h"
#include "state/records/furniture_data_entity.h"
#include "station/store/item_art.h"
#include "station/store/shop_ui.h"
#include "station/store/store_rules.h"

namespace ss {

namespace {

constexpr float kPictureSide = 100;

// The silver dialog names no source planet, so its rows close up under the tile and the frame ends below
// the buy button: a suit row when there is a suit, the description, then the button (all from the top).
constexpr float kRowsTop = 320;
constexpr float kSuitRow = 46;
constexpr float kDescHeight = 120;  // room for the longest silver description, two lines
constexpr float kDescToButton = 24;
constexpr float kButtonBlock = 144;  // the button and the frame's margin under it
constexpr float kFrameWidth = 600;
constexpr float kCloseInset = 16;
constexpr float kCloseX = 284;

// What a cell and its dialog show of a silver-shop item.
struct SilverGoods {
  std::string picture, name, suit, desc, price;
  int level = 1;
  bool furniture = false;
  bool home = false;
};

// Any type other than "f" is read as clothing. The row is fetched with at(), so the id must be in
// the silver table of its type.
SilverGoods Goods(int id, const std::string& type) {
  const ShopModel& shop = *DataMgr::Instance().shopModel;
  SilverGoods g;
  if (type == "f") {
    const auto& row = *shop.silver_f_shop.at(id);
    g = {FurniturePicture(row.img_path),
         row.name,
         row.suit_name,
         row.desc,
         row.price,
         row.level,
         true,
         row.outorin == 1};
  } else {
    const auto& row = *shop.silver_c_shop.at(id);
    g = {row.img_path, row.name, row.suit_name, row.desc, row.price, row.level, false, false};
  }
  return g;
}

// Furniture is held as a list of pieces for each kind, clothing as one record with a count, so the
// two are counted differently. An id the player has no entry for counts as 0.
int OwnedCount(int id, const std::string& type) {
  const DataMgr& data = DataMgr::Instance();
  if (type == "f") {
    auto it = data.FurnituresInfo.find(id);
    return it == data.FurnituresInfo.end() ? 0 : static_cast<int>(it->second.size());
  }
  auto it = data.ClothesInfo.find(id);
  return it == data.ClothesInfo.end() ? 0 : it->second->num;
}

}  // namespace

// The price is looked up again from the id, so the caller can't pass a stale one.
SilverBuy BuyWithSilver(int id, const std::string& type) {
  DataMgr& data = DataMgr::Instance();
  int price = PriceAmount(Goods(id, type).price);
  // Checked before anything changes, so a refusal leaves silver and collection untouched. Silver
  // equal to the price is enough: 30 buys a piece priced 30 and leaves 0.
  if (data.silver < price) return SilverBuy::kShortOfSilver;
  data.silver -= price;
  if (type == "f") {
    data.AddFurnituresInfoMessage(id);
    EventMgr::Instance().Emit(std::string(EventName(AchieveEvent::Silver_Furniture)), 1);
  } else {
    data.clothesModel->AddClothesInfoMessage(id, 1);
    EventMgr::Instance().Emit(std::string(EventName(AchieveEvent::Silver_Cloth)), 1);
  }
  // Saving waits until both the silver and the piece are changed in memory. The money is saved for
  // either type, then only the collection that gained the piece.
  data.SaveMoney();
  if (type == "f")
    data.SaveFurnitureData();
  else
    data.clothesModel->SaveClothData();
  return SilverBuy::kBought;
}

void IconItem::OnCreate() {
  UICtl::OnCreate();
  price_txt = View("imgres/txtres").ref();
  imghave = View("imghave").ref();
  // Hidden until Updated knows whether the item is owned.
  imghave->SetActive(false);
  AddButtonListener("bg", [this] {
    UIMgr& ui = UIMgr::Instance();
    // Further taps do nothing while the dialog is registered, so a second one can't open over it.
    if (ui.ctls.count("BuyIconItemUI")) return;
    // The key and type are read at the tap, not when the listener is added, so a refilled cell
    // opens its current item.
    static_cast<BuyIconItemUI_UICtl&>(ui.ShowUIView(BuyIconItemUI_UICtl::kPath)).Updated(key, type, this);
  });
}

void IconItem::Updated(int id, const std::string& _type) {
  key = id;
  type = _type;
  SilverGoods g = Goods(id, type);
  UIMgr& ui = UIMgr::Instance();
  price_txt->Get<Label>()->SetText(std::to_string(PriceAmount(g.price)));
  ui.SetImage(&ViewGet<Image>("bg"), ShopFrame(g.level));
  ui.SetImage(&ViewGet<Image>("item"), g.picture, true, kPictureSide);
  ViewGet<Label>("name").SetText(g.name);
  View("imgtype").SetActive(g.furniture);
  // Outdoor or indoor follows the row's outorin: 1 gives tag 1, any other value tag 0. Clothing
  // skips this, its tag being hidden above.
  if (g.furniture) ui.SetImage(&ViewGet<Image>("imgtype"), FurnitureTag(g.home ? 1 : 0));
  imghave->SetActive(OwnedCount(id, type) > 0);
}

void BuyIconItemUI_UICtl::OnCreate() {
  Popup::OnCreate();
  // Silver goods name no source planet and no limit.
  View("bg/iteminfocon").SetActive(false);
  View("bg/imgrestrict").SetActive(false);
  AddButtonListener("bg/btnok", [this] { OnBuy(); });
  AddButtonListener("btnclose", [this] { OnClose(false); });
}

void BuyIconItemUI_UICtl::Updated(int _key, const std::string& _type, IconItem* _item) {
  key = _key;
  type = _type;
  // Held as a Ref because the cell can go while the dialog is open; OnBuy asks for it again with
  // TryGet.
  item = Ref<IconItem>(_item);
  SilverGoods g = Goods(key, type);
  UIMgr& ui = UIMgr::Instance();
  int owned = OwnedCount(key, type);
  View("bg/Image").SetActive(owned > 0);
  ViewGet<Label>("bg/Image/numtxt").SetText(std::to_string(owned));
  ui.SetImage(&ViewGet<Image>("bg/imgitembg/imgitem"), g.picture, true, kPictureSide);
  ui.SetImage(&ViewGet<Image>("bg/imgitembg"), ShopFrame(g.level));
  ViewGet<Label>("bg/imgitembg/namebg/txtname").SetText(g.name);
  View("bg/txtsuit").SetActive(!g.suit.empty());
  ViewGet<Label>("bg/txtsuit").SetText("所属套装： " + g.suit);
  ViewGet<Label>("bg/desccon/desctxt").SetText(std::string(kDescIndent) + g.desc);
  ViewGet<Label>("bg/btnok/imgres/txtres").SetText(std::to_string(PriceAmount(g.price)));
  LayOut(!g.suit.empty());
}

// y runs down from the frame's top and is negated for each position. With a suit the description
// starts at 320 + 46 = 366; without one it moves up to 320 and leaves no gap.
void BuyIconItemUI_UICtl::LayOut(bool suit) {
  float y = kRowsTop;
  if (suit) {
    View("bg/txtsuit").SetAnchoredPosition({0, -y});
    y += kSuitRow;
  }
  Node& desc = View("bg/desccon");
  desc.SetAnchoredPosition({0, -y});
  desc.SetSizeDelta({desc.SizeDelta().x, kDescHeight});
  // With a suit this is 366 + 120 + 24 + 144 = 654, without one 608.
  const float height = y + kDescHeight + kDescToButton + kButtonBlock;
  View("bg").SetSizeDelta({kFrameWidth, height});
  // The close button is not a child of bg, so it must be moved by hand to follow the frame's top
  // edge: 654 / 2 - 16 = 311 with a suit, 288 without.
  View("btnclose").SetAnchoredPosition({kCloseX, height / 2 - kCloseInset});
}

void BuyIconItemUI_UICtl::OnBuy() {
  // Stops a second tap during the closing animation from buying again.
  if (closing()) return;
  if (BuyWithSilver(key, type) == SilverBuy::kShortOfSilver) {
    SoundMgr::Instance().PlaySound("Audio/click5.mp3", false);
    ResMgr::Instance().InstantiateWarning(&node(), "钢镚不足");
    OnClose(false);
    return;
  }
  SoundMgr::Instance().PlaySound("Audio/click4.mp3", false);
  ShopUI_UICtl::SilverChanged();
  // The mark is set directly, so the cell shows the purchase without being filled again.
  if (IconItem* cell = item.TryGet()) cell->imghave->SetActive(true);
  OnClose(true);
}

void BuyIconItemUI_UICtl::OnClose(bool isbuy) {
  if (closing()) return;
  // A purchase is told on the store once the dialog has shrunk away.
  Close([isbuy] {
    // The store is looked up only now, after the animation, because it may have closed meanwhile;
    // then no message is shown.
    if (!isbuy) return;
    if (UICtl* store = UIMgr::Instance().Find("ShopUI"))
      ResMgr::Instance().InstantiateWarning(&store->node(), "购买成功");
  });
}

}  // namespace ss
