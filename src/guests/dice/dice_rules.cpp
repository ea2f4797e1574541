/*
 * Settles a dice game against a visitor: who won, what the player can lose at a stake, and which
 * item changes hands. SummitCanLoseItem fills the stake lists with ids, LoseItem takes one item
 * from those lists, and WinItem draws a prize from the config tables. Both change the player's
 * data directly and return a DiceItem that describes the item. LoseItem needs lists filled for the
 * same level, because a stake rewrites only the lists that it uses.
 */
#include "guests/dice/dice_rules.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

#include "framework/tables/game_config_db.h"
#include "platform/core/clock.h"
#include "state/data_mgr.h"
#include "state/item_names.h"
#include "state/models/clothes_model.h"
#include "state/models/crop_and_fruit_model.h"
#include "state/models/elf_egg_data_model.h"
#include "state/records/cloth_data.h"
#include "state/records/crop_data.h"
#include "state/records/elf_egg_data.h"
#include "state/records/fav_items_data.h"
#include "state/records/fruit_data.h"
#include "state/records/furniture_data.h"
#include "state/records/furniture_data_entity.h"
#include "state/records/map_data.h"

namespace ss {
namespace {

constexpr int kBarType = 1;   // a bar counter is never at stake nor a prize
constexpr int kFavKeep = 10;  // favour items are staked only above this many
constexpr int kFavLoss = 10;  // ... and a loss takes this many
constexpr int kFruitPrize = 10;
constexpr int kFavPrize = 10;
constexpr int kPiecesPrize = 5;
constexpr std::string_view kFruitBg = "UI/UIRes/Common/LevelBg/SdD3";
constexpr std::string_view kFavBg = "UI/UIRes/Common/LevelBg/SdD2";
constexpr std::string_view kEggBg = "UI/UIRes/Common/LevelBg/SdD2";
constexpr std::string_view kEggLossBg = "UI/UIRes/Common/LevelBg/SdD1";
constexpr std::string_view kPiecesBg = "UI/UIRes/Common/LevelBg/SdD1";
constexpr std::string_view kPiecesPicture = "UI/UIRes/ChangeRecipeMenu/pieces";
constexpr std::string_view kDiceFurniturePictures = "UI/UIRes/_fruniture/";

// A template because owned records and config rows carry the same flags; each flag must be 0 for a
// piece to be staked or won.
template <typename T>
bool Clean(const T& row) {
  return row.ispresent == 0 && row.isqyg == 0 && row.isjhb == 0 && row.isjl == 0 && row.issilver == 0;
}

// Serves both sides: owned copies at stake and table rows as prizes. An empty price rules a piece
// out.
template <typename T>
bool FitFurniture(const T& f, int level) {
  return f.level == level && !f.price.empty() && f.type != kBarType && Clean(f);
}

// Keeps one entry per id however many copies are owned: five copies of id 7 and one of id 9 make
// {7, 9}, so the number of copies gives an id no extra weight in the draw.
void AddOnce(std::vector<int>& list, int id) {
  if (std::find(list.begin(), list.end(), id) == list.end()) list.push_back(id);
}

// Null for an empty vector. The pointer leads into `options`, so it must be used before that
// vector changes or goes.
template <typename V>
const V* Pick(const std::vector<V>& options) {
  if (options.empty()) return nullptr;
  return &options[static_cast<size_t>(Random::Range(0, static_cast<int>(options.size())))];
}

// Collects the fitting rows first and draws once, so the search ends also when nothing fits, with
// nullptr.
template <typename T, typename Fit>
std::shared_ptr<const T> DrawRow(Fit fit) {
  std::vector<std::shared_ptr<const T>> rows;
  for (const auto& row : GameConfigDB::GetConfigDatas<T>()) {
    if (fit(*row)) rows.push_back(row);
  }
  const auto* picked = Pick(rows);
  // `picked` points into the local `rows`, so the shared pointer is copied out before they go.
  return picked ? *picked : nullptr;
}

// Draws one listed id and gives up its first seed with an empty plant_time; a planted one is
// passed over. False when the id is not owned or has no unplanted seed, and LoseItem then tries
// its next list. The list must not be empty.
bool LoseSeed(DataMgr& data, const std::vector<int>& list, DiceItem& shown) {
  int id = *Pick(list);
  auto owned = data.CropsInfo.find(id);
  if (owned == data.CropsInfo.end()) return false;
  for (const auto& [slot, seed] : owned->second) {
    if (!seed || !seed->plant_time.empty()) continue;
    // `shown` is filled first because the removal may take the record with it, and the return
    // right after keeps the loop from walking on through changed slots.
    shown = {LevelBackground(seed->level), seed->seed_pic, seed->seed_name};
    data.cropAndFruitModel->RemoveCropData(id, slot);
    return true;
  }
  return false;
}

bool LoseEgg(DataMgr& data, const std::vector<int>& list, DiceItem& shown) {
  int id = *Pick(list);
  auto owned = data.EggsInfo.find(id);
  if (owned == data.EggsInfo.end()) return false;
  auto& slots = owned.value();
  for (auto it = slots.begin(); it != slots.end(); ++it) {
    if (!it->second || !it->second->time.empty()) continue;
    shown = {std::string(kEggLossBg), it->second->img_path, EggName(*it->second)};
    // The texts are already copied into `shown`, as `it` is no longer valid after this. An id
    // whose last slot goes is then removed from EggsInfo as well.
    slots.erase(it);
    if (slots.empty()) data.EggsInfo.erase(owned);
    data.elfEggDataModel->SaveEggsData();
    return true;
  }
  return false;
}

// Takes the list by value because it strikes off each id it tries, while the caller's list stays
// whole.
bool LoseFurniture(DataMgr& data, std::vector<int> list, DiceItem& shown) {
  // Each listed id is tried once, in a random order: a list of unfit copies ends instead of drawing for ever.
  while (!list.empty()) {
    size_t at = static_cast<size_t>(Random::Range(0, static_cast<int>(list.size())));
    int id = list[at];
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
    auto owned = data.FurnituresInfo.find(id);
    if (owned == data.FurnituresInfo.end()) continue;
    auto& copies = owned.value();
    auto copy =
        std::find_if(copies.begin(), copies.end(), [](const FurnitureRef& f) { return f && f->isuse == 0; });
    // Passing the copy's own level makes the level test always true, which leaves price, type and
    // flags to check. Only the first unused copy of an id is looked at.
    if (copy == copies.end() || !FitFurniture(**copy, (*copy)->level)) continue;
    shown = {LevelBackground((*copy)->level), std::string(kDiceFurniturePictures) + (*copy)->img_path,
             (*copy)->name};
    copies.erase(copy);
    if (copies.empty()) data.FurnituresInfo.erase(owned);
    data.SaveFurnitureData();
    return true;
  }
  return false;
}

bool LoseCloth(DataMgr& data, const std::vector<int>& list, DiceItem& shown) {
  int id = *Pick(list);
  auto owned = data.ClothesInfo.find(id);
  if (owned == data.ClothesInfo.end() || !owned->second) return false;
  shown = {LevelBackground(owned->second->level), owned->second->img_path, owned->second->name};
  // 2 becomes 1, while a count of 1 removes the whole entry.
  if (owned->second->num >= 2) {
    --owned->second->num;
  } else {
    data.ClothesInfo.erase(owned);
  }
  data.clothesModel->SaveClothData();
  return true;
}

// Unlike clothes, a fruit counted down to 0 keeps its entry; SummitCanLoseItem leaves it out by
// asking for num > 0.
bool LoseFruit(DataMgr& data, const std::vector<int>& list, DiceItem& shown) {
  auto owned = data.FruitsInfo.find(*Pick(list));
  if (owned == data.FruitsInfo.end() || !owned->second) return false;
  shown = {std::string(kFruitBg), owned->second->img_path, owned->second->name};
  --owned->second->num;
  data.cropAndFruitModel->SaveFriutData();
  return true;
}

// The stake test lets in only counts above 10, so taking 10 leaves at least 1: 11 becomes 1.
bool LoseFav(DataMgr& data, const std::vector<int>& list, DiceItem& shown) {
  auto owned = data.FavItemsInfo.find(*Pick(list));
  if (owned == data.FavItemsInfo.end() || !owned->second) return false;
  shown = {std::string(kFavBg), owned->second->img_path, owned->second->name};
  owned->second->num -= kFavLoss;
  data.SaveFavItemsData();
  return true;
}

}  // namespace

// Higher levels take lower picture numbers: level 1 gives SdD3, level 3 gives SdD1.
std::string LevelBackground(int level) { return fmt::format("UI/UIRes/Common/LevelBg/SdD{}", 4 - level); }

// The first two dice are the visitor's, the last two the player's. {3, 4, 5, 6} is 7 against 11
// and gives true; {2, 5, 3, 4} is 7 against 7 and gives none.
std::optional<bool> PlayerWins(const std::array<int, 4>& dice) {
  int visitor = dice[0] + dice[1];
  int player = dice[2] + dice[3];
  if (visitor == player) return std::nullopt;
  return player > visitor;
}

// Resolves the current map to the one it belongs to. A curMapId that does not begin with a number
// leaves id at 0; when no map or no belongMap is found, curMapId itself is the answer.
std::string DiceMapId(const DataMgr& data) {
  int id = 0;
  std::from_chars(data.curMapId.data(), data.curMapId.data() + data.curMapId.size(), id);
  auto map = data.MapInfo.find(id);
  if (map != data.MapInfo.end() && map->second && !map->second->belongMap.empty())
    return map->second->belongMap;
  return data.curMapId;
}

// Collects the ids that may be lost and answers whether there are any. A level outside 0 to 2
// returns before any list is touched.
bool SummitCanLoseItem(int level, const DataMgr& data, const std::string& map_id, StakeLists& lists) {
  if (level < 0 || level > 2) return false;
  // Only unplanted seeds of the given map count; the clear drops the ids of an earlier call.
  auto seeds = [&](int seed_level) {
    lists.croplist.clear();
    for (const auto& [id, slots] : data.CropsInfo) {
      for (const auto& [slot, seed] : slots) {
        if (seed && seed->MapId == map_id && seed->plant_time.empty() && seed->level == seed_level) {
          AddOnce(lists.croplist, id);
        }
      }
    }
  };
  // Furniture and clothes are not tied to map_id, unlike seeds, eggs, fruit and favour items.
  // Pieces in use stay out.
  auto furniture = [&](int piece_level) {
    lists.furniturelist.clear();
    for (const auto& [id, copies] : data.FurnituresInfo) {
      for (const auto& copy : copies) {
        if (copy && copy->isuse == 0 && FitFurniture(*copy, piece_level)) AddOnce(lists.furniturelist, id);
      }
    }
  };
  auto clothes = [&](int cloth_level) {
    lists.clothlist.clear();
    for (const auto& [id, cloth] : data.ClothesInfo) {
      if (cloth && !cloth->price.empty() && cloth->level == cloth_level && cloth->iswear == 0 &&
          Clean(*cloth)) {
        AddOnce(lists.clothlist, id);
      }
    }
  };
  switch (static_cast<DiceStake>(level)) {
    case DiceStake::kHigh:
      seeds(2);
      furniture(2);
      clothes(2);
      return !lists.croplist.empty() || !lists.clothlist.empty() || !lists.furniturelist.empty();
    case DiceStake::kNormal:
      seeds(1);
      lists.egglist.clear();
      for (const auto& [id, slots] : data.EggsInfo) {
        for (const auto& [slot, egg] : slots) {
          // An egg whose time is set is not at stake; LoseEgg passes over such slots by the same
          // test.
          if (egg && egg->map_id == map_id && egg->time.empty()) AddOnce(lists.egglist, id);
        }
      }
      clothes(1);
      furniture(1);
      return !lists.croplist.empty() || !lists.clothlist.empty() || !lists.furniturelist.empty() ||
             !lists.egglist.empty();
    case DiceStake::kLow:
      seeds(0);
      lists.fruitlist.clear();
      for (const auto& [id, fruit] : data.FruitsInfo) {
        if (fruit && fruit->map_id == map_id && fruit->num > 0) AddOnce(lists.fruitlist, id);
      }
      lists.favlist.clear();
      for (const auto& [id, fav] : data.FavItemsInfo) {
        if (fav && fav->map_id == map_id && fav->num > kFavKeep) AddOnce(lists.favlist, id);
      }
      return !lists.croplist.empty() || !lists.fruitlist.empty() || !lists.favlist.empty();
  }
  return false;
}

std::optional<DiceItem> LoseItem(int level, DataMgr& data, const StakeLists& lists) {
  DiceItem shown;
  // Keeps empty lists away from the Lose functions, most of which dereference Pick's result
  // unchecked.
  auto take = [&](const std::vector<int>& list, auto lose) {
    return !list.empty() && lose(data, list, shown);
  };
  bool taken = false;
  switch (static_cast<DiceStake>(level)) {
    case DiceStake::kHigh:
      // The chain stops at the first success, so its order is a priority: furniture goes only if
      // no seed could be taken, and clothes only after both.
      taken = take(lists.croplist, LoseSeed) || take(lists.furniturelist, LoseFurniture) ||
              take(lists.clothlist, LoseCloth);
      break;
    case DiceStake::kNormal:
      taken = take(lists.croplist, LoseSeed) || take(lists.egglist, LoseEgg) ||
              take(lists.furniturelist, LoseFurniture) || take(lists.clothlist, LoseCloth);
      break;
    case DiceStake::kLow:
      taken =
          take(lists.croplist, LoseSeed) || take(lists.fruitlist, LoseFruit) || take(lists.favlist, LoseFav);
      break;
  }
  // A level that matches no case also ends here, since `taken` is still false.
  if (!taken) return std::nullopt;
  return shown;
}

// Draws the kind of prize first and then a row of that kind. If no row fits, the answer is none
// and no other kind is tried.
std::optional<DiceItem> WinItem(int level, DataMgr& data, const std::string& map_id) {
  // Seeds, clothes and furniture are drawn one above the stake's number, so level 0 gives rows of
  // level 1; fruit, favour items and eggs go by map alone.
  const int prize_level = level + 1;
  // Like the table-drawn prizes below, this changes and saves the player's data only once a row is
  // found.
  auto seed = [&]() -> std::optional<DiceItem> {
    auto row =
        DrawRow<CropData>([&](const CropData& r) { return r.MapId == map_id && r.level == prize_level; });
    if (!row) return std::nullopt;
    data.cropAndFruitModel->AddCropInfoMessage(row->Id, -1, true);
    data.cropAndFruitModel->SaveCropData();
    return DiceItem{LevelBackground(row->level), row->seed_pic, row->seed_name};
  };
  auto cloth = [&]() -> std::optional<DiceItem> {
    auto row = DrawRow<ClothData>([&](const ClothData& r) {
      return r.map_id == map_id && r.level == prize_level && Clean(r) && !r.price.empty();
    });
    if (!row) return std::nullopt;
    data.clothesModel->AddClothesInfoMessage(row->Id, 1);
    data.clothesModel->SaveClothData();
    return DiceItem{LevelBackground(row->level), row->img_path, row->name};
  };
  auto furniture = [&]() -> std::optional<DiceItem> {
    auto row = DrawRow<FurnitureDataEntity>(
        [&](const FurnitureDataEntity& r) { return r.map_id == map_id && FitFurniture(r, prize_level); });
    if (!row) return std::nullopt;
    data.AddFurnituresInfoMessage(row->Id);
    data.SaveFurnitureData();
    return DiceItem{LevelBackground(row->level), std::string(kDiceFurniturePictures) + row->img_path,
                    row->name};
  };
  auto fruit = [&]() -> std::optional<DiceItem> {
    auto row = DrawRow<FruitData>([&](const FruitData& r) { return r.map_id == map_id; });
    if (!row) return std::nullopt;
    data.cropAndFruitModel->AddOrDeleteFruitInfoMessage(row->Id, kFruitPrize);
    data.cropAndFruitModel->SaveFriutData();
    return DiceItem{std::string(kFruitBg), row->img_path, row->name};
  };
  auto fav = [&]() -> std::optional<DiceItem> {
    auto row = DrawRow<FavItemsData>([&](const FavItemsData& r) { return r.map_id == map_id; });
    if (!row) return std::nullopt;
    data.AddFavInfoMessage(row->Id, kFavPrize);
    data.SaveFavItemsData();
    return DiceItem{std::string(kFavBg), row->img_path, row->name};
  };
  auto egg = [&]() -> std::optional<DiceItem> {
    auto row = DrawRow<ElfEggData>([&](const ElfEggData& r) { return r.map_id == map_id; });
    if (!row) return std::nullopt;
    data.elfEggDataModel->AddEggsInfoMessage(row->Id);
    data.elfEggDataModel->SaveEggsData();
    return DiceItem{std::string(kEggBg), row->img_path, EggName(*row)};
  };
  // The one prize that needs no table row, so it cannot come up empty.
  auto pieces = [&]() -> std::optional<DiceItem> {
    data.pieces += kPiecesPrize;
    data.SaveMoney();
    return DiceItem{std::string(kPiecesBg), std::string(kPiecesPicture),
                    fmt::format("{}×{}", kPieceName, kPiecesPrize)};
  };
  using Draw = std::function<std::optional<DiceItem>()>;
  // The lambdas are only stored here, and just the picked one runs. They capture locals by
  // reference and must not outlive this call.
  std::vector<Draw> options;
  switch (static_cast<DiceStake>(level)) {
    case DiceStake::kLow:
      options = {seed, fruit, fav};
      break;
    case DiceStake::kNormal:
      options = {seed, cloth, furniture, egg};
      break;
    case DiceStake::kHigh:
      options = {seed, cloth, furniture, pieces};
      break;
  }
  // A level that matches no case leaves `options` empty; Pick then gives null and the answer is
  // none.
  const Draw* picked = Pick(options);
  return picked ? (*picked)() : std::nullopt;
}

}  // namespace ss
