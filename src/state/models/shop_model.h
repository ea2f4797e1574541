// The rules of the stores.
#pragma once

#include <string>

namespace ss {

class DataMgr;

class ShopModel {
 public:
  explicit ShopModel(DataMgr& data) : data_(data) {}
  // The due refresh of one store (1 clothes, 2 furniture, 3 goods) or of all three (0).
  void RefreshShop(bool /*force*/, int /*shop_index*/, const std::string& /*map_id*/) {}

 private:
  [[maybe_unused]] DataMgr& data_;
};

}  // namespace ss
