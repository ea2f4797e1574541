// The space station's stores: a clothes, a furniture and a goods store for every open main map, refilled at
// 04:00 and 16:00, on a paid early refresh and at a map's first visit; their slots, the silver exchange's
// catalogue, the shopkeepers' lines, and the kiwi merchant's stock.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/date_time.h"
#include "state/constant.h"
#include "state/models/shop_rules.h"
#include "state/records/qyg_shop_data.h"
#include "state/util/dicts.h"

namespace ss {

class DataMgr;
struct ClothData;
struct FurnitureDataEntity;

class ShopModel {
 public:
  static constexpr std::string_view kSaveFile = save_files::kShop;
  static constexpr std::string_view kFreshTimeKey = "fresh_time";
  static constexpr std::string_view kSlotCountKey = "slot_num";
  static constexpr std::string_view kStockSuffix = "_shop";
  static constexpr std::string_view kKiwiKey = "qygshop";
  // Never stocked.
  static constexpr int kUnknownMap = 3001;
  // The kiwi merchant rolls a new stock 3 hours after the visitor came.
  static constexpr double kKiwiStockHours = 3;
  enum Store : int { kAllStores = 0, kClothes = 1, kFurniture = 2, kGoods = 3 };

  explicit ShopModel(DataMgr& data);

  // Refills stores: all three (0) or one, on every stocked map ("") or on one map's; a refill that is not
  // forced waits for 12 hours since the last boundary and then moves the schedule.
  void RefreshShop(bool isrefresh, int shop_index, const std::string& map_id);
  // One more slot in store 1, 2 or 3 on every map.
  void AddShopSlot(int shop_index);
  void SaveShopData();
  void GetShopData();

  // ---- The kiwi merchant.
  void GetQYGShopItem();
  void SaveQYGShopData();
  void GetQYGShopData();

  // The slots of a store of the map, or none.
  const std::vector<ShopSlot>* Slots(Store store, const std::string& map_id) const;
  // The seconds the store screen's countdown shows.
  double SecondsToRefill() const;

  int fz_slot_num = 0;
  int jj_slot_num = 0;
  int zw_slot_num = 0;
  DateTime last_fresh_time;
  tsl::ordered_map<std::string, std::vector<ShopSlot>> fz_shop;
  tsl::ordered_map<std::string, std::vector<ShopSlot>> jj_shop;
  tsl::ordered_map<std::string, std::vector<ShopSlot>> zw_shop;
  tsl::ordered_map<std::string, std::vector<int>> shop_cloth_index;
  tsl::ordered_map<std::string, tsl::ordered_map<int, int>> shop_furniture_index;
  std::vector<std::string> fz_talk;
  std::vector<std::string> jj_talk;
  std::vector<std::string> zw_talk;
  tsl::ordered_map<int, std::shared_ptr<const ClothData>> silver_c_shop;
  tsl::ordered_map<int, std::shared_ptr<const FurnitureDataEntity>> silver_f_shop;
  std::vector<std::shared_ptr<const ClothData>> qyg_cloth;
  std::vector<std::shared_ptr<const FurnitureDataEntity>> qyg_furniture;
  tsl::ordered_map<int, std::shared_ptr<QYGShopData>> qyg_shop_list;
  std::vector<int> has_add_cloth_id;
  std::vector<int> has_add_furniture_id;

 private:
  bool IsStockedMap(int id) const;
  void FreshFZShopSlot(const std::string& map_id);
  void FreshJJShopSlot(const std::string& map_id);
  void FreshZWShopSlot(const std::string& map_id);
  void GetSilverShopItem();
  void GetQYGClothAndFurniture();
  void GetDisCountItem();
  void GetQYGPresentItem();
  void GetQYGShopNormalItem();
  std::string CurrentMainMap() const;

  DataMgr& data_;
};

}  // namespace ss
