/*
 * Turns a time into the stores' refill boundary, a slot count into a price, and stock into its
 * saved text and back. The functions keep no state of their own. StockText and ParseStockText must
 * agree on the separators and on which kind belongs to which list.
 */
#include "state/models/shop_rules.h"

#include <fmt/format.h>

#include "state/util/decimals.h"
#include "state/util/texts.h"

namespace ss {

namespace {
constexpr std::array<int, 10> kSlotPrices = {10, 20, 30, 50, 70, 100, 100, 100, 100, 100};
}

DateTime LatestRefillBoundary(DateTime now) {
  const DateTime today = now.Date();
  // Before 04:00 the latest boundary lies on the day before: 02:30 gives yesterday's 16:00, while
  // 04:00 exactly gives today's 04:00.
  if (now.Hour() < kMorningRefillHour) return today.AddDays(-1).AddHours(kEveningRefillHour);
  if (now.Hour() >= kEveningRefillHour) return today.AddHours(kEveningRefillHour);
  return today.AddHours(kMorningRefillHour);
}

int SlotPrice(int slots) {
  // 5 slots read entry 0 (10 coins), 7 read entry 2 (30). The clamp keeps counts outside 5 to 14
  // within the table.
  const int at = std::clamp(slots - kFirstSlotCount, 0, static_cast<int>(kSlotPrices.size()) - 1);
  return kSlotPrices[static_cast<size_t>(at)];
}

std::string StockText(const std::vector<ShopSlot>& clothes, const std::vector<ShopSlot>& furniture,
                      const std::vector<ShopSlot>& goods) {
  std::string text;
  for (const auto* list : {&clothes, &furniture, &goods}) {
    for (const auto& slot : *list) {
      // The separator goes before every record but the first, across all three lists, so empty
      // lists leave no stray "|".
      if (!text.empty()) text += '|';
      text += fmt::format("{}+{}+{}", slot[0], slot[1], slot[2]);
    }
  }
  return text;
}

MapStock ParseStockText(std::string_view text) {
  MapStock stock;
  if (text.empty()) return stock;
  for (const auto& part : SplitKeepEmpty(text, '|')) {
    auto fields = SplitKeepEmpty(part, '+');
    if (fields.size() != 3) continue;
    auto kind = ParseInt(fields[0]), id = ParseInt(fields[1]), flag = ParseInt(fields[2]);
    if (!kind || !id || !flag) continue;
    ShopSlot slot{*kind, *id, *flag};
    if (*kind == static_cast<int>(SlotKind::kCloth)) {
      stock.clothes.push_back(slot);
    } else if (*kind == static_cast<int>(SlotKind::kFurniture)) {
      stock.furniture.push_back(slot);
    } else {
      stock.goods.push_back(slot);
    }
  }
  return stock;
}

std::string SlotCountText(int clothes, int furniture, int goods) {
  return fmt::format("{}|{}|{}", clothes, furniture, goods);
}

}  // namespace ss
