// The silver exchange: what a surplus piece is worth and which owned things can be traded.
#pragma once

#include <string>
#include <vector>

namespace ss {

class DataMgr;

// Silver for one traded piece: its price's amount / 100 (below 100 nothing), or 5 for a piece with no price.
inline constexpr int kSilverPerHundred = 100;
inline constexpr int kSilverForUnpriced = 5;
int SilverUnitValue(const std::string& price);

// One tradable kind: a clothing (owned twice or more) or a furniture kind (owned beyond what the player
// needs).
struct TradeEntry {
  int key = 0;
  int surplus = 0;
  int unit = 0;
  int count = 0;  // picked, 0..surplus
};
std::vector<TradeEntry> ClothTrades(const DataMgr& data);
std::vector<TradeEntry> FurnitureTrades(const DataMgr& data);

// The most one pick can hold.
inline constexpr int kMostPicked = 99;

// Trades the picked counts: silver for them all, the pieces gone (furniture from the end of its list);
// saves money and the collection. Returns the silver gained.
int TradeClothes(DataMgr& data, const std::vector<TradeEntry>& entries);
int TradeFurniture(DataMgr& data, const std::vector<TradeEntry>& entries);

}  // namespace ss
