// The rules of fish.
#pragma once

namespace ss {

class DataMgr;

class FishModel {
 public:
  explicit FishModel(DataMgr& data) : data_(data) {}

 private:
  [[maybe_unused]] DataMgr& data_;
};

}  // namespace ss
