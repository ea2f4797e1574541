/*
 * Fills and saves the slots of the clothes, furniture and goods stores and the list of the kiwi
 * merchant. The stores map a main map's id to its slots; RefreshShop empties them and calls a draw
 * function once per slot, and each draw appends at most one slot. Clothes and furniture share an
 * index of drawn ids with their refill, which has to be cleared along with the store. The
 * merchant's list is keyed by slot number instead: 0 for the discounted item, 1 for the pack, 2
 * and up for the normal items.
 */
#include "state/models/shop_model.h"

#include <algorithm>

#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "state/data_mgr.h"
#include "state/models/draw.h"
#include "state/models/farm_rules.h"
#include "state/models/guest_model.h"
#include "state/models/guide_for_beginner_model.h"
#include "state/records/cloth_data.h"
#include "state/records/crop_data.h"
#include "state/records/elf_egg_data.h"
#include "state/records/fav_items_data.h"
#include "state/records/furniture_data_entity.h"
#include "state/saves.h"
#include "state/tables.h"
#include "state/util/texts.h"

namespace ss {

namespace {
constexpr int kGuideMap = 1001;
// Before the goods store's guide step, the first planet's goods store holds exactly what the guide buys.
const std::vector<ShopSlot> kGuideStock = {
    {3, 1001005, 0}, {4, 1001001, 0}, {5, 1001001, 0}, {3, 1001014, 0}, {3, 1001006, 0}};
constexpr int kBarCounter = 1;  // the furniture type the stores leave out

// Goods draws: 80 in 200 a seed, 80 a favourite item, 39 an egg, 1 recipe pieces.
constexpr int kGoodsDrawSpan = 200;
constexpr int kSeedDraws = 80;
constexpr int kFavDraws = 80;
constexpr int kEggDraws = 39;

// Serves clothes and furniture rows alike, as both carry these five marks; a single mark set to 1
// keeps a row out of the ordinary stores.
template <class Row>
bool Unmarked(const Row& row) {
  return row.ispresent != 1 && row.isjhb != 1 && row.isjl != 1 && row.isqyg != 1 && row.issilver != 1;
}
template <class Row>
bool SoldInStores(const Row& row) {
  return Unmarked(row) && !row.price.empty();
}
// Compares the kind before the colon, so "silver:30" matches; a price without a colon is compared
// whole.
bool PricedInSilver(const FurnitureDataEntity& row) {
  return !row.price.empty() && row.price.substr(0, row.price.find(':')) == "silver";
}
}  // namespace

ShopModel::ShopModel(DataMgr& data) : data_(data) {
  fz_talk = {"今天想要打扮成什么模样呢～|欢迎哦～刚想着今天能不能遇见你",
             "你喜欢的风格,我也喜欢呢～|这是你喜欢的嘛…感觉你,更帅气了|你喜欢的…好特别,让我在意呢～",
             "你是在看东西还是在…哎呀,让人不好意思～|是在挑选嘛?精心挑选东西的你也很帅气哦～|"
             "就这样度过时间也很棒呢…"};
  jj_talk = {"老板,要买点新家具吗|刚到了一批货,你看看吧", "有眼光!|嗯,确实是难得一见的好东西",
             "对这批货…不满意吗?|冷静地思考吗?真是成熟可靠的老板"};
  zw_talk = {"嗯…你,你好|啊!你…你来啦,嗯嗯,请看", "谢…谢谢惠顾|哦…我,我马上给你包起来|嗯嗯,是,这个吧…",
             "你还要看吗?啊,不是…不是要赶你的意思|好喜欢一个人独处…你,你接着看就好了|"
             "我没有搞砸吧…我,我只是自言自语"};
  GetShopData();
  GetSilverShopItem();
  GetQYGClothAndFurniture();
}

// A map has a stock of its own when it belongs to no other map, is unlocked and is not
// kUnknownMap. Refills of all maps, saving and loading share this test, and slots kept under any
// other id are not written to the save.
bool ShopModel::IsStockedMap(int id) const {
  auto it = data_.MapInfo.find(id);
  return it != data_.MapInfo.end() && it->second->belongMap.empty() && !it->second->isLocked &&
         id != kUnknownMap;
}

// ---- Refills

void ShopModel::RefreshShop(bool isrefresh, int shop_index, const std::string& map_id) {
  // A single count of 0 is taken as no counts at all, so all three start again at kFirstSlotCount.
  if (fz_slot_num == 0 || jj_slot_num == 0 || zw_slot_num == 0)
    fz_slot_num = jj_slot_num = zw_slot_num = kFirstSlotCount;
  const DateTime now = WallClock::GetNow();
  // isrefresh forces a refill at any time; without it nothing happens until kRefillHours have
  // passed since last_fresh_time.
  if ((now - last_fresh_time).TotalHours() < kRefillHours && !isrefresh) return;
  LogInfo("刷新商店数据");

  const bool all_maps = map_id.empty();
  // Slots are kept under the main map's id, yet the draws get map_id itself, because the seed draw
  // looks for the recipes of exactly that map.
  const std::string key = all_maps ? std::string() : MainMapOf(map_id);
  // Takes the draw as a pointer to a member function, so clothes and furniture share one refill.
  // The drawn ids are emptied with the shop; if they stayed, each refill would have fewer rows to
  // choose from until slots went missing.
  auto refill = [&](auto& shop, auto& drawn, int count, auto draw) {
    if (all_maps) {
      shop.clear();
      drawn.clear();
      for (const auto& [id, map] : data_.MapInfo) {
        if (!IsStockedMap(id)) continue;
        for (int i = 0; i < count; ++i) (this->*draw)(std::to_string(id));
      }
    } else {
      shop[key].clear();
      drawn[key].clear();
      for (int i = 0; i < count; ++i) (this->*draw)(map_id);
    }
  };
  if (shop_index == kAllStores || shop_index == kClothes)
    refill(fz_shop, shop_cloth_index, fz_slot_num, &ShopModel::FreshFZShopSlot);
  if (shop_index == kAllStores || shop_index == kFurniture)
    refill(jj_shop, shop_furniture_index, jj_slot_num, &ShopModel::FreshJJShopSlot);
  if (shop_index == kAllStores || shop_index == kGoods) {
    if (all_maps) {
      zw_shop.clear();
      // A missing guide model counts as the guide step still open. The fixed stock is set on this
      // path only; a refill of one map draws as usual.
      const bool guide_pending = !data_.guideModel || !data_.guideModel->guide_data.goodsshop_guide;
      for (const auto& [id, map] : data_.MapInfo) {
        if (guide_pending && id == kGuideMap) {
          zw_shop.insert_or_assign(std::to_string(id), kGuideStock);
        } else if (IsStockedMap(id)) {
          for (int i = 0; i < zw_slot_num; ++i) FreshZWShopSlot(std::to_string(id));
        }
      }
    } else {
      zw_shop[key].clear();
      for (int i = 0; i < zw_slot_num; ++i) FreshZWShopSlot(map_id);
    }
  }
  // A forced refill leaves the clock alone, so the next timed one still comes when it was due. A
  // timed one records the boundary computed from now, not now itself.
  if (!isrefresh) last_fresh_time = LatestRefillBoundary(now);
  SaveShopData();
}

// Adds one clothes slot from the sellable rows of the main map whose ids are not in the drawn
// index. Once those run out nothing is added, so a store can hold fewer slots than its count.
void ShopModel::FreshFZShopSlot(const std::string& map_id) {
  const std::string key = MainMapOf(map_id);
  const auto& drawn = shop_cloth_index[key];
  auto pick = PickWhere(ConfigRows<ClothData>(), [&](const auto& row) {
    return row->map_id == key && SoldInStores(*row) &&
           std::find(drawn.begin(), drawn.end(), row->Id) == drawn.end();
  });
  if (!pick) return;
  const int id = (*pick)->Id;
  // Clothes the player has are still drawn and take up a slot; their last field is then 1 instead
  // of 0.
  fz_shop[key].push_back({static_cast<int>(SlotKind::kCloth), id, data_.ClothesInfo.contains(id) ? 1 : 0});
  shop_cloth_index[key].push_back(id);
}

void ShopModel::FreshJJShopSlot(const std::string& map_id) {
  const std::string key = MainMapOf(map_id);
  const auto& drawn = shop_furniture_index[key];
  auto pick = PickWhere(ConfigRows<FurnitureDataEntity>(), [&](const auto& row) {
    return row->map_id == key && SoldInStores(*row) && row->type != kBarCounter && !drawn.contains(row->Id);
  });
  if (!pick) return;
  const auto& row = **pick;
  auto owned = data_.FurnituresInfo.find(row.Id);
  // Furniture can be owned several times over, so the slot is marked only when the pieces owned
  // reach need_num: with a need_num of 4, three pieces give 0 and four give 1.
  const bool sold_out =
      owned != data_.FurnituresInfo.end() && static_cast<int>(owned->second.size()) >= row.need_num;
  jj_shop[key].push_back({static_cast<int>(SlotKind::kFurniture), row.Id, sold_out ? 1 : 0});
  // The filter above asks only whether the id is present; the number is not read there.
  shop_furniture_index[key][row.Id] += 1;
}

void ShopModel::FreshZWShopSlot(const std::string& map_id) {
  const std::string key = MainMapOf(map_id);
  // r runs from 0 to 199: below 80 is a seed, 80 to 159 a favourite item, 160 to 198 an egg, and
  // 199 alone the recipe pieces.
  const int r = DrawBetween(0, kGoodsDrawSpan - 1);
  std::optional<ShopSlot> slot;
  if (r < kSeedDraws) {
    // The seeds of the fruit that the map's open recipes need; without such recipes any seed of the map.
    std::vector<std::string> seeds;
    // Recipes are matched with map_id as passed in, not with the main map's key, so a copy map's
    // own recipes count here.
    for (const auto& [id, recipe] : data_.RecipesInfo) {
      if (recipe->map_id != map_id || recipe->isLocked) continue;
      for (const auto& fruit : Split(recipe->crop_material, '|'))
        for (const auto& seed : SeedsOfFruit(fruit))
          if (std::find(seeds.begin(), seeds.end(), seed) == seeds.end()) seeds.push_back(seed);
    }
    const auto rows = ConfigRows<CropData>();
    auto pick = PickWhere(rows, [&](const auto& row) {
      return std::find(seeds.begin(), seeds.end(), std::to_string(row->Id)) != seeds.end();
    });
    // This also covers the case where recipes are open but none of their seeds has a crop row.
    if (!pick) pick = PickWhere(rows, [&](const auto& row) { return row->MapId == map_id; });
    if (pick) slot = ShopSlot{static_cast<int>(SlotKind::kSeed), (*pick)->Id, 0};
  } else if (r < kSeedDraws + kFavDraws) {
    auto pick = PickWhere(ConfigRows<FavItemsData>(), [&](const auto& row) { return row->map_id == key; });
    if (pick) slot = ShopSlot{static_cast<int>(SlotKind::kFavItem), (*pick)->Id, 0};
  } else if (r < kSeedDraws + kFavDraws + kEggDraws) {
    auto pick = PickWhere(ConfigRows<ElfEggData>(), [&](const auto& row) { return row->map_id == key; });
    if (pick) slot = ShopSlot{static_cast<int>(SlotKind::kEgg), (*pick)->Id, 0};
  } else {
    slot = ShopSlot{static_cast<int>(SlotKind::kPieces), 1, 0};
  }
  // Goods keep no index of drawn ids, so the same item can fill several slots. A kind with no row
  // for this map adds nothing.
  if (slot) zw_shop[key].push_back(*slot);
}

void ShopModel::AddShopSlot(int shop_index) {
  // Raises the count, so that later refills draw the larger number, and adds a slot at once for
  // each map the store already has an entry for.
  auto grow = [this](int& count, auto& shop, auto draw) {
    ++count;
    // The keys are copied out first because the draws write to the very dictionary being walked.
    std::vector<std::string> keys;
    for (const auto& [key, slots] : shop) keys.push_back(key);
    for (const auto& key : keys) (this->*draw)(key);
  };
  if (shop_index == kClothes) grow(fz_slot_num, fz_shop, &ShopModel::FreshFZShopSlot);
  if (shop_index == kFurniture) grow(jj_slot_num, jj_shop, &ShopModel::FreshJJShopSlot);
  if (shop_index == kGoods) grow(zw_slot_num, zw_shop, &ShopModel::FreshZWShopSlot);
  SaveShopData();
}

// ---- Saves

void ShopModel::SaveShopData() {
  // The lambda returns a reference, so the empty list must outlive the call. Using find instead of
  // the index operator avoids adding an entry for a map without slots.
  static const std::vector<ShopSlot> kNone;
  auto of = [](const auto& shop, const std::string& key) -> const std::vector<ShopSlot>& {
    auto it = shop.find(key);
    return it == shop.end() ? kNone : it->second;
  };
  for (const auto& [id, map] : data_.MapInfo) {
    if (!IsStockedMap(id)) continue;
    const std::string key = std::to_string(id);
    const std::string text = StockText(of(fz_shop, key), of(jj_shop, key), of(zw_shop, key));
    if (!text.empty()) StoreSaved(kSaveFile, key + std::string(kStockSuffix), text);
  }
  StoreSaved(kSaveFile, kFreshTimeKey, last_fresh_time.ToString());
  StoreSaved(kSaveFile, kSlotCountKey, SlotCountText(fz_slot_num, jj_slot_num, zw_slot_num));
}

void ShopModel::GetShopData() {
  std::string text;
  if (LoadSaved(kSaveFile, kFreshTimeKey, text) && !text.empty()) {
    // A time that does not parse leaves last_fresh_time at the value it already had.
    if (auto parsed = DateTime::Parse(text)) last_fresh_time = *parsed;
  }
  // Only two results are acted on; with any other, both the counts and the saved text stay as they
  // are.
  const SavedText found = LoadSavedText(kSaveFile, kSlotCountKey, text);
  if (found == SavedText::kUnread) {
    StoreSaved(kSaveFile, kSlotCountKey, SlotCountText(fz_slot_num, jj_slot_num, zw_slot_num));
  } else if (found == SavedText::kRead) {
    auto reads = [](const std::string& t) {
      // The text must hold exactly three numbers, in the order clothes, furniture, goods: "6|5|7"
      // passes, "6|5" does not.
      auto counts = ParseInts(t, '|');
      return counts && counts->size() == 3;
    };
    bool counted = reads(text);
    if (!counted) {
      LogError("存档 slot_num 格式有误: {}", text);
      counted = TakeLastGoodText(kSaveFile, kSlotCountKey, text, reads);
    }
    if (counted) {
      const auto counts = *ParseInts(text, '|');
      fz_slot_num = counts[0];
      jj_slot_num = counts[1];
      zw_slot_num = counts[2];
    } else {
      // With no usable text found, the counts now in memory replace the damaged one.
      StoreSaved(kSaveFile, kSlotCountKey, SlotCountText(fz_slot_num, jj_slot_num, zw_slot_num));
    }
  }
  // This walks the hub's maps, so they must be loaded before this model is built; with MapInfo
  // empty no stock would be read.
  for (const auto& [id, map] : data_.MapInfo) {
    if (!IsStockedMap(id)) continue;
    const std::string key = std::to_string(id);
    std::string stock;
    if (!LoadSaved(kSaveFile, key + std::string(kStockSuffix), stock) || stock.empty()) continue;
    MapStock parsed = ParseStockText(stock);
    // Slots are added to what is there, not put in its place, so loading twice without clearing
    // the stores would double them.
    auto append = [&key](auto& shop, const std::vector<ShopSlot>& slots) {
      auto& list = shop[key];
      list.insert(list.end(), slots.begin(), slots.end());
    };
    append(fz_shop, parsed.clothes);
    append(jj_shop, parsed.furniture);
    append(zw_shop, parsed.goods);
  }
}

// The two pools are chosen differently: clothes by their issilver mark together with a price,
// furniture by a price whose kind is "silver".
void ShopModel::GetSilverShopItem() {
  for (const auto& row : ConfigRows<ClothData>())
    if (!row->price.empty() && row->issilver == 1) silver_c_shop.insert_or_assign(row->Id, row);
  for (const auto& row : ConfigRows<FurnitureDataEntity>())
    if (PricedInSilver(*row)) silver_f_shop.insert_or_assign(row->Id, row);
}

// The pointer leads into the store's own dictionary, and a refill rewrites or removes the list
// behind it, so callers should fetch it again rather than keep it. Null means the store has no
// entry for that main map.
const std::vector<ShopSlot>* ShopModel::Slots(Store store, const std::string& map_id) const {
  const auto& shop = store == kClothes ? fz_shop : store == kFurniture ? jj_shop : zw_shop;
  auto it = shop.find(MainMapOf(map_id));
  return it == shop.end() ? nullptr : &it->second;
}

// The result is not clamped: it reaches zero when RefreshShop would accept a timed refill and is
// negative after that.
double ShopModel::SecondsToRefill() const {
  return kRefillHours * 3600 - (WallClock::GetNow() - last_fresh_time).TotalSeconds();
}

// ---- The kiwi merchant

void ShopModel::GetQYGClothAndFurniture() {
  // These pools feed the discounted and the normal slots. Rows are appended without clearing, so
  // this is meant to run once, from the constructor.
  for (const auto& row : ConfigRows<ClothData>())
    if (row->isqyg == 1) qyg_cloth.push_back(row);
  for (const auto& row : ConfigRows<FurnitureDataEntity>())
    if (row->isqyg == 1 && row->type != kBarCounter) qyg_furniture.push_back(row);
}

std::string ShopModel::CurrentMainMap() const {
  auto id = ParseInt(data_.curMapId);
  auto it = id ? data_.MapInfo.find(*id) : data_.MapInfo.end();
  // An id that is not a number or not in MapInfo ends up here as well and is returned unchanged;
  // only a copy map is swapped for the map it belongs to.
  if (it == data_.MapInfo.end() || it->second->belongMap.empty()) return data_.curMapId;
  return it->second->belongMap;
}

void ShopModel::GetQYGShopItem() {
  // Without a guest model the visitor's age is not tested, and only an empty list leads to a new
  // draw.
  const bool visitor_long_gone =
      data_.guestModel &&
      (WallClock::GetNow() - data_.guestModel->special_guest_come_time).TotalHours() >= kKiwiStockHours;
  if (!visitor_long_gone && !qyg_shop_list.empty()) {
    GetQYGShopData();
    return;
  }
  // Slots are written by number and a draw that finds nothing writes none, so without this an old
  // entry could stay among the new ones.
  qyg_shop_list.clear();
  GetDisCountItem();
  GetQYGPresentItem();
  GetQYGShopNormalItem();
  SaveQYGShopData();
}

void ShopModel::GetDisCountItem() {
  auto entry = std::make_shared<QYGShopData>();
  entry->num = 1;
  entry->discount = DrawBetween(50, 95);
  // Half the time clothes, else furniture; an empty pool gives way to the other.
  const bool clothes = qyg_furniture.empty() || (!qyg_cloth.empty() && DrawBetween(1, 2) == 1);
  if (clothes) {
    auto pick = PickOne(qyg_cloth);
    if (!pick) return;
    entry->type = "cloth";
    entry->key = (*pick)->Id;
  } else {
    auto pick = PickOne(qyg_furniture);
    if (!pick) return;
    entry->type = "furniture";
    entry->key = (*pick)->Id;
  }
  // Reached only with a row picked, so slot 0 is absent when both pools are empty.
  qyg_shop_list.insert_or_assign(0, std::move(entry));
}

void ShopModel::GetQYGPresentItem() {
  auto entry = std::make_shared<QYGShopData>();
  entry->num = DrawBetween(1, 5);
  const std::string map = CurrentMainMap();
  // Unlike Unmarked, this does not test isqyg, so the merchant's own items can also come up in the
  // pack.
  auto clean = [](const auto& row) {
    return row.ispresent != 1 && row.isjhb != 1 && row.isjl != 1 && row.issilver != 1 && !row.price.empty();
  };
  std::optional<int> key;
  // Seven kinds share the draw. Clothes and furniture may come from any map, while favourite
  // items, crops and eggs must belong to the current main map.
  switch (DrawBetween(1, 7)) {
    case 1:
      entry->type = "cloth";
      if (auto p = PickWhere(ConfigRows<ClothData>(), [&](const auto& r) { return clean(*r); }))
        key = (*p)->Id;
      break;
    case 2:
      entry->type = "furniture";
      if (auto p = PickWhere(ConfigRows<FurnitureDataEntity>(),
                             [&](const auto& r) { return clean(*r) && r->type != kBarCounter; }))
        key = (*p)->Id;
      break;
    case 3:
      entry->type = "fav";
      if (auto p = PickWhere(ConfigRows<FavItemsData>(), [&](const auto& r) { return r->map_id == map; }))
        key = (*p)->Id;
      break;
    case 4:
      entry->type = "crop";
      if (auto p = PickWhere(ConfigRows<CropData>(), [&](const auto& r) { return r->MapId == map; }))
        key = (*p)->Id;
      break;
    case 5:
      entry->type = "egg";
      if (auto p = PickWhere(ConfigRows<ElfEggData>(), [&](const auto& r) { return r->map_id == map; }))
        key = (*p)->Id;
      break;
    case 6:
      entry->type = "raffle_ticket", key = 1;
      break;
    default:
      entry->type = "bait", key = 1;
      break;
  }
  // A pack whose kind has nothing on this map holds raffle tickets instead.
  if (!key) entry->type = "raffle_ticket", key = 1;
  entry->key = *key;
  qyg_shop_list.insert_or_assign(1, std::move(entry));
}

void ShopModel::GetQYGShopNormalItem() {
  // Starting with empty lists makes every item available again for a new stock. The discounted
  // item of slot 0 is not entered in them, so it may appear a second time at a normal slot.
  has_add_cloth_id.clear();
  has_add_furniture_id.clear();
  // Eight slots are split four and four; if one pool is empty, the other gets all eight.
  const int clothes = qyg_cloth.empty() ? 0 : qyg_furniture.empty() ? 8 : 4;
  // Slots 0 and 1 belong to the discounted item and the pack.
  int slot = 2;
  auto add = [&](bool cloth) {
    auto& taken = cloth ? has_add_cloth_id : has_add_furniture_id;
    auto fresh = [&taken](const auto& row) {
      return std::find(taken.begin(), taken.end(), row->Id) == taken.end();
    };
    std::optional<int> id;
    if (cloth) {
      if (auto p = PickWhere(qyg_cloth, fresh)) id = (*p)->Id;
    } else if (auto p = PickWhere(qyg_furniture, fresh)) {
      id = (*p)->Id;
    }
    // Leaving before slot++ keeps the numbers without gaps: with three clothes and plenty of
    // furniture, the clothes take slots 2 to 4 and the furniture 5 to 8.
    if (!id) return;
    taken.push_back(*id);
    auto entry = std::make_shared<QYGShopData>();
    entry->type = cloth ? "cloth" : "furniture";
    entry->key = *id;
    qyg_shop_list.insert_or_assign(slot++, std::move(entry));
  };
  for (int i = 0; i < clothes; ++i) add(true);
  for (int i = clothes; i < 8; ++i) add(false);
}

void ShopModel::SaveQYGShopData() { StoreSaved(kSaveFile, kKiwiKey, qyg_shop_list); }

void ShopModel::GetQYGShopData() {
  if (LoadSaved(kSaveFile, kKiwiKey, qyg_shop_list)) DropNullRecords(qyg_shop_list);
}

}  // namespace ss
