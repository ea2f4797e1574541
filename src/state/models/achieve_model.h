// The rules of achievements.
#pragma once

namespace ss {

class DataMgr;

class AchieveModel {
 public:
  explicit AchieveModel(DataMgr& data) : data_(data) {}

 private:
  [[maybe_unused]] DataMgr& data_;
};

}  // namespace ss
