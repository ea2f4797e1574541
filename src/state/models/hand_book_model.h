// The collection books of elves, recipes, clothes, furniture and guests.
#pragma once

#include <memory>
#include <string>

#include "state/data_mgr.h"

namespace ss {

// One book entry: something to collect and which of its four rewards have been taken.
struct HandBookData {
  int Id = 0;
  std::string name;
  int suittype = 0;  // 1 a suit, 2 a single piece
  std::string dataid;
  bool isLead1 = false;
  bool isLead2 = false;
  bool isLead3 = false;
  bool isLead4 = false;
};

class HandBookModel {
 public:
  using Book = Dict<int, std::shared_ptr<HandBookData>>;

  explicit HandBookModel(DataMgr& /*data*/) {}

  Book spriteDic;
  Book clothDic;
  Book furnitureDic;
  Book guestDic;
  Book recipeDic;
};

}  // namespace ss
