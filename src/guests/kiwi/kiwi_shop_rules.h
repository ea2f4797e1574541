// The kiwi merchant's shop without its screens: what each entry costs in kiwi fruit, and a purchase that
// pays the fruit, grants the goods and marks the entry sold, all saved at once.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ss {

class DataMgr;
struct QYGShopData;

inline constexpr int kKiwiFruit = 1;  // the fruit the merchant takes
inline constexpr int kDiscountEntry = 0;
inline constexpr int kPackEntry = 1;
inline constexpr int kPackPricePerItem = 200;
inline constexpr int kPackItemsPerCount = 10;  // seeds and presents come by tens
inline constexpr int kBaitPerCount = 5;
inline constexpr int kKiwiCountShownMax = 9999;
inline constexpr int kFirstPlainEntry = 2;  // the eight plain entries follow the discount and the pack
inline constexpr float kSoldShade = 0.4f;   // a sold entry's picture is drawn this dark and faint
inline constexpr std::string_view kFurniturePictures = "UI/UIRes/_fruniture/";

// The shop's entry `entry` (0 the discount, 1 the pack, 2..9 the plain pieces); none when the list lacks it.
std::shared_ptr<QYGShopData> KiwiEntry(const DataMgr& data, int entry);

// The number of a configured price text ("coin:47" -> 47); 0 when there is none.
int PriceNumber(std::string_view price);

// The discounted price as the shop's card shows it (47 at 80: 37.6) and as the dialog asks (37).
float DiscountShown(int price, int discount);
std::string DiscountShownText(int price, int discount);
int DiscountAsked(int price, int discount);

// The kiwi fruit an entry costs; none for an entry the list lacks.
std::optional<int> KiwiPrice(const DataMgr& data, int entry);

// What the celebration shows of a surprise pack's goods.
struct PackGoods {
  std::string icon;
  int level = 3;
  std::string name;
};

enum class KiwiBuy { kBought, kShort, kSold };

struct KiwiPurchase {
  KiwiBuy result = KiwiBuy::kShort;
  std::optional<PackGoods> pack;  // the surprise pack's goods, when one was bought
};

// Buys an entry: a sold entry does nothing; too few kiwis change nothing.
KiwiPurchase BuyKiwiEntry(DataMgr& data, int entry);

// The count label: "9999+" from 10000 on.
std::string KiwiCountText(int owned);

}  // namespace ss
