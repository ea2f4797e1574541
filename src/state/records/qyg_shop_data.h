// One entry of the kiwi merchant's stock.
#pragma once

#include <string>

namespace ss {

struct QYGShopData {
  bool is_sell = false;
  std::string type;  // "cloth", "furniture", "fav", "crop", "egg", "raffle_ticket" or "bait"
  int key = 0;       // the item id; 1 for tickets and bait
  int num = 0;       // 1 for the discounted item, 1 to 5 for the surprise pack, 0 for the plain items
  int discount = 0;  // the share of the price asked for the discounted item, 50 to 95
  template <class V>
  void Fields(V& v) {
    v("is_sell", is_sell), v("type", type), v("key", key), v("num", num), v("discount", discount);
  }
};

}  // namespace ss
