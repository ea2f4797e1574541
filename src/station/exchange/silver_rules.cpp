/*
 * Works out which owned things are surplus and trades the picked counts for silver. ClothTrades
 * and FurnitureTrades build entries with count 0; the same entries, with counts picked, go to
 * TradeClothes or TradeFurniture. Counts must stay within 0..surplus, since the trades pay for
 * them as given.
 */
#include "station/exchange/silver_rules.h"

#include "state/data_mgr.h"
#include "state/models/clothes_model.h"
#include "state/util/texts.h"

namespace ss {

int SilverUnitValue(const std::string& price) {
  if (price.empty()) return kSilverForUnpriced;
  auto parsed = ParseKindAmount(price);
  // Whole division drops the remainder: 250 gives 2 and 99 gives 0. A price that can't be parsed
  // is also worth 0, unlike an empty one.
  return parsed ? parsed->amount / kSilverPerHundred : 0;
}

std::vector<TradeEntry> ClothTrades(const DataMgr& data) {
  std::vector<TradeEntry> out;
  // One piece is kept back: 3 owned offer 2.
  for (const auto& [id, cloth] : data.ClothesInfo)
    if (cloth && cloth->num >= 2) out.push_back({id, cloth->num - 1, SilverUnitValue(cloth->price), 0});
  return out;
}

std::vector<TradeEntry> FurnitureTrades(const DataMgr& data) {
  std::vector<TradeEntry> out;
  for (const auto& [id, pieces] : data.FurnituresInfo) {
    if (pieces.empty() || !pieces.front()) continue;
    int need = pieces.front()->need_num;
    // With 5 pieces and a need of 2, 3 can be traded.
    int surplus = static_cast<int>(pieces.size()) - need;
    // A kind whose table leaves the need empty reads -1; it is never traded below one kept piece.
    if (need < 1 || surplus < 1) continue;
    out.push_back({id, surplus, SilverUnitValue(pieces.front()->price), 0});
  }
  return out;
}

namespace {
int Gain(const std::vector<TradeEntry>& entries) {
  int total = 0;
  for (const auto& e : entries) total += e.unit * e.count;
  return total;
}
}  // namespace

int TradeClothes(DataMgr& data, const std::vector<TradeEntry>& entries) {
  int gain = Gain(entries);
  data.silver += gain;
  data.SaveMoney();
  for (const auto& e : entries)
    if (e.count > 0 && data.ClothesInfo.count(e.key)) data.ClothesInfo.at(e.key)->num -= e.count;
  data.clothesModel->SaveClothData();
  return gain;
}

int TradeFurniture(DataMgr& data, const std::vector<TradeEntry>& entries) {
  int gain = Gain(entries);
  data.silver += gain;
  data.SaveMoney();
  for (const auto& e : entries) {
    if (e.count <= 0 || !data.FurnituresInfo.count(e.key)) continue;
    auto& pieces = data.FurnituresInfo.at(e.key);
    // Taking from the back keeps the front piece, whose need and price FurnitureTrades reads.
    for (int i = 0; i < e.count && !pieces.empty(); ++i) pieces.pop_back();
  }
  data.SaveFurnitureData();
  return gain;
}

}  // namespace ss
