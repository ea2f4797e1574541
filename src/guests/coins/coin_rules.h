// How much a guest's coin is worth and how much gold it credits: rules a test can call without a map.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ss {

class DataMgr;

// The dish's price text is a kind and a number ("coin:20"); only coins drop. With the day's coin bonus the
// number grows by 5%, cut to a whole coin. None for another kind or a text that holds no number.
std::optional<int> CoinFaceValue(std::string_view price, bool coin_bonus);

// The working elves' "3|earning:N" bonuses and the current house's, as a fraction (0.15 for 15%).
// `elf_bonuses` are the working elves' bonus texts; `house_bonus` the current house's bonus text.
float CoinBonusFraction(const std::vector<std::string>& elf_bonuses, std::string_view house_bonus,
                        int default_house_id, std::string_view cur_map_id);

// The same, read from the player's state.
float CoinBonusFraction(const DataMgr& data);

// The gold one coin credits: its face value raised by the bonus, rounded up.
int CoinCredit(int gold_num, float bonus_fraction);

}  // namespace ss
