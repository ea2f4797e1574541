/*
 * Works out a coin's worth in two stages: a face value fixed from the dish's price, then a credit
 * raised by the elves' and the house's bonuses. SplitOnce and ParseNumber cut up the texts. One
 * CoinBonusFraction gathers the bonus texts from the player's state and hands them to the other,
 * which computes from plain values.
 */
#include "guests/coins/coin_rules.h"

#include <charconv>
#include <cmath>

#include "state/data_mgr.h"
#include "state/models/elf_data_model.h"
#include "state/models/house_model.h"

namespace ss {
namespace {

constexpr std::string_view kCoinKind = "coin";
constexpr double kCoinBonusRate = 1.05;
constexpr std::string_view kEarningBonusType = "3";
constexpr std::string_view kEarningKey = "earning";
constexpr std::string_view kHouseCoinBonusType = "2";

// The whole text must be a number: "20x" and "" both give none.
std::optional<double> ParseNumber(std::string_view text) {
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Without a separator the second part is empty, which ParseNumber then refuses. Both parts point
// into `text` and are valid only as long as it is.
std::pair<std::string_view, std::string_view> SplitOnce(std::string_view text, char separator) {
  size_t at = text.find(separator);
  if (at == std::string_view::npos) return {text, {}};
  return {text.substr(0, at), text.substr(at + 1)};
}

}  // namespace

std::optional<int> CoinFaceValue(std::string_view price, bool coin_bonus) {
  auto [kind, number] = SplitOnce(price, ':');
  if (kind != kCoinKind) return std::nullopt;
  std::optional<double> value = ParseNumber(number);
  if (!value) return std::nullopt;
  // The cast cuts the fraction: "coin:30" grows to 31.5 and gives 31.
  if (coin_bonus) return static_cast<int>(*value * kCoinBonusRate);
  return static_cast<int>(*value);
}

// Bonuses add up as percent before the division: "3|earning:5" and "3|earning:10" with the house
// text "2|x:10" make 25, so 0.25.
float CoinBonusFraction(const std::vector<std::string>& elf_bonuses, std::string_view house_bonus,
                        int default_house_id, std::string_view cur_map_id) {
  double sum = 0;
  for (const std::string& text : elf_bonuses) {
    auto [type, rest] = SplitOnce(text, '|');
    if (type != kEarningBonusType) continue;
    auto [key, value] = SplitOnce(rest, ':');
    if (key != kEarningKey) continue;
    sum += ParseNumber(value).value_or(0);
  }
  auto [house_type, unused] = SplitOnce(house_bonus, '|');
  (void)unused;
  std::string house_id = std::to_string(default_house_id);
  // The size test matters: an empty map id would be found in every house id.
  bool house_applies =
      house_type.find(kHouseCoinBonusType) != std::string_view::npos ||
      (cur_map_id.size() >= 3 && house_id.find(cur_map_id.substr(0, 3)) != std::string::npos);
  if (house_applies) {
    auto [head, amount] = SplitOnce(house_bonus, ':');
    (void)head;
    if (auto value = ParseNumber(amount)) sum += static_cast<int>(*value);
  }
  return static_cast<float>(sum / 100.0);
}

// Absent models leave the texts empty, and empty texts add nothing.
float CoinBonusFraction(const DataMgr& data) {
  std::vector<std::string> elf_bonuses;
  if (data.elfDataModel) {
    for (const auto& [key, elf] : data.elfDataModel->work_dic) {
      if (elf) elf_bonuses.push_back(elf->bonus_num);
    }
  }
  std::string house_bonus;
  int house_id = 0;
  if (data.houseModel) {
    house_id = data.houseModel->default_house_id;
    auto found = data.houseModel->houseInfo.find(house_id);
    if (found != data.houseModel->houseInfo.end() && found->second) house_bonus = found->second->bonus_num;
  }
  return CoinBonusFraction(elf_bonuses, house_bonus, house_id, data.curMapId);
}

// The 1e-6 takes off the float's error: 0.1f lies slightly above 0.1, so 10 gold would reach
// 11.00000001 and round up to 12 instead of 11.
int CoinCredit(int gold_num, float bonus_fraction) {
  // Rounded in double so that 1.15 x 10 credits 12, not 11.5000001 -> 12 by luck.
  return static_cast<int>(std::ceil((1.0 + static_cast<double>(bonus_fraction)) * gold_num - 1e-6));
}

}  // namespace ss
