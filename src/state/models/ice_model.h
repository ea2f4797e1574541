// The rules of ice cream and offline earnings.
#pragma once

namespace ss {

class DataMgr;

class IceModel {
 public:
  explicit IceModel(DataMgr& data) : data_(data) {}

 private:
  [[maybe_unused]] DataMgr& data_;
};

}  // namespace ss
