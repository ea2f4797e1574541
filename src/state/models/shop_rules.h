// The stores' schedule and the text form of their stock.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/date_time.h"

namespace ss {

// The stores refill at 04:00 and 16:00: every 12 hours from the latest boundary.
inline constexpr int kMorningRefillHour = 4;
inline constexpr int kEveningRefillHour = 16;
inline constexpr double kRefillHours = 12;
// The latest 04:00 or 16:00 at or before `now`.
DateTime LatestRefillBoundary(DateTime now);

// A store slot: kind, item id and sold-out flag.
enum class SlotKind : int { kCloth = 1, kFurniture = 2, kSeed = 3, kEgg = 4, kFavItem = 5, kPieces = 6 };
using ShopSlot = std::array<int, 3>;
inline constexpr int kFirstSlotCount = 5;
inline constexpr int kMostSlots = 15;
// Planet coins for one more slot of a store that has `slots` (5 to 14).
int SlotPrice(int slots);

// One map's stock as saved: records "kind+id+flag" joined by "|", clothes, then furniture, then goods.
std::string StockText(const std::vector<ShopSlot>& clothes, const std::vector<ShopSlot>& furniture,
                      const std::vector<ShopSlot>& goods);
struct MapStock {
  std::vector<ShopSlot> clothes, furniture, goods;
};
// Parts that are not three whole numbers are skipped.
MapStock ParseStockText(std::string_view text);

// "5|6|5": the slot counts of the clothes, furniture and goods stores.
std::string SlotCountText(int clothes, int furniture, int goods);

}  // namespace ss
