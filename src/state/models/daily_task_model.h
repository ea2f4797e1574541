// The rules of daily tasks and the weekly score.
#pragma once

namespace ss {

class DataMgr;

class DailyTaskModel {
 public:
  explicit DailyTaskModel(DataMgr& data) : data_(data) {}

 private:
  [[maybe_unused]] DataMgr& data_;
};

}  // namespace ss
