// The rules of owned and worn clothes.
#pragma once

namespace ss {

class DataMgr;

class ClothesModel {
 public:
  explicit ClothesModel(DataMgr& data) : data_(data) {}

 private:
  [[maybe_unused]] DataMgr& data_;
};

}  // namespace ss
