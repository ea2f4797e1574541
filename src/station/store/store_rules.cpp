/*
 * Carries out the store's purchases on the player's data and reports the outcome as a BuyResult,
 * leaving the screen to the callers. Every purchase checks its slot or tab first, then the money,
 * and only after that charges, so a refused one changes nothing. Gold purchases work on the
 * current planet's slot list and mark the slot sold; planet coins buy a further slot or a redraw.
 * Prices are worked out here, not taken from what a dialog shows.
 */
#include "station/store/store_rules.h"

#include "framework/events/event_mgr.h"
#include "state/data_mgr.h"
#include "state/models/clothes_model.h"
#include "state/models/crop_and_fruit_model.h"
#include "state/models/elf_egg_data_model.h"
#include "state/models/farm_rules.h"
#include "state/models/goal_events.h"
#include "state/models/shop_model.h"
#include "state/models/shop_rules.h"
#include "state/records/cloth_data.h"
#include "state/records/furniture_data_entity.h"
#include "state/tables.h"
#include "state/util/texts.h"

namespace ss {

namespace {

template <class E>
void Emit(E event) {
  EventMgr::Instance().Emit(std::string(EventName(event)), 1);
}

// Shops are keyed by the main map of the current one. Any tab but 1 and 2 means the goods store,
// and a planet without a list gives null. The pointer leads into the model itself, so changes made
// through it are what SaveShopData stores.
std::vector<ShopSlot>* StoreOf(DataMgr& data, int tab) {
  std::string map = MainMapOf(data.curMapId);
  auto& shops = tab == 1   ? data.shopModel->fz_shop
                : tab == 2 ? data.shopModel->jj_shop
                           : data.shopModel->zw_shop;
  auto it = shops.find(map);
  return it == shops.end() ? nullptr : &it.value();
}

}  // namespace

// For example "1:250" gives 250, and text that cannot be parsed gives 0.
int PriceAmount(const std::string& price) {
  auto parsed = ParseKindAmount(price);
  return parsed ? parsed->amount : 0;
}

int SlotGoldPrice(int kind, int id) {
  switch (static_cast<SlotKind>(kind)) {
    case SlotKind::kCloth:
      return PriceAmount(ConfigRow<ClothData>(id)->price);
    case SlotKind::kFurniture:
      return PriceAmount(ConfigRow<FurnitureDataEntity>(id)->price);
    case SlotKind::kSeed:
      return ConfigRow<CropData>(id)->price;
    case SlotKind::kEgg:
      return ConfigRow<ElfEggData>(id)->price;
    case SlotKind::kFavItem:
      return ConfigRow<FavItemsData>(id)->price;
    case SlotKind::kPieces:
      return kPiecePrice;
  }
  // Reached only for a number outside the known kinds.
  return 0;
}

BuyResult BuyGoodsSlot(DataMgr& data, int index) {
  auto* slots = StoreOf(data, 3);
  if (!slots || index < 0 || index >= static_cast<int>(slots->size())) return BuyResult::kNoSlot;
  // A slot holds three numbers: its kind, the item's id and the sold flag, where 0 means still for
  // sale.
  ShopSlot& slot = (*slots)[static_cast<size_t>(index)];
  if (slot[2] != 0) return BuyResult::kSoldOut;
  int price = SlotGoldPrice(slot[0], slot[1]);
  // Having exactly the price is enough: 5000 gold buys a piece.
  if (data.gold_coin < price) return BuyResult::kShortOfGold;
  Emit(AchieveEvent::Buy_Goods);
  Emit(DailyTaskEvent::SHOP_BUY);
  data.CostGold(price);
  switch (static_cast<SlotKind>(slot[0])) {
    case SlotKind::kSeed:
      data.cropAndFruitModel->AddCropInfoMessage(slot[1], -1, true);
      data.cropAndFruitModel->SaveCropData();
      break;
    case SlotKind::kEgg:
      data.elfEggDataModel->AddEggsInfoMessage(slot[1]);
      data.elfEggDataModel->SaveEggsData();
      break;
    case SlotKind::kFavItem:
      data.AddFavInfoMessage(slot[1], 1);
      data.SaveFavItemsData();
      break;
    case SlotKind::kPieces:
      data.pieces += 1;
      break;
    default:
      break;
  }
  // The flag has to be set before the shop is saved, or the slot would be stored as still for
  // sale.
  slot[2] = 1;
  data.shopModel->SaveShopData();
  data.SaveMoney();
  return BuyResult::kBought;
}

// The tab serves as the item's kind for the price, and any value but 2 takes the clothes path, so
// callers must pass 1 or 2.
BuyResult BuyItemSlot(DataMgr& data, int tab, int index) {
  auto* slots = StoreOf(data, tab);
  if (!slots || index < 0 || index >= static_cast<int>(slots->size())) return BuyResult::kNoSlot;
  ShopSlot& slot = (*slots)[static_cast<size_t>(index)];
  if (slot[2] != 0) return BuyResult::kSoldOut;
  int id = slot[1];
  int price = SlotGoldPrice(tab, id);
  if (data.gold_coin < price) return BuyResult::kShortOfGold;
  data.CostGold(price);
  Emit(DailyTaskEvent::SHOP_BUY);
  if (tab == 2) {
    data.AddFurnituresInfoMessage(id);
    data.SaveFurnitureData();
    slot = {2, id, 1};
    Emit(AchieveEvent::Buy_Furniture);
  } else {
    // Clothes already owned only have their number raised; the model adds an entry just for the
    // first one.
    if (data.ClothesInfo.count(id))
      data.ClothesInfo.at(id)->num += 1;
    else
      data.clothesModel->AddClothesInfoMessage(id, 1);
    data.clothesModel->SaveClothData();
    slot = {1, id, 1};
    Emit(AchieveEvent::Buy_Cloth);
  }
  data.shopModel->SaveShopData();
  return BuyResult::kBought;
}

int SlotCount(const DataMgr& data, int tab) {
  const ShopModel& shop = *data.shopModel;
  return tab == 1 ? shop.fz_slot_num : tab == 2 ? shop.jj_slot_num : shop.zw_slot_num;
}

BuyResult BuyShopSlot(DataMgr& data, int tab) {
  if (tab < 1 || tab > 3) return BuyResult::kNoSlot;
  int count = SlotCount(data, tab);
  if (count >= kMostSlots) return BuyResult::kNoSlot;
  // The price must be taken before the slot is added, because it depends on the count.
  int price = SlotPrice(count);
  if (data.planet_coin < price) return BuyResult::kShortOfPlanetCoins;
  data.planet_coin -= price;
  data.shopModel->AddShopSlot(tab);
  data.SaveMoney();
  return BuyResult::kBought;
}

BuyResult RefreshStoreEarly(DataMgr& data, int tab) {
  if (tab < 1 || tab > 3) return BuyResult::kNoSlot;
  // With 10 coins the redraw goes ahead and leaves 0; with 9 it is refused and the slots stay as
  // they are.
  if (data.planet_coin < kEarlyRefreshPrice) return BuyResult::kShortOfPlanetCoins;
  data.planet_coin -= kEarlyRefreshPrice;
  data.shopModel->RefreshShop(true, tab, data.curMapId);
  data.SaveMoney();
  return BuyResult::kBought;
}

}  // namespace ss
