// The daily bonus board's rules: the bonus recipes it shows and the paid re-draw of its text.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace ss {

class DataMgr;

namespace daily_bonus {

inline constexpr int kRedrawPrice = 200;
inline constexpr std::string_view kNoGold = "金币不足";
inline constexpr std::string_view kIndexKey = "daily_add_index";

// The case, guest and coin bonus recipes of the current planet's main map (0 where the model has none).
std::array<int, 3> BonusRecipes(const DataMgr& data);
std::string BonusText(const DataMgr& data);
// Reads the saved text index, when there is one.
void LoadIndex(DataMgr& data);
// Draws a text again (it may be the same one) and saves the index; no gold is taken.
void DrawText(DataMgr& data);
// Takes 200 gold and draws a text again (it may be the same one), saving the index. Too little gold:
// nothing changes, false.
bool Redraw(DataMgr& data);

}  // namespace daily_bonus
}  // namespace ss
