/*
 * Prices the kiwi shop's entries and carries out purchases paid in kiwi fruit. KiwiPrice picks one
 * of three rules by entry: a pack costs by item count, the discount entry a reduced table price,
 * and the others the full table price. BuyKiwiEntry uses that same price, takes the fruit, gives
 * the goods, marks the entry sold and saves each changed collection. The discount has an exact
 * form for display and a whole number for payment.
 */
#include "guests/kiwi/kiwi_shop_rules.h"

#include <charconv>

#include <fmt/format.h>

#include "framework/events/event_mgr.h"
#include "framework/tables/game_config_db.h"
#include "state/data_mgr.h"
#include "state/item_names.h"
#include "state/models/clothes_model.h"
#include "state/models/crop_and_fruit_model.h"
#include "state/models/elf_egg_data_model.h"
#include "state/models/goal_events.h"
#include "state/models/shop_model.h"
#include "state/records/cloth_data.h"
#include "state/records/crop_data.h"
#include "state/records/elf_egg_data.h"
#include "state/records/fav_items_data.h"
#include "state/records/fruit_data.h"
#include "state/records/furniture_data_entity.h"
#include "state/records/qyg_shop_data.h"

namespace ss {
namespace {

constexpr std::string_view kTicketIcon = "UI/UIRes/Common/ND";
constexpr std::string_view kBaitIcon = "UI/UIRes/Common/YE";
constexpr std::string_view kTicketName = "抽奖券";
constexpr std::string_view kBaitName = "鱼饵";

// Types other than cloth are looked up as furniture, so packs of other kinds must be priced by
// count before reaching here.
int ItemPrice(const QYGShopData& e) {
  if (e.type == "cloth")
    return PriceNumber(GameConfigDB::GetConfigData<ClothData>(std::to_string(e.key))->price);
  return PriceNumber(GameConfigDB::GetConfigData<FurnitureDataEntity>(std::to_string(e.key))->price);
}

// Gives the pack's contents, saves the collection they belong to, and returns the picture, level
// and name to show. Favourites and crops are multiplied by kPackItemsPerCount and bait by
// kBaitPerCount, while clothes, furniture, eggs and raffle tickets are given exactly num times.
// Favourites, eggs, tickets and bait show a fixed level of 3.
PackGoods GrantPack(DataMgr& data, const QYGShopData& e) {
  const int n = e.num;
  const std::string key = std::to_string(e.key);
  if (e.type == "cloth") {
    auto row = GameConfigDB::GetConfigData<ClothData>(key);
    data.clothesModel->AddClothesInfoMessage(e.key, n);
    data.clothesModel->SaveClothData();
    return {row->img_path, row->level, row->name};
  }
  if (e.type == "furniture") {
    auto row = GameConfigDB::GetConfigData<FurnitureDataEntity>(key);
    for (int i = 0; i < n; ++i) data.AddFurnituresInfoMessage(e.key);
    data.SaveFurnitureData();
    return {std::string(kFurniturePictures) + row->img_path, row->level, row->name};
  }
  if (e.type == "fav") {
    auto row = GameConfigDB::GetConfigData<FavItemsData>(key);
    data.AddFavInfoMessage(e.key, n * kPackItemsPerCount);
    data.SaveFavItemsData();
    return {row->img_path, 3, row->name};
  }
  if (e.type == "crop") {
    auto row = GameConfigDB::GetConfigData<CropData>(key);
    for (int i = 0; i < n * kPackItemsPerCount; ++i)
      data.cropAndFruitModel->AddCropInfoMessage(e.key, -1, true);
    data.cropAndFruitModel->SaveCropData();
    return {row->seed_pic, row->level, row->seed_name};
  }
  if (e.type == "egg") {
    auto row = GameConfigDB::GetConfigData<ElfEggData>(key);
    for (int i = 0; i < n; ++i) data.elfEggDataModel->AddEggsInfoMessage(e.key);
    data.elfEggDataModel->SaveEggsData();
    return {row->img_path, 3, EggName(*row)};
  }
  if (e.type == "raffle_ticket") {
    data.raffle_ticket += n;
    data.SaveMoney();
    return {std::string(kTicketIcon), 3, std::string(kTicketName)};
  }
  // A bait pack gives the bait its dialog promises.
  data.bait += n * kBaitPerCount;
  data.SaveMoney();
  return {std::string(kBaitIcon), 3, std::string(kBaitName)};
}

}  // namespace

// Null when the shop model is absent or has no such entry. The result shares the stored record, so
// marking it sold changes the shop's own list.
std::shared_ptr<QYGShopData> KiwiEntry(const DataMgr& data, int entry) {
  if (!data.shopModel) return nullptr;
  auto found = data.shopModel->qyg_shop_list.find(entry);
  return found == data.shopModel->qyg_shop_list.end() ? nullptr : found->second;
}

// Reads the whole number after the first colon: "1:250" gives 250. Without a colon, or when the
// digits are missing or overflow an int, the result is 0, because from_chars leaves value
// untouched on failure. Text after the digits is ignored.
int PriceNumber(std::string_view price) {
  size_t colon = price.find(':');
  if (colon == std::string_view::npos) return 0;
  std::string_view number = price.substr(colon + 1);
  int value = 0;
  std::from_chars(number.data(), number.data() + number.size(), value);
  return value;
}

// The discount is the percentage still paid, not the part taken off: price 47 at 80 gives about
// 37.6.
float DiscountShown(int price, int discount) {
  return static_cast<float>(discount) / 100.0f * static_cast<float>(price);
}

// A single-precision number carries seven significant digits; more would show the binary tail of the
// product (37.600002 for 37.6).
std::string DiscountShownText(int price, int discount) {
  return fmt::format("{:.7g}", DiscountShown(price, discount));
}

// The cast drops the fraction, so an entry shown at 37.6 costs 37 fruit.
int DiscountAsked(int price, int discount) { return static_cast<int>(DiscountShown(price, discount)); }

// An entry that is already sold still has a price; only a missing one gives none.
std::optional<int> KiwiPrice(const DataMgr& data, int entry) {
  auto e = KiwiEntry(data, entry);
  if (!e) return std::nullopt;
  if (entry == kPackEntry) return e->num * kPackPricePerItem;
  int price = ItemPrice(*e);
  return entry == kDiscountEntry ? DiscountAsked(price, e->discount) : price;
}

// Checks come before any change, so a missing or sold entry and a shortage of fruit both leave the
// data as it was. A shortage returns the purchase with its initial result.
KiwiPurchase BuyKiwiEntry(DataMgr& data, int entry) {
  KiwiPurchase purchase;
  auto e = KiwiEntry(data, entry);
  if (!e || e->is_sell) {
    purchase.result = KiwiBuy::kSold;
    return purchase;
  }
  // The fallback is not reached, since the entry was found just above.
  int price = KiwiPrice(data, entry).value_or(0);
  auto kiwi = data.FruitsInfo.find(kKiwiFruit);
  if (kiwi == data.FruitsInfo.end() || !kiwi->second || kiwi->second->num < price) return purchase;
  kiwi->second->num -= price;
  // A pack may hold any kind of goods, so it is tested before the type; a pack of clothes thus
  // goes through GrantPack and raises no achievement event here.
  if (entry == kPackEntry) {
    purchase.pack = GrantPack(data, *e);
  } else if (e->type == "cloth") {
    data.clothesModel->AddClothesInfoMessage(e->key, 1);
    data.clothesModel->SaveClothData();
    EventMgr::Instance().Emit(std::string(EventName(AchieveEvent::Special_Fruite_Cloth)), 1);
  } else {
    data.AddFurnituresInfoMessage(e->key);
    data.SaveFurnitureData();
    EventMgr::Instance().Emit(std::string(EventName(AchieveEvent::Special_Fruite_Furniture)), 1);
  }
  // Marked before the shop is saved, so the stored entry is refused on a later attempt.
  e->is_sell = true;
  data.shopModel->SaveQYGShopData();
  data.cropAndFruitModel->SaveFriutData();
  purchase.result = KiwiBuy::kBought;
  return purchase;
}

// The limit itself is shown as a plain number; only counts above it become the limit followed by a
// plus sign.
std::string KiwiCountText(int owned) {
  if (owned > kKiwiCountShownMax) return std::to_string(kKiwiCountShownMax) + "+";
  return std::to_string(owned);
}

}  // namespace ss
