/*
 * Decides what the collection books list, which reward tiers and stamps are open, and what
 * claiming them pays. For a suit, OwnedPieces counts the pieces, SuitThresholds gives the steps,
 * StateOfTier compares the two, and ClaimSuitTier pays only a pending tier. The guest book follows
 * the same pattern, with the guest's level and talk in place of pieces. Both keep their claims in
 * the isLead flags of the HandBookData entry, and each claim changes DataMgr and saves before it
 * returns.
 */
#include "collections/books/book_rules.h"

#include "state/data_mgr.h"
#include "state/models/clothes_model.h"
#include "state/models/hand_book_model.h"
#include "state/records/cloth_data.h"
#include "state/records/furniture_data_entity.h"
#include "state/records/guests_data.h"
#include "state/records/hand_book_data.h"
#include "state/records/map_data.h"
#include "state/tables.h"
#include "state/util/texts.h"

namespace ss::books {
namespace {

constexpr std::string_view kNoToggle = "300";
constexpr int kClothTiers = 3;
constexpr int kFurnitureTiers = 4;
constexpr int kBarTier = 3;
constexpr std::string_view kClothesKind = "c";

// The pointer leads into the entry itself and is good only while the entry lives. Tiers outside 1
// to 4 give null, which MarkTierClaimed ignores.
bool* ClaimFlag(HandBookData& entry, int tier) {
  switch (tier) {
    case 1:
      return &entry.isLead1;
    case 2:
      return &entry.isLead2;
    case 3:
      return &entry.isLead3;
    case 4:
      return &entry.isLead4;
    default:
      return nullptr;
  }
}

// A guest without level data counts as level 0 with no talk done, which leaves every stamp and the
// photo closed.
int Level(const GuestsData& guest) { return guest.level_data ? guest.level_data->level : 0; }
bool TalkDone(const GuestsData& guest) { return guest.level_data && guest.level_data->is_talk_done > 0; }

}  // namespace

int RewardText::Amount() const { return ParseIntOr(amount, 0); }

// "c:12_15" gives kind "c" and amount "12_15". Text without a colon becomes the kind and leaves
// the amount empty.
RewardText ParseReward(std::string_view text) {
  const size_t colon = text.find(':');
  if (colon == std::string_view::npos) return {std::string(text), {}};
  return {std::string(text.substr(0, colon)), std::string(text.substr(colon + 1))};
}

std::vector<std::shared_ptr<MapData>> BookMaps(const DataMgr& data, bool with_other) {
  std::vector<std::shared_ptr<MapData>> maps;
  for (const auto& [id, map] : data.MapInfo) {
    if (map && map->belongMap.empty() && map->map_id.find(kNoToggle) == std::string::npos)
      maps.push_back(map);
  }
  if (with_other) maps.push_back(OtherMap());
  return maps;
}

std::shared_ptr<MapData> OtherMap() {
  auto other = std::make_shared<MapData>();
  other->Id = 0;
  other->map_id = std::string(kOtherMapId);
  other->name = std::string(kOtherMapName);
  return other;
}

// "1001" becomes "100", so maps that share their first three characters select the same entries.
std::string SelectionKey(std::string_view map_id) {
  if (map_id == kOtherMapId) return std::string(kOtherMapId);
  return std::string(map_id.substr(0, 3));
}

// Divisions round down. A clothes suit of 6 gives 2, 3, 6; one of 3 would give 1, 1, 3, so the
// half is raised and the steps are 1, 2, 3. A furniture suit of 10 gives 2, 3, 5, 10.
std::vector<int> SuitThresholds(SuitBook book, int n) {
  if (book == SuitBook::kClothes) {
    const int third = n / 3;
    int half = n / 2;
    if (half <= third) ++half;
    return {third, half, n};
  }
  return {n / 4, n / 3, n / 2, n};
}

bool TierClaimed(const HandBookData& entry, int tier) {
  switch (tier) {
    case 1:
      return entry.isLead1;
    case 2:
      return entry.isLead2;
    case 3:
      return entry.isLead3;
    case 4:
      return entry.isLead4;
    default:
      return false;
  }
}

void MarkTierClaimed(HandBookData& entry, int tier) {
  if (bool* flag = ClaimFlag(entry, tier)) *flag = true;
}

bool OwnsPiece(const DataMgr& data, SuitBook book, int id) {
  return book == SuitBook::kClothes ? data.ClothesInfo.contains(id) : data.FurnituresInfo.contains(id);
}

// Pieces are found by consecutive ids: dataid "101" with suit_num 4 checks 101 to 104.
int OwnedPieces(const DataMgr& data, SuitBook book, const HandBookData& entry) {
  const int first = ParseIntOr(entry.dataid, 0);
  int owned = 0;
  for (int id = first; id < first + entry.suit_num; ++id) owned += OwnsPiece(data, book, id);
  return owned;
}

TierState StateOfTier(SuitBook book, const HandBookData& entry, int owned, int tier) {
  // The tier is checked against the list's size before it is used as an index, so a fourth clothes
  // tier is simply locked. With 3 of 6 clothes owned, tiers 1 and 2 are reached and tier 3 is
  // locked.
  const std::vector<int> thresholds = SuitThresholds(book, entry.suit_num);
  if (tier < 1 || tier > static_cast<int>(thresholds.size()) || owned < thresholds[tier - 1])
    return TierState::kLocked;
  return TierClaimed(entry, tier) ? TierState::kClaimed : TierState::kPending;
}

int PendingTiers(SuitBook book, const HandBookData& entry, int owned) {
  // In a furniture suit of 3 the first step is 3 / 4 = 0, which would otherwise count as reached
  // with nothing owned.
  if (owned == 0) return 0;
  const int tiers = book == SuitBook::kClothes ? kClothTiers : kFurnitureTiers;
  int pending = 0;
  for (int tier = 1; tier <= tiers; ++tier)
    pending += StateOfTier(book, entry, owned, tier) == TierState::kPending;
  return pending;
}

std::optional<SuitClaim> ClaimSuitTier(DataMgr& data, SuitBook book, HandBookData& entry, int tier) {
  // The pieces are counted again here, so a claim does not depend on a number the screen worked
  // out earlier.
  const int owned = OwnedPieces(data, book, entry);
  if (StateOfTier(book, entry, owned, tier) != TierState::kPending) return std::nullopt;
  MarkTierClaimed(entry, tier);
  data.AddRedptNum(book == SuitBook::kClothes ? DataMgr::kRedptCloth : DataMgr::kRedptFurniture, -1);
  // Listed in tier order. A pending tier is within 1 to 4, so the index below stays inside the
  // array.
  const std::string* texts[] = {&entry.reward1, &entry.reward2, &entry.reward3, &entry.reward4};
  // The kind word is not looked at: the tier and the book decide whether this number is gold,
  // planet coins or the id of a bar piece.
  const int amount = ParseReward(*texts[tier - 1]).Amount();
  SuitClaim paid;
  if (tier == 1) {
    paid.gold = amount;
  } else if (book == SuitBook::kFurniture && tier == kBarTier) {
    // The suit's first piece tells whether it is a hall suit, which has outorin 0. If its row is
    // not found, the tier pays planet coins.
    auto first = FindConfigRow<FurnitureDataEntity>(ParseIntOr(entry.dataid, 0));
    const bool hall_suit = first && first->outorin == 0 && first->suit_id != kStarterHallSuit;
    if (hall_suit) {
      paid.bar_piece = amount;
    } else {
      paid.planet_coin = amount;
    }
  } else {
    paid.planet_coin = amount;
  }
  data.gold_coin += paid.gold;
  data.planet_coin += paid.planet_coin;
  if (paid.bar_piece != 0) {
    data.AddFurnituresInfoMessage(paid.bar_piece);
    data.SaveFurnitureData();
  }
  data.SaveMoney();
  data.handBookModel->SaveHandbookData();
  return paid;
}

// The first flag set wins, and PopupSource tests in another order: with both isjl and isqyg set,
// this gives 精灵远途概率获得 while the popup gives 奇异果商店.
SourceLine SuitSource(SuitBook book, const SourceFlags& flags) {
  if (flags.isjl == 1) return {"精灵远途概率获得"};
  if (flags.isjhb == 1) return {"计划表成就任务获得"};
  if (flags.isqyg == 1) return {"奇异果商店购买"};
  if (flags.issilver == 1) return {"钢镚商店购买"};
  const std::string& suit = flags.suit_name;
  const bool starter = book == SuitBook::kClothes
                           ? (suit == "初始工作服" || suit == "日常行动服" || suit == "平日行动服")
                           : (suit == "初始小木屋" || suit == "木制小屋");
  if (starter) return {"初始获得"};
  // Reached only when no flag is set and the name is not a starter suit's; no other result sets
  // `store`.
  return {"商店购买获取", true};
}

std::string PopupSource(const SourceFlags& flags) {
  if (flags.isqyg == 1) return "奇异果商店";
  if (flags.isjhb == 1) return "计划表成就";
  if (flags.issilver == 1) return "钢镚商店";
  if (flags.isjl == 1) return "精灵远途功能";
  return {};
}

// A guest at level 2 whose talk is not done has stamp 1 open but not stamp 2; finishing the talk
// or reaching level 3 opens it.
bool StampReachable(const GuestsData& guest, int stamp) {
  const int level = Level(guest);
  return (level == stamp && TalkDone(guest)) || level > stamp;
}

bool PhotoOpen(const GuestsData& guest) { return Level(guest) == 4 && TalkDone(guest); }

std::string StampAmount(const HandBookData& entry, int stamp) {
  if (stamp == 1) return ParseReward(entry.reward1).amount;
  if (stamp == 2) return ParseReward(entry.reward2).amount;
  // The third reward's amount can hold several ids joined by "_", so it is not shown as a number.
  return "1";
}

std::optional<StampClaim> ClaimStamp(DataMgr& data, HandBookData& entry, const GuestsData& guest, int stamp) {
  if (stamp < 1 || stamp > kStamps || !StampReachable(guest, stamp) || TierClaimed(entry, stamp))
    return std::nullopt;
  MarkTierClaimed(entry, stamp);
  data.AddRedptNum(DataMgr::kRedptGuest, -1);
  StampClaim paid;
  if (stamp == 1) {
    paid.gold = kStampGold;
    data.AddGold(kStampGold);
  } else if (stamp == 2) {
    paid.planet_coin = kStampPlanetCoins;
    data.planet_coin += kStampPlanetCoins;
  } else {
    const RewardText reward = ParseReward(entry.reward3);
    // The reference picks which list the ids go into, so one loop serves both kinds. "c:12_15"
    // puts 12 and 15 into clothes, and a part that is not a number is skipped.
    std::vector<int>& ids = reward.kind == kClothesKind ? paid.clothes : paid.furniture;
    for (const std::string& id : Split(reward.amount, '_')) {
      if (auto value = ParseInt(id)) ids.push_back(*value);
    }
    for (int id : paid.clothes) data.clothesModel->AddClothesInfoMessage(id, 1);
    // Saved once after all pieces are added, and only for the backpack that received some.
    if (!paid.clothes.empty()) data.clothesModel->SaveClothData();
    for (int id : paid.furniture) data.AddFurnituresInfoMessage(id);
    if (!paid.furniture.empty()) data.SaveFurnitureData();
  }
  data.SaveMoney();
  data.handBookModel->SaveHandbookData();
  return paid;
}

std::string_view FavourLevelText(int level) {
  switch (level) {
    case 1:
      return "友好";
    case 2:
      return "亲密";
    case 3:
      return "契合";
    default:
      return {};
  }
}

// Each level stands for 100 favour: level 2 with cur_favor 150 still needs 50. The result is 0
// without level data or when favor is below cur_favor.
int FavourNeeded(const GuestsData& guest) {
  if (!guest.level_data) return 0;
  const GuestLevelData& level = *guest.level_data;
  if (level.favor < level.cur_favor) return 0;
  return level.level * 100 - level.cur_favor;
}

}  // namespace ss::books
