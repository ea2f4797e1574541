// The cake orders' rules without a screen: drawing a guest's wish, building a cake from parts and judging a
// delivery. A cake is a map from part slot to part id: 0 holder, 1 sponge, 2 cream, 3 and 4 decorations,
// 6 a second cream layer.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/core/date_time.h"

namespace ss {

struct CakeData;

namespace cake {

using Cake = std::map<int, int>;
inline constexpr int kSecondCream = 6;
inline constexpr int kCreamType = 2;
inline constexpr double kWaitSeconds = 180;
inline constexpr std::string_view kNothingMade = "去厨房做一个图片这样的甜点吧";
inline constexpr std::string_view kNotThis = "我想要的是图片这样的甜点哦";

// A new wish: one part of each type from its five ids, and half the time a second cream unlike the first.
Cake DrawOrder();
// The cake the maker starts from: holder 1, sponge 6, cream 11.
Cake StartingCake();
// Puts a picked part on the cake: a cream goes to the second layer while that layer is chosen and the
// first is set.
void Pick(Cake& cake, const CakeData& part, int cream_layer);

enum class Delivery { kNothingMade, kNotThis, kMatch };
// Every slot of the order must be on the confirmed cake with the same part; extra slots are not compared.
Delivery Judge(const Cake& order, const Cake& confirmed);

// The order's countdown, "MM:SS" of what is left of three minutes.
std::string WaitText(DateTime asked, DateTime now);
bool WaitOver(DateTime asked, DateTime now);

}  // namespace cake
}  // namespace ss
