// The rules of houses.
#pragma once

namespace ss {

class DataMgr;

class HouseModel {
 public:
  explicit HouseModel(DataMgr& data) : data_(data) {}

 private:
  [[maybe_unused]] DataMgr& data_;
};

}  // namespace ss
