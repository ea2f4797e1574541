// The rules of recipes and the dish stock.
#pragma once

namespace ss {

class DataMgr;

class RecipeModel {
 public:
  explicit RecipeModel(DataMgr& data) : data_(data) {}

 private:
  [[maybe_unused]] DataMgr& data_;
};

}  // namespace ss
