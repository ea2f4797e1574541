// The rules the collection books share, written once and called without a screen: which maps get a
// toggle, which entries a map lists, the reward tiers of a suit and what claiming one pays, and the
// guest book's stamps.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ss {

class DataMgr;
struct GuestsData;
struct HandBookData;
struct MapData;

namespace books {

// The two books whose suits pay at collection tiers. They differ only in their table, their owned
// collection, the tier thresholds and what the third tier of a hall suit pays.
enum class SuitBook { kClothes, kFurniture };

inline constexpr std::string_view kOtherMapName = "其他";
inline constexpr std::string_view kOtherMapId = "0";
inline constexpr std::string_view kFirstMapId = "1001";
inline constexpr std::string_view kCoinKind = "coin";
inline constexpr std::string_view kPlanetCoinKind = "es_coin";
inline constexpr std::string_view kBarKind = "bar";
// The hall suit the player starts with pays planet coins at its third tier, as home-room suits do.
inline constexpr std::string_view kStarterHallSuit = "1001001";
// The furniture book's entry types: hall furniture and home-room furniture.
inline constexpr int kHallEntry = 4, kHomeRoomEntry = 6;
inline constexpr std::string_view kBarUnlocked = "已解锁该套装吧台";

// A reward text "kind:amount": the kind word and the text after the first ":".
struct RewardText {
  std::string kind;
  std::string amount;
  int Amount() const;
};
RewardText ParseReward(std::string_view text);

// The maps that get a toggle in a book: main maps (no `belongMap`) whose id does not hold "300", in the
// maps' order; the clothes and furniture books add the "其他" record at the end.
std::vector<std::shared_ptr<MapData>> BookMaps(const DataMgr& data, bool with_other);
// The record for the "其他" toggle.
std::shared_ptr<MapData> OtherMap();
// What a map's toggle selects entries by: "0" for the other toggle, else the map id's first three
// characters.
std::string SelectionKey(std::string_view map_id);

// The pieces a suit of n needs for each tier: three tiers for clothes (a third, a half raised past the
// third, all), four for furniture (a quarter, a third, a half, all).
std::vector<int> SuitThresholds(SuitBook book, int n);
bool TierClaimed(const HandBookData& entry, int tier);
void MarkTierClaimed(HandBookData& entry, int tier);
// The suit's pieces are the ids dataid .. dataid + suit_num - 1; the owned ones are in the clothes or the
// furniture backpack.
int OwnedPieces(const DataMgr& data, SuitBook book, const HandBookData& entry);
bool OwnsPiece(const DataMgr& data, SuitBook book, int id);
// Tiers reached and not claimed; a suit with no piece owned has none (its cell shows no badge even when
// a tier needs no piece).
int PendingTiers(SuitBook book, const HandBookData& entry, int owned);

enum class TierState { kLocked, kPending, kClaimed };
TierState StateOfTier(SuitBook book, const HandBookData& entry, int owned, int tier);

// What a claim paid.
struct SuitClaim {
  int gold = 0;
  int planet_coin = 0;
  int bar_piece = 0;  // the furniture id of a hall suit's bar counter
};
// Claims a tier: pays its fixed currency (tier 1 gold, later tiers planet coins; a hall suit's third
// furniture tier its bar counter), lowers the book's red-dot counter and saves the money, the handbook and
// the backpack. A tier that is not pending pays nothing and changes nothing.
std::optional<SuitClaim> ClaimSuitTier(DataMgr& data, SuitBook book, HandBookData& entry, int tier);

// Where a suit comes from, tested in the suit page's order.
struct SourceFlags {
  int isjl = 0, isjhb = 0, isqyg = 0, issilver = 0;
  std::string suit_name;
};
struct SourceLine {
  std::string text;
  bool store = false;  // the shop and raffle routes show only for store suits
};
SourceLine SuitSource(SuitBook book, const SourceFlags& flags);
// The piece popup's "where" line, tested in its own order; empty when no flag applies.
std::string PopupSource(const SourceFlags& flags);

// ---- The guest book's stamps (1..3) and photo.
inline constexpr int kStamps = 3;
inline constexpr int kStampGold = 3000;
inline constexpr int kStampPlanetCoins = 23;
inline constexpr int kFullFavour = 300;
bool StampReachable(const GuestsData& guest, int stamp);
bool PhotoOpen(const GuestsData& guest);
// The number the stamp shows beside its icon.
std::string StampAmount(const HandBookData& entry, int stamp);
struct StampClaim {
  int gold = 0;
  int planet_coin = 0;
  std::vector<int> clothes, furniture;
};
// Claims a stamp once: 3000 gold, 23 planet coins, or every piece of the third reward ("c:" clothes, any
// other kind furniture), whatever the reward texts show. Not reachable or claimed: nothing.
std::optional<StampClaim> ClaimStamp(DataMgr& data, HandBookData& entry, const GuestsData& guest, int stamp);
// The favour level's word and the favour still needed for it; levels outside 1..3 have none.
std::string_view FavourLevelText(int level);
int FavourNeeded(const GuestsData& guest);

}  // namespace books
}  // namespace ss
